#pragma once
// CWellPlaceJig: drags the well marker along the routes, "A" handing the
// keyboard to the chainage window and "S" switching the whole-metre snap.

#include "AcEdJig.h"

class CWellPlaceMarker;

class CWellPlaceJig : public AcEdJig {
public:
    // The marker is not owned.
    explicit CWellPlaceJig(CWellPlaceMarker* marker) : m_pMarker(marker) {}

    // True for a picked point or a chainage the window accepted; false when
    // the drag was cancelled or ended otherwise.
    bool RunDrag();

    DragStatus sampler() override;
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override;

private:
    CWellPlaceMarker* m_pMarker;
};
