/*
 * Checks the runtime class system: kind-of tests, casts, lookup by class name and by DXF name,
 * registering a class under a parent given by name, and removing then re-registering a custom
 * class. It also checks error-status text, handle text and handle-to-id lookup, ads_name round
 * trips, and how acutBuildList builds resbuf lists. TestSetup is the custom class: it writes and
 * reads its one field through the filer, and the clone test relies on that to copy it.
 */
#include "DbFixture.h"

namespace {
// A plug-in's custom object: one line to declare, one to define.
class TestSetup : public AcDbObject {
    CADHOST_RX_DECLARE(TestSetup)
public:
    double scale = 1.0;
    // The base fields go first and then scale, and dwgInFields reads them in the same order, so
    // any change to one override must be matched in the other.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        return f->writeDouble(scale);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        return f->readDouble(&scale);
    }
};
// Creatable means desc()->create() builds a TestSetup, which the registry test depends on. It is
// registered under DXF name TESTSETUP and app name TestApp.
CADHOST_RX_DEFINE_CREATABLE(TestSetup, AcDbObject, L"TESTSETUP", L"TestApp")
}  // namespace

TEST(Classes, IdentityCastAndRegistry) {
    // Registers the class so the lookups below find it. The second call near the end restores the
    // entry that deleteAcRxClass removed.
    TestSetup::rxInit();
    AcDbPoint point;
    EXPECT_TRUE(point.isKindOf(AcDbEntity::desc()));
    EXPECT_FALSE(point.isKindOf(AcDbDictionary::desc()));
    EXPECT_EQ(AcDbEntity::cast(&point), &point);
    EXPECT_EQ(AcDbDictionary::cast(&point), nullptr);
    EXPECT_STREQ(point.isA()->name(), L"AcDbPoint");
    EXPECT_STREQ(point.isA()->myParent()->name(), L"AcDbEntity");
    EXPECT_EQ(acrxFindAcRxClass(L"TestSetup"), TestSetup::desc());
    // DXF-name lookup ignores case, so lower-case testsetup finds the class registered as
    // TESTSETUP.
    EXPECT_EQ(cadhost::rxClassByDxfName(L"testsetup"), TestSetup::desc());
    EXPECT_STREQ(TestSetup::desc()->appName(), L"TestApp");
    EXPECT_EQ(cadhost::rxClassByDxfName(L"POINT"), AcDbPoint::desc());

    AcRxObject* made = cadhost::rxClassByDxfName(L"TESTSETUP")->create();
    ASSERT_NE(TestSetup::cast(made), nullptr);
    delete made;
    // A class that cannot be built gives null from create instead of an object.
    EXPECT_EQ(AcDbEntity::desc()->create(), nullptr);  // abstract

    deleteAcRxClass(TestSetup::desc());
    EXPECT_EQ(acrxFindAcRxClass(L"TestSetup"), nullptr);
    TestSetup::rxInit();
    EXPECT_EQ(acrxFindAcRxClass(L"TestSetup"), TestSetup::desc());
}

TEST(Classes, RegisterByParentName) {
    // The parent is named as a string, and an unknown parent name gives null. deleteAcRxClass
    // takes the new class out of the registry again at the end.
    AcRxClass* cls = cadhost::rxRegisterByName(L"TestDbReactor", L"AcDbDatabaseReactor");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->isDerivedFrom(AcDbDatabaseReactor::desc()));
    EXPECT_EQ(cadhost::rxRegisterByName(L"Orphan", L"NoSuchParent"), nullptr);
    deleteAcRxClass(cls);
}

TEST(Classes, CustomObjectClonesThroughItsFiler) {
    TestSetup original;
    original.scale = 0.5;
    // clone goes through dwgOutFields and dwgInFields, so the copy gets scale 0.5 only because
    // both overrides handle that field.
    auto* copy = TestSetup::cast(original.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->scale, 0.5);
    delete copy;
}

TEST(Classes, ErrorStatusText) {
    EXPECT_STREQ(acadErrorStatusText(Acad::eOnLockedLayer), L"eOnLockedLayer");
    EXPECT_STREQ(acadErrorStatusText(Acad::eOk), L"eOk");
    // Pins the numeric value of eInvalidInput. An unknown status such as 9999 gets the text
    // eUnknownErrorStatus.
    EXPECT_EQ(Acad::eInvalidInput, 3);
    EXPECT_STREQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(9999)), L"eUnknownErrorStatus");
}

TEST(Handles, TextAndIds) {
    // Room for up to 16 hex digits plus the terminator. Text with 17 digits parses to a null
    // handle.
    ACHAR buf[17];
    ASSERT_TRUE(AcDbHandle(0x1A2F).getIntoAsciiBuffer(buf));
    EXPECT_STREQ(buf, L"1A2F");
    // Parsing ignores case and the printed text is upper-case, so 0x1A2F prints as 1A2F and
    // L"1a2f" reads back as the same handle. Non-hex text gives a null handle.
    EXPECT_EQ(AcDbHandle(L"1a2f"), AcDbHandle(0x1A2F));
    EXPECT_TRUE(AcDbHandle(L"XYZ").isNull());
    EXPECT_TRUE(AcDbHandle(L"11112222333344445").isNull());  // 17 digits
    ACHAR small[2];
    // A two-character buffer cannot hold four digits and a terminator, so the call returns false.
    EXPECT_FALSE(AcDbHandle(0x1A2F).getIntoAsciiBuffer(small, 2));

    AcDbDatabase db;
    AcDbObjectId ms = db.modelSpaceId();
    AcDbObjectId found;
    // Model space's own handle leads back to its id. A handle that no object has gives
    // eUnknownHandle.
    ASSERT_EQ(db.getAcDbObjectId(found, false, ms.handle()), Acad::eOk);
    EXPECT_EQ(found, ms);
    EXPECT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(L"FFFFFF")), Acad::eUnknownHandle);

    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, ms), Acad::eOk);
    AcDbObjectId back;
    acdbGetObjectId(back, name);
    EXPECT_EQ(back, ms);

    AcDbObjectIdArray all;
    db.getObjectIds(all);
    // getObjectIds gives ids in strictly rising handle order.
    for (int i = 1; i < all.length(); ++i) EXPECT_TRUE(all[i - 1].handle() < all[i].handle());
}

TEST(ResBufs, BuildListAndRelease) {
    const double pt[3] = {1, 2, 3};
    // The arguments are type and value pairs ended by 0. RTLB and RTLE take no value, which makes
    // nine nodes, and RTSHORT 70000 is kept truncated to a short. at(5) is the point and at(8) is
    // the -4 string.
    resbuf* rb = acutBuildList(RTDXF0, L"LINE", 8, L"0", RTSHORT, 70000, RTLONG, 5, RTREAL, 1.5, RT3DPOINT, pt, RTLB, RTLE,
                               -4, L"<OR", 0);
    ASSERT_NE(rb, nullptr);
    RbChain chain(rb);
    ASSERT_EQ(chain.length(), 9);
    EXPECT_EQ(chain.at(0)->restype, RTDXF0);
    EXPECT_STREQ(chain.at(0)->resval.rstring, L"LINE");
    EXPECT_EQ(chain.at(2)->resval.rint, static_cast<short>(70000));
    EXPECT_DOUBLE_EQ(chain.at(5)->resval.rpoint[2], 3);
    EXPECT_STREQ(chain.at(8)->resval.rstring, L"<OR");
    // acutDupRb copies deeply: the copy's strings are at other addresses, so each RbChain frees
    // only its own list.
    RbChain copy(acutDupRb(rb));
    EXPECT_EQ(copy.length(), 9);
    EXPECT_NE(copy.at(1)->resval.rstring, chain.at(1)->resval.rstring);
    // A list that starts with RTNORM builds nothing, and the call returns null.
    EXPECT_EQ(acutBuildList(RTNORM, 0), nullptr);
}

// RTNONE ends a list as 0 does: nothing after it is read.
TEST(ResBufs, BuildListEndsAtRtnone) {
    // The list stops after the group 2 string, so only two nodes come back.
    RbChain chain(acutBuildList(RTDXF0, L"INSERT", 2, L"Well", RTNONE, 8, L"never read", 0));
    ASSERT_EQ(chain.length(), 2);
    EXPECT_STREQ(chain.at(1)->resval.rstring, L"Well");
}
