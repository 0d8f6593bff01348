#pragma once

#include <vector>

#include "AcDbObjectId.h"
#include "AcRxObject.h"

class AcDbEntity;

// Walks the sub-objects of an entity (a polyline's vertices) as they were
// when the iterator was made. objectId() is null for a sub-object that is not
// in a database yet; entity() is only given for those (others are opened by
// id). The caller deletes the iterator.
class AcDbObjectIterator : public AcRxObject {
public:
    struct Item {
        AcDbObjectId id;
        AcDbEntity* entity;  // in memory only, before the owner is in a database
    };

    explicit AcDbObjectIterator(std::vector<Item> items) : mItems(std::move(items)) {}

    void start(bool atEnd = false) { mIndex = atEnd ? static_cast<long>(mItems.size()) - 1 : 0; }
    bool done() const { return mIndex < 0 || mIndex >= static_cast<long>(mItems.size()); }
    void step(bool backwards = false) { mIndex += backwards ? -1 : 1; }
    AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : mItems[static_cast<std::size_t>(mIndex)].id; }
    AcDbEntity* entity() const { return done() ? nullptr : mItems[static_cast<std::size_t>(mIndex)].entity; }

private:
    std::vector<Item> mItems;
    long mIndex = 0;
};
