/*
 * Walks a list of items, each an object id or a direct entity, by a signed index that may run past
 * either end. It skips erased objects when asked.
 */
#include "AcDbObjectIterator.h"

#include "AcDbEntity.h"

namespace {
bool isErasedItem(const AcDbObjectIterator::Item& item) {
    // Items without an id carry their entity directly and are never treated as erased; an id whose
    // stub has no object counts as erased.
    if (item.id.isNull()) return false;
    const AcDbObject* object = item.id.stub()->object;
    return !object || object->isErased();
}
}  // namespace

void AcDbObjectIterator::skipErased(bool backwards) {
    while (!done() && isErasedItem(current())) mIndex += backwards ? -1 : 1;
}

void AcDbObjectIterator::start(bool atEnd) {
    // On an empty list this sets -1 at the end or 0 at the start, both past the items, so done()
    // holds.
    mIndex = atEnd ? static_cast<long>(mItems.size()) - 1 : 0;
    skipErased(atEnd);
}

void AcDbObjectIterator::step(bool backwards, bool skipErasedObjects) {
    if (done()) return;
    mIndex += backwards ? -1 : 1;
    if (skipErasedObjects) skipErased(backwards);
}

AcDbEntity* AcDbObjectIterator::entity() const {
    if (done()) return nullptr;
    const Item& item = current();
    return item.id.isNull() ? item.entity : AcDbEntity::cast(item.id.stub()->object);
}

bool AcDbObjectIterator::seek(AcDbObjectId id) {
    // A linear search for the first matching id; it does not skip erased items, and on failure it
    // leaves the index unchanged.
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].id == id) {
            mIndex = static_cast<long>(i);
            return true;
        }
    }
    return false;
}
