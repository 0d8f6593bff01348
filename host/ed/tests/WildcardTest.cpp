#include <cwchar>

#include "AcDbSymbolTable.h"
#include "AcEdSelection.h"
#include "AcutWildcard.h"
#include "DrawingFixture.h"

namespace {

using cadhost::test::DrawingTest;
using cadhost::test::members;
using cadhost::test::TestLine;

// One table for both ways a plug-in matches names: acutWcMatch (case
// sensitive) and the selection filters (a layer name, without regard to case).
struct WcCase {
    const wchar_t* string;
    const wchar_t* pattern;
    bool exact;   // acutWcMatch
    bool noCase;  // a selection filter
};

const WcCase kCases[] = {
    {L"ABC", L"ABC", true, true},
    {L"ABC", L"abc", false, true},
    {L"ABC", L"A*", true, true},
    {L"", L"*", true, true},
    {L"ABC", L"*C", true, true},
    {L"ABC", L"*B*", true, true},
    {L"ABC", L"A?C", true, true},
    {L"AC", L"A?C", false, false},
    {L"A1", L"A#", true, true},
    {L"Жa", L"@@", true, true},
    {L"AB", L"A#", false, false},
    {L"A1", L"@1", true, true},
    {L"11", L"@1", false, false},
    {L"井1", L"@1", true, true},  // a Chinese character is a letter
    {L"管线-1", L"@@.#", true, true},
    {L"管线－1", L"@@.#", true, true},  // full-width punctuation is no letter
    {L"管线－1", L"@@@#", false, false},
    {L"管线－1", L"管线*", true, true},
    {L"井１", L"@#", true, true},  // full-width digits are digits
    {L"井１", L"@@", false, false},
    {L"A-B", L"A.B", true, true},
    {L"AXB", L"A.B", false, false},
    {L"ABC", L"~ABC", false, false},
    {L"ABD", L"~ABC", true, true},
    {L"abd", L"~ABC", true, true},
    {L"abc", L"~ABC", true, false},
    {L"B", L"[ABC]", true, true},
    {L"D", L"[ABC]", false, false},
    {L"D", L"[~ABC]", true, true},
    {L"Q", L"[A-Z]", true, true},
    {L"q", L"[A-Z]", false, true},
    {L"W7", L"W[0-9]", true, true},
    {L"W-", L"W[`-]", true, true},
    {L"LINE", L"ARC,LINE,CIRCLE", true, true},
    {L"TEXT", L"ARC,LINE,CIRCLE", false, false},
    {L"StartElev", L"Start*,End*", true, true},
    {L"EndElev", L"~Start*", true, true},
    {L"A*B", L"A`*B", true, true},
    {L"AXB", L"A`*B", false, false},
    {L"A,B", L"A`,B", true, true},
    {L"K1+200", L"K1+200", true, true},
    {L"QG#1", L"QG`#1", true, true},
    {L"QG21", L"QG`#1", false, false},
    {L"[X", L"[X", true, true},  // an unclosed bracket stands for itself
    {L"DLZH_Road", L"DLZH_*", true, true},
    {L"dlzh_road", L"DLZH_*", false, true},
    {L"Type__Well_1", L"*Type__*", true, true},
    {L"Type__Well_1", L"Type`_`_Well`_1", true, true},
};

// The filters see names that the drawing can hold: a layer has a name, and
// none with the characters that separate names in lists.
bool canNameLayer(const wchar_t* name) { return *name && !std::wcspbrk(name, L"<>/\\\":;?*|,=`"); }

class Wildcards : public DrawingTest {
protected:
    Wildcards() : line(add(new TestLine({0, 0, 0}, {1, 0, 0}), L"Named")) {}

    void renameLayer(const wchar_t* name) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
        AcDbObjectId layer = entity->layerId();
        entity->close();
        AcDbLayerTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record->setName(name), Acad::eOk);
        record->close();
    }

    bool filterSelects(const wchar_t* pattern) {
        resbuf* filter = acutBuildList(8, pattern, 0);
        ads_name ss;
        const bool found = acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM && !members(ss).empty();
        if (found) acedSSFree(ss);
        acutRelRb(filter);
        return found;
    }

    AcDbObjectId line;
};

TEST_F(Wildcards, OneTableForAcutWcMatchAndSelectionFilters) {
    for (const WcCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        EXPECT_EQ(acutWcMatch(c.string, c.pattern), c.exact ? RTNORM : RTERROR);
        if (!canNameLayer(c.string)) continue;
        renameLayer(c.string);
        EXPECT_EQ(filterSelects(c.pattern), c.noCase);
    }
}

}  // namespace
