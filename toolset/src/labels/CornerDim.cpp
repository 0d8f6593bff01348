/*
 * Labels a trench corner with its chainage, one corner per pass until the user answers with Enter
 * or cancels. FindTrenchCorner finds the corner from the pick. The chainage is read on a road
 * chosen for each corner. A CDimCorner preview, dragged by CDimCornerJig, fixes the label point. A
 * leader polyline is then appended, and the label is drawn through DrawCornerDim. The preview's
 * worldDraw and the final output share DrawCornerDim, so the dragged image and the written
 * entities come from one routine.
 */
#include "labels/CornerDim.h"

#include "AcDb2dPolyline.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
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

#include <cmath>
#include <memory>

namespace {

// Width factor given to both texts of the label.
constexpr double kWidthFactor = 0.7;
// How near the pick a corner must be, in drawing units.
constexpr double kCornerReach = 1.0;

// One point for the whole session, shared by every CDimCornerJig built here and handed to its
// base.
AcGePoint3d lastCornerSample = AcGePoint3d::kOrigin;

// The setup object of the working database at index 0; both the preview and the final drawing take
// their text style from it.
AcDbObjectId setupId() {
    return Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0);
}

// Only the vertex's z is dropped, so the pick must already be flat; the test is strict. Vertex
// (3,4,7) with pick (3,4.9,0) is 0.9 away and counts, but a vertex exactly 1 away does not.
bool near(const AcGePoint3d& vertex, const AcGePoint3d& pick) {
    return AcGePoint3d(vertex.x, vertex.y, 0).distanceTo(pick) < kCornerReach;
}

// Both ids must open as curves. The intersection is taken in the XY plane, and only points lying
// on both curves count; of those the first is the corner. Curves that do not meet give false.
bool meetingPoint(const AcDbObjectId& a, const AcDbObjectId& b, AcGePoint3d& corner) {
    AcDbObjectPointer<AcDbCurve> first(a, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> second(b, AcDb::kForRead);
    if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray points;
    if (first->intersectWith(second.object(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk ||
        points.isEmpty())
        return false;
    corner = points[0];
    return true;
}

// Index 0 and the last index are never tested, so a two-vertex polyline never yields a corner. An
// end vertex near the pick is passed over and the search goes on.
bool innerVertex(const AcDbPolyline& polyline, const AcGePoint3d& pick, AcGePoint3d& corner) {
    for (unsigned int i = 1; i + 1 < polyline.numVerts(); ++i) {
        AcGePoint3d vertex;
        polyline.getPointAt(i, vertex);
        // The corner is flattened to z = 0, as the pick is.
        vertex.z = 0;
        if (near(vertex, pick)) {
            corner = vertex;
            return true;
        }
    }
    return false;
}

// The first vertex near the pick, refused when it ends the polyline.
bool inner2dVertex(const AcDb2dPolyline& polyline, const AcGePoint3d& pick, AcGePoint3d& corner) {
    // The iterator is owned here and deleted on every return.
    std::unique_ptr<AcDbObjectIterator> it(polyline.vertexIterator());
    std::vector<AcGePoint3d> vertices;
    for (it->start(); !it->done(); it->step()) {
        AcDb2dVertex* vertex = nullptr;
        // A vertex that fails to open is skipped, so indices count only the opened vertices.
        if (polyline.openVertex(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        vertices.push_back(polyline.vertexPosition(*vertex));
        vertex->close();
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!near(vertices[i], pick)) continue;
        // Only the first near vertex decides: if it is an end vertex, the result is false even
        // when an inner vertex is also near.
        if (i == 0 || i + 1 == vertices.size()) return false;
        corner = vertices[i];
        return true;
    }
    return false;
}

// Maps atan2 into [0, 2π): (0,-1) gives -π/2, returned as 3π/2.
double polarAngle(const AcGeVector3d& v) {
    const double a = std::atan2(v.y, v.x);
    return a < 0 ? a + cadhost::kTwoPi : a;
}

}  // namespace

// The search square is 2 wide, built in WCS and then passed through WcsToUcs. A failed selection
// leaves the array empty and is reported as empty.
bool FindTrenchCorner(const AcGePoint3d& pick, AcGePoint3d& corner, bool& empty) {
    CQvRbList filter(Vemk::BulidQgSelFilter());
    CQvSelSet selection;
    const AcGePoint3d c1 = QvAcadBase::WcsToUcs(AcGePoint3d(pick.x - kCornerReach, pick.y + kCornerReach, 0));
    const AcGePoint3d c2 = QvAcadBase::WcsToUcs(AcGePoint3d(pick.x + kCornerReach, pick.y - kCornerReach, 0));
    AcDbObjectIdArray trenches;
    if (selection.crossingSelect(c1, c2, filter.data()) == 0) selection.asArray(trenches);
    empty = trenches.isEmpty();
    if (empty) return false;
    // With two or more trenches, only the first two in the selection are used. Their meeting point
    // is not checked against the reach.
    if (trenches.length() >= 2) return meetingPoint(trenches[0], trenches[1], corner);
    AcDbObjectPointer<AcDbCurve> trench(trenches[0], AcDb::kForRead);
    if (trench.openStatus() != Acad::eOk) return false;
    const AcGePoint3d flatPick(pick.x, pick.y, 0);
    // Only lightweight and 2D polylines are searched. Any other curve gives false while empty
    // stays false.
    if (auto* light = AcDbPolyline::cast(trench.object())) return innerVertex(*light, flatPick, corner);
    if (auto* old = AcDb2dPolyline::cast(trench.object())) return inner2dVertex(*old, flatPick, corner);
    return false;
}

void DrawCornerDim(AcGePoint3d labelPoint, AcGePoint3d corner, const CString& text, CVemkDraw* draw,
                   double referenceAngle, double textAngle) {
    // The reference direction is set before the label point is converted. Everything after is
    // placed from the converted point a.
    draw->SetReferenceDirection(corner, referenceAngle, textAngle);
    const AcGePoint3d a = draw->DrawToOriginalPoint(labelPoint);
    const double k = Vemk::GetDimDis();
    const double th = Vemk::GetTextHeight();
    double w = 0;
    QV::GetTextWidth(text, draw->GetTextHeight(), w, -1);
    // The line covers the text width plus 1, scaled by k: w = 10 and k = 2 give 22.
    const double length = (w + 1) * k;
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
    // The label extends to the right when a lies right of the corner. An equal x counts as left.
    const bool right = (a - corner).x > 0;
    const double side = right ? 1.0 : -1.0;
    draw->DrawLine(a, a + side * length * x, -1);
    draw->DrawTextW(text, a + side * k * x - k * y, right ? AcDb::kTextLeft : AcDb::kTextRight, AcDb::kTextTop, 0, 0,
                    kWidthFactor);
    // The fixed word is centred over the line's midpoint, raised by th·k/2 + k.
    draw->DrawTextW(L"转角", a + side * (length / 2) * x + (th * k / 2 + k) * y, AcDb::kTextCenter, AcDb::kTextVertMid,
                    0, 0, kWidthFactor);
}

Adesk::Boolean CDimCorner::worldDraw(AcGiWorldDraw* mode) {
    AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
    // Without the setup nothing is drawn, but true is still returned.
    if (setup.openStatus() != Acad::eOk) return Adesk::kTrue;
    CVemkDraw draw(Vemk::GetCtbl(), mode);
    draw.SetTextStyle(setup->GetTextStyleId());
    // The setup is closed before drawing and is not held during it.
    setup.close();
    DrawCornerDim(m_label, m_corner, m_text, &draw, m_refAngle, m_textAngle);
    return Adesk::kTrue;
}

CDimCornerJig::CDimCornerJig(CDimCorner* label, const AcGePoint3d& corner)
    : CLabelPointJig(label, lastCornerSample, &corner), m_label(label) {}

// The direction road is asked once. If it is missing, labels keep a reference angle of 0.
void QGDimCorner() {
    if (!Vemk::CheckDwgSetup()) return;
    AcDbObjectId directionRoad;
    if (Vemk::DimIsRefStake() && !Vemk::SelectAxis(directionRoad))
        acutPrintf(L"\n没有得到桩号线，标注不能参考桩号前进方向.");
    int osmode = 0;
    QvAcadUiBase::getSysVar(QvAcadBase::kOsmodeName, osmode);
    CQvSysVarKeeper keeper;
    keeper.setVar(QvAcadBase::kOsmodeName, (osmode & ~16384) | 512);

    for (;;) {
        CQvUiPrPoint prompt(L"\n点取需要标注的转角", L"");
        prompt.setAllowNone(true);
        // Enter or cancel ends the command.
        if (prompt.go() != kQvUiPrOk) return;
        const AcGePoint3d pick = QvAcadBase::UcsToWcs(prompt.value());
        AcGePoint3d corner;
        bool empty = false;
        // A pick with no trench ends the command silently. Trenches without a corner print a
        // message first.
        if (!FindTrenchCorner(pick, corner, empty)) {
            if (!empty) acutPrintf(L"\n没有选中转角!");
            return;
        }
        AcDbObjectId road;
        if (!Vemk::SelectAxis(road)) return;
        double zh = 0;
        // The corner's chainage is read on the road picked for this label, not on the direction
        // road.
        if (!CVemkStake(road).GetZhAtPoint(corner, zh)) {
            acutPrintf(L"\n获得桩号数据失败！可能是道路桩号已被破坏。");
            return;
        }
        const CString text = CVemkStake::StakeToDimStr(zh, nullptr, nullptr, nullptr);
        double referenceAngle = 0;
        if (Vemk::DimIsRefStake() && !directionRoad.isNull()) {
            CVemkStake stake(directionRoad);
            AcGeVector3d forward;
            bool reversed = false;
            double at = 0;
            AcGePoint3d nearest;
            if (stake.IsOk(true) && stake.GetDirectionForwardZh(corner, forward, reversed, at, nearest))
                referenceAngle = polarAngle(forward);
        }

        CDimCorner preview(corner, text, referenceAngle);
        CDimCornerJig jig(&preview, corner);
        // The preview never enters the drawing; only its dragged label point is used.
        if (!jig.DoDrag()) return;
        const AcGePoint3d labelPoint = preview.labelPoint();
        CString layer;
        Vemk::GetDimLayerName(layer);
        auto leader = std::make_unique<AcDbPolyline>(2);
        leader->addVertexAt(0, AcGePoint2d(corner.x, corner.y));
        leader->addVertexAt(1, AcGePoint2d(labelPoint.x, labelPoint.y));
        leader->setLayer(layer.GetString());
        AcDbObjectId leaderId;
        // The leader is released only once it has been appended; on failure the unique_ptr deletes
        // it.
        if (QvAcadBase::AppendEntity(leader.get(), leaderId, true) != Acad::eOk) return;
        leader.release();
        AcDbObjectId style;
        {
            AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
            if (setup.openStatus() != Acad::eOk) return;
            style = setup->GetTextStyleId();
        }
        CVemkDraw draw(Vemk::GetCtbl(), layer.GetString());
        draw.SetTextStyle(style);
        // Text angle 0 matches the preview, whose m_textAngle keeps its default of 0.
        DrawCornerDim(labelPoint, corner, text, &draw, referenceAngle, 0);
    }
}
