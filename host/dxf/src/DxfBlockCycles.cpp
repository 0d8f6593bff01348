/*
 * Finds the block references that make a block contain itself, directly or through other blocks,
 * and erases each through the loader with a warning. It first lists the block table's records in
 * table order, then walks depth first from each block not yet reached, keeping a stack of frames
 * that hold a block's references and the index of the next one to follow. A block is open while
 * its frame is on the stack and done once all its references are followed; a reference that
 * reaches an open block closes a cycle and is the one erased.
 */
#include "DxfBlockCycles.h"

#include "DxfLoad.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"
#include "TextEncoding.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// A block reference entity's id and the stub of the block record it names; that stub can be null
// or hold no object.
struct Reference {
    AcDbObjectId id;
    AcDbStub* block;
};

// The block references among a block's entities, with the blocks they name.
std::vector<Reference> referencesIn(AcDbObjectId blockId) {
    std::vector<Reference> references;
    AcDbBlockTableRecord* block = nullptr;
    // A block that cannot be opened yields no references, so the walk treats it as a leaf.
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return references;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        if (const auto* reference = AcDbBlockReference::cast(id.stub()->object))
            references.push_back({id, reference->blockTableRecord().stub()});
    }
    delete it;
    block->close();
    return references;
}

// Empty when the stub is null or its object is no symbol table record.
std::wstring nameOf(AcDbStub* block) {
    const auto* record = AcDbSymbolTableRecord::cast(block ? block->object : nullptr);
    return record ? std::wstring(record->name()) : std::wstring();
}

}  // namespace

void breakDxfBlockCycles(DxfLoad& load) {
    AcDbDatabase* db = load.database();
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    std::vector<AcDbObjectId> blocks;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        blocks.push_back(id);
    }
    delete it;
    table->close();

    // Depth first without recursion: a block is open while a walk is inside it.
    enum class State { kNew, kOpen, kDone };
    // A block missing from the map reads as kNew, since operator[] value-initializes the entry to
    // the first enumerator.
    std::unordered_map<AcDbStub*, State> state;
    struct Frame {
        AcDbStub* block;
        std::vector<Reference> references;
        size_t next = 0;
    };
    for (const AcDbObjectId& start : blocks) {
        if (state[start.stub()] != State::kNew) continue;
        std::vector<Frame> path;
        path.push_back({start.stub(), referencesIn(start)});
        state[start.stub()] = State::kOpen;
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.next == frame.references.size()) {
                state[frame.block] = State::kDone;
                path.pop_back();
                continue;
            }
            // Copied rather than referenced, since the push_back below can reallocate path and
            // invalidate frame.
            const Reference reference = frame.references[frame.next++];
            State& target = state[reference.block];
            // References to a done block are kept, as every path below it was already walked;
            // those naming a null or objectless block are skipped.
            if (target == State::kNew && reference.block && reference.block->object) {
                target = State::kOpen;
                path.push_back({reference.block, referencesIn(AcDbObjectId(reference.block))});
            } else if (target == State::kOpen) {
                load.loader().amend(reference.id, [](AcDbObject& o) { o.erase(); });
                load.warn("block reference " + dxfHandleText(reference.id.handle().value()) + " in block \"" +
                                 wideToUtf8(nameOf(path.back().block)) + "\" makes block \"" +
                                 wideToUtf8(nameOf(reference.block)) + "\" contain itself: removed");
            }
        }
    }
}

}  // namespace cadhost
