#include "DUDIR.h"

#include "QvAcadBase.h"

namespace QV {

AcDbObjectId Append(AcDbEntity* entity) {
    AcDbObjectId id;
    QvAcadBase::AppendEntity(entity, id, true);
    return id;
}

bool Erase(const AcDbObjectId& id) { return QvAcadBase::EraseEntity(id) == Acad::eOk; }

bool Erase(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids)
        if (!Erase(id)) return false;
    return true;
}

void FlushAcadGraphicsQueue() {}

}  // namespace QV
