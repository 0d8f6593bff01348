// Type tags on entities: the stored names, the type test, rewriting a tag,
// and refusals.

#include <gtest/gtest.h>

#include <algorithm>

#include "VemkTestDrawing.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

// Each tag is Type__ followed by the class chain joined with underscores, then a hyphen and an
// extension. The type test reads the chain, and ReadExType reads the extension.
const wchar_t kTrenchTag[] = L"Type__CVemkEnt_CVemkXL_CVemkQg-Kelvo";
const wchar_t kDuctTag[] = L"Type__CVemkEnt_CVemkXL_CVemkPg-电力排管";
const wchar_t kWellTag[] = L"Type__CVemkEnt_CVemkWell-井类";

class VemkTypeTagTest : public VemkTestDrawing {
protected:
    AcDbObjectId newLine() { return addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)); }

    // Both helpers open the object for read and close it before returning, so a later write by id
    // can open it.
    std::vector<std::wstring> appsOf(AcDbObjectId id) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        std::vector<std::wstring> apps = xdataApps(object);
        object->close();
        return apps;
    }

    std::wstring dumpOf(AcDbObjectId id, const wchar_t* app) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        std::wstring text = dumpApp(object, app);
        object->close();
        return text;
    }

    // Each of these supplies its class's type manager through GetTypeManager.
    CVemkQg trench;
    CVemkPg duct;
    CVemkWell well;
};

}  // namespace

TEST_F(VemkTypeTagTest, CableObjectsWriteTheStoredTags) {
    struct Case {
        const CVemkEnt& object;
        const wchar_t* tag;
    };
    const Case cases[] = {{trench, kTrenchTag}, {duct, kDuctTag}, {well, kWellTag}};
    for (const Case& c : cases) {
        const AcDbObjectId id = newLine();
        // WriteType returns 1 and leaves exactly one application, whose data is the braces around
        // (1070 1).
        EXPECT_EQ(c.object.GetTypeManager()->WriteType(id), 1);
        EXPECT_EQ(appsOf(id), std::vector<std::wstring>{c.tag});
        EXPECT_EQ(dumpOf(id, c.tag), L"(1001 " + std::wstring(c.tag) + L")(1002 {)(1070 1)(1002 })");
    }
}

TEST_F(VemkTypeTagTest, WriteTypeReplacesEveryOtherTag) {
    const AcDbObjectId id = newLine();
    tag(id, *trench.GetTypeManager());
    addRawTag(id, L"Type__Foreign_Kind");
    addRawTag(id, L"StartElev");
    // Writing the duct tag removes the trench tag and the foreign Type__ tag but keeps StartElev.
    // The names are sorted because their order is not part of the test.
    EXPECT_EQ(duct.GetTypeManager()->WriteType(id), 1);
    std::vector<std::wstring> apps = appsOf(id);
    std::sort(apps.begin(), apps.end());
    EXPECT_EQ(apps, (std::vector<std::wstring>{L"StartElev", kDuctTag}));
    EXPECT_TRUE(duct.GetTypeManager()->Is(id));
    EXPECT_FALSE(trench.GetTypeManager()->Is(id));
}

TEST_F(VemkTypeTagTest, TypeTestLooksAtTheTypeNameOnly) {
    struct Case {
        const wchar_t* tag;  // null: no tag at all
        bool trench;
    };
    // A prefix differing only in case is registered first: the drawing keeps
    // the spelling an application was first registered with.
    const Case cases[] = {
        {L"TYPE__CVemkEnt_CVemkXL_CVemkQg-Kelvo", false},
        {L"type__CVemkEnt_CVemkXL_CVemkQg-y", false},
        {L"Type__CVemkEnt_CVemkXL_CVemkQg", true},
        {L"Type__CVemkEnt_CVemkXL_CVemkQg-AnyOther", true},
        {L"Type_CVemkEnt_CVemkXL_CVemkQg-x", false},
        {L"Type__CVemkEnt_CVemkXL_CVemkQG-x", false},
        {L"Type__CVemkEnt_CVemkXL-x", false},
        {kDuctTag, false},
        {kWellTag, false},
        {L"StartElev", false},
        {nullptr, false},
    };
    // The class chain must match exactly, including its case and its double underscore. After it
    // may come nothing, or a hyphen and any extension; a parent chain alone or another class's tag
    // fails.
    for (const Case& c : cases) {
        const AcDbObjectId id = newLine();
        if (c.tag) addRawTag(id, c.tag);
        EXPECT_EQ(trench.GetTypeManager()->Is(id), c.trench) << (c.tag ? c.tag : L"(none)");
    }
}

TEST_F(VemkTypeTagTest, ManagersThatCannotDescribeACableObjectAcceptNothing) {
    const AcDbObjectId id = newLine();
    tag(id, *trench.GetTypeManager());
    const CVemkTypeManage route(&CVemkXL::classCVemkXL);
    const CVemkTypeManage base(&CVemkEnt::classCVemkEnt);
    const CVemkTypeManage none;
    // Managers for the route base class, the entity base class or no class neither accept the
    // trench tag nor write one, and the object keeps its tag.
    for (const CVemkTypeManage* manager : {&route, &base, &none}) {
        EXPECT_FALSE(manager->Is(id));
        EXPECT_EQ(manager->WriteType(id), 0);
    }
    EXPECT_FALSE(duct.GetTypeManager()->Is(id));
    EXPECT_EQ(appsOf(id), std::vector<std::wstring>{kTrenchTag});
}

TEST_F(VemkTypeTagTest, ReadExTypeGivesTheFirstTagsExtension) {
    const AcDbObjectId id = newLine();
    EXPECT_TRUE(trench.GetTypeManager()->ReadExType(id).IsEmpty());
    addRawTag(id, L"Gg");
    addRawTag(id, L"Type__Something-First");
    addRawTag(id, kWellTag);
    // The extension comes from the first Type__ application, skipping Gg, whatever class that tag
    // names. A tag without a hyphen has no extension yet still passes Is.
    EXPECT_EQ(trench.GetTypeManager()->ReadExType(id), L"First");
    const AcDbObjectId plain = newLine();
    addRawTag(plain, L"Type__CVemkEnt_CVemkWell");
    EXPECT_TRUE(well.GetTypeManager()->ReadExType(plain).IsEmpty());
    EXPECT_TRUE(well.GetTypeManager()->Is(plain));
}

TEST_F(VemkTypeTagTest, WriteTypeOnAnObjectNotOpenForWriteFailsAndChangesNothing) {
    const AcDbObjectId id = newLine();
    tag(id, *trench.GetTypeManager());
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    // An object open only for read is refused with 0, and its tags stay as they were.
    EXPECT_EQ(duct.GetTypeManager()->WriteType(object), 0);
    EXPECT_EQ(xdataApps(object), std::vector<std::wstring>{kTrenchTag});
    // The id forms open for write, which a reader prevents.
    EXPECT_EQ(duct.GetTypeManager()->WriteType(id), 0);
    // While the reader holds the object, Is by id cannot open it and answers false; the pointer
    // form still sees the tag.
    EXPECT_FALSE(trench.GetTypeManager()->Is(id));
    EXPECT_TRUE(trench.GetTypeManager()->Is(object));
    object->close();
    EXPECT_TRUE(trench.GetTypeManager()->Is(id));
}

TEST_F(VemkTypeTagTest, CustomManagerUsesItsOwnTest) {
    struct LinesOnly : CVemkTypeCustomManage {
        LinesOnly() : CVemkTypeCustomManage(&CVemkQg::classCVemkQg) {}
        using CVemkTypeCustomManage::CustomIs;
        bool CustomIs(const AcDbObject* object) const override { return AcDbLine::cast(object) != nullptr; }
    };
    const LinesOnly manager;
    const AcDbObjectId line = newLine();
    const AcDbObjectId reference = addBlockReference(L"W", AcGePoint3d(0, 0, 0));
    // Is follows CustomIs: an untagged line passes and a block reference fails. Clone gives null
    // for this manager.
    EXPECT_TRUE(manager.Is(line));
    EXPECT_FALSE(manager.Is(reference));
    EXPECT_TRUE(manager.CustomIs(line));
    EXPECT_EQ(manager.Clone(), nullptr);
}
