#include "DxfKeptValues.h"

#include "DxfMemo.h"

namespace cadhost {

namespace {

DxfMemo<DxfRawGroups>& keptValues() {
    static DxfMemo<DxfRawGroups> memo;
    return memo;
}

}  // namespace

void keepDxfValues(DxfLoad& load, AcDbObjectId id) {
    if (load.keptValues().empty()) return;
    keptValues().remember(load.database(), id, std::move(load.keptValues()));
    load.keptValues() = DxfRawGroups();
}

std::optional<std::string> keptDxfValue(const DxfOut& out, AcDbObjectId id, int code) {
    const std::optional<DxfRawGroups> kept = keptValues().find(out.database(), id);
    if (!kept) return std::nullopt;
    for (const DxfRawGroups::Group& group : kept->groups())
        if (group.code == code) return group.value;
    return std::nullopt;
}

}  // namespace cadhost
