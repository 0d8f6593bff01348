#pragma once
// Block definitions, model space and paper spaces. Entities are kept in the
// order they were appended, which is the order iteration and selections see.

#include <vector>

#include "AcDbSymbolTable.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;
class AcDbSortentsTable;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
    CADHOST_RX_DECLARE(AcDbBlockTableRecord)
public:
    // Adds the entity to the record's database and owns it; the entity stays
    // open for write (close it). The record must be open for write.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    // The same for an entity made whole elsewhere (a copy filed in from its
    // original): it keeps every property it was given, none taking the
    // drawing's current one, and the vertices it holds keep their own.
    Acad::ErrorStatus appendAcDbEntityAsMade(AcDbObjectId& entityId, AcDbEntity* entity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    // The draw-order table in the record's extension dictionary, made when
    // asked (the record must then be open for write).
    Acad::ErrorStatus getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode, bool createIfNecessary = false);

    bool hasAttributeDefinitions() const;
    bool isLayout() const;
    bool isAnonymous() const;
    bool isFromExternalReference() const { return false; }
    AcGePoint3d origin() const { return mOrigin; }
    void setOrigin(const AcGePoint3d& origin);
    AcDbObjectId getLayoutId() const { return AcDbObjectId(mLayout); }
    Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
    const ACHAR* comments() const { return mComments.c_str(); }
    Acad::ErrorStatus setComments(const ACHAR* text);
    // Entities in appending order (erased ones included).
    int numEntities() const { return static_cast<int>(mEntities.size()); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    Acad::ErrorStatus append(AcDbObjectId& entityId, AcDbEntity* entity, bool currentProperties);
    friend class cadhost::DbAccess;
    friend class AcDbBlockTableRecordIterator;
    std::vector<AcDbStub*> mEntities;
    AcGePoint3d mOrigin;
    AcDbStub* mLayout = nullptr;
    std::wstring mComments;
};

class AcDbBlockTableRecordIterator {
public:
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);
    const AcDbBlockTableRecord* blockTableRecord() const { return mRecord; }

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* record) : mRecord(record) {}
    void skip(bool forward, bool skipDeleted);
    const AcDbBlockTableRecord* mRecord;
    int mIndex = 0;
};
