#pragma once
// Small database utilities.

#include "AcDbObjectId.h"
#include "AcadErrorStatus.h"
#include "CString.h"

class AcDbDatabase;
class AcDbEntity;

namespace ArxDbgUtils {

// Appends the entity to the current space of db (the working drawing when
// null). On success the entity stays open for write and the caller closes
// it; on failure the caller still owns it.
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db = nullptr);

// The id's handle as hexadecimal text, as the host writes handles; empty for
// the null id.
void objIdToHandleStr(const AcDbObjectId& id, CString& text);
// The object of db (the working drawing when null) with that handle, erased
// ones included. A text that is no handle, or a handle the drawing does not
// have, gives the null id and an error; with report set, one line on the
// command line says so.
Acad::ErrorStatus handleStrToObjId(AcDbDatabase* db, const ACHAR* text, AcDbObjectId& id, bool report = true);

}  // namespace ArxDbgUtils
