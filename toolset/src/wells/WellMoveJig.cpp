#include "wells/WellMoveJig.h"

#include "wells/WellMoveMarker.h"
#include "wells/WellStakeEditDlg.h"
#include "plugin/ToolsetResources.h"

namespace {

// The point every drag of a moved well sampled last, while the toolset stays
// loaded: the same point again changes nothing.
AcGePoint3d s_lastSample;

}  // namespace

AcDbEntity* CWellMoveJig::entity() const { return m_pMarker; }

AcEdJig::DragStatus CWellMoveJig::sampler() {
    // A chainage typed in the window ends the drag as cancelled
    // (EndDragFromWindow): no "*Cancel*" then, the move says what happened.
    const int typed = m_pMarker->mode() == 1 ? kDontEchoCancelForCtrlC : 0;
    setUserInputControls(UserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                           kNoZeroResponseAccepted | kNullResponseAccepted | typed));
    setKeywordList(L"A");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, m_ptBase);
    if (status != kNormal) return status;
    if (point == s_lastSample) return kNoChange;
    s_lastSample = point;
    m_pMarker->SetCurrentPoint(point);
    return kNormal;
}

bool CWellMoveJig::RunDrag() {
    for (;;) {
        setDispPrompt(L"\n点取桩号或[编辑桩号 A ]:");
        switch (drag()) {
        case kNormal: return true;
        case kKW1:
            if (CWellStakeEditDlg* window = m_pMarker->window()) {
                window->ShowWindow(SW_SHOW);
                window->GotoDlgCtrl(window->GetDlgItem(toolset::res::IDC_MOVE_ZH));
            }
            continue;
        case kCancel: return m_pMarker->mode() == 1;
        default: return false;
        }
    }
}
