// Entities.

#include "DxfKinds.h"

#include "AcDbPoint.h"

namespace cadhost {

namespace {

template <class T>
DxfField<T> thickness() {
    return {39,
            [](const T& o, DxfOut& out, int c) {
                if (o.thickness() != 0.0) out.writer().real(c, o.thickness());
            },
            [](T& o, DxfIn& in) { o.setThickness(in.real()); }};
}

template <class T>
DxfField<T> normal() {
    return {210,
            [](const T& o, DxfOut& out, int c) {
                const AcGeVector3d n = o.normal();
                if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0) out.writer().point(c, n.x, n.y, n.z);
            },
            [](T& o, DxfIn& in) {
                const AcGePoint3d p = in.point();
                o.setNormal(AcGeVector3d(p.x, p.y, p.z));
            }};
}

const DxfKind* pointKind() {
    using T = AcDbPoint;
    return new DxfKindOf<T>("POINT", {{"AcDbPoint",
                                       {dxfPoint<T>(10, DXF_ACCESS(position, setPosition)), thickness<T>(),
                                        normal<T>()}}});
}

}  // namespace

void addDxfEntityKinds(std::vector<const DxfKind*>& kinds) { kinds.insert(kinds.end(), {pointKind()}); }

}  // namespace cadhost
