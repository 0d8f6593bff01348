#include "JDBiaoZhu.h"

#include "AcDbPolyline.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmGx.h"
#include "DmPrimitives.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kRiseMm = 17;
constexpr double kAlignedGapMm = 5;
constexpr double kTextGapMm = 1;
constexpr double kLeaderAngle = std::numbers::pi / 6;  // 30°

ICalculate& calc() { return *GetDmCtData()->GetCalculate(); }
const stuDmPubParam& pub() { return *GetDmCtData()->GetPubParam(); }

}  // namespace

std::unique_ptr<CJDBiaoZhuForCd> CreateJDBiaoZhuForCd() {
    auto label = std::make_unique<CJDBiaoZhuForCd>();
    label->addToList = 1;
    return label;
}

AcGePoint3d CJDBiaoZhuForCd::GetBasePoint() {
    const double zh = m_pJd->dZh;
    return AcGePoint3d(calc().ZhToX(zh), calc().ElevToY(CDmCalc::GetGroundElevAtZh(zh)), 0);
}

AcGePoint3d CJDBiaoZhuForCd::GetTopPoint() {
    AcGePoint3d top = GetBasePoint();
    if (pub().bDqJdBz)
        top.y = calc().ElevToY(GetDmCtData()->GetDrawData()->dTopElev) + calc().PaperToDraw(kAlignedGapMm);
    else
        top.y += calc().PaperToDraw(pub().dJdBzLineLen);
    return top;
}

int CJDBiaoZhuForCd::Draw() {
    if (!m_pJd) return 1;
    const CString number = m_pJd->GetBhStr();
    CString label = m_pJd->strWellName;
    if (!number.IsEmpty())
        label.Format(L"%s#%s", static_cast<LPCTSTR>(number), static_cast<LPCTSTR>(m_pJd->strWellName));
    double roadZh = kDmNoValue;
    calc().GetRoadZhAtZh(m_pJd->dZh, roadZh);
    const CString chainage = GetDmCtData()->GetDimStyle()->FormatZh(roadZh);

    const AcGePoint3d base = GetBasePoint();
    const AcGePoint3d top = GetTopPoint() + AcGeVector3d::kYAxis * calc().PaperToDraw(kRiseMm);
    DrawTickWithText(base + (top - base) * 0.5, (top - base).length() * 1000 / pub().dDrawScale, chainage, addToList,
                     /*left=*/true, /*stacked=*/true, kDmNoValue);
    if (label.IsEmpty()) return 1;

    const double width = DmTextWidth(label, calc().PaperToDraw(pub().dTextHeight));
    const AcGeVector3d along(std::cos(kLeaderAngle), std::sin(kLeaderAngle), 0);
    const AcGeVector3d across(-along.y, along.x, 0);
    auto leader = std::make_unique<AcDbPolyline>();
    const AcGePoint3d end = top + along * (2 * width);
    leader->addVertexAt(0, AcGePoint2d(top.x, top.y));
    leader->addVertexAt(1, AcGePoint2d(end.x, end.y));
    if (!AppendAndClose(leader.get(), addToList).isNull()) leader.release();
    DrawTextCenterBottom(label, top + along * width + across * calc().PaperToDraw(kTextGapMm), kLeaderAngle,
                         kDmNoValue, addToList);
    return 1;
}
