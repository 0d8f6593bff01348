/*
 * Runs a point drag for a label preview. Each sample hands the cursor point to the subclass
 * through setLabelPoint, then compares it with the shared last sample to decide whether the
 * preview must be redrawn.
 */
#include "labels/LabelPointJig.h"

CLabelPointJig::CLabelPointJig(AcDbEntity* preview, AcGePoint3d& lastSample, const AcGePoint3d* basePoint)
    : m_preview(preview), m_lastSample(lastSample), m_hasBase(basePoint != nullptr),
      m_basePoint(basePoint ? *basePoint : AcGePoint3d::kOrigin) {}

bool CLabelPointJig::DoDrag(const ACHAR* prompt) {
    if (prompt) setDispPrompt(prompt);
    // Enter is accepted as input but does not return kNormal, so it counts as no point given.
    return drag() == kNormal;
}

AcEdJig::DragStatus CLabelPointJig::sampler() {
    setUserInputControls(UserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                           kNoZeroResponseAccepted | kNullResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = m_hasBase ? acquirePoint(point, m_basePoint) : acquirePoint(point);
    if (status != kNormal) return status;
    // A new label picked where the last drag ended still lands there,
    // though nothing needs redrawing.
    setLabelPoint(point);
    if (point == m_lastSample) return kNoChange;
    m_lastSample = point;
    return kNormal;
}
