#pragma once
// The state of reading one file into a database, and the cursor the group
// tables read one object's groups through.

#include "DxfRecord.h"
#include "DxfText.h"

#include "AcDbLoader.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// The symbol tables whose records entities name.
enum class DxfSymbol { kLayer, kLinetype, kStyle, kBlock, kDimStyle, kRegApp, kCount };

class DxfLoad {
public:
    explicit DxfLoad(AcDbDatabase* db);

    AcDbDatabase* database() const { return db_; }
    DbLoader& loader() { return loader_; }
    DxfTextDecoder& decoder() { return decoder_; }

    // The first error wins; false for convenient returns.
    bool fail(long line, std::string_view what);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void warn(long line, std::string_view what);
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The id of a handle; line is where the file names it, kept for the
    // message when the handle turns out to name no object.
    AcDbObjectId idOf(unsigned long long handle, long line);
    // The line of the first reference to a handle not read at that time (0: none).
    long referenceLine(unsigned long long handle) const;

    // Records by name, without regard to ASCII case.
    void addName(DxfSymbol table, const std::wstring& name, AcDbObjectId id);
    AcDbObjectId findName(DxfSymbol table, const std::wstring& name) const;

    // Entries of the dictionary being read, set once it is in the database.
    struct Entry {
        std::wstring key;
        AcDbObjectId id;
    };
    std::vector<Entry>& dictionaryEntries() { return entries_; }
    // What the kind of the object being read does once the object is in the
    // database (remembers what the file said about it); called and cleared by the reader.
    std::function<void(AcDbObjectId)>& whenAdded() { return whenAdded_; }

private:
    AcDbDatabase* db_;
    DbLoader loader_;
    DxfTextDecoder decoder_;
    std::string error_;
    std::vector<std::string> warnings_;
    std::vector<Entry> entries_;
    std::function<void(AcDbObjectId)> whenAdded_;
    std::unordered_map<unsigned long long, long> forwardReferences_;
    std::array<std::unordered_map<std::wstring, AcDbObjectId>, static_cast<size_t>(DxfSymbol::kCount)> names_;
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

    // The current group's value. A value that is not of its kind is reported
    // through the load (with its line) and read as 0.
    double real();
    long long integer();
    std::wstring text();
    unsigned long long handle();
    AcDbObjectId id();
    // A point: the current group is x; the groups of code + 10 and + 20 right
    // after it are y and z (z is 0 when absent).
    AcGePoint3d point();
    // The record of the table named by the current group's text; unknown
    // names are reported as a warning and give null.
    AcDbObjectId named(DxfSymbol table);

private:
    DxfLoad& load_;
    const DxfRecord& record_;
    size_t index_;
};

}  // namespace cadhost
