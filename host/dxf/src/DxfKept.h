#pragma once
// Objects and entities of classes the host does not know, kept as they were
// read: their groups after the common ones are written back unchanged, so a
// drawing from another program loses nothing.

#include "DxfRawGroups.h"

#include "AcDbEntity.h"
#include "AcDbObject.h"

#include <string>
#include <string_view>

namespace cadhost {

// What the CLASSES section said about a class (for writing it again), its
// texts as a UTF-8 file stores them (control characters escaped).
struct DxfClassInfo {
    std::string dxfName;
    std::string cppName;
    std::string appName;
    long long proxyFlags = 0;
    bool isEntity = false;
};

// The application the CLASSES section names for the format's own classes
// (and for the host's classes that name none).
const std::string& dxfFormatClassesApp();

// The classes the host describes in the CLASSES section itself, whatever a
// file says of them: built-in kinds other programs still expect listed there,
// and the objects the host keeps for them (wipeout variables). Null for any
// other type.
const DxfClassInfo* dxfHostClass(std::string_view dxfName);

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
    // Whether edits take the kind along (see subTransformBy).
    bool isEdited() const;
    // The block that draws a kind whose picture is a block of its own (a
    // dimension's, group 2), whatever it is named; empty for other kinds.
    std::string pictureName() const;

protected:
    // Traces and dimensions move, turn and scale in their groups (see
    // DxfKeptTransform.cpp); every other kept kind is eNotApplicable.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
};

}  // namespace cadhost
