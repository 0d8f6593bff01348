#pragma once
// Reads a DXF file (R12 to R2018) into an empty database.

#include "DxfFile.h"
#include "DxfGroupCodes.h"
#include "DxfRecord.h"
#include "DxfTagReader.h"

#include <algorithm>
#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// What a look at every group of the stream found.
struct DxfStreamCheck {
    std::string error;                 // empty when the stream is sound
    bool opensSection = false;         // it starts as a DXF file does, whatever comes after
    unsigned long long maxHandle = 0;    // the largest handle it gives a record (5, 105)
    unsigned long long maxReferred = 0;  // the largest handle it refers to
};

// Checks a stream group by group, as it is read: every group code, every
// number, the sections and the end of file. The reader records the first
// fault (with its line); the check then stops.
class DxfStreamChecker {
public:
    // False when the tag is at fault or follows the end of file.
    bool take(DxfTagReader& reader, const DxfTag& tag) {
        if (sawEof_ || reader.failed()) return false;
        if (tag.code == 9 || tag.code == 0)
            inHandseed_ = tag.code == 9 && tag.value == "$HANDSEED" && (inHeader_ || !inSection_);
        if (!readNumber(tag)) return badValue(reader, tag);
        return (tag.code != 0 && !expectSectionName_) || takeStructure(reader, tag);
    }
    // After the last tag: a stream that opens no section and has no EOF is
    // no drawing.
    void finish(DxfTagReader& reader);
    const DxfStreamCheck& result() const { return check_; }
    bool sawEof() const { return sawEof_; }
    // The number the last tag taken holds, as its group code says.
    const DxfNumber& number() const { return number_; }

private:
    // False when the value is not of the kind its group code says.
    bool readNumber(const DxfTag& tag) {
        number_.kind = DxfNumber::kNone;
        switch (dxfValueType(tag.code)) {
        case DxfValueType::kReal:
            if (!parseDxfDouble(tag.value, number_.real)) return false;
            number_.kind = DxfNumber::kReal;
            return true;
        case DxfValueType::kInt16:
        case DxfValueType::kInt32:
        case DxfValueType::kInt64:
        case DxfValueType::kBool:
            if (!parseDxfInt(tag.value, number_.integer)) return isWholeReal(tag.value);
            number_.kind = DxfNumber::kInteger;
            return true;
        case DxfValueType::kHandle:
            // A group that holds no handle (empty, a name, as some writers
            // give a dimension style's arrow blocks; an R12 dimension
            // style's 5 names a block) is no fault of the file: the reader
            // says so where it takes the group (DxfIn::id).
            if (!parseDxfHandle(tag.value, number_.handle)) return true;
            number_.kind = DxfNumber::kHandle;
            // The handle seed names the next handle to give, none given.
            if (inHandseed_) return true;
            if (tag.code == 5 || tag.code == 105) check_.maxHandle = std::max(check_.maxHandle, number_.handle);
            else check_.maxReferred = std::max(check_.maxReferred, number_.handle);
            return true;
        case DxfValueType::kBinary:
            return isBinaryChunk(tag.value);
        case DxfValueType::kString:
            return true;
        }
        return true;
    }
    static bool isWholeReal(std::string_view value);
    static bool isBinaryChunk(std::string_view value);
    // Reports the value's fault; false.
    bool badValue(DxfTagReader& reader, const DxfTag& tag);
    // The sections and the end of file, at each group 0 and section name.
    bool takeStructure(DxfTagReader& reader, const DxfTag& tag);

    DxfStreamCheck check_;
    DxfNumber number_;
    bool sawEof_ = false;
    bool inSection_ = false;
    bool expectSectionName_ = false;
    bool inHeader_ = false;
    bool inHandseed_ = false;  // the groups of the header variable $HANDSEED
};

// Checks the whole stream without touching a database.
DxfStreamCheck checkDxfStream(DxfTagReader& reader);

// Reads the stream into db (empty, as made by AcDbDatabase(false, true)),
// checking each group as it goes (see DxfStreamChecker): one pass over the
// file. Handle-less objects (R12) get handles above every handle the file
// uses, given once the whole file is read. On failure db is left empty. With
// unaccounted, the groups that went nowhere are listed there (see
// setDxfGroupAccounting). how: see DxfRead.
bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, std::string& error, std::vector<std::string>& warnings,
                     std::vector<std::string>* unaccounted = nullptr, DrawingRead how = DrawingRead::kMend);

}  // namespace cadhost
