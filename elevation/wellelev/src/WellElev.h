#pragma once
// The well elevation plug-in's menu and methods. Each method selects wells
// and writes one of their two elevations, well by well (no undo mark: a
// method cut short leaves the wells written so far); a cancel anywhere ends
// it without a message.

enum WellElevKind {
    kDesign,   // "Sjbg", "vemk_djsjbg"
    kNatural,  // "Zrbg", "vemk_djzrbg"
};

// The kind's keyword menu, asked again after every method until E or Esc.
void RunWellElevMenu(WellElevKind kind);

// From the road's design file (*.bgs) plus a height difference or a cross
// slope; design only.
void ElevFromBgsFile();
// From the road's composite file (*.gx), the kind's elevation.
void ElevFromGxFile(WellElevKind kind);
// From the road's natural ground file (*.bgz); natural only.
void ElevFromBgzFile();
// One typed value for every selected well.
void ElevByHand(WellElevKind kind);
// Picked control wells with typed elevations, interpolated along the routes
// between them.
void ElevByControlPoints(WellElevKind kind);
// From a terrain model of the survey points ("SJBG" / "ZRBG" POINTs).
void ElevByDiscretePoints(WellElevKind kind);
// From the road's cross-section data; design only.
void ElevFromCrossSection();
