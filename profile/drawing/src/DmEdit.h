#pragma once
// The edit of a drawn profile: its stored model read back from the ruler
// outline, the calculation set up over it, one pipeline replaced by its
// edited copy and the profile redrawn in place, its model stored again. The
// plan is not touched (the LISP function "DmToPm" writes it back).
//
//   CDmEdit edit;
//   edit.SetBiaoChiId(ruler);
//   if (!edit.LoadData() || !edit.InitCalc()) return;
//   ...                                    // the drag edits a copy of a pipeline
//   if (edit.SetGx(index, edited)) edit.Redraw();
//
// The host command "DmEdit" runs one edit (the drag of CEditJig) and queues
// itself again after every stored edit; cancelling an edit ends the cycle.

#include "AcDbObjectId.h"
#include "DmData.h"
#include "DmParams.h"
#include "DmTableHead.h"

#include <memory>

class CDmDrawCalc;
class CDmDrawData;
class CDmGx;

class CDmEdit {
public:
    CDmEdit();
    CDmEdit(const CDmEdit&) = delete;
    CDmEdit& operator=(const CDmEdit&) = delete;
    // The profile context no longer hands out this edit's data context and
    // calculator.
    virtual ~CDmEdit();

    // The ruler outline whose records are read and written.
    void SetBiaoChiId(const AcDbObjectId& ruler) { m_idBiaoChi = ruler; }
    AcDbObjectId GetBiaoChiId() const { return m_idBiaoChi; }

    // The model, the public parameters (code "J"), the cut-sheet parameters,
    // the table head and the placement from the ruler, stopping at the first
    // that cannot be read; 1 when all five were read.
    int LoadData();
    // Registers copies of the table head and placement, the stored public and
    // cut-sheet parameters, a new data context and calculator over the model
    // (the previous ones of this edit go), the regional label styles and the
    // slope decimals in the profile context. 0 when the data context or the
    // calculator cannot be used, or when "VemkSet.ini" holds no "PdDimXsw".
    int InitCalc();
    // Pipeline index becomes gx (segments, nodes linked to its own, editable
    // range); 0 with nothing changed for an index past the last pipeline.
    int SetGx(unsigned index, const CDmGx& gx);
    // Erases what the profile recorded and draws it again from the model at
    // its place, under the document locked for write, storing the model
    // again. 0 without a change when the ruler does not open (silently) or
    // when the calculation cannot be set up over the model ("初始纵断信息失败"),
    // else 1 whatever the drawing answered.
    int Redraw();

    stuDmData* GetDmData() { return &m_stuDmData; }

private:
    // Takes this edit's objects out of the profile context where they stand.
    void Unregister();

    stuDmData m_stuDmData;
    stuDmPubParam m_stuPubParam;
    stuDmCtParam m_stuCtParam;
    stuDmTableHead m_stuTableHead;
    stuDmDrawData m_stuDrawData;
    AcDbObjectId m_idBiaoChi;
    std::unique_ptr<CDmDrawData> m_pDataContext;
    std::unique_ptr<CDmDrawCalc> m_pCalc;
};

// The host command "DmEdit": one edit; when it was stored, "DmEdit " is
// queued on the current drawing's command line so that the next edit starts
// once this command has ended.
void CmdDmEdit();
// One edit: the drag, then the edited pipeline stored and the profile
// redrawn with object snaps off ("OSMODE" as before afterwards). True when
// the edit was stored, whatever the redraw answered; false when the drag was
// cancelled or its pipeline no longer exists.
bool DoDmEdit();
