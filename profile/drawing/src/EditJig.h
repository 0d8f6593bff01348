#pragma once
// CEditJig: the two-stage drag of a profile edit. Stage 0 asks for a duct
// bank of a drawn profile ("\n 选择编辑的排管:") until one is picked that the
// edit can take; stage 1 drags its new height until a point is given
// (clicked, or sent by a value typed in the floating window: "A" hands the
// keyboard to the window).
//
//   CDmEdit edit;
//   CEditEntity entity(&edit);
//   CEditJig jig(&entity);
//   if (jig.DoEdit()) edit.SetGx(entity.GetGxIndex(), entity.GetEditedGx());

#include "AcEdJig.h"

class CEditEntity;

class CEditJig : public AcEdJig {
public:
    explicit CEditJig(CEditEntity* entity) : m_pEnt(entity) {}

    // True when a new position was accepted; false on Esc, Enter or any
    // other answer.
    bool DoEdit();

    // A point equal to the last one sampled in this run changes nothing;
    // any other goes to the pick (stage 0) or the current point (stage 1).
    DragStatus sampler() override;
    // The entity draws itself from its own fields.
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override;

    // Forgets the last point sampled: each run of "DmEdit" starts without one.
    static void ForgetLastPoint();

private:
    CEditEntity* m_pEnt;
};
