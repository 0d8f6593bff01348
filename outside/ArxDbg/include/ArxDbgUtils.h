#pragma once
// Small database utilities.

#include "AcadErrorStatus.h"

class AcDbDatabase;
class AcDbEntity;

namespace ArxDbgUtils {

// Appends the entity to the current space of db (the working drawing when
// null). On success the entity stays open for write and the caller closes
// it; on failure the caller still owns it.
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db = nullptr);

}  // namespace ArxDbgUtils
