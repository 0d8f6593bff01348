#include <cstring>

#include "DbFixture.h"

class XData : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        registerApp(L"Vemk");
        registerApp(L"OTHER");
        id = addPoint(0, 0);
    }
    Acad::ErrorStatus set(resbuf* chain) {
        RbChain owned(chain);
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
        return p->setXData(owned.get());
    }
    resbuf* get(const ACHAR* app = nullptr) {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
        return p->xData(app);
    }
    AcDbObjectId id;
};

TEST_F(XData, SetReadReplaceRemoveKeepOthers) {
    ASSERT_EQ(set(acutBuildList(1001, L"vemk", 1000, L"Type__", 1000, L"浅沟", 1070, 3, 0)), Acad::eOk);
    ASSERT_EQ(set(acutBuildList(1001, L"OTHER", 1040, 2.5, 0)), Acad::eOk);

    RbChain mine(get(L"VEMK"));
    ASSERT_EQ(mine.length(), 4);
    EXPECT_EQ(mine.at(0)->restype, 1001);
    EXPECT_STREQ(mine.at(0)->resval.rstring, L"Vemk");  // the registered spelling
    EXPECT_STREQ(mine.at(2)->resval.rstring, L"浅沟");
    EXPECT_EQ(mine.at(3)->resval.rint, 3);

    RbChain all(get());
    EXPECT_EQ(all.length(), 6);

    // Replacing one application keeps the other.
    ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1000, L"Bh", 0)), Acad::eOk);
    RbChain replaced(get(L"Vemk"));
    ASSERT_EQ(replaced.length(), 2);
    EXPECT_STREQ(replaced.at(1)->resval.rstring, L"Bh");
    RbChain other(get(L"OTHER"));
    ASSERT_EQ(other.length(), 2);
    EXPECT_DOUBLE_EQ(other.at(1)->resval.rreal, 2.5);

    // An application named without data goes.
    ASSERT_EQ(set(acutBuildList(1001, L"vemk", 0)), Acad::eOk);
    EXPECT_EQ(get(L"Vemk"), nullptr);
    RbChain left(get());
    EXPECT_EQ(left.length(), 2);
}

TEST_F(XData, Int16Wraps) {
    ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1070, 40000, 1071, 40000, 0)), Acad::eOk);
    RbChain rb(get(L"Vemk"));
    EXPECT_EQ(rb.at(1)->resval.rint, -25536);
    EXPECT_EQ(rb.at(2)->resval.rlong, 40000);
}

TEST_F(XData, RefusedChains) {
    EXPECT_EQ(set(acutBuildList(1001, L"NOTREGISTERED", 1000, L"x", 0)), Acad::eRegappIdNotFound);
    EXPECT_EQ(set(acutBuildList(1000, L"no app first", 0)), Acad::eInvalidInput);
    EXPECT_EQ(set(acutBuildList(1001, L"Vemk", 8, L"0", 0)), Acad::eInvalidInput);
    EXPECT_EQ(get(), nullptr);
}

TEST_F(XData, EveryValueKindRoundTrips) {
    const double pt[3] = {1.5, -2, 3};
    char bytes[5] = {0, 1, 2, 0, 'x'};
    ads_binary chunk{5, bytes};
    ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1002, L"{", 1003, L"0", 1004, &chunk, 1005, L"1F", 1010, pt, 1041, 7.25,
                                1002, L"}", 0)),
              Acad::eOk);
    RbChain rb(get(L"Vemk"));
    ASSERT_EQ(rb.length(), 8);
    EXPECT_EQ(rb.at(3)->resval.rbinary.clen, 5);
    EXPECT_EQ(std::memcmp(rb.at(3)->resval.rbinary.buf, bytes, 5), 0);
    EXPECT_STREQ(rb.at(4)->resval.rstring, L"1F");
    EXPECT_DOUBLE_EQ(rb.at(5)->resval.rpoint[1], -2);
    EXPECT_DOUBLE_EQ(rb.at(6)->resval.rreal, 7.25);
}

TEST_F(XData, CloneKeepsXData) {
    ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1000, L"Gg", 0)), Acad::eOk);
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
    auto* copy = AcDbPoint::cast(p->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->database(), nullptr);
    RbChain rb(copy->xData(L"Vemk"));
    ASSERT_EQ(rb.length(), 2);
    EXPECT_STREQ(rb.at(1)->resval.rstring, L"Gg");
    EXPECT_EQ(copy->layerId(), p->layerId());
    delete copy;
}
