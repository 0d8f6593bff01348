#pragma once
// Small functions the sheet drawing, the drawing elements and the settings
// share: section-type names, the plan-profile sheet test, rounding to a
// multiple, inserting a drawing through the host's INSERT command, two text
// writers, the paper layout of the sheets, the sheet frame, the standard
// paper sheets and the command queue of the current drawing.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmParams.h"

#include <vector>

struct resbuf;

// The section type's page title; "无效断面类型" for an unknown type.
CString GetSectionTypeName(unsigned type);
// 1 for section type 5 with plan-and-profile sheets set, else 0.
int IsPlanSheetMode(const stuDmPubParam& pub, const stuDmCtParam& ct);
// The nearest multiple of step (positive) not below (up) or not above the
// value; an exact multiple stays.
double RoundToMultiple(double value, double step, int up);

// Inserts the drawing file through ".insert" without echo (world point and
// angle); the new block reference, recorded when addToList is set. A null
// id when the library drawing cannot be used (vemk::LibraryDrawingUsable:
// said, "CMDECHO" untouched) or the command fails.
// With a block name the drawing becomes that block ("name=path").
AcDbObjectId InsertDwgByCommand(CString path, AcGePoint3d point, double xScale, double yScale, double rotation,
                                bool addToList, const CString& blockName = CString());
// A centred (centre/middle) text at width factor 0.7, not recorded; a null
// id for an empty text.
AcDbObjectId AddCentredText(CString text, AcGePoint3d point, double rotation, double height);
// A text with the given modes (right alignment included), not recorded.
void AddDmText(CString text, const AcGePoint3d& point, double height, int horizontalMode, int verticalMode,
               double rotation, double widthFactor);

// The block table record of the named paper layout: an existing layout
// becomes current; a new one (with its own paper block) does not. A null id
// when the drawing cannot take one.
AcDbObjectId GetOrCreateLayout(CString name);

// The sheet frame at the origin (sheet length and width in paper mm) with
// the title block of the cut-sheet parameters: outer lower-left p1, inner
// lower-left p2, inner width a and height b, title-block length c and
// height d, in drawing units. 0 when no frame was drawn or its answer is
// malformed (with a message; the outputs are then untouched).
int DrawTukuang(AcGePoint3d origin, const stuDmCtParam& ct, const stuDmPubParam& pub, double length, double width,
                AcGePoint3d& p1, AcGePoint3d& p2, double& a, double& b, double& c, double& d, bool withTitle,
                const wchar_t* title1, const wchar_t* title2);

// Unpacks and releases a frame answer (point, point, four reals); 0, with a
// message and the outputs untouched, for any other form, 0 for none.
int ReadTukuangAnswer(resbuf* answer, AcGePoint3d& p1, AcGePoint3d& p2, double& a, double& b, double& c, double& d);

// One standard paper sheet (mm, length the long side) and the factors by
// which it may be lengthened (length × (1 + f), width kept).
struct stuDmPaperSize {
    CString strName;
    double dLength;
    double dWidth;
    std::vector<double> vecFactors;
};
// A4 to A0, in the order a sheet is chosen; always 1.
int FillPaperSizes(std::vector<stuDmPaperSize>& table);
// The first standard sheet (lengthened if need be) that holds the content
// with its frame margins (+70 mm along, +40 mm across); orientation 0
// landscape (an upright A4 for short contents), 1 portrait. False, with the
// needed size in the outputs, when none does.
bool GetStdSheetSize(double contentLength, double contentWidth, int orientation, double& sheetLength,
                     double& sheetWidth);

// Queues the text on the current drawing's command line, without echo;
// nothing without a current drawing.
void SendCommandToCurrentDoc(const wchar_t* text);
