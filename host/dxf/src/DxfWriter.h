#pragma once
// Writes a database as a DXF AC1027 (R2013) file in UTF-8.

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagWriter;

// Objects that cannot be written (no owner) are left out with a warning.
void writeDxfDatabase(AcDbDatabase* db, DxfTagWriter& writer, std::vector<std::string>& warnings);

}  // namespace cadhost
