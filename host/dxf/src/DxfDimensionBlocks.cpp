#include "DxfDimensionBlocks.h"

#include "DxfCommon.h"
#include "DxfMemo.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDimension.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcGiWorldDraw.h"
#include "GeOcs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// The blocks read or made for each dimension, each with the state of the
// dimension it shows. A dimension that U gives back an earlier state finds
// that state's block again (while it is there), so that a save between an
// edit and its undoing leaves the drawing as it was: no second block for a
// picture the drawing has.
class Pictures : public DxfMemoBase {
public:
    void remember(AcDbDatabase* db, AcDbObjectId dimension, AcDbObjectId block) {
        std::string state = dxfObjectState(dimension);
        watch(db);
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<Entry>& shown = entries_[{db, dimension.stub()}];
        std::erase_if(shown, [&state](const Entry& e) { return e.state == state; });
        shown.push_back({std::move(state), block});
    }
    // The block of the dimension's state now that is accepted (the last
    // one made for it first); nothing when none is.
    template <class Accept>
    std::optional<AcDbObjectId> find(AcDbDatabase* db, AcDbObjectId dimension, Accept accept) const {
        std::vector<Entry> shown;
        {
            // Most saves find no entry: the state is not worked out for nothing.
            std::lock_guard<std::mutex> guard(lock_);
            const auto it = entries_.find({db, dimension.stub()});
            if (it == entries_.end()) return std::nullopt;
            shown = it->second;
        }
        const std::string state = dxfObjectState(dimension);
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->state == state && accept(it->block)) return it->block;
        return std::nullopt;
    }
    // What the reader changed after a dimension was remembered is no edit.
    void settle(AcDbDatabase* db) override {
        settleStates(lock_, entries_, db, [](std::vector<Entry>& shown, std::string state) {
            if (!shown.empty()) shown.back().state = std::move(state);
        });
    }
    void forget(AcDbDatabase* db) override {
        std::lock_guard<std::mutex> guard(lock_);
        std::erase_if(entries_, [db](const auto& entry) { return entry.first.first == db; });
    }

private:
    struct Entry {
        std::string state;
        AcDbObjectId block;
    };
    mutable std::mutex lock_;
    std::map<std::pair<AcDbDatabase*, AcDbStub*>, std::vector<Entry>> entries_;
};

Pictures& memo() {
    static Pictures memo;
    return memo;
}

// Turns what a dimension draws into entities of its block: lines and texts,
// on layer 0 with colour by block, as dimension blocks are drawn.
class BlockRecorder : public AcGiWorldDraw, AcGiWorldGeometry, AcGiSubEntityTraits {
public:
    std::vector<std::unique_ptr<AcDbEntity>> entities;

    AcGiWorldGeometry& geometry() const override { return const_cast<BlockRecorder&>(*this); }
    AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<BlockRecorder&>(*this); }
    AcGiRegenType regenType() const override { return kAcGiForExplode; }
    Adesk::Boolean isDragging() const override { return false; }

    Adesk::Boolean circle(const AcGePoint3d&, double, const AcGeVector3d&) const override { return true; }
    Adesk::Boolean circularArc(const AcGePoint3d&, double, const AcGeVector3d&, const AcGeVector3d&, double,
                               AcGiArcType) const override {
        return true;
    }
    Adesk::Boolean polyline(Adesk::UInt32 count, const AcGePoint3d* points, const AcGeVector3d*,
                            Adesk::IntPtr) const override {
        for (Adesk::UInt32 i = 1; i < count; ++i) keep(new AcDbLine(points[i - 1], points[i]));
        return true;
    }
    Adesk::Boolean polygon(Adesk::UInt32 count, const AcGePoint3d* points) const override {
        polyline(count, points, nullptr, -1);
        if (count > 2) keep(new AcDbLine(points[count - 1], points[0]));
        return true;
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        double height, double width, double oblique, const ACHAR* string) const override {
        auto* text = new AcDbText;
        // The normal first: the position and rotation are taken in its plane.
        text->setNormal(normal);
        text->setPosition(position);
        text->setRotation(Ocs(normal).angleOf(direction));
        text->setHeight(height);
        text->setWidthFactor(width);
        text->setOblique(oblique);
        text->setTextString(string);
        keep(text);
        return true;
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d&) override { return true; }
    Adesk::Boolean popModelTransform() override { return true; }

    void setColor(Adesk::UInt16) override {}
    Adesk::UInt16 color() const override { return 0; }
    void setLayer(AcDbObjectId) override {}
    AcDbObjectId layerId() const override { return AcDbObjectId(); }
    void setLineType(AcDbObjectId) override {}
    AcDbObjectId lineTypeId() const override { return AcDbObjectId(); }

private:
    void keep(AcDbEntity* entity) const {
        const_cast<BlockRecorder*>(this)->entities.emplace_back(entity);
    }
};

// What the dimension draws, as the entities of its block.
std::vector<std::unique_ptr<AcDbEntity>> drawnEntities(AcDbObjectId dimensionId) {
    BlockRecorder recorder;
    AcDbDimension* dimension = nullptr;
    if (acdbOpenObject(dimension, dimensionId, AcDb::kForRead) != Acad::eOk) return {};
    dimension->worldDraw(&recorder);
    dimension->close();
    return std::move(recorder.entities);
}

// A new anonymous block "*D<n>" holding the entities; null, with nothing of
// it left in db, when it could not be added whole.
AcDbObjectId makeBlock(AcDbDatabase* db, std::vector<std::unique_ptr<AcDbEntity>>& entities) {
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    std::wstring name;
    for (int n = 1; name.empty() || blocks->has(name.c_str()); ++n) name = L"*D" + std::to_wstring(n);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name.c_str());
    AcDbObjectId blockId;
    const Acad::ErrorStatus es = blocks->add(blockId, block);
    blocks->close();
    if (es != Acad::eOk) {
        delete block;
        return AcDbObjectId();
    }
    bool whole = true;
    for (std::unique_ptr<AcDbEntity>& entity : entities) {
        entity->setDatabaseDefaults(db);
        entity->setLayer(db->layerZero());
        entity->setColorIndex(0);
        whole = block->appendAcDbEntity(entity.get()) == Acad::eOk;
        if (!whole) break;
        entity.release()->close();
    }
    // Half a picture would show the dimension otherwise than it is.
    if (!whole) block->erase();
    block->close();
    return whole ? blockId : AcDbObjectId();
}

bool isLive(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
    object->close();
    return true;
}

}  // namespace

void rememberDxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension, AcDbObjectId block) {
    memo().remember(db, dimension, block);
}

struct DxfDimensionBlocks::Picture {
    AcDbObjectId dimension;
    std::vector<std::unique_ptr<AcDbEntity>> entities;
};

DxfDimensionBlocks::DxfDimensionBlocks(AcDbDatabase* db, const std::vector<AcDbObjectId>& dimensions) : db_(db) {
    for (const AcDbObjectId& id : dimensions) {
        // A block of an older state is left as it is: other references may use
        // it, and U may give the dimension that state back.
        if (!memo().find(db, id, isLive)) pictures_.push_back({id, drawnEntities(id)});
    }
}

DxfDimensionBlocks::~DxfDimensionBlocks() = default;

std::size_t DxfDimensionBlocks::blocks() const { return pictures_.size(); }

std::uint64_t DxfDimensionBlocks::objects() const {
    std::uint64_t count = 0;
    for (const Picture& picture : pictures_) count += 1 + picture.entities.size();
    return count;
}

bool DxfDimensionBlocks::add() {
    for (Picture& picture : pictures_) {
        const AcDbObjectId block = makeBlock(db_, picture.entities);
        if (block.isNull()) return false;
        memo().remember(db_, picture.dimension, block);
    }
    pictures_.clear();
    return true;
}

AcDbObjectId dxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension) {
    return memo().find(db, dimension, isLive).value_or(AcDbObjectId());
}

}  // namespace cadhost
