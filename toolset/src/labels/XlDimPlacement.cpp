/*
 * Places route labels and keeps them tied to their routes. The group and lead-out drawers work out
 * each label's point from the route's shape, which readShape reads as its ends, length and
 * midpoint. They draw through DrawXlDimToDb and store the placement as records on the route with
 * WriteXlDimRecords. Redraw reads those records back and compares the stored ends with the route's
 * current ends: unchanged ends keep the old point, moved ends rebuild it from the stored distance,
 * side or fraction. A lead-out label's entity list starts with its lead line, and that is how
 * Redraw finds the line again.
 */
#include "labels/XlDimPlacement.h"

#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AfxDlgs.h"
#include "DimManager.h"
#include "NoCase.h"
#include "QvAcadBase.h"
#include "RidizIvVarsDwgSetup.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "plugin/VemkSetReaders.h"

#include <memory>

namespace {

// Record keys shared by WriteXlDimRecords and ReadXlDimRecords, so what one writes the other reads
// back under the same name.
const ACHAR* const kObjId = L"objId";
const ACHAR* const kBzType = L"strBzType";
const ACHAR* const kRefAng = L"dRefAng";
const ACHAR* const kDimAng = L"dDimAng";
const ACHAR* const kDist = L"dDist";
const ACHAR* const kLineTop = L"isLineTop";
const ACHAR* const kPtStart = L"ptStart";
const ACHAR* const kPtEnd = L"ptEnd";
const ACHAR* const kScale = L"scale";
const ACHAR* const kPtPick = L"ptPick";

// A lead-out label's records after a redraw: its foot always comes from the
// stored fraction from then on.
constexpr double kLeaderDist = 10.0;

// Tolerance for sameEnds, 1e-4 for both points and vectors: an end that moved less than this still
// counts as the route's own.
const AcGeTol kEndTol(1e-4, 1e-4);

// Quarter turn counter-clockwise in plan, with z dropped: (1,0,0) becomes (0,1,0), and (-1,0,0)
// becomes (0,-1,0).
AcGeVector3d quarterLeft(const AcGeVector3d& v) { return AcGeVector3d(-v.y, v.x, 0); }

// The midpoint lies at half the length along the curve, not halfway between the ends.
struct RouteShape {
    AcGePoint3d start, end, midpoint;
    double length = 0;
};

// False as soon as any query fails, leaving shape partly filled; the length is the distance at the
// end parameter, so it follows arcs.
bool readShape(const AcDbCurve& curve, RouteShape& shape) {
    double endParam = 0;
    if (curve.getStartPoint(shape.start) != Acad::eOk || curve.getEndPoint(shape.end) != Acad::eOk ||
        curve.getEndParam(endParam) != Acad::eOk || curve.getDistAtParam(endParam, shape.length) != Acad::eOk)
        return false;
    return curve.getPointAtDist(shape.length / 2, shape.midpoint) == Acad::eOk;
}

// Both stored ends are the route's: the route has not changed its place.
bool sameEnds(const RouteShape& shape, const AcGePoint3d& storedStart, const AcGePoint3d& storedEnd) {
    return shape.start.isEqualTo(storedStart, kEndTol) && shape.end.isEqualTo(storedEnd, kEndTol);
}

// A lead line P -> K on the layer, appended to the current space; null when
// it cannot be.
AcDbObjectId appendLeadLine(const AcGePoint3d& p, const AcGePoint3d& k, const CString& layer) {
    // Straight two-vertex polyline with default widths; the unique_ptr deletes it if appending
    // fails and lets go only after a successful append.
    auto line = std::make_unique<AcDbPolyline>(2);
    line->addVertexAt(0, AcGePoint2d(p.x, p.y), 0, -1, -1);
    line->addVertexAt(1, AcGePoint2d(k.x, k.y), 0, -1, -1);
    line->setLayer(layer.GetString());
    AcDbObjectId id;
    if (QvAcadBase::AppendEntity(line.get(), id, true) != Acad::eOk) return AcDbObjectId();
    line.release();
    return id;
}

// DrawXlDimToDb draws nothing without this setup object, so callers test it before adding anything
// of their own.
bool hasSetup() {
    return !Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0).isNull();
}

// Lead line first: WriteXlDimRecords stores the first entity as "objId", so Redraw can open the
// lead line from that record.
AcDbObjectIdArray withLeadLine(const AcDbObjectId& leadLine, const AcDbObjectIdArray& drawn) {
    AcDbObjectIdArray entities;
    entities.append(leadLine);
    entities.append(drawn);
    return entities;
}

}  // namespace

void DrawXlDimGroup(const AcDbObjectIdArray& routes, AcGePoint3d pick, AcGePoint3d firstMidpoint,
                    AcGeLineSeg3d firstChord, const AcDbObjectId& stakeLine, const CString& layer, int lengthDecimals,
                    int slopeDecimals) {
    if (routes.isEmpty()) return;
    double d = firstChord.distanceTo(pick);
    bool lineTop = true;
    {
        AcDbObjectPointer<AcDbCurve> first(routes[0], AcDb::kForRead);
        RouteShape shape;
        if (first.openStatus() != Acad::eOk || !readShape(*first.object(), shape)) return;
        // v points toward decreasing x whichever way the route runs. Example: route (0,0)->(10,0),
        // pick (5,-3): v=(-10,0), quarterLeft gives (0,-10), and (start-pick)=(-5,3) makes a dot
        // product of -30 < 0, so lineTop is true.
        const AcGeVector3d v = shape.start.x > shape.end.x ? shape.end - shape.start : shape.start - shape.end;
        lineTop = (shape.start - pick).dotProduct(quarterLeft(v)) < 0;
        // Only a straight route has two equal halves, midpoint minus end and start minus midpoint.
        if (!(shape.midpoint - shape.end).isEqualTo(shape.start - shape.midpoint)) {
            // A curved route: measured from its tangent at the midpoint.
            AcGeVector3d t;
            first->getFirstDeriv(shape.midpoint, t);
            // Stretching the tangent a million times each way makes the segment act as a line
            // through the midpoint.
            d = AcGeLineSeg3d(shape.midpoint - 1000000 * t, shape.midpoint + 1000000 * t).distanceTo(pick);
            lineTop = pick.y < shape.midpoint.y;
        }
    }

    for (int i = 0; i < routes.length(); ++i) {
        stuXlDimData data;
        data.bLineTop = lineTop;
        RouteShape shape;
        {
            AcDbObjectPointer<AcDbCurve> route(routes[i], AcDb::kForRead);
            if (route.openStatus() != Acad::eOk || !readShape(*route.object(), shape)) return;
        }
        const bool startLeft = shape.start.x <= shape.end.x;
        // The first route keeps the pick's own offset, so its label sits at the pick when
        // firstMidpoint is that route's midpoint.
        AcGeVector3d offset = pick - firstMidpoint;
        if (i > 0) {
            AcGeVector3d across = shape.start - shape.end;
            // A zero-length route keeps a zero vector, so its label lands on its midpoint.
            if (!across.isZeroLength()) across.normalize();
            // For (0,0)->(10,0), across (-1,0) turns to (0,-1); for (10,0)->(0,0), across (1,0)
            // and the negated turn also give (0,-1). Either way the label is below the route when
            // lineTop is set.
            across = lineTop == startLeft ? quarterLeft(across) : -quarterLeft(across);
            offset = d * across;
        }
        const AcGePoint3d q = shape.midpoint + offset;
        CString kind;
        // q is passed by value, so the label point stays q even though CalcXlDimData moves its own
        // copy.
        CalcXlDimData(q, data, kind, routes[i], stakeLine, lengthDecimals, slopeDecimals, L"kCZ");
        AcDbObjectIdArray drawn;
        if (!DrawXlDimToDb(shape.midpoint, q, data, L"kCZ", kind, layer, drawn)) return;
        // The stored d and side let Redraw rebuild the point from a moved route's new midpoint.
        WriteXlDimRecords(drawn, L"kCZ", routes[i], data.dRefAng, data.dDimAng, d, lineTop ? 1 : 0, shape.start,
                          shape.end, 1.0, q);
    }
}

void DrawXlDimLeader(AcGePoint3d routePoint, AcGePoint3d pick, const stuXlDimData& data, const CString& style,
                     const CString& routeKind, const CString& layer, AcDbObjectId route) {
    RouteShape shape;
    double fraction = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || !readShape(*curve.object(), shape)) return;
        double along = 0;
        curve->getDistAtPoint(routePoint, along);
        // A route of no length: the foot stays at its start.
        fraction = shape.length > 0 ? along / shape.length : 0;
    }
    // The lead line is appended before the label, so it becomes the first recorded id.
    const AcDbObjectId leadLine = appendLeadLine(routePoint, pick, layer);
    if (leadLine.isNull()) return;
    AcDbObjectIdArray drawn;
    if (!DrawXlDimToDb(routePoint, pick, data, style, routeKind, layer, drawn)) return;
    // Lead-out labels take their text point from the lead line's end, so ptPick is stored as the
    // origin.
    WriteXlDimRecords(withLeadLine(leadLine, drawn), L"kLC", route, data.dRefAng, data.dDimAng, kLeaderDist, 1,
                      shape.start, shape.end, fraction, AcGePoint3d::kOrigin);
}

bool WriteXlDimRecords(const AcDbObjectIdArray& labelEntities, const CString& style, AcDbObjectId route, double dRefAng,
                       double dDimAng, double dDist, long isLineTop, AcGePoint3d ptStart, AcGePoint3d ptEnd,
                       double scale, AcGePoint3d ptPick) {
    CDimManager records(route);
    if (records.openStatus() != Acad::eOk) return false;
    const ACHAR* kind = XlDimKindName();
    for (int i = 0; i < labelEntities.length(); ++i)
        if (records.dimEntRec(kind, labelEntities[i]) != Acad::eOk) return false;
    const AcDbObjectId first = labelEntities.isEmpty() ? AcDbObjectId() : labelEntities[0];
    // Only the "objId" write is checked; the records after it are written unchecked.
    if (records.dimDrawRec(kind, kObjId, first) != Acad::eOk) return false;
    records.dimDrawRec(kind, kBzType, style.GetString());
    records.dimDrawRec(kind, kRefAng, dRefAng);
    records.dimDrawRec(kind, kDimAng, dDimAng);
    records.dimDrawRec(kind, kDist, dDist);
    records.dimDrawRec(kind, kLineTop, isLineTop);
    records.dimDrawRec(kind, kPtStart, ptStart);
    records.dimDrawRec(kind, kPtEnd, ptEnd);
    records.dimDrawRec(kind, kScale, scale);
    records.dimDrawRec(kind, kPtPick, ptPick);
    return true;
}

bool ReadXlDimRecords(AcDbObjectId& objId, CString& style, AcDbObjectId route, double& dRefAng, double& dDimAng,
                      double& dDist, long& isLineTop, AcGePoint3d& ptStart, AcGePoint3d& ptEnd, double& scale,
                      AcGePoint3d& ptPick) {
    const CDimManager records(route);
    if (records.openStatus() != Acad::eOk) return false;
    const ACHAR* kind = XlDimKindName();
    records.getDimDrawRec(kind, kObjId, objId);
    records.getDimDrawRec(kind, kBzType, style);
    records.getDimDrawRec(kind, kRefAng, dRefAng);
    records.getDimDrawRec(kind, kDimAng, dDimAng);
    records.getDimDrawRec(kind, kDist, dDist);
    records.getDimDrawRec(kind, kLineTop, isLineTop);
    records.getDimDrawRec(kind, kPtStart, ptStart);
    records.getDimDrawRec(kind, kPtEnd, ptEnd);
    records.getDimDrawRec(kind, kScale, scale);
    records.getDimDrawRec(kind, kPtPick, ptPick);
    return true;
}

void ReadXlDimDecimals(int& lengthDecimals, int& slopeDecimals) {
    CString text;
    // Each setting is read on its own, so a missing length setting does not change the slope
    // decimals.
    if (!ReadVemkSetText(L"DnLenDimXsw", text)) {
        lengthDecimals = 3;
        AfxMessageBox(L"\n获取管线长度小数位数失败，管线长度小数位数将使用默认参数3");
    } else {
        lengthDecimals = vemk::SettingDecimals(VemkSetPath(), L"DnLenDimXsw", text, 3);
    }
    if (!ReadVemkSetText(L"PdDimXsw", text)) {
        slopeDecimals = 2;
        AfxMessageBox(L"\n获取坡度小数位数失败，坡度小数位数将使用默认参数2");
    } else {
        slopeDecimals = vemk::SettingDecimals(VemkSetPath(), L"PdDimXsw", text, 2);
    }
}

bool CDimFacadeXl::IsLabelEntity(const AcDbEntity* entity) const {
    // Both tests must pass: an entity the base class accepts but that lies off the dimension layer
    // is not part of the label.
    return CDimFacade::IsLabelEntity(entity) && Vemk::IsOnDimLayer(entity);
}

int CDimFacadeXl::Redraw(const StuUDMessage* message) {
    // Only the first id of the message is rebuilt; a null or empty message gives 0.
    if (!message || message->ids.isEmpty()) return 0;
    const AcDbObjectId route = message->ids[0];
    AcDbObjectId objId;
    CString style;
    double dRefAng = 0, dDimAng = 0, dDist = 0, scale = 0;
    long isLineTop = 0;
    AcGePoint3d ptStart, ptEnd, ptPick;
    if (!ReadXlDimRecords(objId, style, route, dRefAng, dDimAng, dDist, isLineTop, ptStart, ptEnd, scale, ptPick))
        return 0;

    stuXlDimData data;
    data.idXl = route;
    data.dRefAng = dRefAng;
    data.dDimAng = dDimAng;
    RouteShape shape;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || !readShape(*curve.object(), shape)) return 0;
    }
    data.bStartLeft = shape.start.x <= shape.end.x;
    int lengthDecimals = 3, slopeDecimals = 2;
    // Decimals are read again from the settings on every redraw, which can show the message boxes.
    ReadXlDimDecimals(lengthDecimals, slopeDecimals);
    CString kind;
    FillXlDimTexts(data, kind, lengthDecimals, slopeDecimals);
    CString layer;
    Vemk::GetDimLayerName(layer);

    if (cadhost::equalsNoCase(style.GetString(), L"kLC")) {
        AcGePoint3d p, k;
        {
            AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
            AcDbObjectPointer<AcDbCurve> oldLine(objId, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk || oldLine.openStatus() != Acad::eOk) return 0;
            // k, the text point, is the old lead line's end, so the text stays put whatever the
            // route did.
            oldLine->getEndPoint(k);
            // With unchanged ends the old foot is reused; otherwise the foot goes at the stored
            // fraction, so scale 0.25 on a route of length 40 puts it 10 along.
            if (sameEnds(shape, ptStart, ptEnd))
                oldLine->getStartPoint(p);
            else
                curve->getPointAtDist(scale * shape.length, p);
            curve->getFirstDeriv(p, data.vDirection);
        }
        // Checked before the new lead line, which would otherwise stay bare
        // beside the old label.
        if (!hasSetup()) return 0;
        const AcDbObjectId leadLine = appendLeadLine(p, k, layer);
        if (leadLine.isNull()) return 0;
        AcDbObjectIdArray drawn;
        if (!DrawXlDimToDb(p, k, data, style, kind, layer, drawn)) return 0;
        WriteXlDimRecords(withLeadLine(leadLine, drawn), L"kLC", route, dRefAng, dDimAng, 0.0, 1,
                          AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, scale, AcGePoint3d::kOrigin);
        return 1;
    }

    AcGeVector3d v;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return 0;
        curve->getFirstDeriv(shape.midpoint, v);
    }
    data.vDirection = v;
    // Flipping v for a left-to-right route makes it point toward decreasing x, as in
    // DrawXlDimGroup. Example: tangent (10,0) becomes (-10,0), so u=(0,-10), below the route.
    if (shape.start.x <= shape.end.x) v = -v;
    const AcGeVector3d u = quarterLeft(v);
    AcGePoint3d q = ptPick;
    // Moved ends put the label dDist from the new midpoint, along u when isLineTop and against u
    // otherwise; a zero u leaves it on the midpoint.
    if (!sameEnds(shape, ptStart, ptEnd)) {
        const AcGeVector3d unit = u.isZeroLength() ? u : u.normal();
        q = isLineTop ? shape.midpoint + dDist * unit : shape.midpoint - dDist * unit;
    }
    // The side is recomputed from the final point with the same sign test as DrawXlDimGroup.
    data.bLineTop = (shape.start - q).dotProduct(u) < 0;
    AcDbObjectIdArray drawn;
    if (!DrawXlDimToDb(AcGePoint3d::kOrigin, q, data, style, kind, layer, drawn)) return 0;
    // The current ends are stored, so the next redraw keeps q until the route moves again.
    WriteXlDimRecords(drawn, style, route, dRefAng, dDimAng, dDist, data.bLineTop ? 1 : 0, shape.start, shape.end,
                      scale, q);
    return 1;
}

bool RegisterXlDimFacade() {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    if (registry->getAt(XlDimKindName())) return true;
    auto facade = std::make_unique<CDimFacadeXl>();
    // The facade is released only after registration succeeds; otherwise the unique_ptr deletes
    // it.
    if (!registry->regist(XlDimKindName(), facade.get())) return false;
    facade.release();
    return true;
}
