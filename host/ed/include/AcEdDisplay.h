#pragma once
// Command-line output and the display services of the editor: printing,
// the poll for Esc, temporary vectors, redraw and the status-bar progress
// meter (printed as a progress line that rewrites itself; in the transcript
// of a script or of piped input only its start and its 100 % are printed).

#include <vector>

#include "AcGePoint3d.h"
#include "AdsResBuf.h"
#include "HostFormat.h"

class AcDbObjectId;

using ads_matrix = ads_real[4][4];

namespace cadhost {
int acutPrintfVarArgs(const ACHAR* format, ...);
}

// Prints on the command line; the host's format conventions (%s takes a wide
// string or a CString).
template <class... Args>
int acutPrintf(const ACHAR* format, const Args&... args) {
    cadhost::checkFormatArgs<Args...>();
    return cadhost::acutPrintfVarArgs(format, cadhost::varArg(args)...);
}
// Prints a prompt text as is (no format).
int acedPrompt(const ACHAR* text);

// Shows the prompt of the running command again (the last prompt shown).
void acedPostCommandPrompt();

// True when Esc was pressed while the operation runs: a "^C" sent to the
// document (as the drawing view sends the key) is waiting; it is taken. A
// script's "^C" is an answer: it stays for the next prompt.
int acedUsrBrk();

// A temporary vector (UCS points), drawn until the next REDRAW or REGEN.
// colour -1 draws in XOR ink; hl non-zero highlights.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// Temporary vectors from a chain: (RTSHORT colour) then RTPOINT/RT3DPOINT
// pairs; a matrix (or null) transforms the points.
int acedGrVecs(const resbuf* vlist, ads_matrix mat);
// Redraws an entity (mode 1 shows it again, 2 blanks it: a blanked entity
// is not picked by points and windows; 3, 4 highlight) or, for a null name,
// the whole view: that clears the temporary vectors and shows every entity.
int acedRedraw(const ads_name ent, int mode);

// The progress meter: a label, then the position as a percentage of the range.
int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();

namespace cadhost {
// What acedGrDraw and acedGrVecs recorded, in WCS.
struct TemporaryVector {
    AcGePoint3d from;
    AcGePoint3d to;
    int color = 0;
    bool highlight = false;
};
const std::vector<TemporaryVector>& temporaryVectors();
void clearTemporaryVectors();
// The whole view drawn again: no temporary vectors, no blanked entity.
void redrawView();
bool isBlanked(const AcDbObjectId& id);
}  // namespace cadhost
