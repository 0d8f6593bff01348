#pragma once
// Reads a DXF file (R12 to R2018) into an empty database.

#include "DxfRecord.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagReader;
struct DxfTag;

// What a look at every group of the stream found.
struct DxfStreamCheck {
    std::string error;                 // empty when the stream is sound
    bool opensSection = false;         // it starts as a DXF file does, whatever comes after
    unsigned long long maxHandle = 0;  // the largest handle it gives an object or refers to
};

// Checks a stream group by group, as it is read: every group code, every
// number, the sections and the end of file. The reader records the first
// fault (with its line); the check then stops.
class DxfStreamChecker {
public:
    // False when the tag is at fault or follows the end of file.
    bool take(DxfTagReader& reader, const DxfTag& tag);
    // After the last tag: a stream that opens no section and has no EOF is
    // no drawing.
    void finish(DxfTagReader& reader);
    const DxfStreamCheck& result() const { return check_; }
    bool sawEof() const { return sawEof_; }
    // The number the last tag taken holds, as its group code says.
    const DxfNumber& number() const { return number_; }

private:
    DxfStreamCheck check_;
    DxfNumber number_;
    bool sawEof_ = false;
    bool inSection_ = false;
    bool expectSectionName_ = false;
};

// Checks the whole stream without touching a database.
DxfStreamCheck checkDxfStream(DxfTagReader& reader);

// Reads the stream into db (empty, as made by AcDbDatabase(false, true)),
// checking each group as it goes (see DxfStreamChecker): one pass over the
// file. Handle-less objects (R12) get handles above every handle the file
// uses, given once the whole file is read. On failure db is left empty.
bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, std::string& error, std::vector<std::string>& warnings);

}  // namespace cadhost
