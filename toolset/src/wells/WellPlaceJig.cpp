#include "wells/WellPlaceJig.h"

#include "wells/WellPlaceMarker.h"
#include "wells/WellPlaceStakeDlg.h"

namespace {

// The point every well drag sampled last, while the toolset stays loaded:
// the same point again changes nothing.
AcGePoint3d s_lastSample;

}  // namespace

AcDbEntity* CWellPlaceJig::entity() const { return m_pMarker; }

AcEdJig::DragStatus CWellPlaceJig::sampler() {
    // A chainage typed in the window ends the drag as cancelled
    // (EndDragFromWindow): no "*Cancel*" then, the placement says what happened.
    const int typed = m_pMarker->accepted() ? kDontEchoCancelForCtrlC : 0;
    setUserInputControls(UserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                           kNoZeroResponseAccepted | kNullResponseAccepted | typed));
    setKeywordList(L"A S");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // A new marker stands at the origin: a drag that starts where the last
    // one ended moves it there still, so that its window shows that
    // chainage and a chainage typed without a move finds the route there.
    if (point == s_lastSample && point == m_pMarker->currentPoint()) return kNoChange;
    s_lastSample = point;
    m_pMarker->setCurrentPoint(point);
    return kNormal;
}

bool CWellPlaceJig::RunDrag() {
    for (;;) {
        setDispPrompt(m_pMarker->snap() ? L"\n确定布置位置或 [输入桩号(A)/取消捕捉整桩号(S)]:"
                                        : L"\n确定布置位置或 [输入桩号(A)/捕捉整桩号(S)]:");
        switch (drag()) {
        case kNormal: return true;
        case kKW1:
            if (CWellPlaceStakeDlg* window = m_pMarker->window()) {
                window->ShowWindow(SW_SHOW);
                window->GotoDlgCtrl(window->GetDlgItem(115));
            }
            continue;
        case kKW2: m_pMarker->toggleSnap(); continue;
        case kCancel: return m_pMarker->accepted();
        default: return false;
        }
    }
}
