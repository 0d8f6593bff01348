#pragma once
// The state of reading one file into a database, and the cursor the group
// tables read one object's groups through.

#include "DxfRawGroups.h"
#include "DxfRecord.h"
#include "DxfText.h"
#include "DxfWarnings.h"

#include "AcDbLoader.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbEntity;

namespace cadhost {

// Values by a text as the file spells it, found by a view of it. The texts
// are short names looked up once an entity or more: FNV-1a inline, where the
// library's hash is a call.
struct DxfRawHash {
    using is_transparent = void;
    size_t operator()(std::string_view raw) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : raw) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};
template <class T>
using DxfRawMap = std::unordered_map<std::string, T, DxfRawHash, std::equal_to<>>;

// A group of a record that no field of its kind takes, kept with the object
// (see DxfSpareGroups.h): the group table and subclass section it came in,
// and its value as a UTF-8 file stores it.
struct DxfSpareGroup {
    const void* table;
    int section;
    int code;
    std::string value;
    // The line of a reference, which is said once the group is kept with its
    // object (a group the reader sets aside may go to a field after all)
    // when it holds no handle (and is looked up by name) or when its handle
    // names no object of the file; else 0.
    long line = 0;
};

// The symbol tables whose records entities name.
enum class DxfSymbol { kLayer, kLinetype, kStyle, kBlock, kDimStyle, kRegApp, kCount };

// A handle as files and messages give it: hexadecimal digits, capitals ("2A").
std::string dxfHandleText(unsigned long long handle);
// What a person calls a record of the table, in messages ("line type").
std::string dxfRecordWord(DxfSymbol table);
// A name in a message, in quotes, its control characters shown as the file stores them.
std::string dxfQuoted(const std::wstring& name);

// A pointer group of a record of a type: the table whose record it names when
// a writer gives a name instead of a handle (kCount: none), and what a
// person calls it ("a dimension style's arrow block", else "group 330").
struct DxfPointerKind {
    DxfSymbol table;
    std::string what;
};
DxfPointerKind dxfPointerKind(std::string_view type, int code);

class DxfLoad {
public:
    // use: as DbLoader's (looking up only, for copies within a drawing).
    explicit DxfLoad(AcDbDatabase* db, DbLoader::Use use = DbLoader::Use::kFill);

    AcDbDatabase* database() const { return db_; }
    DbLoader& loader() { return loader_; }
    DxfTextDecoder& decoder() { return decoder_; }

    // The first error wins; false for convenient returns.
    bool fail(long line, std::string_view what);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // A repair the reader made. A file with thousands of the same fault gives
    // the first ones and a count of the rest. It accounts for the groups of
    // the line (see DxfGroupAccounts).
    void warn(long line, std::string_view what);
    // A repair that no one line of the file calls for.
    void warn(std::string_view what);
    // A group as messages name it: "group 70 ("3") of the WIPEOUT".
    std::string groupText(std::string_view type, int code, std::string_view value);
    // Once the decoder met bytes its code page cannot decode: the warning
    // that says so, naming the line that held them (the first time only).
    // Bytes above 127 of a file that names no code page are such bytes, the
    // code page they were written in unknown (see DxfTextDecoder::takeDoubt).
    // An escape of half a character the decoder met is said each time.
    void tellUndecodable(long line);
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Where the last warning went in warnings(); kNoWarning when it was left
    // out (past the most kept), and what only the end of the file tells,
    // appended to it later.
    static constexpr size_t kNoWarning = DxfWarnings::kLeftOut;
    size_t lastWarning() const { return lastWarning_; }
    void completeWarning(size_t index, std::string_view rest) { told_.complete(index, rest); }

    // The id of a handle; line is where the file names it, kept for the
    // message when the handle turns out to name no object.
    AcDbObjectId idOf(unsigned long long handle, long line);
    // The line of the first reference to a handle not read at that time (0: none).
    long referenceLine(unsigned long long handle) const;

    // Records by name, without regard to ASCII case.
    void addName(DxfSymbol table, const std::wstring& name, AcDbObjectId id);
    AcDbObjectId findName(DxfSymbol table, const std::wstring& name) const;
    // What named() found so far is forgotten (the encoding of texts changed).
    void forgetFoundNames();

    // A reference by name to a record the file has not given (yet): set once
    // the whole file is read, to the record made then if the file has none.
    using NameSetter = std::function<void(AcDbObject& user, AcDbObjectId record)>;
    // The setter of a field that names a record, passed for each of millions
    // of entities: a plain function, made a NameSetter only when deferred.
    using NameSetterFunction = void (*)(AcDbObject& user, AcDbObjectId record);
    struct DeferredName {
        DxfSymbol table;
        std::wstring name;
        long line;
        NameSetter set;
        AcDbObjectId user;  // null until the record being read is added
        // For a pointer group that holds no handle (see DxfIn::id): what the
        // group is, said with what came of it. Such a name is looked up once
        // every handle is given, and never made.
        std::string pointer;
    };
    void deferName(DxfSymbol table, std::wstring name, long line, NameSetter set);
    void deferPointer(DxfSymbol table, std::wstring name, long line, NameSetter set, std::string what);
    // The spare groups of the object just added, a record of the type, that
    // refer to no handle (see DxfSpareGroup::line) are deferred as pointers
    // of user's, what each names taken as the handle it keeps; a handle no
    // object of the file has is said once the whole file is read.
    void deferSparePointers(std::string_view type, AcDbObjectId user);
    // What came of a pointer group given by name or left empty, record the
    // one taken (null for none), for the warning naming its line.
    static std::string pointerOutcome(const DeferredName& pointer, AcDbObjectId record);
    // The names deferred while reading an object belong to it once it is
    // added; those of an object given up are forgotten.
    void bindDeferredNames(AcDbObjectId user);
    void dropUnboundNames();
    const std::vector<DeferredName>& deferredNames() const { return deferred_; }

    // Whether the file says it is of R13 or R14, whose objects lack groups
    // that later versions give (an xrecord's cloning flag).
    bool isR13OrR14() const { return r13OrR14_; }
    void setAcadVersion(std::string_view acadver) { r13OrR14_ = acadver == "AC1012" || acadver == "AC1014"; }

    // Entries of the dictionary being read, set once it is in the database.
    struct Entry {
        std::wstring key;
        AcDbObjectId id;
        long line = 0;         // the key's, or the object's when it comes without one
        bool waiting = false;  // a key whose object does not follow it
    };
    std::vector<Entry>& dictionaryEntries() { return entries_; }
    // What the kind of the object being read does once the object is in the
    // database (remembers what the file said about it); called and cleared by the reader.
    std::function<void(AcDbObjectId)>& whenAdded() { return whenAdded_; }
    // Groups of the object being read that its kind keeps as read (see DxfKeptValues.h).
    DxfRawGroups& keptValues() { return keptValues_; }
    // Groups of the object being read that no field took (see DxfSpareGroups.h).
    std::vector<DxfSpareGroup>& spareGroups() { return spareGroups_; }
    // Where the group tables are reading: a field may give a group it does
    // not take to the spare groups there (see DxfIn::keepAsSpare).
    void readingIn(const void* table, int section) {
        readingTable_ = table;
        readingSection_ = section;
    }
    // A kind's finding that the entity it read has nothing it could be kept
    // as (a wipeout without a frame): the reader skips it, with the warning.
    void skipEntity(long line, std::string_view why) {
        warn(line, why);
        skipEntity_ = true;
    }
    bool takeSkipEntity() { return std::exchange(skipEntity_, false); }

    // While a kind reads the groups of an entity after its subclass marker:
    // the entity, which takes a group of its common data given there (layer,
    // colour, line weight, line type ..., as some writers give them); null
    // otherwise.
    void readingEntity(AcDbEntity* entity) { entity_ = entity; }

    // What readDxfGroups keeps of the points of the records it reads, as
    // stacks (a field may read a record of its own): the xs a point field
    // took, the coordinates given before their x, the x each single point
    // field read last. Kept here, not per thread: millions of records ask.
    struct PointStacks {
        std::vector<size_t> taken;
        std::vector<size_t> beforeTheirPoint;
        std::vector<std::pair<const void*, size_t>> singles;
    };
    PointStacks& pointStacks() { return pointStacks_; }

    // The group accounting, while it is on (see setDxfGroupAccounting).
    void account(DxfGroupAccounts* accounts) { accounts_ = accounts; }
    // The group at index of the record being read is accounted for.
    void take(size_t index) {
        if (accounts_) [[unlikely]]
            accounts_->take(index);
    }

private:
    AcDbDatabase* db_;
    DbLoader loader_;
    DxfTextDecoder decoder_;
    std::string error_;
    std::vector<std::string> warnings_;
    DxfWarnings told_{warnings_};
    std::wstring textBuffer_;  // see DxfIn::bufferedText
    size_t lastWarning_ = kNoWarning;
    std::vector<Entry> entries_;
    std::function<void(AcDbObjectId)> whenAdded_;
    bool r13OrR14_ = false;
    DxfRawGroups keptValues_;
    std::vector<DxfSpareGroup> spareGroups_;
    const void* readingTable_ = nullptr;
    int readingSection_ = 0;
    bool skipEntity_ = false;
    AcDbEntity* entity_ = nullptr;  // see readingEntity
    DxfGroupAccounts* accounts_ = nullptr;
    PointStacks pointStacks_;
    std::vector<DeferredName> deferred_;
    size_t unbound_ = 0;  // deferred_ from here on belong to the object being read
    std::unordered_map<unsigned long long, long> forwardReferences_;
    std::array<std::unordered_map<std::wstring, AcDbObjectId>, static_cast<size_t>(DxfSymbol::kCount)> names_;
    // The names found in each table as the file spells them: entity after
    // entity names one of a few layers, found without decoding the name again.
    // Forgotten when a record is added (a spelling may then find another) and
    // when the file's encoding is learnt.
    using FoundNames = DxfRawMap<AcDbObjectId>;
    std::array<FoundNames, static_cast<size_t>(DxfSymbol::kCount)> foundNames_;

    friend class DxfIn;
};

// Reads the groups of one record, from a position on.
class DxfIn {
public:
    DxfIn(DxfLoad& load, const DxfRecord& record, size_t index = 1) : load_(load), record_(record), index_(index) {}

    DxfLoad& load() { return load_; }
    const DxfRecord& record() const { return record_; }
    size_t index() const { return index_; }
    void seek(size_t index) { index_ = index; }
    bool atEnd() const { return index_ >= record_.size(); }
    void advance() { ++index_; }
    int code() const { return record_.code(index_); }
    long line() const { return record_.line(index_); }
    std::string_view rawValue() const { return record_.value(index_); }
    // The code of the group after the current one, or -1.
    int nextCode() const { return index_ + 1 < record_.size() ? record_.code(index_ + 1) : -1; }
    // The current group is accounted for (see DxfGroupAccounts): read through
    // what follows, it is; one that is not read must say so (a marker that
    // opens a section, a group whose value the object gives itself when
    // written, the name of a record's type in a later group).
    void take() { load_.take(index_); }
    // The current group, whose value the object gives itself when written (a
    // flag no object of the kind has, a reference it never makes): taken when
    // it holds what is written, else said with its line ("group 280 ("1") of
    // the CLASS: saved as 0"; a reference: "... not saved").
    void takeAsWritten(double written);
    // The index of the x whose y or z the current group is, as point() reads
    // it (see coordinateAt); 0 when it is none: no x of its point's code
    // gives it, or it is a second one.
    size_t pointOf() const;
    bool readWithItsPoint() const { return pointOf() != 0; }
    // The current group, which nothing takes, said with its line ("group 21
    // ("4") of the TEXT skipped", and why when given).
    void skip(std::string_view why = {});
    // The current group, whose value the object refused, said with its line
    // and what the object keeps ("group 40 ("0") of the CIRCLE refused: 1 kept").
    void refuse(std::string_view kept);

    // The current group's value. A value that is not of its kind is reported
    // through the load (with its line) and read as 0; one that is not finite
    // was said and taken as 0 when the record was read.
    // The number the check read is the common case, inline.
    double real() {
        take();
        if (const DxfNumber* number = record_.number(index_, DxfNumber::kReal)) return number->real;
        return parsedReal();
    }
    long long integer() {
        take();
        if (const DxfNumber* number = record_.number(index_, DxfNumber::kInteger)) return number->integer;
        return parsedInteger();
    }
    // The current group's integer as an enumeration of values low to high;
    // false for any other number (casting one to the enumeration is undefined).
    template <class E>
    bool enumeration(E low, E high, E& value) {
        const long long n = integer();
        if (n < low || n > high) return false;
        value = static_cast<E>(n);
        return true;
    }
    std::wstring text();
    // The current group's value as a group written back as read keeps it: a
    // text as a UTF-8 file stores it; a number, handle or binary chunk
    // without the blanks around it (a tab there would be stored escaped, as
    // a control character of a text, and then read as no number).
    std::string keptValue() const;
    // text() decoded into a buffer the load reuses: valid until the next call.
    const std::wstring& bufferedText();
    // bufferedText() for what keeps its text as a C string: a null character
    // (^@), which would end the text there, is left out, the rest kept.
    const std::wstring& bufferedCText();
    // The current group's handle; one that holds none (empty, blanks, a
    // name) is said with its line and taken as 0.
    unsigned long long handle();
    // The object a pointer group (a handle: owner, reference, dictionary
    // entry ...) refers to. A group that holds no handle (empty, blanks, a
    // name, as some programs write them) refers to nothing and never fails
    // the load: a name is looked up among the records of the table the
    // group's kind names (see dxfPointerKind), once the whole file is read,
    // and the record found set through later; the group is otherwise left
    // out. Either way one warning names its line.
    AcDbObjectId id(DxfLoad::NameSetter later = nullptr);
    // A point: the current group is x; the groups of code + 10 and + 20 are y
    // and z (0 when absent), right after it or, as early writers give them,
    // elsewhere among the record's groups (see coordinateAt). The position
    // moves over the y and z right after x only.
    AcGePoint3d point();
    // A point of a chain (extended data, xrecords): its y and z right after x.
    AcGePoint3d chainPoint();
    // Where the coordinate of code (x's + 10 or + 20) of the x at index x is:
    // the group of that code after x, before the next x of x's code; for the
    // first x of its code, one before it will do as well (early writers give
    // a record's groups in any order: a line's 10, 11, 20, 21). 0 for none.
    size_t coordinateAt(size_t x, int code) const;
    // keptValue() of the group at index.
    std::string keptValueAt(size_t index);
    // Whether no group of the current subclass section (from the last 100
    // marker on) before the current one has its code.
    bool firstOfItsCode() const {
        for (size_t i = index_; i-- > 1;) {
            if (record_.code(i) == 100) return true;
            if (record_.code(i) == code()) return false;
        }
        return true;
    }
    // Whether the current group opens its subclass section: the group before
    // it is the section's marker.
    bool opensItsSection() const { return index_ > 1 && record_.code(index_ - 1) == 100; }
    // The current group, which its field does not take, is kept with the
    // spare groups of the section being read (a record may give two groups
    // of one code, the second of which the host has no place for). A
    // reference that holds no handle is taken as id() takes it once the
    // object is added: what it names by name is kept as the handle of that
    // record, else it is left out. A group of an entity's common data after
    // its kind's marker goes to the entity (see DxfLoad::readingEntity).
    void keepAsSpare();
    // The current group as a spare group of a section of a table.
    DxfSpareGroup spareGroup(const void* table, int section) const;
    // The record of the table named by the current group's text. A name the
    // file has not given yet gives null and is set through later when the
    // whole file is read; an empty name gives null.
    AcDbObjectId named(DxfSymbol table, DxfLoad::NameSetterFunction later);

private:
    // real() and integer() of a value the check did not read as one.
    double parsedReal();
    long long parsedInteger();
    double realAt(size_t index);  // 0 for index 0
    std::string groupText() const { return load_.groupText(record_.type(), code(), rawValue()); }
    // The current group, a pointer group that holds no handle (see id()).
    void deferPointer(DxfLoad::NameSetter later);

    DxfLoad& load_;
    const DxfRecord& record_;
    size_t index_;
};

}  // namespace cadhost
