#pragma once
// The type a DXF file files an object under (its record's group 0), as a save
// writes it: "DIMENSION" for every dimension, "POLYLINE" for 2D and 3D
// polylines, the type read for what the host keeps as read ("3DFACE", a
// "DIMENSION" of a kind it has no class for, a class of another program). What
// LISP's entget gives as (0 . type) and a selection filter's (0 . type) matches.

#include <string>

class AcDbObject;
class AcRxClass;

namespace cadhost {

// UTF-8; empty for an object no file can hold (a class without a DXF name).
std::string dxfRecordType(const AcDbObject& object);
// Whether every object of the class is filed under one type, so that the
// type of one stands for all: not so the classes of what is kept as read.
bool dxfRecordTypeIsByClass(const AcRxClass* cls);

}  // namespace cadhost
