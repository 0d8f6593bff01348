#pragma once
// Writes a database as a DXF AC1027 (R2013) file in UTF-8.

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagWriter;

// Objects that cannot be written (no owner) are left out with a warning.
// False, with the reason in error, when a header variable or an object holds
// a number that is not finite: no reader takes "inf" or "nan", so such a
// file is not to be kept (the reason names the first such object).
bool writeDxfDatabase(AcDbDatabase* db, DxfTagWriter& writer, std::vector<std::string>& warnings,
                      std::string& error);

}  // namespace cadhost
