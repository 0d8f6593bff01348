#pragma once
// Reads a DXF file (R12 to R2018) into an empty database.

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagReader;

// Checks the whole stream without touching a database: every group code, every
// number, the sections and the end of file. maxHandle gets the largest handle.
bool checkDxfStream(DxfTagReader& reader, std::string& error, unsigned long long& maxHandle);

// Reads the stream into db (empty, as made by AcDbDatabase(false, true)).
// Handle-less objects (R12) get handles above maxHandle.
bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, unsigned long long maxHandle, std::string& error,
                     std::vector<std::string>& warnings);

}  // namespace cadhost
