/*
 * Tests reading and writing system variables through acedGetVar and acedSetVar. The fixture's get
 * turns each returned value into tagged text, such as "short 1" or "point x,y", so every
 * expectation is a plain string compare, and set releases the list it is given after the call. The
 * cases cover defaults, which variables land in the drawing header and which stay in the session,
 * refused writes, and the view-derived VSMIN, VSMAX and VIEWCTR.
 */
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "DrawingFixture.h"

namespace {

class SysVars : public cadhost::test::DrawingTest {
protected:
    // The value as text: numbers, points "x,y,z", strings as they are.
    std::wstring get(const wchar_t* name, int* rc = nullptr) {
        resbuf value{};
        int result = acedGetVar(name, &value);
        if (rc) *rc = result;
        // Any failure reads as <error>; rc, when given, keeps the code.
        if (result != RTNORM) return L"<error>";
        switch (value.restype) {
        case RTSHORT: return L"short " + std::to_wstring(value.resval.rint);
        case RTREAL:
        case RTANG: return L"real " + std::to_wstring(value.resval.rreal);
        case RTPOINT:
        case RT3DPOINT:
            // Points show only x and y.
            return L"point " + std::to_wstring(value.resval.rpoint[X]) + L"," + std::to_wstring(value.resval.rpoint[Y]);
        case RTSTR: {
            std::wstring text = L"string " + std::wstring(value.resval.rstring);
            // A string value belongs to the caller and is freed once copied.
            acutDelString(value.resval.rstring);
            return text;
        }
        }
        return L"<type>";
    }

    int set(const wchar_t* name, resbuf* value) {
        int rc = acedSetVar(name, value);
        acutRelRb(value);
        return rc;
    }
};

TEST_F(SysVars, TypedDefaultsWithoutRegardToCase) {
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    } cases[] = {
        {L"cmdecho", L"short 1"},          {L"PICKBOX", L"short 3"},    {L"osmode", L"short 0"},
        {L"MODEMACRO", L"string "},        {L"regenmode", L"short 1"},  {L"clayer", L"string 0"},
        {L"TextStyle", L"string Standard"}, {L"ltscale", L"real 1.000000"}, {L"viewsize", L"real 297.000000"},
        {L"viewctr", L"point 0.000000,0.000000"}, {L"ucsorg", L"point 0.000000,0.000000"},
        {L"viewtwist", L"real 0.000000"},  {L"orthomode", L"short 0"},
    };
    // Each name is found whatever its case, and reals print with six decimals.
    for (const auto& c : cases) EXPECT_EQ(get(c.name), c.value) << c.name;
    int rc = 0;
    get(L"NOSUCHVAR", &rc);
    EXPECT_EQ(rc, RTERROR);
}

TEST_F(SysVars, DrawingLevelOnesLiveInTheDrawing) {
    addLayer(L"AXIS");
    // The layer is named in another case and stored as the table spells it, AXIS.
    EXPECT_EQ(set(L"clayer", acutBuildList(RTSTR, L"axis", 0)), RTNORM);
    EXPECT_EQ(get(L"CLAYER"), L"string AXIS");
    EXPECT_EQ(set(L"CLAYER", acutBuildList(RTSTR, L"NoSuchLayer", 0)), RTERROR);
    // A short is taken for a real variable and stored as 2.0 in the drawing header.
    EXPECT_EQ(set(L"LTSCALE", acutBuildList(RTSHORT, 2, 0)), RTNORM);
    resbuf stored{};
    ASSERT_EQ(db->getHeaderVar(L"LTSCALE", stored), Acad::eOk);
    EXPECT_EQ(stored.resval.rreal, 2.0);
    EXPECT_EQ(set(L"ORTHOMODE", acutBuildList(RTSHORT, 1, 0)), RTNORM);
    EXPECT_EQ(get(L"orthomode"), L"short 1");
}

TEST_F(SysVars, SessionLevelOnesStayOutOfTheDrawing) {
    EXPECT_EQ(set(L"MODEMACRO", acutBuildList(RTSTR, L"\u51fa\u56fe\u6bd4\u4f8b<%.0f>", 0)), RTNORM);
    EXPECT_EQ(get(L"modemacro"), L"string \u51fa\u56fe\u6bd4\u4f8b<%.0f>");
    EXPECT_EQ(set(L"cmdecho", acutBuildList(RTSHORT, 0, 0)), RTNORM);
    EXPECT_EQ(get(L"CMDECHO"), L"short 0");
    // Session values never reach the drawing header.
    EXPECT_FALSE(db->hasHeaderVar(L"CMDECHO"));
    EXPECT_FALSE(db->hasHeaderVar(L"MODEMACRO"));
    // Both are set back for later tests.
    EXPECT_EQ(set(L"CMDECHO", acutBuildList(RTSHORT, 1, 0)), RTNORM);
    EXPECT_EQ(set(L"MODEMACRO", acutBuildList(RTSTR, L"", 0)), RTNORM);
}

TEST_F(SysVars, ReadOnlyAndMistypedWritesAreRefused) {
    // VIEWSIZE, UCSORG and VSMAX take no writes; CMDECHO takes only a short, so neither the string
    // 1 nor the real 0.5 passes, though LTSCALE took a short.
    EXPECT_EQ(set(L"VIEWSIZE", acutBuildList(RTREAL, 10.0, 0)), RTERROR);
    EXPECT_EQ(set(L"UCSORG", acutBuildList(RT3DPOINT, asDblArray(AcGePoint3d(1, 1, 0)), 0)), RTERROR);
    EXPECT_EQ(set(L"VSMAX", acutBuildList(RT3DPOINT, asDblArray(AcGePoint3d(1, 1, 0)), 0)), RTERROR);
    EXPECT_EQ(set(L"CMDECHO", acutBuildList(RTSTR, L"1", 0)), RTERROR);
    EXPECT_EQ(set(L"CMDECHO", acutBuildList(RTREAL, 0.5, 0)), RTERROR);
    EXPECT_EQ(set(L"NOSUCHVAR", acutBuildList(RTSHORT, 1, 0)), RTERROR);
    EXPECT_EQ(get(L"VIEWSIZE"), L"real 297.000000");
}

TEST_F(SysVars, VirtualScreenFollowsTheView) {
    cadhost::ViewState view = cadhost::currentView();
    view.center = AcGePoint3d(100, 50, 0);
    view.height = 100;
    cadhost::setCurrentView(view);
    // A view 100 high around (100, 50) is 160 wide, so VSMIN and VSMAX are its corners (20, 0) and
    // (180, 100).
    EXPECT_EQ(get(L"VSMIN"), L"point 20.000000,0.000000");
    EXPECT_EQ(get(L"VSMAX"), L"point 180.000000,100.000000");
    EXPECT_EQ(get(L"VIEWCTR"), L"point 100.000000,50.000000");
}

}  // namespace
