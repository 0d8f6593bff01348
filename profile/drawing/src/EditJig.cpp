#include "EditJig.h"

#include "AcEdDisplay.h"
#include "DmPgFlag.h"
#include "EditEntity.h"

#include <optional>

namespace {

constexpr wchar_t kPickPrompt[] = L"\n 选择编辑的排管:";
constexpr wchar_t kPlacePrompt[] = L"\n 数据编辑A \\ 确认改变后的新位置: ";

// Kept for one run of the command only: a point kept from the run before
// would be no change at a pick in the same place, leaving the pick unset.
std::optional<AcGePoint3d>& lastPoint() {
    static std::optional<AcGePoint3d> point;
    return point;
}

}  // namespace

void CEditJig::ForgetLastPoint() { lastPoint().reset(); }

AcDbEntity* CEditJig::entity() const { return m_pEnt; }

AcEdJig::DragStatus CEditJig::sampler() {
    setUserInputControls(UserInputControls(kNullResponseAccepted | kNoZeroResponseAccepted |
                                           kNoNegativeResponseAccepted | kAccept3dCoordinates));
    setKeywordList(m_pEnt->GetStage() == 1 ? L"A" : L"");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    if (lastPoint() && point.isEqualTo(*lastPoint())) return kNoChange;
    lastPoint() = point;
    if (m_pEnt->GetStage() == 0) {
        m_pEnt->SetPickPoint(point);
    } else {
        m_pEnt->SetCurrentPoint(point);
    }
    return kNormal;
}

bool CEditJig::DoEdit() {
    m_pEnt->SetStage(0);
    setDispPrompt(kPickPrompt);
    for (;;) {
        if (drag() != kNormal) return false;
        AcDbObjectIdArray lines;
        if (!SelectProfilePgsNear(m_pEnt->GetPickPoint(), lines)) {
            acutPrintf(L"没有发现纵断排管");
        } else if (m_pEnt->BeginEdit(lines.first())) {
            break;
        }
        setDispPrompt(kPickPrompt);
    }
    m_pEnt->SetStage(1);
    setDispPrompt(kPlacePrompt);
    for (;;) {
        const DragStatus status = drag();
        if (status == kNormal) return true;
        if (status != kKW1) return false;
        m_pEnt->ActivateDialog();
        setDispPrompt(kPlacePrompt);
    }
}
