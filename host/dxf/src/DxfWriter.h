#pragma once
// Writes a database as a DXF AC1027 (R2013) file in UTF-8.

#include "AcadErrorStatus.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

class DxfTagWriter;

// Objects that cannot be written (no owner) are left out with a warning.
// What the file must hold and the drawing lacks (the blocks that show its
// dimensions) is added first, all of it or nothing. A file not to be kept
// gives the reason in error: eOutOfRange when the drawing has too few
// handles left for what must be added (nothing is written then);
// eInvalidInput when a header variable or an object holds a number that is
// not finite, as no reader takes "inf" or "nan" (the reason names the first
// such object).
Acad::ErrorStatus writeDxfDatabase(AcDbDatabase* db, DxfTagWriter& writer, std::vector<std::string>& warnings,
                                   std::string& error);

}  // namespace cadhost
