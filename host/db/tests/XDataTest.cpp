/*
 * Exercises an entity's extended data from end to end. setXData replaces the groups of each
 * application a chain names and leaves the others; xData returns one application's groups or all
 * of them. Each value kind must keep its type, and clone, transformBy and undo must carry the data
 * along. Two helpers support the comparisons: describe turns a resbuf chain into text, and fed
 * replays a chain as calls on an XDataBuilder or a GroupPacker. With them, the DXF reader's path
 * can be compared group by group with setXData and setFromRbChain.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "AcGePlane.h"
#include "AdsPoint.h"
#include "DbFixture.h"
#include "GeMath.h"
#include "XDataGroups.h"

// One point carries two registered applications. set and get reopen that point on every call, so
// each call sees what the previous one closed.
class XData : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        registerApp(L"Vemk");
        registerApp(L"OTHER");
        id = addPoint(0, 0);
    }
    // The chain goes into an RbChain for the length of the call, so tests pass acutBuildList
    // results straight in.
    Acad::ErrorStatus set(resbuf* chain) {
        RbChain owned(chain);
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
        return p->setXData(owned.get());
    }
    // With no application named, xData returns the groups of every application on the point; tests
    // wrap the returned chain in RbChain.
    resbuf* get(const ACHAR* app = nullptr) {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
        return p->xData(app);
    }
    AcDbObjectId id;
};

TEST_F(XData, SetReadReplaceRemoveKeepOthers) {
    // The name is written in lower case here and read back as VEMK and Vemk below, so matching
    // ignores case.
    ASSERT_EQ(set(acutBuildList(1001, L"vemk", 1000, L"Type__", 1000, L"浅沟", 1070, 3, 0)), Acad::eOk);
    ASSERT_EQ(set(acutBuildList(1001, L"OTHER", 1040, 2.5, 0)), Acad::eOk);

    // Four groups: the 1001 name, two 1000 strings and the 1070 integer.
    RbChain mine(get(L"VEMK"));
    ASSERT_EQ(mine.length(), 4);
    EXPECT_EQ(mine.at(0)->restype, 1001);
    EXPECT_STREQ(mine.at(0)->resval.rstring, L"Vemk");  // the registered spelling
    EXPECT_STREQ(mine.at(2)->resval.rstring, L"浅沟");
    EXPECT_EQ(mine.at(3)->resval.rint, 3);

    // Both applications together: the 4 groups of Vemk plus the 1001 and 1040 pair of OTHER make
    // 6.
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
    // An application whose groups were removed reads back as a null chain, not as a chain holding
    // only its name.
    EXPECT_EQ(get(L"Vemk"), nullptr);
    RbChain left(get());
    // Only the OTHER pair is left.
    EXPECT_EQ(left.length(), 2);
}

// A 1070 group keeps 16 bits, so 40000 wraps to 40000 - 65536 = -25536; the 1071 group is 32-bit
// and keeps 40000.
TEST_F(XData, Int16Wraps) {
    ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1070, 40000, 1071, 40000, 0)), Acad::eOk);
    RbChain rb(get(L"Vemk"));
    EXPECT_EQ(rb.at(1)->resval.rint, -25536);
    EXPECT_EQ(rb.at(2)->resval.rlong, 40000);
}

// Three refusals: a name that was never registered, data before any 1001 group, and code 8, which
// lies outside the 1000 range. After all three the point still has no extended data, as the last
// get shows.
TEST_F(XData, RefusedChains) {
    EXPECT_EQ(set(acutBuildList(1001, L"NOTREGISTERED", 1000, L"x", 0)), Acad::eRegappIdNotFound);
    EXPECT_EQ(set(acutBuildList(1000, L"no app first", 0)), Acad::eInvalidInput);
    EXPECT_EQ(set(acutBuildList(1001, L"Vemk", 8, L"0", 0)), Acad::eInvalidInput);
    EXPECT_EQ(get(), nullptr);
}

// Chain order is 1001, 1002, 1003, 1004, 1005, 1010, 1041, 1002, so index 3 is the chunk. Its zero
// bytes must not shorten it, which the 5-byte memcmp checks.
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

// The clone belongs to no database but still has the extended data and the same layer id; it was
// never added to a database, so the test deletes it itself.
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

// An edit of an entity takes along what its extended data holds, by group
// code, worked out by hand: a world position (1011) as a point of the
// entity, a displacement (1012) turned and scaled but not moved, a direction
// (1013) turned at its length, a distance (1041) and a scale factor (1042)
// scaled (a negative one staying negative); a plain point (1010) and a real
// (1040) stay. Undo gives every group back.
TEST_F(XData, AnEditTakesThePlacesAndLengthsAlongByGroupCode) {
    // The expected results for the groups set below, one row per edit. For scale 2 about (1,1,0),
    // the place (1,0,0) goes to (1 + 2*0, 1 + 2*(0-1)) = (1,-1,0), the displacement (2,0,0)
    // doubles to (4,0,0) without moving, and -5 and 6 double to -10 and 12. The mirror in x = 0
    // flips (1,0,0) to (-1,0,0) but scales nothing.
    const struct {
        const char* edit;
        AcGeMatrix3d xform;
        AcGePoint3d place;
        AcGeVector3d displacement, direction;
        double distance, factor;
    } kCases[] = {
        {"move", AcGeMatrix3d::translation({10, 5, 0}), {11, 5, 0}, {2, 0, 0}, {0, 3, 0}, -5, 6},
        {"rotate a quarter", AcGeMatrix3d::rotation(cadhost::kHalfPi, AcGeVector3d::kZAxis), {0, 1, 0}, {0, 2, 0}, {-3, 0, 0},
         -5, 6},
        {"scale 2 about 1,1", AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 1, 0)), {1, -1, 0}, {4, 0, 0}, {0, 3, 0}, -10,
         12},
        {"mirror in x = 0", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)), {-1, 0, 0},
         {-2, 0, 0}, {0, 3, 0}, -5, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.edit);
        // The groups are set again at the top of each case, so each edit starts from the same
        // values.
        ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1010, asDblArray(AcGePoint3d(1, 2, 3)), 1011,
                                    asDblArray(AcGePoint3d(1, 0, 0)), 1012, asDblArray(AcGePoint3d(2, 0, 0)), 1013,
                                    asDblArray(AcGePoint3d(0, 3, 0)), 1040, 4.0, 1041, -5.0, 1042, 6.0, 0)),
                  Acad::eOk);
        // The transform falls between two newStep calls, so undoSteps(1) below reverses only that
        // edit.
        db->undoJournal().newStep();
        {
            AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
            ASSERT_EQ(p->transformBy(c.xform), Acad::eOk);
        }
        RbChain edited(get(L"Vemk"));
        ASSERT_EQ(edited.length(), 8);
        // Index 0 is the name, then 1010, 1011, 1012, 1013 at 1 to 4, and the three reals at 5 to
        // 7.
        const auto point = [&](int i) { return asPnt3d(edited.at(i)->resval.rpoint); };
        EXPECT_TRUE(point(1).isEqualTo(AcGePoint3d(1, 2, 3)));
        EXPECT_TRUE(point(2).isEqualTo(c.place)) << point(2).x << "," << point(2).y;
        EXPECT_TRUE(point(3).isEqualTo(AcGePoint3d::kOrigin + c.displacement));
        EXPECT_TRUE(point(4).isEqualTo(AcGePoint3d::kOrigin + c.direction));
        EXPECT_DOUBLE_EQ(edited.at(5)->resval.rreal, 4.0);
        EXPECT_NEAR(edited.at(6)->resval.rreal, c.distance, 1e-12);
        EXPECT_NEAR(edited.at(7)->resval.rreal, c.factor, 1e-12);
        db->undoJournal().newStep();
        ASSERT_EQ(db->undoJournal().undoSteps(1), 1);
        RbChain back(get(L"Vemk"));
        EXPECT_TRUE(asPnt3d(back.at(2)->resval.rpoint).isEqualTo(AcGePoint3d(1, 0, 0)));
        EXPECT_DOUBLE_EQ(back.at(7)->resval.rreal, 6.0);
    }
}

namespace {
// A chain as text, group by group, to compare two chains.
std::wstring describe(const resbuf* chain) {
    // Each group becomes code:value plus a space. A binary group shows its length and then each
    // byte as an unsigned number, and a name shows only its first element. Two chains are equal
    // when their strings are equal.
    std::wstring out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        out += std::to_wstring(rb->restype) + L":";
        switch (cadhost::valueKindOf(rb->restype)) {
        case cadhost::ValueKind::String: out += rb->resval.rstring; break;
        case cadhost::ValueKind::Real: out += std::to_wstring(rb->resval.rreal); break;
        case cadhost::ValueKind::Point:
            for (double v : rb->resval.rpoint) out += std::to_wstring(v) + L",";
            break;
        case cadhost::ValueKind::Int16: out += std::to_wstring(rb->resval.rint); break;
        case cadhost::ValueKind::Int32: out += std::to_wstring(rb->resval.rlong); break;
        case cadhost::ValueKind::Int64: out += std::to_wstring(rb->resval.mnInt64); break;
        case cadhost::ValueKind::Binary:
            out += std::to_wstring(rb->resval.rbinary.clen) + L"=";
            for (short i = 0; i < rb->resval.rbinary.clen; ++i)
                out += std::to_wstring(static_cast<unsigned char>(rb->resval.rbinary.buf[i])) + L".";
            break;
        case cadhost::ValueKind::Name: out += std::to_wstring(rb->resval.rlname[0]); break;
        // Kinds not listed add only the code.
        default: break;
        }
        out += L" ";
    }
    return out;
}

// The groups of the chain fed one by one to an XDataBuilder or a GroupPacker.
template <class Groups>
Groups fed(const resbuf* chain) {
    // The value kind of each code picks the call; all three integer widths go to integer, with the
    // code passed along each time.
    Groups g;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        const auto code = static_cast<short>(rb->restype);
        switch (cadhost::valueKindOf(code)) {
        case cadhost::ValueKind::String: g.text(code, rb->resval.rstring); break;
        case cadhost::ValueKind::Real: g.real(code, rb->resval.rreal); break;
        case cadhost::ValueKind::Point: g.point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]); break;
        case cadhost::ValueKind::Int16: g.integer(code, rb->resval.rint); break;
        case cadhost::ValueKind::Int32: g.integer(code, rb->resval.rlong); break;
        case cadhost::ValueKind::Int64: g.integer(code, rb->resval.mnInt64); break;
        case cadhost::ValueKind::Binary: g.binary(code, rb->resval.rbinary.buf, rb->resval.rbinary.clen); break;
        default:
            // Only GroupPacker takes object ids: the entity name is turned back into an id before
            // it is packed.
            if constexpr (std::is_same_v<Groups, cadhost::GroupPacker>) {
                AcDbObjectId id;
                acdbGetObjectId(id, rb->resval.rlname);
                g.id(code, id);
            } else {
                g.invalid();  // extended data holds no entity names
            }
            break;
        }
    }
    return g;
}

// A chain ending in (code id).
resbuf* withName(resbuf* chain, short code, AcDbObjectId id) {
    // The loop walks the rbnext pointers to the last link; for an empty chain, tail points at
    // chain itself, so the result is the new group alone.
    resbuf* rb = acutNewRb(code);
    acdbGetAdsName(rb->resval.rlname, id);
    resbuf** tail = &chain;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = rb;
    return chain;
}

// n characters: ASCII with one character of three UTF-8 bytes at the end.
std::wstring textOf(std::size_t n) {
    // For n = 3 the text is "aa" followed by that one character, 2 + 3 = 5 bytes in UTF-8; n = 0
    // gives an empty string.
    std::wstring s(n, L'a');
    if (n) s.back() = L'\u7f06';
    return s;
}
}  // namespace

// The DXF reader gives each object its extended data through a builder: the
// same result as setXData with the chain, whether the groups can be kept as
// they come or not.
TEST_F(XData, BuilderGivesWhatSetXDataGives) {
    const double pt[3] = {1.5, -2, 3};
    char bytes[3] = {0, 1, 'x'};
    ads_binary chunk{3, bytes};
    struct Case {
        const char* name;
        resbuf* chain;
    };
    const Case kCases[] = {
        {"two applications", acutBuildList(1001, L"Vemk", 1000, L"route 7", 1040, 3.5, 1070, 12, 1001, L"OTHER", 1010,
                                           pt, 1004, &chunk, 0)},
        {"one named twice: the last wins", acutBuildList(1001, L"Vemk", 1000, L"a", 1001, L"vemk", 1000, L"b", 0)},
        {"one without data goes", acutBuildList(1001, L"Vemk", 1001, L"OTHER", 1071, 70000, 0)},
        {"data before any application", acutBuildList(1000, L"x", 1001, L"Vemk", 1000, L"y", 0)},
        {"a group outside extended data", acutBuildList(1001, L"Vemk", 8, L"0", 0)},
        {"an empty name", acutBuildList(1001, L"", 1000, L"x", 0)},
    };
    // Each case sets the same chain in two ways, on two fresh points outside any database.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RbChain chain(c.chain);
        auto* bySet = new AcDbPoint(AcGePoint3d(0, 0, 0));
        auto* byBuilder = new AcDbPoint(AcGePoint3d(0, 0, 0));
        // The status must match even for chains that setXData refuses, and the data left behind
        // must match too.
        EXPECT_EQ(fed<cadhost::XDataBuilder>(chain.get()).applyTo(byBuilder), bySet->setXData(chain.get()));
        RbChain expected(bySet->xData());
        RbChain got(byBuilder->xData());
        EXPECT_EQ(describe(got.get()), describe(expected.get()));
        // What the writer walks is what xData gives.
        std::wstring walked;
        // The walk must visit the groups in the order xData returns them, application names
        // included.
        cadhost::forEachXDataGroup(byBuilder, [&](const cadhost::XDataGroup& g) { walked += std::to_wstring(g.code) + L" "; });
        std::wstring codes;
        for (const resbuf* rb = got.get(); rb; rb = rb->rbnext) codes += std::to_wstring(rb->restype) + L" ";
        EXPECT_EQ(walked, codes);
        bySet->close();
        byBuilder->close();
    }
}

// The DXF reader gives each xrecord its groups packed as they come: the same
// data as setFromRbChain with the chain, and the writer walks the same groups
// rbChain gives.
TEST_F(XData, XrecordGroupsGiveWhatAChainGives) {
    const double pt[3] = {1.5, -2, 3};
    // The values 0 to 299 are cast to char, so every byte value occurs at least once, and values
    // past 255 wrap around.
    char bytes[300];
    for (int i = 0; i < 300; ++i) bytes[i] = static_cast<char>(i);
    ads_binary chunk{300, bytes};
    // A zero-length chunk with no buffer must come back as an empty 310 group, shown as "310:0=".
    ads_binary none{0, nullptr};
    // 20000 characters, long enough that its packed length needs more than one byte.
    const std::wstring longText = textOf(20000);
    struct Case {
        const char* name;
        resbuf* chain;
    };
    // The 330 group refers to the fixture's point; the last case refers to the null id.
    const Case kCases[] = {
        {"every kind", withName(acutBuildList(1, L"名称", 10, pt, 40, 1.25, 70, -7, 90, 123456, 160, std::int64_t(1) << 40,
                                              310, &chunk, 310, &none, 1000, L"tail", 0),
                                330, id)},
        {"long texts", acutBuildList(1, longText.c_str(), 300, textOf(128).c_str(), 302, textOf(42).c_str(), 0)},
        {"a reference to nothing", withName(acutBuildList(1, L"x", 0), 340, AcDbObjectId::kNull)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RbChain chain(c.chain);
        auto* byChain = new AcDbXrecord;
        auto* byGroups = new AcDbXrecord;
        ASSERT_EQ(byChain->setFromRbChain(chain.get()), Acad::eOk);
        ASSERT_EQ(byGroups->setFromGroups(fed<cadhost::GroupPacker>(chain.get())), Acad::eOk);
        resbuf* a = nullptr;
        resbuf* b = nullptr;
        byChain->rbChain(&a);
        byGroups->rbChain(&b);
        RbChain expected(a);
        RbChain got(b);
        // The packed groups must give back the input chain itself, not only what setFromRbChain
        // keeps of it.
        EXPECT_EQ(describe(got.get()), describe(chain.get()));
        EXPECT_EQ(describe(got.get()), describe(expected.get()));
        std::wstring walked;
        byGroups->forEachGroup([&](const cadhost::XDataGroup& g) { walked += std::to_wstring(g.code) + L" "; });
        std::wstring codes;
        for (const resbuf* rb = got.get(); rb; rb = rb->rbnext) codes += std::to_wstring(rb->restype) + L" ";
        EXPECT_EQ(walked, codes);
        byChain->close();
        byGroups->close();
    }
}

// Packed texts and chunks keep their length in one byte below 128 and in more
// above: every length reads back whole, next to the groups around it.
TEST_F(XData, TextsAndChunksOfEveryLengthRoundTrip) {
    // The lengths sit on both sides of 128 and of larger sizes. clen is a short, so chunks stop at
    // 32767, and the 70000-character text is paired with a 32767-byte chunk.
    for (const std::size_t n : {0, 1, 42, 43, 127, 128, 129, 5000, 16383, 16384, 32767, 70000}) {
        SCOPED_TRACE(n);
        const std::wstring text = textOf(n);
        std::string bytes(std::min<std::size_t>(n, 32767), 'b');
        ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
        // The 1070 after the chunk shows that a long length does not shift the group that follows.
        ASSERT_EQ(set(acutBuildList(1001, L"Vemk", 1000, text.c_str(), 1004, &chunk, 1070, 5, 0)), Acad::eOk);
        RbChain rb(get(L"Vemk"));
        ASSERT_EQ(rb.length(), 4);
        EXPECT_EQ(std::wstring(rb.at(1)->resval.rstring), text);
        ASSERT_EQ(rb.at(2)->resval.rbinary.clen, static_cast<short>(bytes.size()));
        EXPECT_EQ(std::string(rb.at(2)->resval.rbinary.buf, bytes.size()), bytes);
        EXPECT_EQ(rb.at(3)->resval.rint, 5);
    }
}
