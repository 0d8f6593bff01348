#pragma once
// Reference lines picked at the route prompts (for a snap angle, a parallel
// or an axis angle): lines and 2D, 3D and lightweight polylines.

class AcGeVector3d;
class CQvUiPrEnt;

// Lets the prompt take reference lines (and classes derived from them) only.
void AdmitReferenceLines(CQvUiPrEnt& prompt);
// The picked line's first derivative at its point nearest the pick; false
// when it cannot be opened as a curve or gives none.
bool PickedTangent(const CQvUiPrEnt& prompt, AcGeVector3d& tangent);
