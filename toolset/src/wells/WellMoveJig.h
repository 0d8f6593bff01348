#pragma once
// CWellMoveJig: drags the moved well's marker; "A" hands the keyboard to the
// chainage window.

#include "AcEdJig.h"
#include "AcGePoint3d.h"

class CWellMoveMarker;

class CWellMoveJig : public AcEdJig {
public:
    // The marker is not owned; the drag's rubber band starts at the base point.
    CWellMoveJig(CWellMoveMarker* marker, const AcGePoint3d& basePoint) : m_pMarker(marker), m_ptBase(basePoint) {}

    // True for a picked point or a chainage the window accepted; false when
    // the drag was cancelled or ended otherwise.
    bool RunDrag();

    DragStatus sampler() override;
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override;

private:
    CWellMoveMarker* m_pMarker;
    AcGePoint3d m_ptBase;
};
