/*
 * Walks an object's extended data and passes the text of each registered-application-name group to
 * the visitor, stopping early when the visitor returns false.
 */
#include "XDataApps.h"

#include <cstdint>
#include <cstring>

#include "DbInternal.h"

namespace cadhost {

void forEachXDataApp(const AcDbObject* object, XDataAppVisitor visit, void* context) {
    const unsigned char* blob = object ? DbAccess::xdata(object) : nullptr;
    if (!blob) return;
    std::uint32_t size = 0;
    // The blob opens with a 32-bit byte count of the packed groups that follow; memcpy reads it
    // without assuming alignment.
    std::memcpy(&size, blob, sizeof size);
    const char* data = reinterpret_cast<const char*>(blob + sizeof size);
    for (std::size_t at = 0; at < size;) {
        const PackedGroup group = readPacked(data + at);
        if (group.code == AcDb::kDxfRegAppName && !visit(group.text, context)) return;
        at += group.size;
    }
}

}  // namespace cadhost
