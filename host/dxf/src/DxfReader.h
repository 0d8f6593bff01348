#pragma once
// Reads a DXF file (R12 to R2018) into an empty database.

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagReader;

// What a first pass over the whole stream found.
struct DxfStreamCheck {
    std::string error;                 // empty when the stream is sound
    bool opensSection = false;         // it starts as a DXF file does, whatever comes after
    unsigned long long maxHandle = 0;  // the largest handle it gives an object or refers to
};

// Checks the whole stream without touching a database: every group code, every
// number, the sections and the end of file.
DxfStreamCheck checkDxfStream(DxfTagReader& reader);

// Reads the stream into db (empty, as made by AcDbDatabase(false, true)).
// Handle-less objects (R12) get handles above maxHandle, so that they take
// none the file refers to.
bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, unsigned long long maxHandle, std::string& error,
                     std::vector<std::string>& warnings);

}  // namespace cadhost
