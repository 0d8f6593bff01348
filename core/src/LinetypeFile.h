#pragma once
// A minimal reader of line-type files (".lin"): simple dash patterns.

#include "AcadErrorStatus.h"
#include "CString.h"

class AcDbDatabase;

namespace vemk {

// Adds the line type name (without regard to case) from file to db's
// line-type table. eFilerError when the file cannot be read, eKeyNotFound
// when it does not define the line type.
Acad::ErrorStatus loadLinetype(AcDbDatabase* db, const CString& name, const CString& file);

}  // namespace vemk
