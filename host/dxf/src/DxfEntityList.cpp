// The groups of a host class in entity lists (acdbEntGet, LISP's entget):
// the ones its DXF record has, written through the class's group table and
// read back as result buffers (a point's x, y and z become one point).

#include "DxfKinds.h"
#include "DxfOut.h"

#include "AcDbDatabase.h"
#include "AcDbEntityList.h"
#include "AcDbFiler.h"
#include "AcDbObject.h"
#include "DxfTagReader.h"
#include "DxfText.h"

#include <vector>

namespace cadhost {

namespace {

// The written groups, values as the file holds them.
std::vector<std::pair<int, std::string>> writtenGroups(const AcDbObject& object, const DxfKind& kind) {
    DxfTagWriter writer;
    DxfOut out(object.database(), writer);
    kind.write(object, out);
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

// Each group as a result buffer handed to the filer.
void writeClassGroups(const AcDbObject& object, AcDbDxfFiler& filer) {
    const DxfKind* kind = dxfKindOf(object.isA());
    if (!kind) {
        object.dxfOutFields(&filer);
        return;
    }
    const auto groups = writtenGroups(object, *kind);
    const DxfTextDecoder decoder;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& [code, value] = groups[i];
        resbuf rb{};
        rb.restype = static_cast<short>(code);
        std::wstring text;
        switch (valueKindOf(code)) {
        case ValueKind::String:
            text = decoder.toWide(value);
            rb.resval.rstring = text.data();
            break;
        case ValueKind::Real: rb.resval.rreal = realOf(value); break;
        case ValueKind::Int16: rb.resval.rint = static_cast<short>(integerOf(value)); break;
        case ValueKind::Int32: rb.resval.rlong = static_cast<std::int32_t>(integerOf(value)); break;
        case ValueKind::Int64: rb.resval.mnInt64 = integerOf(value); break;
        case ValueKind::Point:
            rb.resval.rpoint[0] = realOf(value);
            for (int axis = 1; axis <= 2 && i + 1 < groups.size() && groups[i + 1].first == code + 10 * axis; ++axis)
                rb.resval.rpoint[axis] = realOf(groups[++i].second);
            break;
        case ValueKind::Name: {
            unsigned long long handle = 0;
            AcDbObjectId id;
            AcDbDatabase* db = object.database();
            if (parseDxfHandle(value, handle) && handle && db)
                db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle));
            acdbGetAdsName(rb.resval.rlname, id);
            break;
        }
        case ValueKind::Binary:
        case ValueKind::None: continue;
        }
        filer.writeResBuf(rb);
    }
}

[[maybe_unused]] const bool kInstalled = (setClassGroupsWriter(&writeClassGroups), true);

}  // namespace

}  // namespace cadhost
