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

#include <cmath>
#include <memory>
#include <vector>

namespace cadhost {

namespace {

DxfMemo<AcDbObjectId>& blocks() {
    static DxfMemo<AcDbObjectId> memo;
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

// A new anonymous block "*D<n>" holding what the dimension draws.
AcDbObjectId makeBlock(AcDbDatabase* db, AcDbObjectId dimensionId) {
    BlockRecorder recorder;
    AcDbDimension* dimension = nullptr;
    if (acdbOpenObject(dimension, dimensionId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    dimension->worldDraw(&recorder);
    dimension->close();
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
    for (std::unique_ptr<AcDbEntity>& entity : recorder.entities) {
        entity->setDatabaseDefaults(db);
        entity->setLayer(db->layerZero());
        entity->setColorIndex(0);
        if (block->appendAcDbEntity(entity.get()) == Acad::eOk) entity.release()->close();
    }
    block->close();
    return blockId;
}

bool isLive(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
    object->close();
    return true;
}

}  // namespace

void rememberDxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension, AcDbObjectId block) {
    blocks().remember(db, dimension, block);
}

void updateDxfDimensionBlocks(AcDbDatabase* db, const std::vector<AcDbObjectId>& dimensions) {
    for (const AcDbObjectId& id : dimensions) {
        // A block of an older state is left as it is: other references may use it.
        const std::optional<AcDbObjectId> block = blocks().find(db, id);
        if (!block || !isLive(*block)) blocks().remember(db, id, makeBlock(db, id));
    }
}

AcDbObjectId dxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension) {
    return blocks().find(db, dimension).value_or(AcDbObjectId());
}

}  // namespace cadhost
