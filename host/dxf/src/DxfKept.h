#pragma once
// Objects and entities of classes the host does not know, kept as they were
// read: their groups after the common ones are written back unchanged, so a
// drawing from another program loses nothing.

#include "DxfRawGroups.h"

#include "AcDbEntity.h"
#include "AcDbObject.h"

#include <string>

namespace cadhost {

// What the CLASSES section said about a class (for writing it again).
struct DxfClassInfo {
    std::string dxfName;
    std::string cppName;
    std::string appName;
    long long proxyFlags = 0;
    bool isEntity = false;
};

class DxfKeptObject : public AcDbObject {
    CADHOST_RX_DECLARE(DxfKeptObject)
public:
    DxfClassInfo info;
    DxfRawGroups groups;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

class DxfKeptEntity : public AcDbEntity {
    CADHOST_RX_DECLARE(DxfKeptEntity)
public:
    DxfClassInfo info;
    DxfRawGroups groups;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

}  // namespace cadhost
