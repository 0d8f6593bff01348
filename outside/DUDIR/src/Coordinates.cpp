#include "DUDIR.h"

#include "AcEdView.h"

namespace QV {

double ucsAngleXZ(double angle) { return angle - cadhost::currentUcs().rotation; }

AcGePoint3d wcs2ucsPt3(const AcGePoint3d& point) { return cadhost::wcsToUcs(point); }
AcGePoint3d ucs2wcsPt3(const AcGePoint3d& point) { return cadhost::ucsToWcs(point); }

namespace {

void convert(const ads_point in, ads_point out, AcGePoint3d (*how)(const AcGePoint3d&)) {
    const AcGePoint3d p = how(AcGePoint3d(in[0], in[1], in[2]));
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

}  // namespace

void wcs2ucsPt3(const ads_point in, ads_point out) { convert(in, out, cadhost::wcsToUcs); }
void ucs2wcsPt3(const ads_point in, ads_point out) { convert(in, out, cadhost::ucsToWcs); }
void ads_pt_u2w(const ads_point in, ads_point out) { convert(in, out, cadhost::ucsToWcs); }

}  // namespace QV
