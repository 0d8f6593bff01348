/*
 * Works out and draws one label from its own context. PrepareLabel turns the end's elevation into
 * text and a leader length, deletes the duct bank's old label of the same kind, sets the text
 * direction and, for group members and rebuilds, the label point. DrawLabel then lays the text and
 * the optional leader from ptAt and ptDim. During the jig's drag it draws into a world draw; with
 * null it draws into the drawing, stores the label point's distance and angle, and writes the
 * records. The sampler moves ptDim, so each preview is drawn from the new point.
 */
#include "DimXdBg.h"

#include "DimManager.h"
#include "DUDIR.h"
#include "DuctBankEnds.h"
#include "GeMath.h"
#include "LabelRecords.h"
#include "QvAcadBase.h"
#include "Vemk.h"
#include "VemkDraw.h"

#include <cmath>

namespace {

// Every label text is drawn narrowed to this.
constexpr double kLabelWidthFactor = 0.7;

// Text height scaled by the drawing scale over 1000; e.g. 3 × 500 × 0.001 gives 1.5.
double labelTextHeight() { return Vemk::GetTextHeight() * Vemk::GetCtbl() * 0.001; }

AcGePoint3d onPlan(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); }

}  // namespace

bool CDimXdBg::PrepareLabel() {
    // The value comes first, so a missing elevation leaves the old label where it was.
    if (!ComputeLabelValue()) return false;
    CDimManager records(m_context.idPg);
    records.deleteDim(m_context.kind());
    CalcLabelDirection();
    PlaceGroupLabel();
    return true;
}

bool CDimXdBg::ComputeLabelValue() {
    const int mode = m_context.nMode;
    // Any other mode draws nothing.
    if (mode != kModeSingle && mode != kModeGroup && mode != kModeRebuild) return false;
    double elevation = 0;
    AcGePoint3d end;
    // Whatever the prompt for a missing elevation leaves in the drawing goes
    // again, also when no number was typed.
    QV::UndoM();
    const bool read = GetEndElev(m_context, elevation, end);
    QV::UndoB();
    if (!read) return false;
    m_context.dElevtAt = elevation;
    // A single pick keeps the end FindNearestEnd found; group members and rebuilds have no picked
    // end, so they take the duct bank's own.
    if (mode == kModeGroup || mode == kModeRebuild) m_context.ptAt = end;

    // With 3 decimals, 12.3456 becomes "12.346".
    strText.Format(L"%.*f", GetElevDecimals(), m_context.dElevtAt);
    // Measured as it is drawn, so the text ends where the underline does.
    double width = 0;
    QvAcadBase::MeasureText(strText, labelTextHeight(), width, Vemk::GetQvTxtStyleId(), kLabelWidthFactor);
    // The leader runs under the whole text plus a gap; e.g. width 4.2 and gap 0.5 give 4.7.
    dLeaderLen = width + Vemk::GetDimDis();
    return true;
}

void CDimXdBg::CalcLabelDirection() {
    vecRef = AcGeVector3d::kXAxis;
    if (Vemk::DimIsRefStake() && m_context.stake.IsOk(false)) {
        AcGeVector3d forward;
        bool reversed = false;
        double zh = 0;
        AcGePoint3d closest;
        // Only a direction the road gives replaces the X axis and sets the stake code stored with
        // the label.
        if (m_context.stake.GetDirectionForwardZh(m_context.ptAt, forward, reversed, zh, closest)) {
            forward.z = 0;
            vecRef = forward;
            m_context.sZhName = m_context.stake.GetRoadStakeCode();
        }
    }

    if (m_context.nDimStyle & kStyleAlongPipe) {
        AcGeVector3d tangent;
        const bool along = GetCurveTangent(m_context.idPg, m_context.ptAt, tangent);
        tangent.z = 0;
        // Falls back to the reference when the pipe gives no tangent there; with neither style bit
        // vecDim keeps its value.
        vecDim = along && !tangent.isZeroLength() ? tangent : vecRef;
    } else if (m_context.nDimStyle & kStyleHorizontal) {
        vecDim = vecRef;
    }

    // Read along the reference direction; exactly across it, read to its left.
    const double along = vecDim.dotProduct(vecRef);
    // E.g. reference X and vecDim (-1, 0.2): the dot product is -1, so it turns to (1, -0.2) and
    // the text never reads upside down.
    if (along < 0 || (along == 0 && vecDim.dotProduct(vecRef.perpVector()) < 0)) vecDim = -vecDim;
}

void CDimXdBg::PlaceGroupLabel() {
    // A single label's point comes from the user's drag instead.
    if (m_context.nMode != kModeGroup && m_context.nMode != kModeRebuild) return;
    AcGeVector3d direction = vecDim;
    direction.rotateBy(m_context.dAccordAng, AcGeVector3d::kZAxis);
    // E.g. distance 10 and angle π/2 with vecDim along X put the label point 10 above the end.
    m_context.ptDim = onPlan(m_context.ptAt) + m_context.dAccordDist * direction.normal();
}

void CDimXdBg::DrawLabel(AcGiWorldDraw* worldDraw) {
    CString layer;
    if (!worldDraw) Vemk::GetDimLayerName(layer);
    CVemkDraw draw = worldDraw ? CVemkDraw(Vemk::GetCtbl(), worldDraw) : CVemkDraw(Vemk::GetCtbl(), layer.GetString());
    const AcDbObjectId style = Vemk::GetQvTxtStyleId();
    if (!style.isNull()) draw.SetTextStyle(style);

    const double dimDis = Vemk::GetDimDis();
    const AcGeVector3d u = vecDim.normal();
    const AcGeVector3d w = u.perpVector();
    const AcGePoint3d p0 = onPlan(m_context.ptAt);
    const AcGePoint3d p1 = onPlan(m_context.ptDim);
    // True when the label point lies ahead of the end along vecDim; the leader then runs on from
    // it and the text is left-aligned, otherwise both run back and the text is right-aligned.
    const bool forward = (p1 - p0).dotProduct(vecDim) >= 0;
    const double sense = forward ? 1.0 : -1.0;
    ptLeaderEnd = p1 + sense * dLeaderLen * u;
    // The text sits a gap across the direction and a gap along it, above its leader.
    ptText = p1 + dimDis * w + sense * dimDis * u;
    nHorzMode = forward ? AcDb::kTextLeft : AcDb::kTextRight;
    nVertMode = AcDb::kTextBottom;

    // atan2 gives -π to π; a negative angle is moved up by 2π, so -π/2 becomes 3π/2.
    const double rotation = std::atan2(vecDim.y, vecDim.x);
    draw.DrawTextW(strText, ptText, nHorzMode, nVertMode, rotation < 0 ? rotation + cadhost::kTwoPi : rotation, -1,
                   kLabelWidthFactor);
    if (m_context.nDimStyle & kStyleLeader) {
        // The leader has two parts: end to label point, then under the text to its end.
        draw.DrawLine(m_context.ptAt, m_context.ptDim, -1);
        draw.DrawLine(m_context.ptDim, ptLeaderEnd, -1);
    }
    // A preview stops here, so nothing is recorded while dragging.
    if (worldDraw) return;

    if ((m_context.nMode & (kModeGroup | kModeRebuild)) != (kModeGroup | kModeRebuild)) CalcAccord();
    // The drawn entities' ids go into the records with the label.
    m_context.idsDimEnt = draw.GetAllDimEntityId();
    WriteLabelRecords(m_context);
}

// Distance from the end to the label point, and the counter-clockwise angle about Z from vecDim to
// that offset; e.g. vecDim X and offset (0, 5) give 5 and π/2.
void CDimXdBg::CalcAccord() {
    const AcGeVector3d toLabel = onPlan(m_context.ptDim) - onPlan(m_context.ptAt);
    m_context.dAccordDist = toLabel.length();
    m_context.dAccordAng = vecDim.angleTo(toLabel, AcGeVector3d::kZAxis);
}

Adesk::Boolean CDimXdBg::worldDraw(AcGiWorldDraw* mode) {
    DrawLabel(mode);
    return Adesk::kTrue;
}

AcEdJig::DragStatus CDimXdBgJig::sampler() {
    // Enter is accepted and ends the drag as it is.
    setUserInputControls(UserInputControls(kNullResponseAccepted | kAccept3dCoordinates));
    AcGePoint3d point;
    // The rubber band starts at the labelled end.
    const DragStatus status = acquirePoint(point, m_label.context().ptAt);
    if (status != kNormal) return status;
    // An unmoved point asks for no redraw.
    if (point == m_label.context().ptDim) return kNoChange;
    m_label.context().ptDim = point;
    return status;
}
