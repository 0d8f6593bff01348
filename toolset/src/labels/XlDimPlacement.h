#pragma once
// Where route labels go and how they follow their routes: group labels at
// one distance and side from every selected route, lead-out labels at the
// end of a lead line from the route, their records on the route under the
// route-label kind, and the facade the label service calls after a route
// changed.
//
// Records, in this order: "objId" (group: the first label entity; lead-out:
// the lead line), "strBzType", "dRefAng", "dDimAng", "dDist", "isLineTop",
// "ptStart", "ptEnd", "scale" (lead-out: the lead line's foot as a fraction
// of the route's length), "ptPick" (group: the label point).

#include "AcDbObjectId.h"
#include "AcGeLineSeg3d.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DimUpdateServ.h"

#include "labels/XlDimDraw.h"

// Labels every route: the first at the pick, every later one at the pick's
// distance from the first route (its chord, or for a curved route its
// tangent at the midpoint) from its own midpoint, on the pick's side. Stops
// at the first route that cannot be opened or drawn; labels made stay.
void DrawXlDimGroup(const AcDbObjectIdArray& routes, AcGePoint3d pick, AcGePoint3d firstMidpoint,
                    AcGeLineSeg3d firstChord, const AcDbObjectId& stakeLine, const CString& layer, int lengthDecimals,
                    int slopeDecimals);

// A lead line from the route point to the pick and the label at its end. A
// lead line whose label cannot be drawn stays, without records.
void DrawXlDimLeader(AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data, const CString& style,
                     const CString& routeKind, const CString& layer, AcDbObjectId route);

// Links every label entity to the route and writes the records; false at the
// first link that fails, when "objId" cannot be written or the route's
// records cannot be opened.
bool WriteXlDimRecords(const AcDbObjectIdArray& labelEntities, const CString& style, AcDbObjectId route, double dRefAng,
                       double dDimAng, double dDist, long isLineTop, AcGePoint3d ptStart, AcGePoint3d ptEnd,
                       double scale, AcGePoint3d ptPick);
// Reads what it can of the records (a missing one leaves its value); false
// only when the route's records cannot be opened.
bool ReadXlDimRecords(AcDbObjectId& objId, CString& style, AcDbObjectId route, double& dRefAng, double& dDimAng,
                      double& dDist, long& isLineTop, AcGePoint3d& ptStart, AcGePoint3d& ptEnd, double& scale,
                      AcGePoint3d& ptPick);

// The decimals of route labels from the settings, 3 and 2 (each with its
// message box) when missing, and said naming the file and key when the
// value is no count from 0 to 15 (vemk::SettingDecimals).
void ReadXlDimDecimals(int& lengthDecimals, int& slopeDecimals);

// Rebuilds the route label of the first route of the message from its
// records: a group label keeps its point while the route's ends stay, else
// its distance and side from the new midpoint; a lead-out label keeps its
// text point and its foot's fraction of the route. 1 when rebuilt.
class CDimFacadeXl : public CDimFacade {
public:
    int Redraw(const StuUDMessage* message) override;
    // Texts, lines and leader lines on the labels' layer.
    bool IsLabelEntity(const AcDbEntity* entity) const override;
};

// Registers a CDimFacadeXl under the route-label kind; true also when one
// was registered there before.
bool RegisterXlDimFacade();
