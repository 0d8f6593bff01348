// QGDimAlignDist: how far a trench runs from the road centre line, as an
// aligned dimension from the centre line to the trench, across the road, in
// the dimension style "VEMK_AlignDist". Drawn once: it does not follow the
// trench.

#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbDimension.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdDisplay.h"
#include "AcGePlane.h"
#include "DUDIR.h"
#include "GeMath.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvSysVarKeeper.h"
#include "QvUiPr.h"
#include "RidizIvVarsDwgSetup.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkDraw.h"
#include "VemkStake.h"

#include <memory>

namespace {

// Drawing units, whatever the output scale: how far the pick may lie from
// the centre line, and how far across the road trenches are looked for.
constexpr double kReach = 100.0;
constexpr const ACHAR* kStyleName = L"VEMK_AlignDist";

// Of the points offered, the one nearest to a point; of equal distances the
// one offered last.
class NearestPoint {
public:
    explicit NearestPoint(const AcGePoint3d& to) : m_to(to) {}
    void Offer(const AcGePoint3d& point, const AcDbObjectId& id) {
        const double distance = point.distanceTo(m_to);
        if (m_found && distance > m_distance) return;
        m_found = true;
        m_distance = distance;
        m_point = point;
        m_id = id;
    }
    bool Found() const { return m_found; }
    double Distance() const { return m_distance; }
    const AcGePoint3d& Point() const { return m_point; }
    const AcDbObjectId& Id() const { return m_id; }

private:
    AcGePoint3d m_to;
    bool m_found = false;
    double m_distance = 0;
    AcGePoint3d m_point;
    AcDbObjectId m_id;
};

AcDbObjectIdArray AllOf(resbuf* filterChain) {
    CQvRbList filter(filterChain);
    CQvSelSet selection;
    AcDbObjectIdArray ids;
    if (selection.filterOnlySelect(filter.data()) == 0) selection.asArray(ids);
    return ids;
}

// The centre-line point nearest the pick, on the nearest centre line.
NearestPoint NearestCentreLinePoint(const AcDbObjectIdArray& roads, const AcGePoint3d& pick) {
    NearestPoint nearest(pick);
    for (const AcDbObjectId& id : roads) {
        AcDbObjectPointer<AcDbCurve> road(id, AcDb::kForRead);
        AcGePoint3d point;
        if (road.openStatus() == Acad::eOk && road->getClosestPointTo(pick, point, false) == Acad::eOk)
            nearest.Offer(point, id);
    }
    return nearest;
}

// Of the first crossings of each trench with the road's normal through the
// centre-line point (100 each way), the one nearest the pick.
NearestPoint NearestTrenchCrossing(const AcDbObjectIdArray& trenches, const AcDbObjectId& road,
                                   const AcGePoint3d& centre, const AcGePoint3d& pick) {
    NearestPoint nearest(pick);
    AcGeVector3d along;
    {
        AcDbObjectPointer<AcDbCurve> curve(road, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->getFirstDeriv(centre, along) != Acad::eOk) return nearest;
    }
    const AcGeVector3d normal = along.perpVector().normal();
    const AcDbLine across(centre + kReach * normal, centre - kReach * normal);
    for (const AcDbObjectId& id : trenches) {
        AcDbObjectPointer<AcDbEntity> trench(id, AcDb::kForRead);
        AcGePoint3dArray points;
        if (trench.openStatus() == Acad::eOk &&
            trench->intersectWith(&across, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) == Acad::eOk &&
            !points.isEmpty())
            nearest.Offer(points[0], id);
    }
    return nearest;
}

// The style of these labels; added with their settings when the drawing
// lacks it, used as it is when it has one.
AcDbObjectId AlignDistStyle() {
    AcDbDimStyleTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId id;
    if (table->getAt(kStyleName, id) == Acad::eOk) {
        table->close();
        return id;
    }
    auto style = std::make_unique<AcDbDimStyleTableRecord>();
    style->setName(kStyleName);
    const Acad::ErrorStatus added = table->add(id, style.get());
    table->close();
    if (added != Acad::eOk) return AcDbObjectId();
    AcDbDimStyleTableRecord* record = style.release();  // the drawing owns it now
    record->setDimasz(0.965);
    record->setDimexe(0.2);
    record->setDimexo(0.0);
    record->setDimdli(1.5);
    record->setDimtad(1);
    record->setDimtih(false);
    record->setDimtoh(false);
    record->setDimtxt(0.5);
    record->setDimgap(0.2);
    record->setDimtdec(3);
    record->setDimtix(true);
    record->setDimtofl(true);
    record->setDimblk(L"_OBLIQUE");
    record->close();
    return id;
}

// Whether the label reads against the road's chainage and is turned: the
// road's direction from its end lower in Y, against the chainage direction
// at the pick (zero when the road's chainage cannot be read).
bool TurnsWithChainage(const AcDbObjectId& road, const AcGePoint3d& pick) {
    AcGeVector3d forward;
    CVemkStake stake(road);
    if (stake.IsOk(true)) {
        bool reversed = false;
        double zh = 0;
        AcGePoint3d closest;
        if (!stake.GetDirectionForwardZh(pick, forward, reversed, zh, closest)) forward = AcGeVector3d();
    }
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbCurve> curve(road, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    const AcGeVector3d u = (start.y > end.y ? start - end : end - start).normal();
    const AcGeVector3d& x = AcGeVector3d::kXAxis;
    const double xf = x.dotProduct(forward);
    const double uy = u.dotProduct(AcGeVector3d::kYAxis);
    const double ux = u.dotProduct(x);
    return ((u.isEqualTo(x) || u.isEqualTo(-x)) && xf > 0) || (uy > 0 && ux > 0 && xf < 0) ||
           (uy > 0 && ux < 0 && xf > 0);
}

// One label at the pick; false when the command ends.
bool LabelDistanceAt(const AcGePoint3d& pick) {
    const AcDbObjectIdArray roads = AllOf(Vemk::GetRoadCenterLineFilter(true));
    if (roads.isEmpty()) return false;
    const NearestPoint centre = NearestCentreLinePoint(roads, pick);
    if (!centre.Found()) return false;
    if (centre.Distance() > kReach) {
        acutPrintf(L"\n标注点无效! 标注点离道路中心线的距离应在0 - 100范围内！");
        return false;
    }
    const AcDbObjectIdArray trenches = AllOf(Vemk::BulidQgSelFilter());
    if (trenches.isEmpty()) return false;
    const NearestPoint crossing = NearestTrenchCrossing(trenches, centre.Id(), centre.Point(), pick);
    if (!crossing.Found()) {
        acutPrintf(L"\n标注点无效!浅沟离中心线的距离应在0 - 100 范围内！");
        return false;
    }
    // The setup first: without it no label is begun.
    int precision = 0;
    {
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(
            Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0),
            AcDb::kForRead);
        if (setup.openStatus() != Acad::eOk) return false;
        precision = setup->GetPrecision();
    }
    const AcGePoint3d c = centre.Point(), q = crossing.Point();
    AcDbObjectId id;
    QV::CreateAlignedDim(c, q, c + (q - c) * 0.5, id, nullptr, AlignDistStyle());
    AcDbObjectPointer<AcDbAlignedDimension> dimension(id, AcDb::kForWrite);
    if (dimension.openStatus() != Acad::eOk) return false;
    CString layer;
    Vemk::GetDimLayerName(layer);
    dimension->setDimtxt(CVemkDraw(Vemk::GetCtbl(), static_cast<AcGiWorldDraw*>(nullptr)).TextHeight());
    dimension->setDimdec(precision);
    dimension->setLayer(Vemk::GetLayer(layer));
    if (Vemk::DimIsRefStake() && TurnsWithChainage(centre.Id(), pick)) dimension->setHorizontalRotation(cadhost::kPi);
    return true;
}

}  // namespace

void QGDimAlignDist() {
    if (!Vemk::CheckDwgSetup()) return;
    int osmode = 0;
    QvAcadUiBase::getSysVar(QvAcadBase::kOsmodeName, osmode);
    CQvSysVarKeeper keeper;
    keeper.setVar(QvAcadBase::kOsmodeName, (osmode & ~16384) | 512);
    for (;;) {
        CQvUiPrPoint prompt(L"\n点取标注位置", L"");
        prompt.setAllowNone(true);
        if (prompt.go() != kQvUiPrOk) return;
        if (!LabelDistanceAt(QvAcadBase::UcsToWcs(prompt.value()))) return;
    }
}
