#pragma once
// Dictionaries (named objects, keys without regard to case, kept as written,
// in insertion order) and xrecords (any chain of groups).

#include <functional>
#include <string>
#include <vector>

#include "AcDbObject.h"
#include "XDataGroups.h"

struct resbuf;
class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbDictionary)
public:
    AcDbDictionary();
    ~AcDbDictionary() override;

    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& entry, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& entryId) const;
    // The key under which id is stored.
    Acad::ErrorStatus nameAt(AcDbObjectId id, std::wstring& key) const;
    Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;  // new[]
    bool has(const ACHAR* key) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 numEntries() const;

    // Stores the object under key; an object already there is erased and
    // replaced. A new object is added to the dictionary's database (and stays
    // open for write: close it).
    Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* entry, AcDbObjectId& entryId);
    // Takes the entry out of the dictionary; the object stays (without owner).
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId entryId);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

    // Entries in insertion order; erased entries are skipped.
    AcDbDictionaryIterator* newIterator() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    friend class cadhost::DbAccess;
    friend class AcDbDictionaryIterator;
    struct Entry {
        std::wstring key;
        AcDbStub* id;
    };
    int find(const ACHAR* key) const;
    int find(AcDbStub* id) const;
    std::vector<Entry> mEntries;
};

class AcDbDictionaryIterator {
public:
    bool done() const;
    bool next();
    const ACHAR* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode) const;

private:
    friend class AcDbDictionary;
    explicit AcDbDictionaryIterator(const AcDbDictionary* dict);
    void skipErased();
    const AcDbDictionary* mDict;
    std::size_t mIndex = 0;
};

class AcDbXrecord : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbXrecord)
public:
    AcDbXrecord();
    ~AcDbXrecord() override;

    // A copy of the data (release with acutRelRb); null data gives a null chain.
    Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the data with a copy of the chain (any groups, binary chunks with
    // their exact length).
    Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
    Acad::ErrorStatus setFromRbChain(const resbuf* chain, AcDbDatabase* auxDb = nullptr);
    // The same without chains (a record may hold hundreds of thousands of
    // groups): replaces the data with the packed groups, as setFromRbChain
    // with the chain of the same groups; calls visit for each group of the
    // data, in order, as rbChain gives them.
    Acad::ErrorStatus setFromGroups(const cadhost::GroupPacker& groups);
    void forEachGroup(const std::function<void(const cadhost::XDataGroup&)>& visit) const;
    bool isXlateReferences() const { return mXlateReferences; }
    void setXlateReferences(bool translate);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::string mData;
    bool mXlateReferences = true;
};
