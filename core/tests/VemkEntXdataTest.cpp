// Attribute xdata: the brace convention, indexed values, 16-bit integers,
// deletion by pattern, copies, and refusals reported as failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "AdsResBuf.h"
#include "Vemk.h"
#include "VemkEntXdata.h"
#include "VemkRbList.h"
#include "VemkTestDrawing.h"

namespace {

// Each test gets a fresh line that is open for write in object; TearDown closes it unless a test
// has closed it and set it to null.
class VemkEntXdataTest : public VemkTestDrawing {
protected:
    void SetUp() override {
        id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    }
    void TearDown() override {
        if (object) object->close();
    }
    // Closes first, because the object cannot be opened again while it is still held open.
    void reopen(AcDb::OpenMode mode) {
        object->close();
        ASSERT_EQ(acdbOpenAcDbObject(object, id, mode), Acad::eOk);
    }

    AcDbObjectId id;
    AcDbObject* object = nullptr;
};

}  // namespace

// Set puts the value between "{" and "}" groups after the app name, registers the app, and returns
// 1 on success.
TEST_F(VemkEntXdataTest, SetCreatesTheApplicationWithBraces) {
    EXPECT_EQ(CVemkEntXdata::Set(object, L"StartElev", 12.5, 0), 1);
    EXPECT_EQ(dumpApp(object, L"StartElev"), L"(1001 StartElev)(1002 {)(1040 12.5)(1002 })");
    EXPECT_TRUE(isRegistered(L"StartElev"));
}

TEST_F(VemkEntXdataTest, SetByIndex) {
    struct Case {
        const wchar_t* name;
        int index;
        const wchar_t* after;
    };
    // Each starts from (1001 A)(1002 {)(1000 s)(1040 1)(1002 }) and sets 7.5.
    const Case cases[] = {
        {L"replace in place", 0, L"(1001 A)(1002 {)(1000 s)(1040 7.5)(1002 })"},
        {L"next index appends", 1, L"(1001 A)(1002 {)(1000 s)(1040 1)(1040 7.5)(1002 })"},
        {L"gap filled with copies", 2, L"(1001 A)(1002 {)(1000 s)(1040 1)(1040 7.5)(1040 7.5)(1002 })"},
    };
    for (const Case& c : cases) {
        // An empty pattern removes every app, so each case starts from the same chain.
        CVemkEntXdata::DelAlL(object, L"");
        ASSERT_EQ(CVemkEntXdata::Set(object, L"A", L"s", 0), 1);
        ASSERT_EQ(CVemkEntXdata::Set(object, L"A", 1.0, 0), 1);
        // Indexes count groups of the value's own code only, so index 0 is the 1040 real, not the
        // 1000 string. Setting index 2 when only index 0 exists fills index 1 with a copy of 7.5
        // too.
        EXPECT_EQ(CVemkEntXdata::Set(object, L"A", 7.5, c.index), 1) << c.name;
        EXPECT_EQ(dumpApp(object, L"A"), c.after) << c.name;
    }
}

// A failed read returns false and sets numbers to -999999999 and strings to empty. Reads by group
// code return a copied resbuf that the caller releases.
TEST_F(VemkEntXdataTest, GetByIndexAndType) {
    CVemkEntXdata::Set(object, L"A", 2.25, 0);
    CVemkEntXdata::Set(object, L"S", L"DN200", 0);
    double real = 0;
    EXPECT_TRUE(CVemkEntXdata::Get(object, L"A", real, 0));
    EXPECT_EQ(real, 2.25);
    // Index 1 does not exist, because "A" holds a single real.
    EXPECT_FALSE(CVemkEntXdata::Get(object, L"A", real, 1));
    EXPECT_EQ(real, -999999999.0);
    EXPECT_EQ(CVemkEntXdata::Get(object, L"A", short(1040), 1), nullptr);
    // A string group is not read as a real, so the lookup fails and the sentinel comes back.
    EXPECT_FALSE(CVemkEntXdata::Get(object, L"S", real, 0));
    EXPECT_EQ(real, -999999999.0);
    int integer = 0;
    EXPECT_FALSE(CVemkEntXdata::Get(object, L"Missing", integer, 0));
    EXPECT_EQ(integer, -999999999);
    CString text = L"old";
    EXPECT_TRUE(CVemkEntXdata::Get(object, L"S", text, 0));
    EXPECT_EQ(text, L"DN200");
    // The earlier read had set text to "DN200"; this failed read empties it rather than leaving
    // the old value.
    EXPECT_FALSE(CVemkEntXdata::Get(object, L"A", text, 0));
    EXPECT_TRUE(text.IsEmpty());
    // The name and the braces count as groups of their codes.
    resbuf* name = CVemkEntXdata::Get(object, L"S", short(1001), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->resval.rstring, L"S");
    acutRelRb(name);
    // Counted among 1002 groups, index 0 is "{" and index 1 is the closing brace.
    resbuf* close = CVemkEntXdata::Get(object, L"S", short(1002), 1);
    ASSERT_NE(close, nullptr);
    EXPECT_STREQ(close->resval.rstring, L"}");
    acutRelRb(close);
}

// Integers are written as 16-bit groups, so values wrap modulo 65536: 40000 − 65536 = −25536,
// 70000 − 65536 = 4464, and 32768 becomes −32768.
TEST_F(VemkEntXdataTest, IntegersAreStoredIn16Bits) {
    struct Case {
        int written;
        int read;
    };
    const Case cases[] = {{-1, -1}, {32767, 32767}, {32768, -32768}, {40000, -25536}, {70000, 4464}, {0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(CVemkEntXdata::Set(object, L"Bh", c.written, 0), 1);
        int value = 0;
        EXPECT_TRUE(CVemkEntXdata::Get(object, L"Bh", value, 0));
        EXPECT_EQ(value, c.read) << c.written;
    }
}

// The pattern is a wildcard compared without regard to case, so "*elev" removes both StartElev and
// ENDELEV. A pattern that matches nothing still returns 1.
TEST_F(VemkEntXdataTest, DelAlLMatchesWithoutRegardToCase) {
    for (const wchar_t* app : {L"StartElev", L"ENDELEV", L"ZxFt", L"Gg"}) CVemkEntXdata::Set(object, app, 1.0, 0);
    EXPECT_EQ(CVemkEntXdata::DelAlL(object, L"*elev"), 1);
    // The remaining apps keep their order.
    EXPECT_EQ(xdataApps(object), (std::vector<std::wstring>{L"ZxFt", L"Gg"}));
    EXPECT_EQ(CVemkEntXdata::DelAlL(object, L"nothing"), 1);
    EXPECT_EQ(xdataApps(object).size(), 2u);
    EXPECT_EQ(CVemkEntXdata::DelAlL(object, L""), 1);
    EXPECT_TRUE(xdataApps(object).empty());
}

// Copy replaces a same-named app on the target (B goes from 9 to 2), keeps the target's other apps
// (C), and adds the ones it lacks (A).
TEST_F(VemkEntXdataTest, CopyReplacesSameNamesAndKeepsOthers) {
    CVemkEntXdata::Set(object, L"A", 1.0, 0);
    CVemkEntXdata::Set(object, L"B", 2.0, 0);
    const AcDbObjectId otherId = addLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0));
    AcDbObject* other = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(other, otherId, AcDb::kForWrite), Acad::eOk);
    CVemkEntXdata::Set(other, L"B", 9.0, 0);
    CVemkEntXdata::Set(other, L"C", 3.0, 0);
    EXPECT_EQ(CVemkEntXdata::Copy(object, other), 1);
    EXPECT_EQ(dumpApp(other, L"B"), L"(1001 B)(1002 {)(1040 2)(1002 })");
    std::vector<std::wstring> apps = xdataApps(other);
    // Sorted before comparing, since the order after a merge is not pinned down here.
    std::sort(apps.begin(), apps.end());
    EXPECT_EQ(apps, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    other->close();

    // Without xdata there is nothing to copy.
    const AcDbObjectId bareId = addLine(AcGePoint3d(0, 9, 0), AcGePoint3d(10, 9, 0));
    // Closed and set to null so the id-based Copy can open it and TearDown skips it.
    object->close();
    object = nullptr;
    // A source without xdata still returns 1; the copy the other way gives the bare line A and B.
    EXPECT_EQ(CVemkEntXdata::Copy(bareId, id), 1);
    EXPECT_EQ(CVemkEntXdata::Copy(id, bareId), 1);
    ASSERT_EQ(acdbOpenAcDbObject(other, bareId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(xdataApps(other).size(), 2u);
    // The target is held open, so it cannot be opened for the copy.
    EXPECT_EQ(CVemkEntXdata::Copy(id, bareId), 0);
    other->close();
}

// On an object open for read, Set and DelAlL return 0 and change nothing, and a new app does not
// get registered.
TEST_F(VemkEntXdataTest, ChangesToAnObjectOpenForReadFailAndWriteNothing) {
    CVemkEntXdata::Set(object, L"ZxFt", 0.7, 0);
    reopen(AcDb::kForRead);
    EXPECT_EQ(CVemkEntXdata::Set(object, L"ZxFt", 0.9, 0), 0);
    EXPECT_EQ(CVemkEntXdata::Set(object, L"NewApp", 1, 0), 0);
    EXPECT_EQ(CVemkEntXdata::DelAlL(object, L"*"), 0);
    EXPECT_EQ(dumpApp(object, L"ZxFt"), L"(1001 ZxFt)(1002 {)(1040 0.7)(1002 })");
    EXPECT_FALSE(isRegistered(L"NewApp"));
}

// Codes map to value types by range, and the table probes the ends of each range (17 and 18 fall
// on different sides). Some codes, such as -2, 310 to 319, 1004 and 5016, come back as they are.
TEST(VemkDXFToType, Table) {
    struct Case {
        int code;
        int type;
    };
    const Case cases[] = {
        {-1, 5006}, {-2, -2},     {-3, -3},     {-4, -4},     {0, 5005},    {8, 5005},    {10, 5009},
        {17, 5009}, {18, 5000},   {38, 5001},   {59, 5001},   {60, 5003},   {79, 5003},   {80, 5000},
        {90, 5010}, {100, 5005},  {105, 5005},  {110, 5005},  {140, 5001},  {170, 5003},  {210, 5009},
        {270, 5003}, {300, 5005}, {310, 310},   {319, 319},   {320, 5006},  {330, 5006},  {370, 5003},
        {390, 5006}, {400, 5003}, {410, 5005},  {999, 5005},  {1000, 5005}, {1001, 5005}, {1002, 5005},
        {1004, 1004}, {1005, 5005}, {1010, 5009}, {1013, 5009}, {1014, 5000}, {1040, 5001}, {1070, 5003},
        {1071, 5010}, {1072, 5000}, {5016, 5016}, {4999, 5000},
    };
    for (const Case& c : cases) EXPECT_EQ(Vemk::DXFToType(c.code), c.type) << c.code;
}

// Duplicate copies the whole chain with strings of their own, keeps all three coordinates of a
// point, and ends the copy with a null rbnext.
TEST(VemkRbList, CopiesByValueType) {
    const ads_point where = {1, 2, 3};
    resbuf* chain = acutBuildList(1001, L"App", 1000, L"text", 1040, 2.5, 1070, 7, 1071, 70000, 1010, where, 0);
    ASSERT_NE(chain, nullptr);
    resbuf* copy = CVemkRbList::Duplicate(chain);
    EXPECT_EQ(dumpChain(copy), dumpChain(chain));
    EXPECT_NE(copy->resval.rstring, chain->resval.rstring);
    // The sixth node, after 1001, 1000, 1040, 1070 and 1071, is the 1010 point.
    resbuf* point = copy->rbnext->rbnext->rbnext->rbnext->rbnext;
    EXPECT_EQ(point->resval.rpoint[2], 3.0);
    EXPECT_EQ(point->rbnext, nullptr);

    // A real does not go into a string group; strings copy between string codes.
    EXPECT_FALSE(CVemkRbList::CopyNode(chain->rbnext->rbnext, copy->rbnext));
    // The copy's head is the 1001 app-name string; the 1000 text fits into it because both are
    // string codes.
    EXPECT_TRUE(CVemkRbList::CopyNode(chain->rbnext, copy));
    EXPECT_STREQ(copy->resval.rstring, L"text");

    // A start and end node copy that span inclusively. An end node that comes before the start,
    // like the head here, copies through to the end of the chain.
    resbuf* middle = CVemkRbList::Duplicate(chain->rbnext, chain->rbnext->rbnext);
    EXPECT_EQ(dumpChain(middle), L"(1000 text)(1040 2.5)");
    resbuf* toEnd = CVemkRbList::Duplicate(chain->rbnext->rbnext->rbnext, chain);
    EXPECT_EQ(dumpChain(toEnd).substr(0, 10), L"(1070 7)(1");
    EXPECT_EQ(CVemkRbList::Duplicate(chain, nullptr), nullptr);
    EXPECT_EQ(CVemkRbList::Duplicate(nullptr), nullptr);

    resbuf* head = nullptr;
    // With head null, the first Append sets head to middle; the second links toEnd after it.
    CVemkRbList::Append(head, middle);
    CVemkRbList::Append(head, toEnd);
    EXPECT_EQ(head, middle);
    // Releasing head frees middle and toEnd together, because Append linked them.
    acutRelRb(head);
    acutRelRb(copy);
    acutRelRb(chain);
}

// The chunk holds a zero byte at index 3, so only clen tells its length; the copy keeps all 5
// bytes in a buffer of its own.
TEST(VemkRbList, BinaryChunksKeepTheirLength) {
    char bytes[] = {0, 1, 2, 0, 4};
    ads_binary chunk{5, bytes};
    resbuf* node = acutBuildList(1004, &chunk, 0);
    ASSERT_NE(node, nullptr);
    resbuf* copy = CVemkRbList::DuplicateNode(node);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->resval.rbinary.clen, 5);
    EXPECT_NE(copy->resval.rbinary.buf, node->resval.rbinary.buf);
    EXPECT_EQ(std::string(copy->resval.rbinary.buf, 5), std::string(bytes, 5));
    acutRelRb(copy);
    acutRelRb(node);
}
