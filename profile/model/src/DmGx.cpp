#include "DmGx.h"

#include "VemkEntPointer.h"

CVemkWell* OpenWellById(const AcDbObjectId& id) {
    CVemkWell* well = nullptr;
    if (!CVemkEntPointerBase<CVemkWell>::AcquireEnt(well, id)) return nullptr;
    if (!well->Open(AcDb::kForRead)) {
        delete well;
        return nullptr;
    }
    return well;
}
