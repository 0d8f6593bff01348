// "DmEdit": one edit of a drawn profile per run, the next run queued after
// every stored edit.

#include "DmEdit.h"

#include "DmSupport.h"
#include "EditEntity.h"
#include "EditJig.h"
#include "QvSysVarKeeper.h"

void CmdDmEdit() {
    if (DoDmEdit()) SendCommandToCurrentDoc(L"DmEdit ");
}

bool DoDmEdit() {
    CEditJig::ForgetLastPoint();
    CDmEdit edit;
    CEditEntity entity(&edit);
    CEditJig jig(&entity);
    if (!jig.DoEdit()) return false;
    const CDmGx edited = entity.GetEditedGx();
    if (!edit.SetGx(static_cast<unsigned>(entity.GetGxIndex()), edited)) return false;
    CQvSysVarKeeper osmode;
    osmode.setVar(L"OSMODE", 0);
    edit.Redraw();
    return true;
}
