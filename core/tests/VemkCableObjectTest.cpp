// Routes and wells: defaults, the three member families, the nearer-end
// rules, opening by type, copies, and the value helpers they rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "AcDbPolyline.h"
#include "Vemk.h"
#include "VemkConst.h"
#include "VemkTestDrawing.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

// The value the readers return for a real that cannot be read, and a well's default for each of
// its elevations.
constexpr double kMissing = -999999999.0;

// Builds entities in the test drawing and tags each with the type manager of its wrapper class, so
// that wrapper's Open accepts it.
class VemkCableObjectTest : public VemkTestDrawing {
protected:
    // A line from (0,0,0) to (10,0,5), tagged as a trench.
    AcDbObjectId addTrench() {
        // The 5-unit rise in Z makes the plan length 10 differ from the 3D length, which is about
        // 11.18, so the length tests can tell them apart.
        const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 5));
        tag(id, *CVemkQg().GetTypeManager());
        return id;
    }
    AcDbObjectId addDuctPolyline() {
        // A 3-4-5 triangle side, so the plan length is exactly 5.
        auto* polyline = new AcDbPolyline;
        polyline->addVertexAt(0, AcGePoint2d(0, 0));
        polyline->addVertexAt(1, AcGePoint2d(3, 4));
        const AcDbObjectId id = append(polyline);
        tag(id, *CVemkPg().GetTypeManager());
        return id;
    }
    AcDbObjectId addWell(const wchar_t* block = L"SiTong") {
        // The default block name SiTong is what the well tests later read back as the block name.
        const AcDbObjectId id = addBlockReference(block, AcGePoint3d(5, 6, 0));
        tag(id, *CVemkWell().GetTypeManager());
        return id;
    }
};

}  // namespace

TEST(VemkValues, ValidityOfReals) {
    struct Case {
        double value;
        int valid;
    };
    // By these rows, -9999999, -999999999 and anything below them are invalid, as is NaN.
    // -9999998.9, 0 and 1e300 are valid. IsInValidData is always the complement.
    const Case cases[] = {{-9999999, 0},     {-9999998.9, 1}, {-999999999, 0}, {0, 1},
                          {-1e300, 0},       {1e300, 1},      {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Vemk::IsValidData(c.value), c.valid) << c.value;
        EXPECT_EQ(Vemk::IsInValidData(c.value), 1 - c.valid) << c.value;
    }
}

// Points are compared by distance in plan to ref. (1,0,100) lies 1 away and (0,2,0) lies 2 away,
// so Z 100 is ignored. A tie of 5 and 5, or the same plan point, is not "first near".
TEST(VemkValues, FirstPointNearInPlan) {
    const AcGePoint3d ref(0, 0, 0);
    EXPECT_TRUE(Vemk::IsFirstPointNear(AcGePoint3d(1, 0, 100), AcGePoint3d(0, 2, 0), ref));
    EXPECT_FALSE(Vemk::IsFirstPointNear(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 0, 100), ref));
    EXPECT_FALSE(Vemk::IsFirstPointNear(AcGePoint3d(3, 4, 0), AcGePoint3d(-4, 3, 0), ref));
    EXPECT_FALSE(Vemk::IsFirstPointNear(AcGePoint3d(3, 4, 0), AcGePoint3d(3, 4, -7), ref));
}

TEST(VemkValues, ConstDefaults) {
    EXPECT_EQ(CVemkConst::GetTol(), 0.5);
    EXPECT_EQ(CVemkConst::GetDrawingScale(), 500.0);
    EXPECT_TRUE(CVemkConst::GetExt().isEmpty());
}

// Routes start with ZxFt 0.7 and length 1.0. A well starts with Bh -1 and kMissing for every
// elevation, so an unread well looks empty.
TEST(VemkCableObject, Defaults) {
    CVemkXL route;
    EXPECT_EQ(route.GetStartElev(), 0);
    EXPECT_EQ(route.GetEndElev(), 0);
    EXPECT_EQ(route.GetZxFt(), 0.7);
    EXPECT_EQ(route.GetLong(), 1.0);
    EXPECT_EQ(route.GetOld(), 0);
    EXPECT_TRUE(route.GetGg().IsEmpty());
    EXPECT_TRUE(route.GetBh().IsEmpty());
    EXPECT_EQ(route.GetStartPoint(), AcGePoint3d::kOrigin);
    EXPECT_FALSE(route.isOpen());
    EXPECT_TRUE(route.GetId().isNull());

    CVemkWell well;
    EXPECT_EQ(well.GetBh(), -1);
    EXPECT_EQ(well.GetType(), 0);
    for (double value : {well.GetZrbg(), well.GetSjbg(), well.GetUpbg(), well.GetDownbg(), well.GetZh()})
        EXPECT_EQ(value, kMissing);
    EXPECT_TRUE(well.GetBlockName().IsEmpty());
    EXPECT_TRUE(well.GetDescription().IsEmpty());
}

// With nothing open, reads give missing values: -999999999 for integers, kMissing for reals, empty
// text and the origin for points. Writes and upDate give 0 and leave the cached value. Close still
// reports 1.
TEST(VemkCableObject, NothingOpenMeansMissingValuesAndNoWrites) {
    CVemkQg trench;
    EXPECT_EQ(trench.readStartElev(), kMissing);
    EXPECT_EQ(trench.readOld(), -999999999);
    EXPECT_EQ(trench.readLong(), kMissing);
    EXPECT_TRUE(trench.readGg().IsEmpty());
    EXPECT_EQ(trench.readStartPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(trench.writeZxFt(0.8), 0);
    EXPECT_EQ(trench.writeGg(L"x"), 0);
    EXPECT_EQ(trench.upDateStartElev(), 0);
    EXPECT_EQ(trench.GetStartElev(), 0);
    EXPECT_EQ(trench.Open(AcDb::kForRead), 0);
    EXPECT_EQ(trench.close(), 1);
    CVemkWell well;
    EXPECT_EQ(well.readBh(), -999999999);
    EXPECT_EQ(well.writeInstPoint(AcGePoint3d(1, 1, 0)), 0);
    EXPECT_TRUE(well.readBlockName().IsEmpty());
}

// Get and Set work on cached members only, read and write go to the drawing, and upDate copies the
// drawing into the cache. upDate gives 0, and changes nothing, when the drawing has no value yet.
TEST_F(VemkCableObjectTest, RouteAttributesThroughTheDrawing) {
    CVemkQg trench;
    ASSERT_EQ(trench.Open(addTrench(), AcDb::kForWrite), 1);
    EXPECT_EQ(trench.readStartElev(), kMissing);
    trench.SetStartElev(3.0);
    EXPECT_EQ(trench.upDateStartElev(), 0);
    EXPECT_EQ(trench.GetStartElev(), 3.0);

    EXPECT_EQ(trench.writeZxFt(0.8), 1);
    // ZxFt is kept as xdata under an application of the same name, as a braced list holding one
    // real.
    EXPECT_EQ(dumpApp(trench.getObject(), L"ZxFt"), L"(1001 ZxFt)(1002 {)(1040 0.8)(1002 })");
    EXPECT_EQ(trench.readZxFt(), 0.8);
    EXPECT_EQ(trench.writeGg(L"1.0×0.8"), 1);
    EXPECT_EQ(trench.writeOld(1), 1);
    EXPECT_EQ(trench.writeStartElev(10), 1);
    EXPECT_EQ(trench.writeEndElev(9), 1);
    // Length cannot be written: it comes from the geometry. upDateLong then gives the plan length
    // 10, not 99 and not 11.18.
    EXPECT_EQ(trench.writeLong(99), 0);

    EXPECT_EQ(trench.upDateZxFt(), 1);
    EXPECT_EQ(trench.upDateGg(), 1);
    EXPECT_EQ(trench.upDateOld(), 1);
    EXPECT_EQ(trench.upDateStartElev(), 1);
    EXPECT_EQ(trench.upDateEndElev(), 1);
    EXPECT_EQ(trench.upDateLong(), 1);
    EXPECT_EQ(trench.upDateStartPoint(), 1);
    EXPECT_EQ(trench.upDateEndPoint(), 1);
    EXPECT_EQ(trench.GetZxFt(), 0.8);
    EXPECT_EQ(trench.GetGg(), L"1.0×0.8");
    EXPECT_EQ(trench.GetOld(), 1);
    EXPECT_EQ(trench.GetEndElev(), 9);
    EXPECT_DOUBLE_EQ(trench.GetLong(), 10.0);  // plan length: the rise in Z does not count
    EXPECT_EQ(trench.GetEndPoint(), AcGePoint3d(10, 0, 5));
    EXPECT_EQ(trench.upDateLayerName(), 1);
    EXPECT_EQ(trench.GetLayerName(), L"0");
    // The layer name is read-only through this wrapper; it stays "0" even after makeBaseProp.
    EXPECT_EQ(trench.writeLayerName(L"other"), 0);
    EXPECT_EQ(trench.makeBaseProp(), 1);
    EXPECT_EQ(trench.readLayerName(), L"0");
}

TEST_F(VemkCableObjectTest, NearerEndRules) {
    CVemkQg trench;
    ASSERT_EQ(trench.Open(addTrench(), AcDb::kForWrite), 1);
    trench.writeStartElev(10);
    trench.writeEndElev(9);
    // half lies sqrt(34), about 5.83, in plan from both start and end, so it is a tie. nearEnd is
    // 1 from the end and 9 from the start.
    const AcGePoint3d start(0, 0, 0), end(10, 0, 5), half(5, 3, -2), nearEnd(9, 0, 0);
    double first = 0, second = 0;
    // From the end, first is the end's elevation 9 and second is the start's 10.
    EXPECT_TRUE(trench.readElevs(end, first, second));
    EXPECT_EQ(first, 9);
    EXPECT_EQ(second, 10);
    // At a tie the start counts as the nearer end for elevations ...
    EXPECT_TRUE(trench.readElevs(half, first, second));
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 9);
    // ... and as the farther end for points.
    EXPECT_EQ(trench.readClosestPoint(half), end);
    EXPECT_EQ(trench.readOtherPoint(half), start);
    EXPECT_EQ(trench.readClosestPoint(AcGePoint3d(1, 0, 0)), start);
    EXPECT_EQ(trench.readOtherPoint(AcGePoint3d(1, 0, 0)), end);

    // The first value goes to the end nearer the given point: nearEnd picks the end, giving end 1
    // and start 2. At the tie, half gives the start the first value 5.
    EXPECT_TRUE(trench.writeElevs(nearEnd, 1, 2));
    EXPECT_EQ(trench.readEndElev(), 1);
    EXPECT_EQ(trench.readStartElev(), 2);
    EXPECT_TRUE(trench.writeElevs(half, 5, 6));
    EXPECT_EQ(trench.readStartElev(), 5);
    EXPECT_EQ(trench.readEndElev(), 6);

    // The reference (1,0,0) is nearest the start, so the start moves to (0,1,0). The next call,
    // with (0,1,0) as reference, then finds the start nearer and moves the end.
    EXPECT_EQ(trench.writeClosestPoint(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 0, 0)), 1);
    EXPECT_EQ(trench.readStartPoint(), AcGePoint3d(0, 1, 0));
    EXPECT_EQ(trench.writeOtherPoint(AcGePoint3d(20, 0, 0), AcGePoint3d(0, 1, 0)), 1);
    EXPECT_EQ(trench.readEndPoint(), AcGePoint3d(20, 0, 0));
    EXPECT_EQ(trench.writeStartPoint(AcGePoint3d(0, 0, 0)), 1);
}

TEST_F(VemkCableObjectTest, MissingElevationMakesReadElevsFail) {
    CVemkQg trench;
    ASSERT_EQ(trench.Open(addTrench(), AcDb::kForWrite), 1);
    trench.writeStartElev(10);
    double first = 0, second = 0;
    // Only the start has an elevation, so the call reports failure. It still fills first with 10
    // and second with kMissing.
    EXPECT_FALSE(trench.readElevs(AcGePoint3d(0, 0, 0), first, second));
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, kMissing);
}

// A polyline wrapper refuses to move its ends, reporting 0 for both the plain and the nearer-end
// write; its length is the 3-4-5 diagonal.
TEST_F(VemkCableObjectTest, PolylineEndsDoNotMove) {
    CVemkPg duct;
    ASSERT_EQ(duct.Open(addDuctPolyline(), AcDb::kForWrite), 1);
    EXPECT_DOUBLE_EQ(duct.readLong(), 5.0);
    EXPECT_EQ(duct.writeStartPoint(AcGePoint3d(1, 1, 0)), 0);
    EXPECT_EQ(duct.writeClosestPoint(AcGePoint3d(1, 1, 0), AcGePoint3d(0, 0, 0)), 0);
    EXPECT_EQ(duct.readStartPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(duct.readEndPoint(), AcGePoint3d(3, 4, 0));
}

TEST_F(VemkCableObjectTest, WellAttributesThroughTheDrawing) {
    CVemkWell well;
    ASSERT_EQ(well.Open(addWell(), AcDb::kForWrite), 1);
    EXPECT_EQ(well.upDateBh(), 0);
    EXPECT_EQ(well.GetBh(), -1);
    EXPECT_EQ(well.writeBh(40000), 1);
    // 40000 reads back as 40000 - 65536 = -25536, so numbers above 32767 do not survive the round
    // trip.
    EXPECT_EQ(well.readBh(), -25536);
    EXPECT_EQ(well.writeBh(12), 1);
    EXPECT_EQ(well.writeZrbg(101.5), 1);
    EXPECT_EQ(well.writeSjbg(102.25), 1);
    EXPECT_EQ(well.writeType(6), 1);
    EXPECT_EQ(well.upDateBh(), 1);
    EXPECT_EQ(well.upDateZrbg(), 1);
    EXPECT_EQ(well.upDateSjbg(), 1);
    EXPECT_EQ(well.upDateType(), 1);
    EXPECT_EQ(well.upDateBlockName(), 1);
    EXPECT_EQ(well.GetBh(), 12);
    EXPECT_EQ(well.GetZrbg(), 101.5);
    EXPECT_EQ(well.GetSjbg(), 102.25);
    EXPECT_EQ(well.GetType(), 6);
    EXPECT_EQ(well.GetBlockName(), L"SiTong");
    EXPECT_EQ(well.readInstPoint(), AcGePoint3d(5, 6, 0));
    EXPECT_EQ(well.writeInstPoint(AcGePoint3d(7, 8, 0)), 1);
    EXPECT_EQ(well.readInstPoint(), AcGePoint3d(7, 8, 0));
    // Open with an id does not store it, so GetId is still null here. SetId gives
    // Vemk::GetBlockName an id to open once the well is closed.
    EXPECT_EQ(Vemk::GetBlockName(well.GetId()), L"");  // the id is set by the typed access only
    well.SetId(well.getObject()->objectId());
    well.close();
    EXPECT_EQ(Vemk::GetBlockName(well.GetId()), L"SiTong");
}

// A line tagged as a well still opens, but has no block name and reads its insertion point as the
// origin.
TEST_F(VemkCableObjectTest, BlockNameOnlyFromBlockReferences) {
    const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    tag(line, *CVemkWell().GetTypeManager());
    CVemkWell well;
    ASSERT_EQ(well.Open(line, AcDb::kForRead), 1);
    EXPECT_TRUE(well.readBlockName().IsEmpty());
    EXPECT_EQ(well.upDateBlockName(), 0);
    EXPECT_EQ(well.readInstPoint(), AcGePoint3d::kOrigin);
    EXPECT_TRUE(Vemk::GetBlockName(line).IsEmpty());
}

// Each wrapper opens only the entity kind it is meant for. CVemkXL and the base CVemkEnt open none
// of these entities.
TEST_F(VemkCableObjectTest, OpenKeepsOnlyEntitiesOfTheWrappersKind) {
    const AcDbObjectId trenchId = addTrench();
    const AcDbObjectId ductId = addDuctPolyline();
    const AcDbObjectId wellId = addWell();
    struct Case {
        std::unique_ptr<CVemkEnt> wrapper;
        AcDbObjectId id;
        int opened;
    };
    Case cases[] = {
        {std::make_unique<CVemkQg>(), trenchId, 1}, {std::make_unique<CVemkQg>(), ductId, 0},
        {std::make_unique<CVemkPg>(), ductId, 1},   {std::make_unique<CVemkPg>(), trenchId, 0},
        {std::make_unique<CVemkWell>(), wellId, 1}, {std::make_unique<CVemkWell>(), trenchId, 0},
        {std::make_unique<CVemkXL>(), trenchId, 0}, {std::make_unique<CVemkXL>(), ductId, 0},
        {std::make_unique<CVemkEnt>(), wellId, 0},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.wrapper->Open(c.id, AcDb::kForRead), c.opened) << c.wrapper->GetClassNameW().GetString();
        EXPECT_EQ(c.wrapper->isOpen(), c.opened == 1);
        c.wrapper->close();
    }
    // A refused entity is closed again at once: it opens for write.
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, ductId, AcDb::kForWrite), Acad::eOk);
    object->close();
}

TEST_F(VemkCableObjectTest, OpenByStoredIdAndEntityName) {
    const AcDbObjectId id = addTrench();
    CVemkQg trench;
    trench.SetId(id);
    EXPECT_EQ(trench.Open(AcDb::kForRead), 1);
    EXPECT_EQ(trench.close(), 1);
    EXPECT_FALSE(trench.isOpen());
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    CVemkQg byName;
    EXPECT_EQ(byName.Open(name, AcDb::kForRead), 1);
    // Opening by entity name leaves the stored id null, unlike the clone test, where SetId comes
    // first.
    EXPECT_TRUE(byName.GetId().isNull());  // opening never changes the stored id
    byName.close();

    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
    // Once erased, the entity opens only when the extra argument is 1.
    EXPECT_EQ(trench.Open(AcDb::kForRead), 0);
    EXPECT_EQ(trench.Open(AcDb::kForRead, 1), 1);
}

// A clone copies the cached members and the id but is never open. It gets its own type manager
// with the same type name and run-time class.
TEST_F(VemkCableObjectTest, CloneIsClosedWithTheSameContents) {
    CVemkPg duct;
    const AcDbObjectId id = addDuctPolyline();
    duct.SetId(id);
    ASSERT_EQ(duct.Open(AcDb::kForRead), 1);
    duct.SetGg(L"4孔");
    duct.SetStartElev(12);
    duct.SetBh(L"P1");
    duct.SetLayerName(L"电缆");
    std::unique_ptr<CVemkPg> clone(duct.Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), &CVemkPg::classCVemkPg);
    EXPECT_FALSE(clone->isOpen());
    EXPECT_EQ(clone->GetId(), id);
    EXPECT_EQ(clone->GetGg(), L"4孔");
    EXPECT_EQ(clone->GetStartElev(), 12);
    EXPECT_EQ(clone->GetBh(), L"P1");
    EXPECT_EQ(clone->GetLayerName(), L"电缆");
    ASSERT_NE(clone->GetTypeManager(), duct.GetTypeManager());
    EXPECT_EQ(clone->GetTypeManager()->GetExTypeName(), L"电力排管");
    EXPECT_EQ(clone->GetTypeManager()->GetRunType(), &CVemkPg::classCVemkPg);

    CVemkPg other;
    other = duct;
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(other.GetGg(), L"4孔");
    const CVemkPg& same = other;
    // Assigning an object to itself must keep its type manager usable, which the next line checks.
    other = same;
    EXPECT_EQ(other.GetTypeManager()->GetExTypeName(), L"电力排管");
    duct.close();
}
