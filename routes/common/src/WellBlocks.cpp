/*
 * Gives the working drawing's definition of a well block, loading it when the drawing lacks it.
 * The block's own drawing file is inserted at the origin, the reference that insertion makes is
 * erased, and the definition is looked up again by name.
 */
#include "WellBlocks.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "InstallDir.h"
#include "Vemk.h"

namespace {

AcDbObjectId blockDefinition(const CString& blockName) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    // A name the table lacks leaves the id null, and callers read null as not found.
    if (table->getAt(blockName, id) != Acad::eOk) id = AcDbObjectId();
    table->close();
    return id;
}

}  // namespace

CString WellBlockFile(const CString& blockName) {
    CString path;
    // For block name B the path is the install directory's text followed by dwg\B.dwg.
    path.Format(L"%sdwg\\%s.dwg", static_cast<LPCTSTR>(GetInstallDirOrEmpty()), static_cast<LPCTSTR>(blockName));
    return path;
}

AcDbObjectId FindOrLoadWellBlock(const CString& blockName) {
    const AcDbObjectId found = blockDefinition(blockName);
    if (!found.isNull()) return found;
    AcDbObjectId loading;
    if (!Vemk::InsertBlk(WellBlockFile(blockName), blockName, AcGePoint3d::kOrigin, 0, 1, loading, nullptr))
        return AcDbObjectId();
    AcDbObjectPointer<AcDbEntity> reference(loading, AcDb::kForWrite);
    // Only the definition was wanted, so the inserted reference goes; if it cannot be erased, no
    // id is returned.
    if (reference.openStatus() != Acad::eOk || reference->erase() != Acad::eOk) return AcDbObjectId();
    return blockDefinition(blockName);
}
