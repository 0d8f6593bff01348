#pragma once
// Sections of a file that the host does not know (ACDSDATA with the data of
// solids, THUMBNAILIMAGE with a preview, those of newer versions): kept as
// read, each with the known section it came after, and written back after
// that section when the drawing is saved. The entries of a database go with
// it, and when it is read again.

#include "DxfRawGroups.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost {

struct DxfKeptSection {
    std::string after;  // the last known section before it ("" for none)
    std::string name;   // as a UTF-8 file stores it
    DxfRawGroups groups;  // its groups after the name, up to its ENDSEC
};

void keepDxfSection(AcDbDatabase* db, DxfKeptSection section);
// In the order they were read.
std::vector<DxfKeptSection> dxfKeptSections(AcDbDatabase* db);

}  // namespace cadhost
