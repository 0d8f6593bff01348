// Typed access: which class a tagged entity is opened as, the wrapper that
// exists without being open, and closing at the end of the scope.

#include <gtest/gtest.h>

#include "AcDbPolyline.h"
#include "VemkEntPointer.h"
#include "VemkEntXdata.h"
#include "VemkTestDrawing.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

// Fixture that builds four entities for each test: a line tagged as a trench (CVemkQg), a line
// tagged as a duct bank (CVemkPg), a "SanTong" block reference tagged as a well, and an untagged
// polyline.
class VemkEntPointerTest : public VemkTestDrawing {
protected:
    void SetUp() override {
        trenchId = addTaggedLine(CVemkQg());
        ductId = addTaggedLine(CVemkPg());
        wellId = addBlockReference(L"SanTong", AcGePoint3d(1, 2, 0));
        tag(wellId, *CVemkWell().GetTypeManager());
        // The plain polyline gets the attribute apps a route carries but no type tag, so the cases
        // can show that attributes alone make no wrapper.
        auto* polyline = new AcDbPolyline;
        polyline->addVertexAt(0, AcGePoint2d(0, 0));
        polyline->addVertexAt(1, AcGePoint2d(5, 0));
        plainId = append(polyline);
        AcDbObject* object = nullptr;
        // Opened for write because Set adds xdata; a failed ASSERT here returns from SetUp early.
        ASSERT_EQ(acdbOpenAcDbObject(object, plainId, AcDb::kForWrite), Acad::eOk);
        for (const wchar_t* app : {L"StartElev", L"EndElev", L"ZxFt"}) CVemkEntXdata::Set(object, app, 1.0, 0);
        // Closed so that the pointers in the tests can open it themselves.
        object->close();
    }

    // Writes the type tag through the type manager of a temporary of the wanted kind; that
    // temporary is used only during the call.
    AcDbObjectId addTaggedLine(const CVemkEnt& kind) {
        const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        tag(id, *kind.GetTypeManager());
        return id;
    }

    // The class name of the wrapper a pointer to T gives for the id, "" for none.
    template <class T>
    std::string acquired(AcDbObjectId id) {
        CVemkEntPointer<T> pointer(id, AcDb::kForRead, false);
        // A null object means the pointer refused the id for T; mapping that to "" lets the table
        // compare plain strings.
        if (!pointer.object()) return "";
        EXPECT_TRUE(pointer->isOpen());
        EXPECT_EQ(pointer->GetId(), id);
        // The MFC runtime class gives the most derived class of the wrapper that was built, which
        // can be more derived than T.
        return pointer->GetRuntimeClass()->m_lpszClassName;
    }

    AcDbObjectId trenchId, ductId, wellId, plainId;
};

}  // namespace

// A pointer to a base class yields the most derived class the tag names, and a pointer to an
// unrelated class yields nothing: the trench read as CVemkPg gives "", and the well read as
// CVemkXL gives "".
TEST_F(VemkEntPointerTest, MostDerivedAcceptingClass) {
    struct Case {
        const char* name;
        AcDbObjectId id;
        const char* asEnt;
        const char* asXL;
        const char* asQg;
        const char* asPg;
        const char* asWell;
    };
    const Case cases[] = {
        {"trench", trenchId, "CVemkQg", "CVemkQg", "CVemkQg", "", ""},
        {"duct bank", ductId, "CVemkPg", "CVemkPg", "", "CVemkPg", ""},
        {"well", wellId, "CVemkWell", "", "", "", "CVemkWell"},
        {"untagged with route attributes", plainId, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const AcDbObjectId id = c.id;
        EXPECT_EQ(acquired<CVemkEnt>(id), c.asEnt) << c.name;
        EXPECT_EQ(acquired<CVemkXL>(id), c.asXL) << c.name;
        EXPECT_EQ(acquired<CVemkQg>(id), c.asQg) << c.name;
        EXPECT_EQ(acquired<CVemkPg>(id), c.asPg) << c.name;
        EXPECT_EQ(acquired<CVemkWell>(id), c.asWell) << c.name;
    }
    // A null id gives no wrapper at all.
    EXPECT_EQ(acquired<CVemkEnt>(AcDbObjectId()), "");
}

TEST_F(VemkEntPointerTest, RoutesTellDuctBanksFromTrenches) {
    CVemkEntPointer<CVemkXL> duct(ductId, AcDb::kForRead, false);
    ASSERT_NE(duct.object(), nullptr);
    EXPECT_TRUE(duct->IsKindOf(&CVemkPg::classCVemkPg));
    EXPECT_FALSE(duct->IsKindOf(&CVemkQg::classCVemkQg));
    CVemkEntPointer<CVemkXL> trench(trenchId, AcDb::kForRead, false);
    ASSERT_NE(trench.object(), nullptr);
    EXPECT_TRUE(trench->IsKindOf(&CVemkQg::classCVemkQg));
}

// The raw tag carries the class chain CVemkEnt_CVemkXL_CVemkPg; with both tags on one line, the
// expected outcome is a duct bank.
TEST_F(VemkEntPointerTest, BothTagsMakeADuctBank) {
    addRawTag(trenchId, L"Type__CVemkEnt_CVemkXL_CVemkPg-电力排管");
    CVemkEntPointer<CVemkXL> route(trenchId, AcDb::kForRead, false);
    ASSERT_NE(route.object(), nullptr);
    EXPECT_TRUE(route->IsKindOf(&CVemkPg::classCVemkPg));
}

// On a locked layer the write open fails, yet a wrapper is still made that knows its id but is not
// open.
TEST_F(VemkEntPointerTest, LockedLayerGivesAWrapperThatIsNotOpen) {
    addLayer(L"锁定", true);
    setLayerOf(ductId, L"锁定");
    {
        CVemkEntPointer<CVemkPg> duct(ductId, AcDb::kForWrite, false);
        ASSERT_NE(duct.object(), nullptr);
        EXPECT_FALSE(duct->isOpen());
        EXPECT_EQ(duct->GetId(), ductId);
    }
    // The read open succeeds after the write wrapper has left its scope, so the failed write open
    // held nothing.
    CVemkEntPointer<CVemkPg> reader(ductId, AcDb::kForRead, false);
    ASSERT_NE(reader.object(), nullptr);
    EXPECT_TRUE(reader->isOpen());
}

TEST_F(VemkEntPointerTest, ScopeEndClosesTheEntity) {
    {
        // While this wrapper holds the well for write, a second write open must fail; writeBh(7)
        // stores 7 under the app "Bh".
        CVemkEntPointer<CVemkWell> well(wellId, AcDb::kForWrite, false);
        ASSERT_NE(well.object(), nullptr);
        ASSERT_TRUE(well->isOpen());
        AcDbObject* object = nullptr;
        EXPECT_NE(acdbOpenAcDbObject(object, wellId, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(well->writeBh(7), 1);
    }
    AcDbObject* object = nullptr;
    // Once the wrapper is destroyed, the well can be opened again and the value written through it
    // is still there.
    ASSERT_EQ(acdbOpenAcDbObject(object, wellId, AcDb::kForWrite), Acad::eOk);
    int bh = 0;
    EXPECT_TRUE(CVemkEntXdata::Get(object, L"Bh", bh, 0));
    EXPECT_EQ(bh, 7);
    object->close();
}

TEST_F(VemkEntPointerTest, ErasedEntitiesAreNeverFound) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, trenchId, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
    // Even with the last argument true, an erased entity yields no wrapper.
    CVemkEntPointer<CVemkQg> trench(trenchId, AcDb::kForRead, true);
    EXPECT_EQ(trench.object(), nullptr);
}

// AcquireEnt builds a wrapper from an object the caller has already opened; the wrapper is not
// open itself and the caller deletes it.
TEST_F(VemkEntPointerTest, AcquireFromAnOpenObject) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, wellId, AcDb::kForRead), Acad::eOk);
    CVemkEnt* found = nullptr;
    EXPECT_TRUE(CVemkEntPointerBase<CVemkEnt>::AcquireEnt(found, object));
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->IsKindOf(&CVemkWell::classCVemkWell));
    EXPECT_FALSE(found->isOpen());
    delete found;
    // Seeded with a non-null value so the next check proves that a refused type resets the output
    // to null.
    CVemkXL* route = reinterpret_cast<CVemkXL*>(1);
    EXPECT_FALSE(CVemkEntPointerBase<CVemkXL>::AcquireEnt(route, object));
    EXPECT_EQ(route, nullptr);
    // The caller still owns the open object and must close it.
    object->close();
}
