/*
 * Printing to the command line, plus the screen state the ed functions keep per document.
 * Printf-style text is formatted wide and handed to printText. Temporary vectors and blanked
 * entities are stored in the current document's state until a full redraw clears both. The
 * progress meter keeps its state in one static object and prints its percentage as a "\r" progress
 * line, so each new value rewrites the previous one.
 */
#include <algorithm>
#include <cstdarg>
#include <string>

#include "AcDbObjectId.h"
#include "AcEdDisplay.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "InputSource.h"

namespace cadhost {

int acutPrintfVarArgs(const ACHAR* format, ...) {
    if (!format) return 0;
    std::wstring text;
    va_list args;
    va_start(args, format);
    appendFormatV(text, format, args);
    va_end(args);
    printText(text);
    // The count is in wide characters, not in bytes of the printed text.
    return static_cast<int>(text.size());
}

const std::vector<TemporaryVector>& temporaryVectors() { return currentDocumentState().temporaryVectors; }
void clearTemporaryVectors() { currentDocumentState().temporaryVectors.clear(); }

void redrawView() {
    clearTemporaryVectors();
    currentDocumentState().blanked.clear();
}

bool isBlanked(const AcDbObjectId& id) {
    const auto& blanked = currentDocumentState().blanked;
    return std::find(blanked.begin(), blanked.end(), id) != blanked.end();
}

namespace {
struct ProgressMeter {
    bool active = false;
    std::wstring label;
    int minPos = 0;
    int maxPos = 100;
    int percent = -1;        // at the last position set
    bool quietSteps = false; // in a transcript only the start and 100 % are shown
};

ProgressMeter& meter() {
    static ProgressMeter state;
    return state;
}

void showProgress(int pos) {
    ProgressMeter& m = meter();
    int span = m.maxPos - m.minPos;
    // Worked through: min 0, max 200, pos 50 gives 50*100/200 = 25. The product is taken in long
    // long so that large positions do not overflow, and a span of 0 counts as 100.
    int percent = span > 0 ? static_cast<int>((static_cast<long long>(pos) - m.minPos) * 100 / span) : 100;
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    // An unchanged percentage prints nothing; the first call always prints, because the stored
    // value starts at -1.
    if (percent == m.percent) return;
    const bool first = m.percent < 0;
    m.percent = percent;
    if (m.quietSteps && !first && percent != 100) return;
    std::wstring line = L"\r" + m.label;
    if (!m.label.empty()) line += L' ';
    line += std::to_wstring(percent) + L'%';
    printText(line);
}
}  // namespace

}  // namespace cadhost

int acedPrompt(const ACHAR* text) {
    if (text) cadhost::printText(text);
    return RTNORM;
}

void acedPostCommandPrompt() {
    if (!cadhost::editorState().quiet) cadhost::printText(cadhost::editorState().shownPrompt);
}

int acedUsrBrk() { return cadhost::editorInput().takeSentBreak() ? 1 : 0; }

// Both ends are stored in the WCS; any nonzero hl marks the vector highlighted.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
    if (!from || !to) return RTERROR;
    cadhost::currentDocumentState().temporaryVectors.push_back(
        {cadhost::ucsToWcs(asPnt3d(from)), cadhost::ucsToWcs(asPnt3d(to)), color, hl != 0});
    return RTNORM;
}

int acedGrVecs(const resbuf* vlist, ads_matrix mat) {
    auto transformed = [&](const double* p) {
        AcGePoint3d q = asPnt3d(p);
        if (!mat) return cadhost::ucsToWcs(q);
        double r[3];
        // The matrix's top three rows are applied to the UCS point, translation in column 3,
        // before it is taken to the WCS.
        for (int i = 0; i < 3; ++i) r[i] = mat[i][0] * q.x + mat[i][1] * q.y + mat[i][2] * q.z + mat[i][3];
        return cadhost::ucsToWcs(asPnt3d(r));
    };
    // Vectors before any RTSHORT get colour 7.
    int color = 7;
    for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT) {
            color = rb->resval.rint;
            continue;
        }
        const resbuf* end = rb->rbnext;
        bool isPoint = rb->restype == RTPOINT || rb->restype == RT3DPOINT;
        // A point without a partner ends the call with RTERROR; vectors stored before it stay.
        if (!isPoint || !end || (end->restype != RTPOINT && end->restype != RT3DPOINT)) return RTERROR;
        cadhost::currentDocumentState().temporaryVectors.push_back(
            {transformed(rb->resval.rpoint), transformed(end->resval.rpoint), color < 0 ? -color : color, color < 0});
        rb = end;
    }
    return RTNORM;
}

int acedRedraw(const ads_name ent, int mode) {
    // A null name, or one that is all zero, means the whole view: temporary vectors and every
    // blanking are dropped.
    if (!ent || (!ent[0] && !ent[1])) {
        cadhost::redrawView();
        return RTNORM;
    }
    AcDbObjectId id;
    if (mode < 1 || mode > 4 || acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
    auto& blanked = cadhost::currentDocumentState().blanked;
    std::erase(blanked, id);
    // Only mode 2 blanks; modes 1, 3 and 4 just lift any blanking of the entity.
    if (mode == 2) blanked.push_back(id);
    return RTNORM;
}

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos) {
    auto& m = cadhost::meter();
    // Equal bounds are accepted; every position then shows 100 %.
    if (maxPos < minPos) return -1;
    // A script's or piped input's transcript is read afterwards: every step would be a line.
    m = {true, label ? label : L"", minPos, maxPos, -1, !cadhost::editorInput().keyboardIsTerminal()};
    cadhost::showProgress(minPos);
    return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
    if (!cadhost::meter().active) return -1;
    cadhost::showProgress(pos);
    return 0;
}

void acedRestoreStatusBar() {
    auto& m = cadhost::meter();
    if (!m.active) return;
    m.active = false;
    // Short of 100 % the meter goes, as the status bar drops it; at 100 % it stays.
    if (m.percent != 100) cadhost::clearProgressLine();
}
