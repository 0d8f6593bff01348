/*
 * Writes the groups [begin, end) kept as read, those the filter passes (all when it is empty), and
 * finds the first 0 group, where followers start.
 */
#include "DxfRawGroups.h"

#include "DxfTagWriter.h"

namespace cadhost {

void DxfRawGroups::writeTo(DxfTagWriter& out, size_t begin, size_t end, const Filter& keep) const {
    for (size_t i = begin; i < end; ++i)
        if (!keep || keep(groups_[i])) out.raw(groups_[i].code, groups_[i].value);
}

size_t DxfRawGroups::followersAt() const {
    size_t at = 0;
    while (at < groups_.size() && groups_[at].code != 0) ++at;
    return at;
}

}  // namespace cadhost
