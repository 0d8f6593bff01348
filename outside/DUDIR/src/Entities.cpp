#include "DUDIR.h"

#include "AcDbObjectPointer.h"
#include "QvAcadBase.h"

namespace QV {

AcDbObjectId Append(AcDbEntity* entity) {
    AcDbObjectId id;
    QvAcadBase::AppendEntity(entity, id, true);
    return id;
}

// Any object: groups and dictionary entries are erased through it too.
bool Erase(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    return object.openStatus() == Acad::eOk && object->erase() == Acad::eOk;
}

bool Erase(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids)
        if (!Erase(id)) return false;
    return true;
}

void FlushAcadGraphicsQueue() {}

}  // namespace QV
