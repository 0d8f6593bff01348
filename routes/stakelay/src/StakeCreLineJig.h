#pragma once
// CStakeCreLineJig: drags the segment preview along the guide curve. The
// last point any drag of the plug-in acquired is kept for the whole session:
// the same point again is no change.

#include "AcEdJig.h"

class CStakeCreLineEnt;

class CStakeCreLineJig : public AcEdJig {
public:
    // The preview entity is not owned.
    explicit CStakeCreLineJig(CStakeCreLineEnt* entity);

    DragStatus sampler() override;
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override;
    CStakeCreLineEnt* GetEntity() const { return m_pEntity; }

    // The session's last acquired point (WCS).
    static const AcGePoint3d& LastPoint();

private:
    CStakeCreLineEnt* m_pEntity;
};
