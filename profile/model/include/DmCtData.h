#pragma once
// The one profile context of the plug-in: what the command hands to the
// drawing (parameters, table head, placement, number formats, regional
// label styles) and what a drawing registers while it runs (its data
// context, calculator and drawn-entity list, and the ruler it drew), so
// that every drawing element finds them. A plain holder, reached only
// through GetDmCtData; values stay until the next command sets them.
//
// The registered objects belong to the drawing call that registers them:
// the context never deletes them, and they may be used only while a drawing
// or an edit runs. Only one profile is drawn or edited at a time.

#include "AcDbObjectId.h"
#include "DmCtDimEntManager.h"
#include "DmDimStyle.h"
#include "DmParams.h"
#include "DmTableHead.h"

class CDmDrawData;
class CDmDrawCalc;

// Regional variants of the profile labels, codes from [VertSect] of the
// table file; 0 is the national standard.
struct stuDmBzStyle {
    int nBzStyle1 = 0;  // "Bz-Zdjcgjrgbz": "SH" 1, "CD" 7
    int nBzStyle2 = 0;  // "Bz-Zdjcgjrgbz": "SH" 1, "XI-AN" 2, "TJ" 3, "WH" 6, "CD" 7
    int nBzStyle3 = 0;  // "Bz-Zdjdycb": "SH" 1, "TJ" 3, "DL" 4, "BJ" 5
    int nBzStyle4 = 0;  // "BiaoChi": "BJ" 5, anything else 0
};

// Fills the styles from "User\qvzrtpz.ini" of the installation. Values are
// compared exactly; a value of none of the lists ("GB" when the key is
// missing) leaves the first three as the caller had them; the fourth is
// always set. Always 1.
int ReadBzStyle(stuDmBzStyle& style);

class CDmCtData {
public:
    CDmCtData() = default;
    CDmCtData(const CDmCtData&) = delete;
    CDmCtData& operator=(const CDmCtData&) = delete;
    virtual ~CDmCtData() = default;

    void SetPubParam(const stuDmPubParam& param) { m_stuPubParam = param; }
    void SetCtParam(const stuDmCtParam& param) { m_stuCtParam = param; }
    void SetTableHead(const stuDmTableHead& head) { m_stuTableHead = head; }
    void SetDrawData(const stuDmDrawData& data) { m_stuDrawData = data; }
    void SetBzStyle(const stuDmBzStyle& style) { m_stuBzStyle = style; }
    stuDmPubParam* GetPubParam() { return &m_stuPubParam; }
    stuDmCtParam* GetCtParam() { return &m_stuCtParam; }
    stuDmTableHead* GetTableHead() { return &m_stuTableHead; }
    stuDmDrawData* GetDrawData() { return &m_stuDrawData; }
    CDmDimStyle* GetDimStyle() { return &m_dimStyle; }
    stuDmBzStyle* GetBzStyle() { return &m_stuBzStyle; }

    void SetDataContext(CDmDrawData* context) { m_pDataContext = context; }
    CDmDrawData* GetDataContext() const { return m_pDataContext; }
    void SetCalculate(CDmDrawCalc* calculate) { m_pCalculate = calculate; }
    CDmDrawCalc* GetCalculate() const { return m_pCalculate; }
    void SetDimEntManager(CDmCtDimEntManager* manager) { m_pDimEntManager = manager; }
    void ClearDimEntManager() { m_pDimEntManager = nullptr; }
    // Adds the id to the registered list, if any; always 0.
    int AddDimEnt(const AcDbObjectId& id);

    // The chainage direction of the public parameters: 1 when chainage
    // grows from the first well to the last.
    void SetZhDirection(int direction) { m_stuPubParam.nZhDir = direction; }
    int GetZhDirection() const { return m_stuPubParam.nZhDir; }

    void SetPlanSheetMode(int mode) { m_nPlanSheetMode = mode; }
    int GetPlanSheetMode() const { return m_nPlanSheetMode; }
    // The block table record of the layout made for plan-profile sheets.
    void SetSheetLayoutId(const AcDbObjectId& id) { m_idSheetLayout = id; }
    AcDbObjectId GetSheetLayoutId() const { return m_idSheetLayout; }

    // The ruler outline of the profile being drawn, the carrier of its
    // stored records.
    void SetBiaoChiId(const AcDbObjectId& id) { m_idBiaoChi = id; }
    AcDbObjectId GetBiaoChiId() const { return m_idBiaoChi; }
    // Links the entity to that ruler when it is set and opens; else nothing.
    void SetBiaoChiXdata(const AcDbObjectId& entity);

    // CDmDimStyle::ReadPdDimXsw on the context's formats.
    bool ReadPdDimXsw() { return m_dimStyle.ReadPdDimXsw(); }

private:
    stuDmPubParam m_stuPubParam;
    stuDmCtParam m_stuCtParam;
    stuDmTableHead m_stuTableHead;
    CDmDrawData* m_pDataContext = nullptr;
    CDmDrawCalc* m_pCalculate = nullptr;
    stuDmDrawData m_stuDrawData;
    CDmDimStyle m_dimStyle;
    stuDmBzStyle m_stuBzStyle;
    int m_nPlanSheetMode = 0;
    AcDbObjectId m_idSheetLayout;
    CDmCtDimEntManager* m_pDimEntManager = nullptr;  // not owned
    AcDbObjectId m_idBiaoChi;
};

// The plug-in's one context.
CDmCtData* GetDmCtData();
