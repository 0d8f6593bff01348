#pragma once
// One route label: its data worked out from the route, and its drawing in
// the group style ("kCZ", texts along the route) or the lead-out style
// ("kLC", texts on a horizontal shelf), into the drawing or a drag's
// preview. Offsets are paper millimetres of the drawing context; texts use
// the setup object's text style, the context's height and the factor 0.7.
// Style and route-kind codes ("kCZ", "kLC"; "kPG", "kQg") are compared
// without regard to case.
//
//   stuXlDimData data;
//   CString kind;
//   CalcXlDimData(point, data, kind, route, stakeLine, 3, 2, L"kCZ");
//   AcDbObjectIdArray drawn;
//   DrawXlDimToDb(point, pick, data, L"kCZ", kind, layer, drawn);

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "CString.h"

class CVemkDraw;

// The route-label kind of the label service, under which the records and
// entities of every route label are kept.
const CString& XlDimKindName();

struct stuXlDimData {
    CString strGg;        // the route's specification ("Gg")
    CString strLength;    // plan length with the length decimals
    CString strSlope;     // "i=" and the slope; duct banks only
    bool bStartLeft = false;  // start.x <= end.x
    AcGeVector3d vDirection;  // first derivative at the label's route point
    AcDbObjectId idXl;
    double dDimAng = 0;   // text angle of the reference-direction test
    double dRefAng = 0;   // polar angle of increasing chainage; 0 without a road
    bool bLineTop = true;   // group style: the route lies above the texts
    bool bDescend = true;   // duct banks: end elevation <= start elevation
};

// The label data of the route at the point (moved onto the route) and its
// kind ("kPG" duct bank, "kQg" trench; unchanged for anything else). A route
// of no plan length gets no slope text. With a stake line, when labels
// follow the chainage direction, the reference angle is the direction of
// increasing chainage there.
void CalcXlDimData(AcGePoint3d point, stuXlDimData& data, CString& routeKind, AcDbObjectId route,
                   AcDbObjectId stakeLine, int lengthDecimals, int slopeDecimals, const CString& style);

// The texts, descends and kind of the route's label data, from its
// attributes as CalcXlDimData reads them; nothing for a route that is no
// duct bank or trench.
void FillXlDimTexts(stuXlDimData& data, CString& routeKind, int lengthDecimals, int slopeDecimals);

// Draws the label on the layer into the current space, the drawing-setup
// object's text style, appending the ids drawn; false, nothing drawn,
// without a setup object.
bool DrawXlDimToDb(const AcGePoint3d& routePoint, const AcGePoint3d& pick, const stuXlDimData& data,
                   const CString& style, const CString& routeKind, const CString& layer, AcDbObjectIdArray& drawn);

// Into the drawing (the route's old route label deleted first; nothing when
// its records cannot be opened) or, for a world-draw context, as a preview
// that records nothing. Appends what it adds.
void DrawXlDim(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
               const CString& style, const CString& routeKind, AcDbObjectIdArray& drawn);

// The two styles. Ids: group duct bank spec, slope, length, arrow; group
// trench spec, length; lead-out duct bank arrow (left out when the pick lies
// on the route's line), shelf, spec, slope, length; lead-out trench shelf,
// then spec and length (length first when the shelf runs left).
void DrawGroupLabel(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
                    const CString& routeKind, AcDbObjectIdArray& drawn);
void DrawLeaderLabel(CVemkDraw& context, AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data,
                     const CString& routeKind, AcDbObjectIdArray& drawn);
