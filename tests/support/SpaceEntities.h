#pragma once
// The entities of a block table record in drawing order, those that open as
// T: what a test reads back after a command has drawn.

#include <type_traits>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbObjectPointer.h"

template <class T = AcDbEntity>
std::vector<AcDbObjectId> EntitiesIn(AcDbObjectId space) {
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbBlockTableRecord> block(space, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        if constexpr (std::is_same_v<T, AcDbEntity>) {
            ids.push_back(id);
        } else {
            AcDbObjectPointer<T> entity(id, AcDb::kForRead);
            if (entity.openStatus() == Acad::eOk) ids.push_back(id);
        }
    }
    delete it;
    return ids;
}
