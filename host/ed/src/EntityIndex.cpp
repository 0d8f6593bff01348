#include "EntityIndex.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"
#include "ChangeWatcher.h"
#include "EntityPicking.h"

namespace cadhost {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Item = std::pair<Box, AcDbStub*>;
using Tree = bgi::rtree<Item, bgi::quadratic<16>>;

// The host's own entity classes draw from their own data, their attributes
// and vertices, the blocks they insert and the dimension and text styles; a
// plug-in's class may draw from anything (the drawing's scale in a setup
// object, a settings file), so its entities are looked at in every search.
bool drawsFromWhatTheIndexWatches(const AcRxClass* cls) { return std::wcsncmp(cls->name(), L"AcDb", 4) == 0; }

template <class T>
T* peek(AcDbStub* stub) {
    return stub ? T::cast(stub->object) : nullptr;
}

class EntityIndex final : public ChangeWatcher {
public:
    explicit EntityIndex(AcDbDatabase* db) : mDb(db) {}

    void objectChanged(AcDbStub* object) override {
        if (!mBuilt) return;
        // Changes beyond the size of the drawing cost more to work in than building anew.
        if (mChanged.size() > std::max<std::size_t>(kFewChanges, mBoxes.size())) {
            forget();
            return;
        }
        mChanged.push_back(object);
    }
    void drawingReplaced() override { forget(); }

    std::vector<AcDbObjectId> near(AcDbStub* space, const PlanBox& box) {
        catchUp();
        std::vector<AcDbStub*> found;
        const Box wanted(Point(box.loX, box.loY), Point(box.hiX, box.hiY));
        for (auto it = mTree.qbegin(bgi::intersects(wanted)); it != mTree.qend(); ++it) found.push_back(it->second);
        found.insert(found.end(), mAlways.begin(), mAlways.end());
        // One tree holds every layout: an entity belongs to the space that owns it.
        std::erase_if(found, [space](const AcDbStub* s) { return !s->object || s->object->ownerId().stub() != space; });
        std::sort(found.begin(), found.end(), [](const AcDbStub* a, const AcDbStub* b) { return a->handle < b->handle; });
        std::vector<AcDbObjectId> ids;
        ids.reserve(found.size());
        for (AcDbStub* s : found) ids.emplace_back(s);
        return ids;
    }

private:
    static constexpr std::size_t kFewChanges = 1024;
    static constexpr std::size_t kDeepestNesting = 32;  // as a block reference draws

    enum class Outcome { Boxed, Always, Gone, Busy };

    void forget() {
        mBuilt = false;
        mChanged.clear();
        mChanged.shrink_to_fit();
        mBoxes.clear();
        mTree.clear();
        mAlways.clear();
        mReferencedBlocks.clear();
        mForeignBlocks.clear();
    }

    // Every block is read through (a block any reference draws is one whose
    // change moves entities); the entities of the layouts are placed.
    void build() {
        forget();
        mBuilt = true;
        try {
            place();
        } catch (...) {
            // Memory refused half-way: an index of some entities would leave
            // the others out of every search.
            forget();
            throw;
        }
    }
    void place() {
        auto* table = peek<AcDbBlockTable>(mDb->blockTableId().stub());
        AcDbSymbolTableIterator* blocksMade = nullptr;
        if (!table || table->newIterator(blocksMade) != Acad::eOk) return;
        const std::unique_ptr<AcDbSymbolTableIterator> blocks(blocksMade);
        std::vector<Item> items;
        for (; !blocks->done(); blocks->step()) {
            AcDbObjectId blockId;
            blocks->getRecordId(blockId);
            auto* block = peek<AcDbBlockTableRecord>(blockId.stub());
            AcDbBlockTableRecordIterator* entitiesMade = nullptr;
            if (!block || block->newIterator(entitiesMade) != Acad::eOk) continue;
            const std::unique_ptr<AcDbBlockTableRecordIterator> entities(entitiesMade);
            const bool layout = block->isLayout();
            for (; !entities->done(); entities->step()) {
                AcDbObjectId id;
                entities->getEntityId(id);
                noteReference(id.stub());
                if (!layout) continue;
                Box box;
                const Outcome outcome = placeOf(id.stub(), box);
                if (outcome == Outcome::Busy) mChanged.push_back(id.stub());
                if (outcome == Outcome::Always) mAlways.push_back(id.stub());
                if (outcome != Outcome::Boxed) continue;
                mBoxes.emplace(id.stub(), box);
                items.emplace_back(box, id.stub());
            }
        }
        // Built in one go, the tree is packed: searches look at fewer nodes.
        mTree = Tree(items.begin(), items.end());
    }

    // Works the changes told of since the last search in.
    void catchUp() {
        if (!mBuilt) build();
        if (mChanged.empty()) return;
        std::vector<AcDbStub*> work;
        work.swap(mChanged);
        for (AcDbStub* s : work) noteReference(s);
        std::vector<AcDbStub*> moved;
        while (!work.empty()) {
            AcDbStub* s = work.back();
            work.pop_back();
            AcDbObject* o = s->object;
            AcDbStub* changedBlock = nullptr;
            if (!o || AcDbEntity::cast(o)) {
                AcDbStub* owner = o ? o->ownerId().stub() : nullptr;
                AcDbObject* holder = owner ? owner->object : nullptr;
                auto* block = AcDbBlockTableRecord::cast(holder);
                if (block && !block->isLayout()) changedBlock = owner;
                else if (holder && AcDbEntity::cast(holder)) work.push_back(owner);  // an attribute, a vertex
                else moved.push_back(s);
            } else if (AcDbBlockTableRecord::cast(o)) {
                changedBlock = s;
            } else if (AcDbDimStyleTableRecord::cast(o) || AcDbTextStyleTableRecord::cast(o)) {
                build();  // seldom changed, and drawn from by any number of entities
                return;
            }
            // A block drawn by references, at any depth: seldom changed once
            // drawn, and moving what may be a great many entities.
            if (changedBlock && mReferencedBlocks.count(changedBlock)) {
                build();
                return;
            }
        }
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        for (AcDbStub* s : moved) placeAgain(s);
    }

    void placeAgain(AcDbStub* s) {
        if (auto it = mBoxes.find(s); it != mBoxes.end()) {
            mTree.remove(Item(it->second, s));
            mBoxes.erase(it);
        } else if (auto always = std::find(mAlways.begin(), mAlways.end(), s); always != mAlways.end()) {
            mAlways.erase(always);
        }
        AcDbObject* o = s->object;
        auto* space = peek<AcDbBlockTableRecord>(o ? o->ownerId().stub() : nullptr);
        if (!space || !space->isLayout()) return;
        Box box;
        switch (placeOf(s, box)) {
        case Outcome::Boxed:
            mBoxes.emplace(s, box);
            mTree.insert(Item(box, s));
            break;
        case Outcome::Always: mAlways.push_back(s); break;
        case Outcome::Busy: mChanged.push_back(s); break;
        case Outcome::Gone: break;
        }
    }

    // Where the entity lies; Busy when it cannot be read now (open for
    // write: a search passes it over too) and must be looked at again.
    Outcome placeOf(AcDbStub* s, Box& box) {
        AcDbObject* o = s->object;
        if (!o || o->isErased()) return Outcome::Gone;
        if (o->isWriteEnabled()) return Outcome::Busy;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, AcDbObjectId(s), AcDb::kForRead) != Acad::eOk) return Outcome::Busy;
        const bool watched = drawnFromWatchedData(entity);
        double loX = HUGE_VAL, loY = HUGE_VAL, hiX = -HUGE_VAL, hiY = -HUGE_VAL;
        const bool draws = watched && drawnBox(entity, loX, loY, hiX, hiY);
        entity->close();
        if (!watched) return Outcome::Always;
        if (!draws) return Outcome::Gone;
        // A coordinate of no number has no place in a tree: such an entity is looked at every time.
        if (!std::isfinite(loX) || !std::isfinite(loY) || !std::isfinite(hiX) || !std::isfinite(hiY)) return Outcome::Always;
        box = Box(Point(loX, loY), Point(hiX, hiY));
        return Outcome::Boxed;
    }

    // The plan box of what the entity draws; false when it draws nothing.
    // The host's curves draw their path, whose extents are had without
    // drawing it: most entities of a network are routes.
    bool drawnBox(AcDbEntity* entity, double& loX, double& loY, double& hiX, double& hiY) {
        if (const auto* curve = AcDbCurve::cast(entity)) {
            AcDbExtents extents;
            if (curve->getGeomExtents(extents) != Acad::eOk) return false;
            loX = extents.minPoint().x;
            loY = extents.minPoint().y;
            hiX = extents.maxPoint().x;
            hiY = extents.maxPoint().y;
            return true;
        }
        worldOutline(entity, mSegments);
        for (const auto& [a, b] : mSegments) {
            loX = std::min({loX, a.x, b.x});
            loY = std::min({loY, a.y, b.y});
            hiX = std::max({hiX, a.x, b.x});
            hiY = std::max({hiY, a.y, b.y});
        }
        return !mSegments.empty();
    }

    bool drawnFromWatchedData(const AcDbEntity* entity, std::size_t depth = 0) {
        if (!hostClass(entity->isA())) return false;
        const auto* reference = AcDbBlockReference::cast(entity);
        return !reference || !foreignBlock(reference->blockTableRecord().stub(), depth + 1);
    }

    bool hostClass(const AcRxClass* cls) {
        auto it = mHostClasses.find(cls);
        if (it == mHostClasses.end()) it = mHostClasses.emplace(cls, drawsFromWhatTheIndexWatches(cls)).first;
        return it->second;
    }

    // Whether the block draws (itself or through the blocks it inserts) an
    // entity of a plug-in's class.
    bool foreignBlock(AcDbStub* block, std::size_t depth) {
        if (auto it = mForeignBlocks.find(block); it != mForeignBlocks.end()) return it->second;
        // Deeper than a reference draws, or met again inside itself: nothing more is drawn.
        if (depth > kDeepestNesting) return false;
        mForeignBlocks[block] = false;
        bool foreign = false;
        AcDbBlockTableRecordIterator* entities = nullptr;
        if (auto* btr = peek<AcDbBlockTableRecord>(block); btr && btr->newIterator(entities) == Acad::eOk) {
            for (; !foreign && !entities->done(); entities->step()) {
                AcDbObjectId id;
                entities->getEntityId(id);
                if (const auto* e = peek<AcDbEntity>(id.stub())) foreign = !drawnFromWatchedData(e, depth);
            }
            delete entities;
        }
        mForeignBlocks[block] = foreign;
        return foreign;
    }

    void noteReference(AcDbStub* s) {
        if (const auto* reference = AcDbBlockReference::cast(s->object))
            mReferencedBlocks.insert(reference->blockTableRecord().stub());
    }

    AcDbDatabase* mDb;
    bool mBuilt = false;
    std::vector<AcDbStub*> mChanged;  // since the last search, and those that could not be read then
    std::unordered_map<AcDbStub*, Box> mBoxes;  // what the tree holds, to take it out by
    Tree mTree;                                 // the entities of every layout
    std::vector<AcDbStub*> mAlways;
    // The blocks a reference (in any block) drew since the index was built.
    std::unordered_set<AcDbStub*> mReferencedBlocks;
    std::unordered_map<AcDbStub*, bool> mForeignBlocks;
    std::unordered_map<const AcRxClass*, bool> mHostClasses;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> mSegments;  // an outline being measured, its room kept
};

std::unique_ptr<ChangeWatcher> makeIndex(AcDbDatabase* db) { return std::make_unique<EntityIndex>(db); }

}  // namespace

std::vector<AcDbObjectId> entitiesNear(AcDbDatabase* db, AcDbObjectId space, const PlanBox& box) {
    if (!db || box.loX > box.hiX || box.loY > box.hiY) return {};
    return static_cast<EntityIndex&>(changeWatcher(db, &makeIndex)).near(space.stub(), box);
}

}  // namespace cadhost
