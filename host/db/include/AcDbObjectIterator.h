#pragma once

#include <vector>

#include "AcDbObjectId.h"
#include "AcRxObject.h"

class AcDbEntity;

// Walks the sub-objects an entity owns (a polyline's vertices, a block
// reference's attributes) as they were when the iterator was made. Items in
// the database are given by id and skipped while erased; entity() hands out
// the object itself without opening it, as the host's iterator does. Items of
// an owner that is not in a database yet have a null id and only entity().
// The caller deletes the iterator.
class AcDbObjectIterator : public AcRxObject {
public:
    struct Item {
        AcDbObjectId id;
        AcDbEntity* entity;  // only for items not in a database
    };

    explicit AcDbObjectIterator(std::vector<Item> items) : mItems(std::move(items)) {}

    void start(bool atEnd = false);
    bool done() const { return mIndex < 0 || mIndex >= static_cast<long>(mItems.size()); }
    void step(bool backwards = false, bool skipErasedObjects = true);
    AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : current().id; }
    AcDbEntity* entity() const;
    bool seek(AcDbObjectId id);

private:
    const Item& current() const { return mItems[static_cast<std::size_t>(mIndex)]; }
    void skipErased(bool backwards);

    std::vector<Item> mItems;
    long mIndex = 0;
};
