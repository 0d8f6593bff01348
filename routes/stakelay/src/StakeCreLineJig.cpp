/*
 * Feeds cursor points to the preview entity during a drag; the last acquired point lives in a
 * function-local static shared by every jig, and sampler reports a repeat of it as no change.
 */
#include "StakeCreLineJig.h"

#include "StakeCreLineEnt.h"

namespace {
AcGePoint3d& lastPoint() {
    static AcGePoint3d point;
    return point;
}
}  // namespace

CStakeCreLineJig::CStakeCreLineJig(CStakeCreLineEnt* entity) : m_pEntity(entity) {
    // With this list, drag returns kKW1, kKW2 and kKW3 for U, S and A, in that order.
    setKeywordList(L"u s a");
}

const AcGePoint3d& CStakeCreLineJig::LastPoint() { return lastPoint(); }

AcDbEntity* CStakeCreLineJig::entity() const { return m_pEntity; }

AcEdJig::DragStatus CStakeCreLineJig::sampler() {
    setUserInputControls(UserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                           kNoZeroResponseAccepted | kNullResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    if (point == lastPoint()) return kNoChange;
    lastPoint() = point;
    m_pEntity->SetCursorPoint(point);
    return kNormal;
}
