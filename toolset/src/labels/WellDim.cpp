/*
 * Builds, records and rebuilds well labels. A drag draws CDimWell through DrawWellDim into a
 * preview context. CommitWellDim then adds the leader polyline, draws the label into the drawing
 * with the same function and writes the info keys and every drawn id onto the well through
 * CDimManager. When the well changes, the label service calls CDimFacadeWell::Redraw, which reads
 * those keys back, recomputes the chainage and positions and commits again. Only database contexts
 * make DrawWellDim delete the previous label.
 */
#include "labels/WellDim.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbRToS.h"
#include "AcEdDisplay.h"
#include "DimManager.h"
#include "GeMath.h"
#include "QvAcadBase.h"
#include "RidizIvVarsDwgSetup.h"
#include "Vemk.h"
#include "VemkDraw.h"
#include "VemkEntPointer.h"
#include "VemkStake.h"
#include "VemkWell.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kWidthFactor = 0.7;

// Keys under which each stuWellDimInfo field is stored on the well; WriteWellDimRecords and
// ReadWellDimRecords must use the same set.
const ACHAR* const kDimType = L"lDimType";
const ACHAR* const kPt = L"dimInfo.pt";
const ACHAR* const kPtBase = L"dimInfo.ptBase";
const ACHAR* const kStake = L"dimInfo.strStake";
const ACHAR* const kStakeId = L"dimInfo.stakeId";
const ACHAR* const kWellId = L"dimInfo.wellId";
const ACHAR* const kLineId = L"dimInfo.lineId";
const ACHAR* const kFlag = L"dimInfo.strFlag";

AcDbObjectId setupId() {
    return Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0);
}

bool wellOpens(const AcDbObjectId& well) {
    CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
    return w.object() && w->isOpen();
}

// Z is dropped because the leader is a 2D polyline built from these points.
AcGePoint3d flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); }

CString decimal(double value, int decimals) {
    std::wstring text;
    // Unit mode 2 of acdbRToS is decimal notation.
    acdbRToS(value, 2, decimals, text);
    return CString(text.c_str());
}

}  // namespace

const CString& WellDimKindName() {
    static const CString name = CDimManager::kWellDimName;
    return name;
}

// fmod keeps the sign, so -π/2 gives -π/2 and then 3π/2. A tiny negative plus 2π can round to
// exactly 2π, which maps to 0.
double NormalizeTextAngle(double angle) {
    double a = std::fmod(angle, cadhost::kTwoPi);
    if (a < 0) a += cadhost::kTwoPi;
    return a >= cadhost::kTwoPi ? 0.0 : a;
}

AcDbObjectId DrawLTText(CVemkDraw* draw, const CString& text, const AcGePoint3d& point, double rotation, double height,
                        double widthFactor) {
    return draw->DrawTextW(text, point, AcDb::kTextLeft, AcDb::kTextTop, rotation, height, widthFactor);
}

AcDbObjectId DrawRTText(CVemkDraw* draw, const CString& text, const AcGePoint3d& point, double rotation, double height,
                        double widthFactor) {
    return draw->DrawTextW(text, point, AcDb::kTextRight, AcDb::kTextTop, rotation, height, widthFactor);
}

void DrawWellDim(CVemkDraw* draw, stuWellDimInfo info) {
    AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return;
    CString number;
    {
        CVemkEntPointer<CVemkWell> well(info.wellId, AcDb::kForRead, false);
        if (!well.object() || !well->isOpen()) return;
        const double bh = well->readBh();
        // The number is the truncated bh, then "#" and the type name; bh 12.7 with name "W" gives
        // "12#W".
        if (Vemk::IsValidData(bh))
            number.Format(L"%d#%s", static_cast<int>(bh), info.strWellName.GetString());
        else
            number = info.strWellName;
    }
    // Only now that the new label will be drawn does the old one go.
    if (!draw->GetWorldDraw()) CDimManager::DeleteDim(info.wellId);

    // DrawToOriginalPoint is called after the reference direction is set, so p is the label point
    // in the same frame the label is drawn in.
    draw->SetReferenceDirection(info.ptBase, info.dRefAng, info.dDimAng);
    const AcGePoint3d p = draw->DrawToOriginalPoint(info.pt);
    double survey[3];
    const double base[3] = {info.ptBase.x, info.ptBase.y, info.ptBase.z};
    // Survey coordinates are taken at the well's base point, not at the label point; only X and Y
    // are shown.
    Vemk::TransCoord(base, survey, 0);

    const double th = draw->TextHeight();
    const AcDbObjectId style = setup->GetTextStyleId();
    draw->SetTextStyle(style);
    const int decimals = setup->GetPrecision();
    CString xText, yText;
    xText.Format(L"X = %s", decimal(survey[0], decimals).GetString());
    yText.Format(L"Y = %s", decimal(survey[1], decimals).GetString());
    // Everything needed from the setup object has been read by here, so it is closed before
    // drawing.
    setup.close();

    const bool chainageLabel = info.lDimType == 1;
    bool drawStake = chainageLabel;
    // A temporary inspection well shows no chainage unless its flag is "Y".
    if (chainageLabel && info.strWellName == L"临时检查井" && info.strFlag != L"Y") {
        info.strStake.Empty();
        drawStake = false;
    }
    auto width = [&](const CString& text) {
        double w = 0;
        QvAcadBase::MeasureText(text, th, w, style, -1);
        return w;
    };
    // The underline is as long as the widest text drawn: the number and chainage for a chainage
    // label, the number, X and Y for a coordinate label.
    double w = width(number);
    if (drawStake) w = std::max(w, width(info.strStake));
    if (!chainageLabel) w = std::max({w, width(xText), width(yText)});

    const double a = NormalizeTextAngle(info.dDimAng);
    const AcGeVector3d x(std::cos(a), std::sin(a), 0), y(-std::sin(a), std::cos(a), 0);
    const double k = Vemk::GetCtbl() * 0.001;
    // right when the label point lies ahead of the well along x; then the underline runs forwards
    // and the texts are left-aligned, otherwise backwards and right-aligned.
    const bool right = (p - info.ptBase).dotProduct(x) > 0;
    const double side = right ? 1.0 : -1.0;
    auto bottom = [&](const CString& text, const AcGePoint3d& at) {
        return right ? draw->DrawLBText(text, at, a, -1, kWidthFactor) : draw->DrawRBText(text, at, a, -1, kWidthFactor);
    };
    auto top = [&](const CString& text, const AcGePoint3d& at) {
        return right ? DrawLTText(draw, text, at, a, -1, kWidthFactor) : DrawRTText(draw, text, at, a, -1, kWidthFactor);
    };
    draw->DrawLine(p, p + side * w * x, -1);
    const AcGePoint3d start = p + side * k * x;
    if (chainageLabel) {
        bottom(number, start + k * y);
        if (drawStake) top(info.strStake, start - k * y);
    } else {
        bottom(xText, start + k * y);
        // The number sits one text height plus 2k above the X text; with th 3 and k 0.5, X is at
        // 0.5 and the number at 4 above the underline.
        bottom(number, start + (th + 2 * k) * y);
        top(yText, start - k * y);
    }
}

void CommitWellDim(stuWellDimInfo info) {
    // Checked first: a label that cannot be drawn leaves the old one and no
    // bare leader.
    if (setupId().isNull() || !wellOpens(info.wellId)) return;
    CString layerName;
    Vemk::GetDimLayerName(layerName);
    // The unique_ptr owns the leader until AppendEntity succeeds; on failure it deletes it.
    auto leader = std::make_unique<AcDbPolyline>(2);
    const AcGePoint3d from = flat(info.pt), to = flat(info.ptBase);
    leader->addVertexAt(0, AcGePoint2d(from.x, from.y), 0, -1, -1);
    leader->addVertexAt(1, AcGePoint2d(to.x, to.y), 0, -1, -1);
    leader->setLayer(Vemk::GetLayer(layerName));
    AcDbObjectId leaderId;
    if (QvAcadBase::AppendEntity(leader.get(), leaderId, true) != Acad::eOk) return;
    leader.release();
    // lineId is set before the records are written, so Redraw can find the leader again.
    info.lineId = leaderId;

    AcDbObjectId style;
    {
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(setupId(), AcDb::kForRead);
        if (setup.openStatus() != Acad::eOk) return;
        style = setup->GetTextStyleId();
    }
    CVemkDraw draw(Vemk::GetCtbl(), layerName.GetString());
    draw.SetTextStyle(style);
    DrawWellDim(&draw, info);
    AcDbObjectIdArray ids;
    ids.append(leaderId);
    // Leader first, then every entity the context drew; all are recorded as the label's entities.
    ids.append(draw.GetAllDimEntityId());
    WriteWellDimRecords(&info, &ids);
}

// Always returns 1; results of the record calls are not checked.
int WriteWellDimRecords(const stuWellDimInfo* info, const AcDbObjectIdArray* ids) {
    CDimManager records(info->wellId);
    const ACHAR* kind = WellDimKindName();
    records.dimDrawRec(kind, kDimType, info->lDimType);
    records.dimDrawRec(kind, kPt, info->pt);
    records.dimDrawRec(kind, kPtBase, info->ptBase);
    records.dimDrawRec(kind, kStake, info->strStake.GetString());
    records.dimDrawRec(kind, kStakeId, info->stakeId);
    records.dimDrawRec(kind, kWellId, info->wellId);
    records.dimDrawRec(kind, kLineId, info->lineId);
    records.dimDrawRec(kind, kFlag, info->strFlag.GetString());
    for (int i = 0; i < ids->length(); ++i) records.dimEntRec(kind, (*ids)[i]);
    return 1;
}

int ReadWellDimRecords(stuWellDimInfo* info, const AcDbObjectId* well) {
    const CDimManager records(*well);
    const ACHAR* kind = WellDimKindName();
    // Only lDimType decides success; other keys that are missing leave info's current values.
    if (records.getDimDrawRec(kind, kDimType, info->lDimType) != Acad::eOk) return 0;
    records.getDimDrawRec(kind, kPt, info->pt);
    records.getDimDrawRec(kind, kPtBase, info->ptBase);
    records.getDimDrawRec(kind, kStake, info->strStake);
    records.getDimDrawRec(kind, kStakeId, info->stakeId);
    records.getDimDrawRec(kind, kWellId, info->wellId);
    records.getDimDrawRec(kind, kLineId, info->lineId);
    records.getDimDrawRec(kind, kFlag, info->strFlag);
    return 1;
}

bool ForgetCopiedWellDim(AcDbObjectId well) {
    AcDbObjectId named;
    {
        const CDimManager records(well);
        if (records.getDimDrawRec(WellDimKindName(), kWellId, named) != Acad::eOk) return false;
    }
    // No wellId record, or one naming this well, means the records are its own.
    if (named.isNull() || named == well) return false;
    // 16 hex digits plus the terminator.
    ACHAR handle[17] = {};
    named.handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\n 井的标注记录属于另一个井(句柄%s)，所列文字和引线未删除", handle);
    // The records are forgotten, not deleted, so the original well's texts and leader stay.
    CDimManager::ForgetDim(well);
    return true;
}

bool RecomputeWellStake(const AcDbObjectId* axis, const AcDbObjectId* well, CString& text) {
    CVemkStake stake(*axis);
    // An unusable road gives an empty chainage, not a failure, so the label is still rebuilt.
    if (!stake.IsOk(true)) {
        text.Empty();
        return true;
    }
    AcGePoint3d position;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return false;
        position = reference->position();
    }
    double zh = 0, forwardZh = 0;
    AcGePoint3d onRoad, nearest;
    AcGeVector3d direction;
    bool reversed = false;
    if (!stake.GetZhAtPoint(position, zh)) {
        text.Empty();  // past the road's ends: no foot on the road
        return true;
    }
    if (!stake.GetPointAtZh(zh, onRoad) ||
        !stake.GetDirectionForwardZh(position, direction, reversed, forwardZh, nearest))
        return false;
    const AcGeVector3d across(-direction.y, direction.x, 0);
    const AcGeVector3d foot = flat(position) - flat(onRoad);
    // The chainage is kept only when the well sits on the road or on its perpendicular at that
    // chainage. A well beside the road but off that perpendicular gets an empty text.
    text = foot.isZeroLength() || across.isParallelTo(foot, AcGeTol(1e-6, 1e-6))
               ? CVemkStake::StakeToDimStr(zh, nullptr, nullptr, nullptr)
               : CString();
    return true;
}

bool CDimFacadeWell::IsLabelEntity(const AcDbEntity* entity) const {
    return CDimFacade::IsLabelEntity(entity) && Vemk::IsOnDimLayer(entity);
}

int CDimFacadeWell::Redraw(const StuUDMessage* message) {
    if (!message || message->ids.isEmpty()) return 0;
    const AcDbObjectId well = message->ids[0];
    // A copied well's records are dropped and nothing is drawn for it.
    if (ForgetCopiedWellDim(well)) return 0;
    stuWellDimInfo info;
    if (!ReadWellDimRecords(&info, &well)) return 0;
    // The well id comes from the message and the name from the well's current type. Both angles
    // are zeroed, so rebuilt texts lie horizontal.
    info.wellId = well;
    info.strWellName = Vemk::GetWellName(Vemk::GetWellType(well));
    info.dRefAng = 0;
    info.dDimAng = 0;
    if (info.lDimType == 1 && !RecomputeWellStake(&info.stakeId, &well, info.strStake)) return 0;
    {
        AcDbObjectPointer<AcDbCurve> leader(info.lineId, AcDb::kForRead);
        if (leader.openStatus() == Acad::eOk) {
            AcGePoint3d start, end;
            leader->getStartPoint(start);
            leader->getEndPoint(end);
            // ptBase still holds the stored base here, which is why it is replaced only below. For
            // a leader from (5,5) to a stored base (0,0) ending at (0,0), pt stays (5,5).
            info.pt = start + (end - info.ptBase);
        }
    }
    AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return 0;
    info.ptBase = reference->position();
    // Closed before CommitWellDim opens the well again.
    reference.close();
    CommitWellDim(info);
    return 1;
}

int RegisterWellDimFacade() {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    // A facade already under this kind is kept and counts as success.
    if (registry->getAt(WellDimKindName())) return 1;
    auto facade = std::make_unique<CDimFacadeWell>();
    if (!registry->regist(WellDimKindName(), facade.get())) return 0;
    // Released only once the registry has accepted it; if registering fails, the unique_ptr
    // deletes it.
    facade.release();
    return 1;
}

bool RegisterWellDimFacadeKind() { return RegisterWellDimFacade() != 0; }

Adesk::Boolean CDimWell::worldDraw(AcGiWorldDraw* mode) {
    CVemkDraw draw(Vemk::GetCtbl(), mode);
    // A preview context built from mode, so DrawWellDim deletes no old label here.
    DrawWellDim(&draw, m_info);
    return Adesk::kTrue;
}

namespace {
AcGePoint3d lastWellSample = AcGePoint3d::kOrigin;
}  // namespace

CDimWellJig::CDimWellJig(CDimWell* label)
    : CLabelPointJig(label, lastWellSample, &label->info().ptBase), m_label(label) {}
