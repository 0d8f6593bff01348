#pragma once
// The base of everything stored in a drawing, with the host's open/close rules:
// many readers or one writer; a write open of an entity on a locked layer fails
// (eOnLockedLayer); an erased object opens only with openErased. Closing an
// object that was opened for write and changed is the one place where undo
// snapshots, reactor notifications and the modified flag come together.
//
// A new object (made with new) is open for write until it is closed; closing
// an object that is not in a database deletes it.

#include <cstddef>
#include <cstdint>

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcRxObject.h"
#include "AcadErrorStatus.h"
#include "Adesk.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcDbObjectReactor;
class AcGeMatrix3d;
struct resbuf;

namespace cadhost {
struct ObjectExtras;
class DbAccess;
}  // namespace cadhost

class AcDbObject : public AcRxObject {
    CADHOST_RX_DECLARE(AcDbObject)
public:
    AcDbObject();
    ~AcDbObject() override;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    // Objects come from the drawing's block pool (see BlockPool.h), not one by
    // one from malloc.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* object, std::size_t size) noexcept;

    AcDbObjectId objectId() const { return AcDbObjectId(mStub); }
    AcDbObjectId ownerId() const { return AcDbObjectId(mOwner); }
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    AcDbDatabase* database() const;
    AcDbHandle handle() const { return objectId().handle(); }
    void getAcDbHandle(AcDbHandle& h) const { h = handle(); }

    // Open state.
    Acad::ErrorStatus close();
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    bool isWriteEnabled() const { return (mFlags & kWriteOpen) != 0; }
    bool isReadEnabled() const { return mReaders > 0 || isWriteEnabled(); }
    bool isNotifyEnabled() const { return isReadEnabled(); }
    bool isModified() const { return (mFlags & kModified) != 0; }
    bool isNewObject() const { return (mFlags & kNew) != 0; }
    bool isNotifying() const { return (mFlags & kNotifying) != 0; }
    int numReaders() const { return mReaders; }
    // Every setter calls assertWriteEnabled first: it records the state before
    // the first change for undo and marks the object modified. It never stops
    // the program: when the object is not open for write it returns false and
    // the setter changes nothing (and returns eNotOpenForWrite where it can).
    bool assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    bool assertReadEnabled() const { return isReadEnabled(); }
    bool assertNotifyEnabled() const { return isReadEnabled(); }

    bool isErased() const { return (mFlags & kErased) != 0; }
    // Erasing an erased object (or un-erasing a live one) changes nothing.
    Acad::ErrorStatus erase(bool erasing = true);

    // Extended data: see the database notes on registered applications.
    // xData(app) is a copy starting (1001 app), or null; xData() all applications.
    resbuf* xData(const ACHAR* regappName = nullptr) const;
    // Replaces the applications the chain names; an application without data is
    // removed; the others are kept. Applications must be registered.
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);
    // The extended data under an edit of its object, by what each group
    // means: a world position (1011) moves, turns and scales with it, a
    // displacement (1012) turns and scales, a direction (1013) turns and
    // keeps its length, a distance (1041) and a scale factor (1042) scale;
    // plain points (1010) and reals (1040) stay. Entities call it as they are
    // transformed (AcDbEntity::transformBy).
    virtual Acad::ErrorStatus xDataTransformBy(const AcGeMatrix3d& xform);

    AcDbObjectId extensionDictionary() const;
    Acad::ErrorStatus createExtensionDictionary();
    // Only an empty extension dictionary is released.
    Acad::ErrorStatus releaseExtensionDictionary();

    // Transient reactors (not filed, not copied).
    void addReactor(AcDbObjectReactor* reactor) const;
    void removeReactor(AcDbObjectReactor* reactor) const;
    // Persistent reactors: objects of the database told about changes.
    virtual void addPersistentReactor(AcDbObjectId reactorId);
    virtual Acad::ErrorStatus removePersistentReactor(AcDbObjectId reactorId);
    bool hasPersistentReactor(AcDbObjectId reactorId) const;
    AcDbObjectIdArray persistentReactorIds() const;

    // A copy outside any database (fields, xdata), open for write.
    virtual AcRxObject* clone() const;

    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // The base classes file nothing over DXF: the DXF module writes the common
    // groups; a custom class overrides these, calling its parent's first.
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

    // Notifications received as a persistent reactor of another object.
    virtual void modified(const AcDbObject* dbObj);
    virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true);
    virtual void goodbye(const AcDbObject* dbObj);
    virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj);

protected:
    // Called by close() on an object open for write, before notifications.
    virtual Acad::ErrorStatus subClose();
    // Called by erase() before the flag changes; a failure stops the erase.
    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);

private:
    friend class cadhost::DbAccess;
    enum Flag : std::uint8_t {
        kWriteOpen = 1,
        kErased = 2,
        kModified = 4,
        kNew = 8,
        kNotifying = 16,
    };

    AcDbStub* mStub = nullptr;
    AcDbStub* mOwner = nullptr;
    // The extended data (a packed blob), or, with the lowest bit set, the
    // rarely used rest (reactors, extension dictionary, ...) that then holds
    // the extended data: one pointer for what most objects lack.
    std::uintptr_t mSide = 0;
    std::uint32_t mUndoEntry = 0;  // where the undo journal last recorded this object
    std::uint16_t mReaders = 0;
    std::uint8_t mFlags = kWriteOpen | kNew;
};

// Transient reactor of one object.
class AcDbObjectReactor : public AcRxObject {
    CADHOST_RX_DECLARE(AcDbObjectReactor)
public:
    virtual void cancelled(const AcDbObject*) {}
    virtual void copied(const AcDbObject*, const AcDbObject*) {}
    virtual void erased(const AcDbObject*, Adesk::Boolean = true) {}
    virtual void goodbye(const AcDbObject*) {}
    virtual void openedForModify(const AcDbObject*) {}
    virtual void modified(const AcDbObject*) {}
    virtual void modifiedXData(const AcDbObject*) {}
    virtual void modifyUndone(const AcDbObject*) {}
    virtual void objectClosed(AcDbObjectId) {}
};

// Opening by id. Fails with eNullObjectId, eWasErased (unless openErased),
// eWasOpenForWrite, eWasOpenForRead (a write open while readers hold it),
// eOnLockedLayer (a write open of an entity on a locked layer),
// ePermanentlyErased (a handle that never got an object), eNotThatKindOfClass.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

template <typename T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    object = nullptr;
    AcDbObject* opened = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased);
    if (es != Acad::eOk) return es;
    object = T::cast(opened);
    if (!object) {
        opened->close();
        return Acad::eNotThatKindOfClass;
    }
    return Acad::eOk;
}
