#pragma once
// Named groups of entities, kept in the ACAD_GROUP dictionary. Each member has
// the group as a persistent reactor, so an entity's reactor list tells which
// groups it is in.

#include <string>
#include <vector>

#include "AcDbObject.h"

class AcDbEntity;

class AcDbGroup : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbGroup)
public:
    AcDbGroup();
    explicit AcDbGroup(const ACHAR* description, bool selectable = true);
    ~AcDbGroup() override;

    const ACHAR* description() const { return mDescription.c_str(); }
    Acad::ErrorStatus setDescription(const ACHAR* description);
    bool isSelectable() const { return mSelectable; }
    Acad::ErrorStatus setSelectable(bool selectable);
    // The key under which the group is stored in its dictionary.
    Acad::ErrorStatus getName(ACHAR*& name) const;  // new[]
    const ACHAR* name() const;
    bool isAnonymous() const { return mAnonymous; }
    Acad::ErrorStatus setAnonymous();

    // Members must be entities of the group's database; the group must be in
    // the database and open for write.
    Acad::ErrorStatus append(AcDbObjectId id);
    Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus prepend(AcDbObjectId id);
    Acad::ErrorStatus insertAt(Adesk::UInt32 index, AcDbObjectId id);
    Acad::ErrorStatus remove(AcDbObjectId id);
    // Removes every member (and the group from their reactor lists).
    Acad::ErrorStatus clear();
    bool has(const AcDbEntity* entity) const;
    // Members that are not erased, in order.
    Adesk::UInt32 numEntities() const;
    Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    Acad::ErrorStatus link(AcDbObjectId id, bool add);
    std::wstring mDescription;
    std::vector<AcDbStub*> mMembers;
    bool mSelectable = true;
    bool mAnonymous = false;
};
