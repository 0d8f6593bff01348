/*
 * Looks up the group code of a header variable in a fixed table sorted by name, and derives a
 * variable's result-buffer type from its code. For each drawing database it keeps the codes the
 * file gave its variables and the code page the file named. That store is a single function-local
 * static made on first use: the keep functions write into it through change, and the readers look
 * through of. The readers return 0 or an empty string for a database with nothing kept.
 */
#include "DxfHeaderVariables.h"

#include "DxfGroupCodes.h"
#include "DxfMemo.h"

#include "AdsCodes.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace cadhost {

namespace {

// Every variable of the header of R2013 and of the versions before it, with
// the code of its value (of a point, its x), sorted by name.
constexpr std::pair<std::wstring_view, int> kCodes[] = {
    {L"3DDWFPREC", 40}, {L"ACADMAINTVER", 70}, {L"ACADVER", 1}, {L"ANGBASE", 50}, {L"ANGDIR", 70}, {L"ATTDIA", 70},
    {L"ATTMODE", 70}, {L"ATTREQ", 70}, {L"AUNITS", 70}, {L"AUPREC", 70}, {L"AXISMODE", 70}, {L"AXISUNIT", 10},
    {L"BLIPMODE", 70}, {L"CAMERADISPLAY", 290}, {L"CAMERAHEIGHT", 40}, {L"CECOLOR", 62}, {L"CELTSCALE", 40},
    {L"CELTYPE", 6}, {L"CELWEIGHT", 370}, {L"CEPSNID", 390}, {L"CEPSNTYPE", 380}, {L"CHAMFERA", 40},
    {L"CHAMFERB", 40}, {L"CHAMFERC", 40}, {L"CHAMFERD", 40}, {L"CLAYER", 8}, {L"CMATERIAL", 347}, {L"CMLJUST", 70},
    {L"CMLSCALE", 40}, {L"CMLSTYLE", 2}, {L"COORDS", 70}, {L"CSHADOW", 280}, {L"DGNFRAME", 280}, {L"DIMADEC", 70},
    {L"DIMALT", 70}, {L"DIMALTD", 70}, {L"DIMALTF", 40}, {L"DIMALTRND", 40}, {L"DIMALTTD", 70}, {L"DIMALTTZ", 70},
    {L"DIMALTU", 70}, {L"DIMALTZ", 70}, {L"DIMAPOST", 1}, {L"DIMARCSYM", 70}, {L"DIMASO", 70}, {L"DIMASSOC", 280},
    {L"DIMASZ", 40}, {L"DIMATFIT", 70}, {L"DIMAUNIT", 70}, {L"DIMAZIN", 70}, {L"DIMBLK", 1}, {L"DIMBLK1", 1},
    {L"DIMBLK2", 1}, {L"DIMCEN", 40}, {L"DIMCLRD", 70}, {L"DIMCLRE", 70}, {L"DIMCLRT", 70}, {L"DIMDEC", 70},
    {L"DIMDLE", 40}, {L"DIMDLI", 40}, {L"DIMDSEP", 70}, {L"DIMEXE", 40}, {L"DIMEXO", 40}, {L"DIMFIT", 70},
    {L"DIMFRAC", 70}, {L"DIMFXL", 40}, {L"DIMFXLON", 70}, {L"DIMGAP", 40}, {L"DIMJOGANG", 40}, {L"DIMJUST", 70},
    {L"DIMLDRBLK", 1}, {L"DIMLFAC", 40}, {L"DIMLIM", 70}, {L"DIMLTEX1", 6}, {L"DIMLTEX2", 6}, {L"DIMLTYPE", 6},
    {L"DIMLUNIT", 70}, {L"DIMLWD", 70}, {L"DIMLWE", 70}, {L"DIMPOST", 1}, {L"DIMRND", 40}, {L"DIMSAH", 70},
    {L"DIMSCALE", 40}, {L"DIMSD1", 70}, {L"DIMSD2", 70}, {L"DIMSE1", 70}, {L"DIMSE2", 70}, {L"DIMSHO", 70},
    {L"DIMSOXD", 70}, {L"DIMSTYLE", 2}, {L"DIMTAD", 70}, {L"DIMTDEC", 70}, {L"DIMTFAC", 40}, {L"DIMTFILL", 70},
    {L"DIMTFILLCLR", 70}, {L"DIMTIH", 70}, {L"DIMTIX", 70}, {L"DIMTM", 40}, {L"DIMTMOVE", 70}, {L"DIMTOFL", 70},
    {L"DIMTOH", 70}, {L"DIMTOL", 70}, {L"DIMTOLJ", 70}, {L"DIMTP", 40}, {L"DIMTSZ", 40}, {L"DIMTVP", 40},
    {L"DIMTXSTY", 7}, {L"DIMTXT", 40}, {L"DIMTXTDIRECTION", 70}, {L"DIMTZIN", 70}, {L"DIMUNIT", 70},
    {L"DIMUPT", 70}, {L"DIMZIN", 70}, {L"DISPSILH", 70}, {L"DRAGMODE", 70}, {L"DRAGVS", 349}, {L"DWFFRAME", 280},
    {L"DWGCODEPAGE", 3}, {L"ELEVATION", 40}, {L"ENDCAPS", 280}, {L"EXTMAX", 10}, {L"EXTMIN", 10},
    {L"EXTNAMES", 290}, {L"FASTZOOM", 70}, {L"FILLETRAD", 40}, {L"FILLMODE", 70}, {L"FINGERPRINTGUID", 2},
    {L"FLATLAND", 70}, {L"GRIDMODE", 70}, {L"GRIDUNIT", 10}, {L"HALOGAP", 280}, {L"HANDLING", 70},
    {L"HANDSEED", 5}, {L"HIDETEXT", 280}, {L"HYPERLINKBASE", 1}, {L"INDEXCTL", 280}, {L"INSBASE", 10},
    {L"INSUNITS", 70}, {L"INTERFERECOLOR", 62}, {L"INTERFEREOBJVS", 345}, {L"INTERFEREVPVS", 346},
    {L"INTERSECTIONCOLOR", 70}, {L"INTERSECTIONDISPLAY", 280}, {L"JOINSTYLE", 280}, {L"LASTSAVEDBY", 1},
    {L"LATITUDE", 40}, {L"LENSLENGTH", 40}, {L"LIGHTGLYPHDISPLAY", 280}, {L"LIMCHECK", 70}, {L"LIMMAX", 10},
    {L"LIMMIN", 10}, {L"LOFTANG1", 40}, {L"LOFTANG2", 40}, {L"LOFTMAG1", 40}, {L"LOFTMAG2", 40},
    {L"LOFTNORMALS", 280}, {L"LOFTPARAM", 70}, {L"LONGITUDE", 40}, {L"LTSCALE", 40}, {L"LUNITS", 70},
    {L"LUPREC", 70}, {L"LWDISPLAY", 290}, {L"MAXACTVP", 70}, {L"MEASUREMENT", 70}, {L"MENU", 1},
    {L"MIRRTEXT", 70}, {L"NORTHDIRECTION", 40}, {L"OBSCOLOR", 70}, {L"OBSLTYPE", 280}, {L"OLESTARTUP", 290},
    {L"ORTHOMODE", 70}, {L"OSMODE", 70}, {L"PDMODE", 70}, {L"PDSIZE", 40}, {L"PELEVATION", 40},
    {L"PELLIPSE", 70}, {L"PEXTMAX", 10}, {L"PEXTMIN", 10}, {L"PINSBASE", 10}, {L"PLIMCHECK", 70},
    {L"PLIMMAX", 10}, {L"PLIMMIN", 10}, {L"PLINEGEN", 70}, {L"PLINEWID", 40}, {L"PROJECTNAME", 1},
    {L"PROXYGRAPHICS", 70}, {L"PSLTSCALE", 70}, {L"PSOLHEIGHT", 40}, {L"PSOLWIDTH", 40}, {L"PSTYLEMODE", 290},
    {L"PSVPSCALE", 40}, {L"PUCSBASE", 2}, {L"PUCSNAME", 2}, {L"PUCSORG", 10}, {L"PUCSORGBACK", 10},
    {L"PUCSORGBOTTOM", 10}, {L"PUCSORGFRONT", 10}, {L"PUCSORGLEFT", 10}, {L"PUCSORGRIGHT", 10},
    {L"PUCSORGTOP", 10}, {L"PUCSORTHOREF", 2}, {L"PUCSORTHOVIEW", 70}, {L"PUCSXDIR", 10}, {L"PUCSYDIR", 10},
    {L"QTEXTMODE", 70}, {L"REALWORLDSCALE", 290}, {L"REGENMODE", 70}, {L"REQUIREDVERSIONS", 160},
    {L"SHADEDGE", 70}, {L"SHADEDIF", 70}, {L"SHADOWPLANELOCATION", 40}, {L"SHOWHIST", 280}, {L"SKETCHINC", 40},
    {L"SKPOLY", 70}, {L"SNAPANG", 50}, {L"SNAPBASE", 10}, {L"SNAPISOPAIR", 70}, {L"SNAPMODE", 70},
    {L"SNAPSTYLE", 70}, {L"SNAPUNIT", 10}, {L"SOLIDHIST", 280}, {L"SORTENTS", 280}, {L"SPLFRAME", 70},
    {L"SPLINESEGS", 70}, {L"SPLINETYPE", 70}, {L"STEPSIZE", 40}, {L"STEPSPERSEC", 40}, {L"STYLESHEET", 1},
    {L"SURFTAB1", 70}, {L"SURFTAB2", 70}, {L"SURFTYPE", 70}, {L"SURFU", 70}, {L"SURFV", 70}, {L"TDCREATE", 40},
    {L"TDINDWG", 40}, {L"TDUCREATE", 40}, {L"TDUPDATE", 40}, {L"TDUSRTIMER", 40}, {L"TDUUPDATE", 40},
    {L"TEXTSIZE", 40}, {L"TEXTSTYLE", 7}, {L"THICKNESS", 40}, {L"TILEMODE", 70}, {L"TILEMODELIGHTSYNCH", 280},
    {L"TIMEZONE", 70}, {L"TRACEWID", 40}, {L"TREEDEPTH", 70}, {L"UCSBASE", 2}, {L"UCSNAME", 2}, {L"UCSORG", 10},
    {L"UCSORGBACK", 10}, {L"UCSORGBOTTOM", 10}, {L"UCSORGFRONT", 10}, {L"UCSORGLEFT", 10}, {L"UCSORGRIGHT", 10},
    {L"UCSORGTOP", 10}, {L"UCSORTHOREF", 2}, {L"UCSORTHOVIEW", 70}, {L"UCSXDIR", 10}, {L"UCSYDIR", 10},
    {L"UNITMODE", 70}, {L"USERI1", 70}, {L"USERI2", 70}, {L"USERI3", 70}, {L"USERI4", 70}, {L"USERI5", 70},
    {L"USERR1", 40}, {L"USERR2", 40}, {L"USERR3", 40}, {L"USERR4", 40}, {L"USERR5", 40}, {L"USRTIMER", 70},
    {L"VERSIONGUID", 2}, {L"VIEWCTR", 10}, {L"VIEWDIR", 10}, {L"VIEWSIZE", 40}, {L"VISRETAIN", 70},
    {L"WORLDVIEW", 70}, {L"XCLIPFRAME", 280}, {L"XEDIT", 290}};

// Checked at compile time because dxfHeaderCode's binary search needs the table in name order, so
// an entry placed out of order fails the build.
static_assert(std::is_sorted(std::begin(kCodes), std::end(kCodes),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

// What one database's file said: each variable's group code by name, and the code page it named.
struct KeptHeader {
    // std::less<> lets find take a wstring_view directly, without building a wstring for each
    // lookup.
    std::map<std::wstring, int, std::less<>> codes;
    std::string codePage;
};

// One store shared by every database and built on its first call, so its construction does not
// depend on the order of static initialisation across files.
DxfKeptPerDatabase<KeptHeader>& kept() {
    static DxfKeptPerDatabase<KeptHeader> memo;
    return memo;
}

}  // namespace

// Binary search by name. A name that sorts past the last entry, or lands on an entry with a
// different name, gives 0. For example, ACADVER gives 1, ANGBASE gives 50, and a name not in the
// table gives 0.
int dxfHeaderCode(std::wstring_view name) {
    const auto it = std::lower_bound(std::begin(kCodes), std::end(kCodes), name,
                                     [](const auto& entry, std::wstring_view n) { return entry.first < n; });
    return it != std::end(kCodes) && it->first == name ? it->second : 0;
}

// The type comes from the code's value-type range. Among reals, the point codes, including
// 1010-1013 of extended data, become points, and 50-59 become angles. For example, 10 with a z
// gives RT3DPOINT, 10 without one gives RTPOINT, 40 gives RTREAL, 50 gives RTANG, 290 gives
// RTSHORT and 160 gives RTSTR.
short dxfHeaderValueType(int code, bool hasZ) {
    switch (dxfValueType(code)) {
    case DxfValueType::kReal:
        if ((code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013))
            return hasZ ? RT3DPOINT : RTPOINT;
        return code >= 50 && code <= 59 ? RTANG : RTREAL;
    case DxfValueType::kInt16:
    // A flag of 290-299 is handed out as a 16-bit number, as is any kInt16 code such as 70.
    case DxfValueType::kBool: return RTSHORT;
    case DxfValueType::kInt32: return RTLONG;
    // kString, kHandle, kBinary and kInt64 codes all end up here.
    default: return RTSTR;
    }
}

// insert_or_assign means that a variable read twice keeps the code of its last reading.
void keepDxfHeaderCode(AcDbDatabase* db, std::wstring_view name, int code) {
    kept().change(db, [&](KeptHeader& header) { header.codes.insert_or_assign(std::wstring(name), code); });
}

// A database with nothing kept and a name with no entry both give 0, the same answer dxfHeaderCode
// gives for a variable the format lacks.
int keptDxfHeaderCode(AcDbDatabase* db, std::wstring_view name) {
    const KeptHeader* header = kept().of(db);
    if (!header) return 0;
    const auto it = header->codes.find(name);
    return it == header->codes.end() ? 0 : it->second;
}

// The string is moved into the store, and a later call replaces the page kept earlier.
void keepDxfCodePage(AcDbDatabase* db, std::string codePage) {
    kept().change(db, [&](KeptHeader& header) { header.codePage = std::move(codePage); });
}

// Returns a copy, so the result stays valid after the store changes; it is empty when db has
// nothing kept.
std::string keptDxfCodePage(AcDbDatabase* db) {
    const KeptHeader* header = kept().of(db);
    return header ? header->codePage : std::string();
}

}  // namespace cadhost
