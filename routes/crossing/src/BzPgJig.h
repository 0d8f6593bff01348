#pragma once
// CBzPgJig: drags a crossing's chainage along the road ("\n点取布置点
// 或[输入桩号(A)]:"): the cursor's chainage moves the preview within the
// chain's chainage range, snapped to whole metres when asked; "A" hands the
// keyboard to the floating chainage window, where a typed chainage ends the
// drag as a pick at that chainage would.
//
//   CBzPgEnt preview(&stake, &chain, lastPoint, param.snap, param.length);
//   CBzPgJig jig(&preview);
//   if (jig.DoIt() && preview.GetResult(point, direction, curve)) ...

#include "AcEdJig.h"

class CBzPgEnt;

class CBzPgJig : public AcEdJig {
public:
    // Takes the chainage range of the chain's ends and vertices. The preview
    // is not owned.
    explicit CBzPgJig(CBzPgEnt* entity);

    // The first call shows the chainage window beside the start point. True
    // when a chainage was accepted; false on Esc or Enter.
    bool DoIt();

    DragStatus sampler() override;
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override;

    double m_dMinZh;
    double m_dMaxZh;

private:
    bool ShowWindow();

    CBzPgEnt* m_pEnt;
};
