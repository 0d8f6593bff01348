#pragma once
// How the ground at a point stands to the road's centre line, as the
// commands that take elevations from a road's design file ask it: a height
// difference above the centre's design elevation, or a cross slope (rise per
// metre of plan distance from the centre line; positive when the ground lies
// higher than the centre). The last answers are kept in the application
// profile, section "HpAndGc" (keys "Gc" and "Hp").
//
//   double hp = 0, gc = 0;
//   bool useHp = false;
//   if (!AskRoadOffset(hp, gc, useHp)) return;   // Esc: nothing written
//   elevation = centre + (useHp ? hp * distanceFromCentre : gc);

// Asks "直接输入高差 或[道路横坡(井位地面高于路中为正)(H)]" with the last
// height difference as its default: a number (Enter takes the default)
// becomes gc, is stored, and useHp turns false. The keyword H asks
// "输入道路横坡(井位地面高于路中为正)" with the last cross slope as its default:
// a number becomes hp, is stored, and useHp turns true. False, with nothing
// written and the outputs as they were, when either prompt is cancelled.
bool AskRoadOffset(double& hp, double& gc, bool& useHp);
