/*
 * Drags a crossing's chainage: the constructor takes the range from the road chainages of the
 * chain's entry points and first end, sampler turns each cursor point into a chainage within that
 * range and hands it to the preview, rounded when snapping, and DoIt repeats the drag while
 * keyword A hands the keyboard to the chainage window. ShowWindow creates the window once and
 * gives it to the preview, which destroys it.
 */
#include "BzPgJig.h"

#include "AcUi.h"
#include "BzPgEnt.h"
#include "CrossingResources.h"
#include "HostServices.h"
#include "ResourceScope.h"
#include "VemkStake.h"
#include "XlChain.h"
#include "ZhDlg.h"

#include <cmath>
#include <limits>

namespace {

// What the sampler saw last, for the whole run of the host: the same point
// again, or the same whole chainage again when snapping, changes nothing.
AcGePoint3d s_lastPoint;
// Kept across jigs, so a new drag that starts at the same point or whole chainage as the last one
// reports no change until the cursor moves.
double s_lastSnapZh = 0;

}  // namespace

CBzPgJig::CBzPgJig(CBzPgEnt* entity)
    : m_dMinZh(std::numeric_limits<double>::max()), m_dMaxZh(std::numeric_limits<double>::lowest()), m_pEnt(entity) {
    const CXlChain& chain = *m_pEnt->GetChain();
    AcGePoint3dArray points = chain.GetEntryPoints();
    points.append(chain.GetFirstEnd());
    for (const AcGePoint3d& point : points) {
        double zh = 0;
        if (!ChainageWithinRoad(*m_pEnt->GetStake(), point, zh)) continue;
        m_dMinZh = std::min(m_dMinZh, zh);
        m_dMaxZh = std::max(m_dMaxZh, zh);
    }
}

AcDbEntity* CBzPgJig::entity() const { return m_pEnt; }

AcEdJig::DragStatus CBzPgJig::sampler() {
    setUserInputControls(UserInputControls(kNullResponseAccepted | kNoZeroResponseAccepted |
                                           kNoNegativeResponseAccepted | kAccept3dCoordinates));
    // "A" is the only keyword, so drag reports it as kKW1.
    setKeywordList(L"A");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    if (point.isEqualTo(s_lastPoint)) return kNoChange;
    s_lastPoint = point;

    double zh = 0;
    // A point outside the range leaves the preview where it was instead of clamping it.
    if (!m_pEnt->GetStake()->GetZhAtPoint(point, zh) || zh > m_dMaxZh || zh < m_dMinZh) return kNoChange;
    if (!m_pEnt->IsSnap()) {
        m_pEnt->SetCursorZh(zh);
        return kNormal;
    }
    // Rounds half up: 123.5 gives 124, 123.49 gives 123.
    double whole = std::floor(zh + 0.5);
    if (whole == s_lastSnapZh) return kNoChange;
    // Rounding may step past an end of the range: one metre back inside.
    if (whole > m_dMaxZh) {
        // With a range of 10.2 to 99.7, a cursor at 99.6 rounds to 100 and is stepped back to 99.
        whole -= 1;
    } else if (whole < m_dMinZh) {
        whole += 1;
    }
    m_pEnt->SetCursorZh(whole);
    s_lastSnapZh = whole;
    return kNormal;
}

bool CBzPgJig::ShowWindow() {
    // The window's template is loaded from the crossing resources while the scope stands.
    const CResourceScope resources(crossing::crossingResources());
    auto* window = new CZhDlg(m_pEnt, m_dMinZh, m_dMaxZh);
    if (!window->Create(acedGetAcadFrame())) {
        delete window;
        return false;
    }
    m_pEnt->SetWindow(window);
    // The window starts at the arrow tip from the start point; focus then goes back to the main
    // window so the drag keeps the keyboard.
    window->FollowPoint(CBzPgEnt::ArrowTip(m_pEnt->GetStartPoint()), m_pEnt->m_dZh);
    window->ShowWindow(SW_SHOW);
    ::SetFocus(adsw_acadMainWnd());
    return true;
}

bool CBzPgJig::DoIt() {
    // A window that fails to open still lets the drag run; "A" then ends it as false.
    if (!m_pEnt->GetWindow()) ShowWindow();
    for (;;) {
        setDispPrompt(L"\n点取布置点 或[输入桩号(A)]:");
        const DragStatus status = drag();
        if (status == kNormal) return true;
        if (status != kKW1 || !m_pEnt->GetWindow()) return false;
        m_pEnt->GetWindow()->Activate();
    }
}
