#pragma once
// Dictionaries (named objects, keys without regard to case, kept as written,
// in insertion order) and xrecords (any chain of groups).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AcDbObject.h"
#include "NoCase.h"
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

    // Whether the dictionary owns its entries hard (as the extension
    // dictionaries of other programs do): a flag a file gives and is given back,
    // no rule of the host's.
    bool isTreatElementsAsHard() const { return mTreatElementsAsHard; }
    void setTreatElementsAsHard(bool doIt);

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
    // The entries in insertion order, found by key and by object without a
    // walk: the group dictionary of a masked city network holds one entry per
    // well. A key or an object listed twice (a damaged file) is found at its
    // first place.
    class Entries {
    public:
        int find(std::wstring_view key) const;
        int find(const AcDbStub* id) const;
        void append(std::wstring key, AcDbStub* id);
        void setId(std::size_t i, AcDbStub* id);
        void setKey(std::size_t i, std::wstring key);
        void erase(std::size_t i);
        void clear();
        std::size_t size() const { return mList.size(); }
        const Entry& operator[](std::size_t i) const { return mList[i]; }
        auto begin() const { return mList.begin(); }
        auto end() const { return mList.end(); }

    private:
        void reindex();
        void note(const std::wstring& key, AcDbStub* id, std::size_t i);
        std::vector<Entry> mList;
        std::unordered_map<std::wstring, std::size_t, cadhost::NoCaseHash, cadhost::NoCaseEqual> mByKey;
        std::unordered_map<const AcDbStub*, std::size_t> mById;
        bool mTwice = false;  // a key or an object listed twice
    };
    int find(const ACHAR* key) const;
    int find(AcDbStub* id) const;
    Entries mEntries;
    bool mTreatElementsAsHard = false;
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
