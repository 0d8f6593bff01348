#include "DxfRawGroups.h"

#include "DxfTagWriter.h"

namespace cadhost {

void DxfRawGroups::writeTo(DxfTagWriter& out) const {
    for (const Group& g : groups_) out.raw(g.code, g.value);
}

}  // namespace cadhost
