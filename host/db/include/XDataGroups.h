#pragma once
// An object's extended data, and an xrecord's data, group by group without a
// resbuf chain: the way the DXF module reads and writes them for every object
// of a drawing (a chain costs two heap blocks a group).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"
#include "AdsResBuf.h"

class AcDbObject;

namespace cadhost {

// One group as the object keeps it.
struct XDataGroup {
    short code = 0;
    ValueKind kind = ValueKind::None;
    std::string_view bytes;  // a string's UTF-8, a binary chunk's bytes
    double real = 0.0;
    double point[3] = {0.0, 0.0, 0.0};
    long long integer = 0;  // Int16, Int32 and Int64 groups
};

// Calls visit for each group of the object's extended data, in order (as
// xData() gives them).
void forEachXDataGroup(const AcDbObject* object, const std::function<void(const XDataGroup&)>& visit);

// Groups of any kind gathered one by one in the packed form objects keep them
// in (what packing the chain of the same groups gives). Each call stores a
// group of the kind its name says; a code of another kind is the caller's
// mistake and stores nothing.
class GroupPacker {
public:
    void text(short code, std::wstring_view text);
    // The same text given as UTF-8 (valid, without a null character), stored
    // as it is: what text() stores for its characters.
    void textUtf8(short code, std::string_view utf8);
    void real(short code, double value);
    void point(short code, double x, double y, double z);
    // Stored as the code's kind (16, 32 or 64 bits).
    void integer(short code, long long value);
    void binary(short code, const void* data, std::size_t size);
    // An object of a drawing (entity name groups).
    void id(short code, AcDbObjectId id);
    bool empty() const { return mPacked.empty(); }
    void clear() { mPacked.clear(); }
    std::string_view packed() const { return mPacked; }

private:
    std::string mPacked;
};

// Groups gathered one by one and given to an object as setXData gives it the
// chain of the same groups (same checks, same result).
class XDataBuilder {
public:
    void text(short code, std::wstring_view text);
    // See GroupPacker::textUtf8.
    void textUtf8(short code, std::string_view utf8);
    void real(short code, double value);
    void point(short code, double x, double y, double z);
    // Stored as the code's kind (16, 32 or 64 bits).
    void integer(short code, long long value);
    void binary(short code, const void* data, std::size_t size);
    // A group no extended data may hold (an entity name): applyTo then fails
    // as setXData does.
    void invalid() { mInvalid = true; }
    bool empty() const { return mGroups.empty() && !mInvalid; }
    void clear() {
        mGroups.clear();
        mInvalid = false;
    }
    Acad::ErrorStatus applyTo(AcDbObject* object) const;

private:
    GroupPacker mGroups;
    bool mInvalid = false;
};

}  // namespace cadhost
