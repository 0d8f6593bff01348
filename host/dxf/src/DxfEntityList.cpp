// Entity lists (acdbEntGet, LISP's entget): an object's record written as a
// save writes it (DxfRecordOut.h), every object of its drawing counted as
// held, and read back as result buffers: a point's x, y and z one point,
// angles in radians, references entity names, binary chunks their bytes.
// After the common marker (and the paper space flag) comes the name of the
// entity's layout (410), which LISP gives and the file does not.

#include "DxfKinds.h"
#include "DxfRecordOut.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbEntityList.h"
#include "AcDbLayout.h"
#include "AcDbObject.h"
#include "DxfTagReader.h"
#include "DxfText.h"

#include <string>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// The record's groups, values as the file holds them.
std::vector<std::pair<int, std::string>> recordGroups(const AcDbObject& object) {
    DxfTagWriter writer;
    DxfOut out(object.database(), writer);
    out.holdEveryLiveObject();
    const auto* entity = AcDbEntity::cast(&object);
    writeDxfRecord(object, dxfKindOf(object.isA()), entity && dxfIsPaperSpaceBlock(entity->ownerId(), out), out);
    std::vector<std::pair<int, std::string>> groups;
    DxfTagReader reader(writer.text());
    for (DxfTag tag; reader.next(tag);) groups.emplace_back(tag.code, std::string(tag.value));
    return groups;
}

double realOf(const std::string& value) {
    double number = 0.0;
    parseDxfDouble(value, number);
    return number;
}

long long integerOf(const std::string& value) {
    long long number = 0;
    parseDxfInt(value, number);
    return number;
}

bool isAngle(int code) { return code >= 50 && code <= 58; }

// One group as a new result buffer; the groups of a point's y and z are
// taken with its x (at moves past them). Null for a group no buffer holds.
resbuf* groupBuffer(const std::vector<std::pair<int, std::string>>& groups, size_t& at, const AcDbObject& object) {
    const auto& [code, value] = groups[at];
    resbuf* rb = acutNewRb(code);
    switch (valueKindOf(code)) {
    case ValueKind::String: {
        std::wstring text = DxfTextDecoder().toWide(value);
        // An object no file can hold is filed under no type: its class names it.
        if (code == 0 && text.empty()) text = rxTypeName(object.isA());
        rb->resval.rstring = acutNewString(text.c_str());
        break;
    }
    case ValueKind::Real: rb->resval.rreal = isAngle(code) ? dxfRadians(realOf(value)) : realOf(value); break;
    case ValueKind::Int16: rb->resval.rint = static_cast<short>(integerOf(value)); break;
    case ValueKind::Int32: rb->resval.rlong = static_cast<std::int32_t>(integerOf(value)); break;
    case ValueKind::Int64: rb->resval.mnInt64 = integerOf(value); break;
    case ValueKind::Point:
        rb->resval.rpoint[0] = realOf(value);
        for (int axis = 1; axis <= 2 && at + 1 < groups.size() && groups[at + 1].first == code + 10 * axis; ++axis)
            rb->resval.rpoint[axis] = realOf(groups[++at].second);
        break;
    case ValueKind::Name: {
        unsigned long long handle = 0;
        AcDbObjectId id;
        if (parseDxfHandle(value, handle) && handle)
            object.database()->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle));
        acdbGetAdsName(rb->resval.rlname, id);
        break;
    }
    case ValueKind::Binary: {
        std::string bytes;
        parseDxfChunk(value, bytes);  // as the writer gives it: whole bytes
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        rb->resval.rbinary.buf = new char[bytes.size()];
        bytes.copy(rb->resval.rbinary.buf, bytes.size());
        break;
    }
    case ValueKind::None:
        acutRelRb(rb);
        return nullptr;
    }
    return rb;
}

// The entity's layout, which LISP names after the common marker and the
// paper space flag; null for an entity of no layout's block.
resbuf* layoutBuffer(const AcDbObject& object) {
    const auto* entity = AcDbEntity::cast(&object);
    const AcDbObjectId blockId = entity ? entity->ownerId() : AcDbObjectId();
    const auto* block = AcDbBlockTableRecord::cast(blockId.isNull() ? nullptr : blockId.stub()->object);
    const AcDbObjectId layoutId = block ? block->getLayoutId() : AcDbObjectId();
    const auto* layout = AcDbLayout::cast(layoutId.isNull() ? nullptr : layoutId.stub()->object);
    if (!layout) return nullptr;
    resbuf* rb = acutNewRb(410);
    rb->resval.rstring = acutNewString(layout->layoutName());
    return rb;
}

resbuf* entityList(const AcDbObject& object) {
    if (!object.database()) return nullptr;
    const std::vector<std::pair<int, std::string>> groups = recordGroups(object);
    resbuf* head = nullptr;
    resbuf** tail = &head;
    const auto append = [&tail](resbuf* rb) {
        if (!rb) return;
        *tail = rb;
        tail = &rb->rbnext;
    };
    bool layoutDue = false;
    for (size_t at = 0; at < groups.size(); ++at) {
        const int code = groups[at].first;
        if (layoutDue && code != 67) {
            append(layoutBuffer(object));
            layoutDue = false;
        }
        append(groupBuffer(groups, at, object));
        if (code == 100 && groups[at].second == "AcDbEntity") layoutDue = true;
    }
    if (layoutDue) append(layoutBuffer(object));
    return head;
}

[[maybe_unused]] const bool kInstalled = (setEntityListWriter(&entityList), true);

}  // namespace

}  // namespace cadhost
