#pragma once
// Layouts: "Model" (model space) and paper layouts, each tied to its block
// table record, kept in the ACAD_LAYOUT dictionary.

#include <string>

#include "AcDbObject.h"

class AcDbDatabase;

class AcDbLayout : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbLayout)
public:
    Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
    const ACHAR* layoutName() const { return mName.c_str(); }
    Acad::ErrorStatus setLayoutName(const ACHAR* name);
    AcDbObjectId getBlockTableRecordId() const { return AcDbObjectId(mBlock); }
    Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId blockId);
    int getTabOrder() const { return mTabOrder; }
    void setTabOrder(int order);
    bool modelType() const;
    // Puts this new, named layout into the drawing's ACAD_LAYOUT dictionary
    // under its name, last in tab order, linked both ways with the block
    // table record; the layout stays open for the caller to close.
    // eDuplicateKey when the name is taken.
    Acad::ErrorStatus addToLayoutDict(AcDbDatabase* db, AcDbObjectId blockId);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring mName;
    AcDbStub* mBlock = nullptr;
    int mTabOrder = 0;
};
