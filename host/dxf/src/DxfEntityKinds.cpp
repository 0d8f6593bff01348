// Entities.

#include "DxfKinds.h"

#include "AcDbPoint.h"

namespace cadhost {

namespace {

const DxfKind* pointKind() {
    using T = AcDbPoint;
    return new DxfKindOf<T>("POINT", {{"AcDbPoint",
                                       {dxfPoint<T>(10, DXF_ACCESS(position, setPosition)), dxfThickness<T>(),
                                        dxfNormal<T>()}}});
}

}  // namespace

void addDxfEntityKinds(std::vector<const DxfKind*>& kinds) { kinds.insert(kinds.end(), {pointKind()}); }

}  // namespace cadhost
