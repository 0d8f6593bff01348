/*
 * Tests the CRidizIvEntity base through TestAxis, a small derived entity. The tests check the
 * runtime class registration, worldDraw reaching the derived drawEntity through the drawer, and
 * DWG filing with the base's version written before the derived fields. A version newer than
 * kVersion makes reading stop with eMakeMeProxy. A DXF round trip in a drawing file is also
 * checked. Last, CQvEntXdataTest must match application names of the extended data without regard
 * to case, whether it is given an id or an open entity.
 */
#include "QvEntXdataTest.h"
#include "RidizIvEntity.h"

#include "AcDbExtents.h"
#include "AcDbFiler.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "DxfFile.h"
#include "RecordingWorldDraw.h"
#include "ScratchFolder.h"
#include "WorkingDrawingTest.h"

#include <fstream>
#include <iterator>

namespace {

// An axis symbol as the package's entities are made: a point and a direction
// filed after the base's version, drawn through the drawer.
class TestAxis : public CRidizIvEntity {
    CADHOST_RX_DECLARE(TestAxis)
public:
    TestAxis() = default;
    TestAxis(const AcGePoint3d& base, const AcGeVector3d& direction) : mBase(base), mDirection(direction) {}

    // The base writes its fields first, then the point and the direction. dwgInFields must read
    // them in the same order.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = CRidizIvEntity::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writePoint3d(mBase);
        filer->writeVector3d(mDirection);
        return filer->filerStatus();
    }
    // Any error from the base, such as eMakeMeProxy for a newer version, returns before the
    // derived fields are read, so the point stays at the origin.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = CRidizIvEntity::dwgInFields(filer); es != Acad::eOk) return es;
        filer->readPoint3d(&mBase);
        filer->readVector3d(&mDirection);
        return filer->filerStatus();
    }
    // DXF carries only the point, as group 10 after the TestAxis subclass marker. A copy read from
    // DXF keeps the default X direction.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
        if (Acad::ErrorStatus es = CRidizIvEntity::dxfOutFields(filer); es != Acad::eOk) return es;
        filer->writeItem(AcDb::kDxfSubclass, L"TestAxis");
        filer->writePoint3d(10, mBase);
        return filer->filerStatus();
    }
    // The record is refused when the TestAxis subclass marker is missing. The point is set only
    // when the next item is group 10; otherwise it keeps its value.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
        if (Acad::ErrorStatus es = CRidizIvEntity::dxfInFields(filer); es != Acad::eOk) return es;
        if (!filer->atSubclassData(L"TestAxis")) return Acad::eBadDxfSequence;
        resbuf rb{};
        if (filer->readItem(&rb) == Acad::eOk && rb.restype == 10)
            mBase.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        return filer->filerStatus();
    }
    const AcGePoint3d& base() const { return mBase; }
    const AcGeVector3d& direction() const { return mDirection; }

protected:
    // For base (1,2,0) and direction X, the normal from perpVector comes out as +Y, as the test's
    // expected points show. The arms then run (21,2,0), (1,2,0), (1,22,0), the tick runs from
    // (19,3,0) to (21,2,0), and the text "X" sits at (22,2,0). The result is what the text call
    // returns.
    Adesk::Boolean drawEntity(const CRidizIvDrawer& drawer) const override {
        const AcGeVector3d normal = mDirection.perpVector();
        AcGePoint3dArray arms;
        arms.append(mBase + mDirection * 20);
        arms.append(mBase);
        arms.append(mBase + normal * 20);
        drawer.polyline(arms);
        drawer.line(mBase + mDirection * 18 + normal, mBase + mDirection * 20);
        return drawer.text(mBase + mDirection * 21, AcGeVector3d::kZAxis, mDirection, 2.0, 1.0, 0.0, L"X");
    }

private:
    AcGePoint3d mBase;
    // The default direction is the X axis, so a default-made axis, like one read from DXF, still
    // has a direction.
    AcGeVector3d mDirection = AcGeVector3d::kXAxis;
};

}  // namespace

// Defines TestAxis's runtime class under CRidizIvEntity, with a factory that makes a default
// TestAxis.
CADHOST_RX_DEFINE_NAMED(TestAxis, CRidizIvEntity, L"TestAxis", []() -> AcRxObject* { return new TestAxis; },
                        L"TESTAXIS", L"ZeDeduReda10Test")

namespace {

TEST(RidizIvEntity, RegisteredWhenTheLibraryLoads) {
    AcRxClass* base = acrxFindAcRxClass(L"CRidizIvEntity");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base, CRidizIvEntity::desc());
    EXPECT_EQ(base->myParent(), AcDbEntity::desc());
    // The base class's factory returns null, so the base itself cannot be created.
    EXPECT_EQ(base->create(), nullptr);  // only derived classes make objects
}

TEST(RidizIvEntity, DrawsThroughTheDerivedClassesDrawing) {
    TestAxis axis(AcGePoint3d(1, 2, 0), AcGeVector3d::kXAxis);
    cadhost::RecordingWorldDraw recorded;
    EXPECT_TRUE(axis.worldDraw(&recorded));
    const auto& drawn = recorded.primitives();
    // TestAxis draws exactly three primitives: the polyline of the arms, the tick line and the
    // text.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, cadhost::DrawnPrimitive::Polyline);
    EXPECT_EQ(drawn[0].points, (std::vector<AcGePoint3d>{{21, 2, 0}, {1, 2, 0}, {1, 22, 0}}));
    EXPECT_EQ(drawn[1].points, (std::vector<AcGePoint3d>{{19, 3, 0}, {21, 2, 0}}));
    EXPECT_EQ(drawn[2].kind, cadhost::DrawnPrimitive::Text);
    EXPECT_EQ(drawn[2].text, L"X");
    EXPECT_EQ(drawn[2].height, 2.0);

    AcDbExtents extents;
    ASSERT_EQ(axis.getGeomExtents(extents), Acad::eOk);
    // The extents come from the drawn arms: the lowest x is the base's 1, and the highest y is the
    // arm end 22.
    EXPECT_EQ(extents.minPoint().x, 1);
    EXPECT_EQ(extents.maxPoint().y, 22);
}

TEST(RidizIvEntity, FilesItsVersionBeforeTheDerivedFields) {
    TestAxis axis(AcGePoint3d(4, 5, 6), AcGeVector3d::kYAxis);
    cadhost::MemoryDwgFiler filer;
    ASSERT_EQ(axis.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    TestAxis copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.base(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(copy.direction(), AcGeVector3d::kYAxis);

    // Filed by a newer version of the base: read no further.
    cadhost::MemoryDwgFiler newer;
    // Only the AcDbEntity fields are written, followed by a version one above kVersion, as a newer
    // base would file them.
    axis.AcDbEntity::dwgOutFields(&newer);
    newer.writeUInt32(CRidizIvEntity::kVersion + 1);
    newer.writePoint3d(AcGePoint3d(9, 9, 9));
    newer.rewind();
    TestAxis unread;
    // Reading stops with eMakeMeProxy, so the point (9,9,9) is never read and base() stays at the
    // origin.
    EXPECT_EQ(unread.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(unread.base(), AcGePoint3d::kOrigin);
}

using RidizIvEntityFile = WorkingDrawingTest;

TEST_F(RidizIvEntityFile, KeptInTheDrawingFile) {
    // Registers TestAxis's runtime class before the drawing is written and read.
    TestAxis::rxInit();
    const AcDbObjectId id = append(new TestAxis(AcGePoint3d(7, 8, 0), AcGeVector3d::kXAxis));
    ScratchFolder folder;
    const std::wstring path = folder.wpath() + L"axis.dxf";
    ASSERT_EQ(cadhost::writeDxfFile(db.get(), path), Acad::eOk);
    std::ifstream file(folder.path() + "axis.dxf");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The search starts at ENTITIES, so only the entity record counts. The class name must appear
    // before the subclass name TestAxis.
    const std::size_t entities = text.find("ENTITIES");
    const std::size_t base = text.find("CRidizIvEntity", entities), derived = text.find("TestAxis", entities);
    ASSERT_NE(base, std::string::npos);
    EXPECT_LT(base, derived);  // the base's version comes first

    AcDbDatabase read(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    ASSERT_EQ(cadhost::readDxfFile(&read, path), Acad::eOk);
    AcDbObjectId readId;
    // The entity is found again by its handle from the written drawing.
    ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<TestAxis> axis(readId, AcDb::kForRead);
    ASSERT_EQ(axis.openStatus(), Acad::eOk);
    EXPECT_EQ(axis->base(), AcGePoint3d(7, 8, 0));
}

TEST_F(RidizIvEntityFile, XdataTestComparesApplicationNamesWithoutCase) {
    // The application is registered in mixed case. Lookups in upper and in lower case both match,
    // while another application and the empty name do not.
    registerApp(L"Dm_SJDMX");
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    resbuf* xdata = acutBuildList(1001, L"Dm_SJDMX", 1000, L"design", 0);
    line->setXData(xdata);
    acutRelRb(xdata);
    const AcDbObjectId id = append(line);
    struct Case { const wchar_t* app; bool carried; };
    const Case cases[] = {{L"DM_SJDMX", true}, {L"dm_sjdmx", true}, {L"DM_ZRDMX", false}, {L"", false}};
    const CQvEntXdataTest byId(id);
    AcDbObjectPointer<AcDbLine> open(id, AcDb::kForRead);
    const CQvEntXdataTest byEntity(open.object());
    for (const Case& c : cases) {
        // On failure, the expected result is printed as 0 or 1.
        EXPECT_EQ(byId.hasXdata(c.app), c.carried) << static_cast<int>(c.carried);
        EXPECT_EQ(byEntity.hasXdata(c.app), c.carried);
    }
    // A null application name and a null id each give false.
    EXPECT_FALSE(byId.hasXdata(nullptr));
    EXPECT_FALSE(CQvEntXdataTest(AcDbObjectId()).hasXdata(L"DM_SJDMX"));
}

}  // namespace
