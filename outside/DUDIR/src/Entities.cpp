#include "DUDIR.h"

#include "AcDbDimension.h"
#include "AcDbObjectPointer.h"
#include "QvAcadBase.h"

#include <memory>

namespace QV {

AcDbObjectId Append(AcDbEntity* entity) {
    AcDbObjectId id;
    QvAcadBase::AppendEntity(entity, id, true);
    return id;
}

Acad::ErrorStatus CreateAlignedDim(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& dimLinePoint,
                                   AcDbObjectId& id, const ACHAR* text, const AcDbObjectId& style) {
    auto dimension = std::make_unique<AcDbAlignedDimension>(first, second, dimLinePoint, text, style);
    const Acad::ErrorStatus es = QvAcadBase::AppendEntity(dimension.get(), id, true);
    if (es == Acad::eOk) dimension.release();  // the drawing owns it now
    return es;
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
