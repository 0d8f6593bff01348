/*
 * Builds a benchmark drawing of an n × n street grid in a new database and saves it.
 * writeStreetGrid reads one trench and one duct-bank specification from the installed table, makes
 * the new database the working one and hands the work to a GridBuilder. Its build adds the road
 * axis line first. It then gathers every route end into a well site and inserts and numbers one
 * well per site. Last it draws the routes of the X streets as duct banks and those of the Y
 * streets as trenches. Sites are held in a map keyed by position rounded to route lengths, so all
 * routes ending at one point share one well.
 */
#include "StreetGrid.h"

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectIterator.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AdsResBuf.h"
#include "Editor.h"
#include "TextFile.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>

namespace streetgrid {

namespace {

// 200 / 4 = 50 m per route.
constexpr double kRouteLength = kJunctionSpacing / kRoutesPerEdge;
constexpr double kCover = 0.7;
constexpr const wchar_t* kRoadApp = L"DLZH_GRID";
constexpr double kRoadOffset = -10.0;  // south of the first street

// Ground and cable levels fall gently to the east and the north, so that a
// profile along any street has something to draw.
double groundAt(double x, double y) { return 12.0 - 0.002 * x - 0.001 * y; }
// The duct bank runs 1.5 below ground. At (50, 0) the ground is 12 − 0.1 = 11.9 and the duct bank
// is 10.4.
double ductBankAt(double x, double y) { return groundAt(x, y) - 1.5; }

// Holds the specification names; each stays empty until readSpecs finds a row of its kind.
struct Specs {
    std::wstring trench;
    std::wstring ductBank;
};

// The first trench and the first duct-bank specification of the installed
// table ("number,kind,name,..."), as a user would pick them.
bool readSpecs(Specs& specs) {
    std::wstring text;
    const std::wstring path = std::wstring(QV::GetInstallDir().GetString()) + L"User\\Xlgg.txt";
    if (!cadhost::readTextFile(path, text)) return false;
    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        // Lines starting with "//" are skipped; any line with fewer than three comma fields is
        // skipped too.
        if (line.rfind(L"//", 0) == 0) continue;
        std::wistringstream fields(line);
        std::wstring number, kind, name;
        if (!std::getline(fields, number, L',') || !std::getline(fields, kind, L',') ||
            !std::getline(fields, name, L','))
            continue;
        // Kind "1" fills the trench and "2" the duct bank. Any other kind binds slot to the local
        // name, so the row changes nothing. Because a slot is filled only while empty, the first
        // row of each kind wins.
        std::wstring& slot = kind == L"1" ? specs.trench : kind == L"2" ? specs.ductBank : name;
        if (slot.empty()) slot = name;
    }
    // Fails unless both kinds were found.
    return !specs.trench.empty() && !specs.ductBank.empty();
}

// Where the grid's wells stand and what meets there.
struct WellSite {
    AcGePoint3d at;
    double rotation = 0;
    CArray<Vemk::Xltype> kinds;
};

class GridBuilder {
public:
    // n is the number of junctions along each side.
    GridBuilder(int n, Specs specs) : n_(n), specs_(std::move(specs)) {}

    bool build() {
        // The road goes in first, so its regapp and layer exist before any well or route is added.
        // Any failed step stops the build with false, and whatever was already added stays in the
        // database.
        if (!addRoad()) return false;
        collectSites();
        for (auto& [key, site] : sites_)
            if (!addWell(site)) return false;
        for (int j = 0; j < n_; ++j)
            for (int i = 0; i + 1 < n_; ++i)
                if (!addEdge(junction(i, j), AcGeVector3d::kXAxis, Vemk::PgXl)) return false;
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j + 1 < n_; ++j)
                if (!addEdge(junction(i, j), AcGeVector3d::kYAxis, Vemk::QgXl)) return false;
        return true;
    }

private:
    using Key = std::pair<long, long>;  // in route lengths along X and Y

    // For example, junction(2, 1) is (400, 200).
    static AcGePoint3d junction(int i, int j) { return AcGePoint3d(i * kJunctionSpacing, j * kJunctionSpacing, 0); }
    static Key keyOf(const AcGePoint3d& p) {
        // Rounding to whole route lengths gives one key to points reached by different sums
        // despite floating error; (150, 200) maps to (3, 4).
        return {std::lround(p.x / kRouteLength), std::lround(p.y / kRouteLength)};
    }

    // Every route end of the grid with the kinds of the routes there, in
    // rows from the south-west.
    void collectSites() {
        auto meet = [&](const AcGePoint3d& p, Vemk::Xltype kind, double rotation) {
            WellSite& site = sites_[keyOf(p)];
            // The first route to reach a site in this loop order sets its position and rotation;
            // later ones only add their kind.
            if (site.kinds.IsEmpty()) {
                site.at = p;
                site.rotation = rotation;
            }
            // A kind is added once per route end. For example, an inner junction with streets on
            // all four sides collects two duct-bank and two trench entries, and a point inside an
            // X edge collects two duct-bank entries.
            site.kinds.Add(kind);
        };
        for (int j = 0; j < n_; ++j) {
            for (int i = 0; i < n_; ++i) {
                for (int k = 0; k < kRoutesPerEdge; ++k) {
                    if (i + 1 < n_) {
                        const AcGePoint3d a = junction(i, j) + AcGeVector3d::kXAxis * (k * kRouteLength);
                        meet(a, Vemk::PgXl, 0);
                        meet(a + AcGeVector3d::kXAxis * kRouteLength, Vemk::PgXl, 0);
                    }
                    if (j + 1 < n_) {
                        const AcGePoint3d a = junction(i, j) + AcGeVector3d::kYAxis * (k * kRouteLength);
                        meet(a, Vemk::QgXl, std::numbers::pi / 2);
                        meet(a + AcGeVector3d::kYAxis * kRouteLength, Vemk::QgXl, std::numbers::pi / 2);
                    }
                }
            }
        }
    }

    // The centre line of the road beside the first street, a little longer
    // than the street at both ends: profiles take their chainage from it.
    bool addRoad() {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (!addSymbol<AcDbRegAppTable, AcDbRegAppTableRecord>(db, kRoadApp) ||
            !addSymbol<AcDbLayerTable, AcDbLayerTableRecord>(db, L"AXIS"))
            return false;
        // With n = 3 the line runs from x = −50 to x = 450 at y = −10.
        const double margin = kRouteLength;
        auto axis = std::make_unique<AcDbPolyline>();
        axis->addVertexAt(0, AcGePoint2d(-margin, kRoadOffset));
        axis->addVertexAt(1, AcGePoint2d((n_ - 1) * kJunctionSpacing + margin, kRoadOffset));
        axis->setLayer(L"AXIS");
        AcDbObjectId id;
        if (!append(axis, id)) return false;
        // Xdata names an application of the drawing: set once the line is in it.
        AcDbObjectPointer<AcDbPolyline> written(id, AcDb::kForWrite);
        // The list uses the standard group codes 1001 (application), 1000 (string), 1040 (real)
        // and 1070 (16-bit integer), ended by 0.
        resbuf* xdata = acutBuildList(1001, kRoadApp, 1000, L"GRID", 1040, 0.0, 1070, 1, 0);
        const bool set = written.openStatus() == Acad::eOk && written->setXData(xdata) == Acad::eOk;
        // The list is freed whether or not setXData succeeded.
        acutRelRb(xdata);
        return set;
    }

    template <class Table, class Record>
    static bool addSymbol(AcDbDatabase* db, const wchar_t* name) {
        Table* table = nullptr;
        if (db->getSymbolTable(table, AcDb::kForWrite) != Acad::eOk) return false;
        auto record = std::make_unique<Record>();
        record->setName(name);
        const bool added = table->add(record.get()) == Acad::eOk;
        // On success the table takes the record and it is closed. On failure the unique_ptr
        // deletes it. The table is closed either way.
        if (added) record.release()->close();
        table->close();
        return added;
    }

    static bool append(std::unique_ptr<AcDbPolyline>& entity, AcDbObjectId& id) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
        const Acad::ErrorStatus added = space->appendAcDbEntity(id, entity.get());
        // The space is closed before the result is checked. If appending failed, the caller's
        // unique_ptr still owns the entity and deletes it.
        space->close();
        if (added != Acad::eOk) return false;
        entity.release()->close();  // the drawing owns it now
        return true;
    }

    bool addWell(const WellSite& site) {
        const Vemk::WellType type = Vemk::GetWellType(site.kinds);
        const CString block = Vemk::GetWellBlackName(type);
        CString file;
        file.Format(L"%sdwg\\%s.dwg", QV::GetInstallDir().GetString(), block.GetString());
        AcDbObjectId id;
        if (!Vemk::InsertBlk(file, block, site.at, site.rotation, Vemk::GetWellScale(), id, nullptr) ||
            !Vemk::DefWell(id)) {
            std::fprintf(stderr, "cannot insert the well block %ls\n", block.GetString());
            return false;
        }
        // Numbers count up from 1 separately for each well type. The type's value indexes
        // numbers_, so it must be below 7.
        const int number = ++numbers_[static_cast<size_t>(type)];
        {
            // The block scopes the well pointer, so the well is closed before setNumberText opens
            // the same reference again.
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
            if (!well.object() || !well->isOpen()) return false;
            well->writeBh(number);
            well->writeZrbg(groundAt(site.at.x, site.at.y));
            // The second level is 0.2 above the ground level at the site.
            well->writeSjbg(groundAt(site.at.x, site.at.y) + 0.2);
        }
        return setNumberText(id, number);
    }

    // The "BH" attribute shows the number, as the well's label would.
    static bool setNumberText(AcDbObjectId well, int number) {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return false;
        std::unique_ptr<AcDbObjectIterator> it(reference->attributeIterator());
        for (; !it->done(); it->step()) {
            AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForWrite);
            // Every attribute of the reference gets the number. Attributes that do not open are
            // skipped, and the call still returns true.
            if (attribute.openStatus() == Acad::eOk) attribute->setTextString(std::to_wstring(number).c_str());
        }
        return true;
    }

    bool addEdge(const AcGePoint3d& from, const AcGeVector3d& along, Vemk::Xltype kind) {
        for (int k = 0; k < kRoutesPerEdge; ++k) {
            // From (0, 0) along X the routes are (0,0)–(50,0), (50,0)–(100,0), (100,0)–(150,0) and
            // (150,0)–(200,0).
            const AcGePoint3d a = from + along * (k * kRouteLength);
            const AcGePoint3d b = a + along * kRouteLength;
            if (!addRoute(a, b, kind)) return false;
        }
        return true;
    }

    bool addRoute(const AcGePoint3d& a, const AcGePoint3d& b, Vemk::Xltype kind) {
        auto polyline = std::make_unique<AcDbPolyline>();
        polyline->addVertexAt(0, AcGePoint2d(a.x, a.y));
        polyline->addVertexAt(1, AcGePoint2d(b.x, b.y));
        AcDbObjectId id;
        if (!append(polyline, id)) return false;
        const bool ductBank = kind == Vemk::PgXl;
        if (!(ductBank ? Vemk::DefPg(id, false) : Vemk::DefQg(id, false))) return false;
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForWrite, false);
        if (!route.object() || !route->isOpen()) return false;
        route->writeGg((ductBank ? specs_.ductBank : specs_.trench).c_str());
        // Only duct banks get the cover and levels; trenches keep only their specification. For
        // the route (0,0)–(50,0) the levels are 10.5 and 10.4.
        if (ductBank) {
            route->writeZxFt(kCover);
            route->writeStartElev(ductBankAt(a.x, a.y));
            route->writeEndElev(ductBankAt(b.x, b.y));
        }
        return true;
    }

    int n_;
    Specs specs_;
    // Keyed by route-length indices; iterating it orders the wells by X index, then Y, and that
    // order sets their numbers.
    std::map<Key, WellSite, std::less<>> sites_;
    std::array<int, 7> numbers_{};  // the last number given, by well type
};

}  // namespace

bool writeStreetGrid(int n, const std::string& path) {
    // With fewer than two junctions per side there are no streets.
    if (n < 2) return false;
    Specs specs;
    // The specifications are read before any database exists, so a missing table leaves the host
    // untouched.
    if (!readSpecs(specs)) {
        std::fprintf(stderr, "cannot read the route specifications of %ls\n", QV::GetInstallDir().GetString());
        return false;
    }
    auto db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cadhost::setCurrentDocument(db.get());
    // No undo to keep while the drawing is made.
    db->disableUndoRecording(true);
    GridBuilder builder(n, std::move(specs));
    const bool built = builder.build();
    // Each byte of the path is widened on its own into a wide character.
    const std::wstring file(path.begin(), path.end());
    const bool saved = built && db->saveAs(file.c_str()) == Acad::eOk;
    // The document and working database are cleared before the unique_ptr deletes the database on
    // return, so nothing is still set to it then.
    cadhost::documentClosed(db.get());
    cadhost::setCurrentDocument(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return saved;
}

}  // namespace streetgrid
