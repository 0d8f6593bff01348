// Any bytes as a drawing file: a file is refused with a message and an empty
// database, or read whole, every group of it accounted for (taken, kept or
// named in a warning: the reader's group accounting is on for the target's
// reads); what was read saves, the saved file reads back without a repair,
// every object of a kind the host reads into its own classes holds the same
// values read from the save as read from the file (a value written over by
// a default, or changed by the first save, fails), and saving that again
// gives the same file.
//
// Under libFuzzer the inputs are varied by a structure-aware mutator too
// (DxfGroupMutator.h) beside the byte-level one.

#include "DxfFile.h"
#include "DxfGroupMutator.h"
#include "DxfKinds.h"
#include "FuzzTarget.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbFiler.h"
#include "AcDbGroup.h"
#include "AcDbSortentsTable.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "TextEncoding.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

const std::vector<std::string>& wentNowhere() { return cadhost::lastDxfUnaccountedGroups(); }

// The reader's group accounting, on for the target's reads only.
struct GroupAccounting {
    GroupAccounting() { cadhost::setDxfGroupAccounting(true); }
    ~GroupAccounting() { cadhost::setDxfGroupAccounting(false); }
};

// An object's fields as its class files them, value by value, each
// reference as one mark: which object a reference names is the drawing's
// structure, which the repairs of a read may change (a null text style saved
// as "Standard", a reference to an object not saved left out); its values
// are not.
class ValueFiler : public cadhost::MemoryDwgFiler {
public:
    Acad::ErrorStatus writeBytes(const void* buf, std::size_t length) override {
        values_.emplace_back(static_cast<const char*>(buf), length);
        return Acad::eOk;
    }
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId&) override { return mark(); }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId&) override { return mark(); }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId&) override { return mark(); }
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId&) override { return mark(); }

    std::vector<std::string>& values() { return values_; }

private:
    Acad::ErrorStatus mark() { return writeBytes("@", 1); }
    std::vector<std::string> values_;
};

struct Values {
    std::string className;
    std::vector<std::string> values;
};

// An xrecord files its data packed, references as they are in memory: its
// data item by item instead.
void xrecordData(const AcDbXrecord& xrecord, std::vector<std::string>& values) {
    resbuf* chain = nullptr;
    if (xrecord.rbChain(&chain) != Acad::eOk) return;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        values.emplace_back(std::to_string(rb->restype));
        switch (cadhost::valueKindOf(rb->restype)) {
        case cadhost::ValueKind::String: values.emplace_back(cadhost::wideToUtf8(rb->resval.rstring ? rb->resval.rstring : L"")); break;
        case cadhost::ValueKind::Real: values.emplace_back(reinterpret_cast<const char*>(&rb->resval.rreal), sizeof(double)); break;
        case cadhost::ValueKind::Point: values.emplace_back(reinterpret_cast<const char*>(rb->resval.rpoint), 3 * sizeof(double)); break;
        case cadhost::ValueKind::Int16: values.emplace_back(std::to_string(rb->resval.rint)); break;
        case cadhost::ValueKind::Int32: values.emplace_back(std::to_string(rb->resval.rlong)); break;
        case cadhost::ValueKind::Int64: values.emplace_back(std::to_string(rb->resval.mnInt64)); break;
        case cadhost::ValueKind::Binary: values.emplace_back(rb->resval.rbinary.buf, rb->resval.rbinary.clen); break;
        case cadhost::ValueKind::Name: values.emplace_back("@"); break;
        case cadhost::ValueKind::None: break;
        }
    }
    acutRelRb(chain);
}

// The values of every object of a kind the host reads into its own classes
// but a dictionary, a group or a draw-order table (what they hold are
// references, and so is their count), by handle.
std::map<std::uint64_t, Values> valuesOf(AcDbDatabase* db) {
    std::map<std::uint64_t, Values> all;
    AcDbObjectIdArray ids;
    db->getObjectIds(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        if (cadhost::dxfKindOf(o->isA()) && !AcDbDictionary::cast(o) && !AcDbGroup::cast(o) &&
            !AcDbSortentsTable::cast(o)) {
            Values& values = all[ids[i].handle().value()];
            values.className = cadhost::wideToUtf8(o->isA()->name());
            if (const auto* xrecord = AcDbXrecord::cast(o)) {
                xrecordData(*xrecord, values.values);
            } else {
                ValueFiler filer;
                o->dwgOutFields(&filer);
                values.values = std::move(filer.values());
            }
        }
        o->close();
    }
    return all;
}

// Whether two doubles' bytes are one number: the same bytes, or zeros of
// either sign (a zero's sign is no value: a normal (-0, 0, 1) is the world's
// Z, which is written as no normal at all).
bool sameReal(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto isZero = [](std::string_view bytes) {
        double x = 1;
        std::memcpy(&x, bytes.data(), sizeof x);
        return x == 0.0;
    };
    return isZero(a) && isZero(b);
}

// Whether two values filed are the same: the same bytes. A real is written
// with the shortest digits that read back as it, and read to the nearest
// double, so it comes back exactly; only an angle, held in radians and
// written in degrees (to 12 digits, so that a whole degree stays whole),
// comes back as those degrees give it: the one other value b may be. A value
// replaced by another, 360 read back as 0, is none of these.
bool sameValue(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.size() != b.size() || a.size() % sizeof(double) != 0) return false;
    bool same = true;
    for (size_t at = 0; same && at < a.size(); at += sizeof(double))
        same = sameReal(std::string_view(a).substr(at, sizeof(double)), std::string_view(b).substr(at, sizeof(double)));
    if (same || a.size() != sizeof(double)) return same;
    double x = 0, y = 0;
    std::memcpy(&x, a.data(), sizeof x);
    std::memcpy(&y, b.data(), sizeof y);
    return std::isfinite(x) && y == cadhost::dxfRadians(cadhost::dxfDegrees(x));
}

std::string hexOf(const std::string& bytes) {
    std::string hex;
    char two[3];
    for (const char c : bytes.substr(0, 32)) {
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(c));
        hex += two;
    }
    return hex;
}

// The objects the save holds whose values differ from those read from the file.
std::string changedValues(const std::map<std::uint64_t, Values>& read, const std::map<std::uint64_t, Values>& back) {
    std::string changed;
    for (const auto& [handle, values] : back) {
        const auto it = read.find(handle);
        if (it == read.end()) continue;
        const std::vector<std::string>& a = it->second.values;
        const std::vector<std::string>& b = values.values;
        size_t at = 0;
        while (at < a.size() && at < b.size() && sameValue(a[at], b[at])) ++at;
        if (at == a.size() && at == b.size()) continue;
        char line[160];
        std::snprintf(line, sizeof line, "\n  %s %llX: value %zu of %zu: ", values.className.c_str(),
                      static_cast<unsigned long long>(handle), at, a.size());
        changed += line + (at < a.size() ? hexOf(a[at]) : std::string("(none)")) + " became " +
                   (at < b.size() ? hexOf(b[at]) : std::string("(none)"));
    }
    return changed;
}

}  // namespace

#ifdef VEMK_FUZZ_MAIN
extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

// Half the time a structural change of the groups, else libFuzzer's own.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    if (seed % 2 == 0) {
        const std::string mutated =
            vemkfuzz::mutateDxfGroups(std::string_view(reinterpret_cast<const char*>(data), size), seed / 2);
        if (!mutated.empty() && mutated.size() <= maxSize) {
            std::copy(mutated.begin(), mutated.end(), data);
            return mutated.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

// Records of one drawing spliced into another.
extern "C" size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, size_t size1, const std::uint8_t* data2,
                                            size_t size2, std::uint8_t* out, size_t maxOutSize, unsigned int seed) {
    const std::string spliced = vemkfuzz::spliceDxfRecords(std::string_view(reinterpret_cast<const char*>(data1), size1),
                                                           std::string_view(reinterpret_cast<const char*>(data2), size2),
                                                           seed);
    if (spliced.empty() || spliced.size() > maxOutSize) return 0;
    std::copy(spliced.begin(), spliced.end(), out);
    return spliced.size();
}
#endif

VEMK_FUZZ_TARGET(DxfRoundTrip, input) {
    const std::filesystem::path given = vemkfuzz::scratchFile("given.dxf", input);
    const std::filesystem::path saved = vemkfuzz::scratchFolder() / "saved.dxf";
    const std::filesystem::path again = vemkfuzz::scratchFolder() / "again.dxf";

    const GroupAccounting accounting;
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (cadhost::readDxfFile(db.get(), given.string()) != Acad::eOk) {
        vemkfuzz::require(db->numObjects() == 0, "a refused file left objects in the database");
        vemkfuzz::require(!cadhost::lastDxfError().empty(), "a refused file without a reason");
        return;
    }
    vemkfuzz::require(wentNowhere().empty(), "groups went nowhere:" + listed(wentNowhere()));
    const auto read = valuesOf(db.get());
    // What ZOOM Extents and the extents variables walk.
    db->updateExt(true);

    vemkfuzz::require(cadhost::writeDxfFile(db.get(), saved.string()) == Acad::eOk,
                      "saving what was read failed: " + cadhost::lastDxfError());
    db.reset();

    auto back = std::make_unique<AcDbDatabase>(false, true);
    vemkfuzz::require(cadhost::readDxfFile(back.get(), saved.string()) == Acad::eOk,
                      "the saved file does not read: " + cadhost::lastDxfError());
    vemkfuzz::require(cadhost::lastDxfWarnings().empty(),
                      "the saved file needed repairs:" + listed(cadhost::lastDxfWarnings()));
    vemkfuzz::require(wentNowhere().empty(), "groups of the saved file went nowhere:" + listed(wentNowhere()));
    const std::string changed = changedValues(read, valuesOf(back.get()));
    vemkfuzz::require(changed.empty(), "values read from the saved file differ from those read from the file:" + changed);
    vemkfuzz::require(cadhost::writeDxfFile(back.get(), again.string()) == Acad::eOk,
                      "saving the saved file failed: " + cadhost::lastDxfError());
    vemkfuzz::require(bytesOf(again) == bytesOf(saved), "saving the saved file again changed it");
}
