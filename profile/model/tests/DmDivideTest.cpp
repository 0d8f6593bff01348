// Division of a profile into sheets: the cuts of both modes, the sheets'
// segments with their clip chainages and the ground lines cut at the
// sheets' ends.

#include <gtest/gtest.h>

#include "DmDivide.h"
#include "InputSource.h"
#include "RegisteredProfile.h"

#include <string>
#include <vector>

namespace {

// The no-value marker, standing for spans without a single ground line and for segments without a
// clip.
const double none = kDmNoValue;

// Trenches over nodes at the chainages (in that order).
CDmGx pipeline(const std::vector<double>& zhs) {
    // zhs must hold at least one chainage, as zhs.size() − 1 segments are made; each segment is a
    // trench.
    std::vector<CDmJd> nodes(zhs.size());
    for (std::size_t i = 0; i < zhs.size(); ++i) nodes[i].dZh = zhs[i];
    std::vector<CDmGd> segments(zhs.size() - 1);
    for (CDmGd& gd : segments) gd.nXlType = 1;
    return CDmGx(segments, nodes);
}

// A natural line with a point every 50 over [from, to] (in that order),
// elevation a tenth of the chainage.
std::vector<stuDmNeBgPt> groundLine(double from, double to) {
    std::vector<stuDmNeBgPt> line;
    // The sign of the step follows the order of the ends, so a line from 450 to 0 runs downwards.
    const double step = from < to ? 50 : -50;
    for (double zh = from; step > 0 ? zh <= to : zh >= to; zh += step) line.push_back({zh, zh / 10});
    // An end off the 50 grid is appended: 0 to 403 ends with 400, then 403.
    if (line.back().dZh != to) line.push_back({to, to / 10});
    return line;
}

struct SheetSpan {
    double first, last;  // chainages of the sheet's ground line
    std::vector<std::vector<double>> gds;  // start and end node of each segment, per pipeline
};

// first and last stay kDmNoValue unless the sheet holds exactly one non-empty ground line.
std::vector<SheetSpan> spans(const std::vector<stuDmData>& sheets) {
    std::vector<SheetSpan> out;
    for (const stuDmData& sheet : sheets) {
        SheetSpan span{none, none, {}};
        if (sheet.setNature.GetSize() == 1 && !sheet.setNature.GetAt(0).empty()) {
            span.first = sheet.setNature.GetAt(0).front().dZh;
            span.last = sheet.setNature.GetAt(0).back().dZh;
        }
        for (const CDmGx& gx : sheet.vecGx) {
            std::vector<double> nodes;
            for (const CDmJd& jd : gx.vecJd) nodes.push_back(jd.dZh);
            span.gds.push_back(nodes);
        }
        out.push_back(span);
    }
    return out;
}

// The sheets here are 200 chainages long; an overlap widens each cut on both sides, so 200-400
// becomes 195-405, and a sheet takes each segment reaching into it and one ending exactly at its
// start, so 400-450 still takes 260-400.
TEST(DmDivide, SheetsOfFixedLength) {
    struct Case {
        const char* what;
        int dir;
        double from, to, overlap;
        std::vector<SheetSpan> sheets;
    };
    const Case kCases[] = {
        {"0-450, no overlap", 1, 0, 450, 0,
         {{0, 200, {{0, 150, 260}}}, {200, 400, {{150, 260, 400}}}, {400, 450, {{260, 400, 450}}}}},
        {"0-450, overlap 5", 1, 0, 450, 5,
         {{0, 205, {{0, 150, 260}}}, {195, 405, {{150, 260, 400, 450}}}, {395, 450, {{260, 400, 450}}}}},
        {"0-403, overlap 5: the end lies within the overlap of the last cut", 1, 0, 403, 5,
         {{0, 205, {{0, 150, 260}}}, {195, 403, {{150, 260, 400, 403}}}}},
        {"drawn backwards from 450", 0, 450, 0, 0,
         {{450, 250, {{450, 400, 260, 150}}}, {250, 50, {{260, 150, 0}}}, {50, 0, {{150, 0}}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        RegisteredProfile p;
        p.pub.nDrawDir = c.dir;
        p.ct.dOverlap = c.overlap;
        p.data.setNature.vecLines = {groundLine(c.from, c.to)};
        // The last node is the end of the profile, so the pipeline spans the whole ground line in
        // either direction.
        std::vector<double> nodes = {0, 150, 260, 400, c.dir ? c.to : c.from};
        // Drawn backwards, the nodes run downwards: 450, 400, 260, 150, 0.
        if (!c.dir) nodes = std::vector<double>(nodes.rbegin(), nodes.rend());
        p.data.vecGx = {pipeline(nodes)};
        // Two samples that each sheet must carry whole, inside its span or not.
        p.data.vecNatureCalc = {{0, 1}, {450, 2}};
        p.Register();

        // One stale sheet, to show Divide replaces the list rather than appending to it.
        std::vector<stuDmData> sheets(1);
        cadhost::CapturedOutput output;
        // No cut list is given, so the profile is cut by the fixed sheet length.
        ASSERT_TRUE(CDivideDm(&p.data, nullptr).Divide(sheets));
        const std::vector<SheetSpan> got = spans(sheets);
        ASSERT_EQ(got.size(), c.sheets.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(got[i].first, c.sheets[i].first);
            EXPECT_DOUBLE_EQ(got[i].last, c.sheets[i].last);
            EXPECT_EQ(got[i].gds, c.sheets[i].gds);
            EXPECT_EQ(sheets[i].vecNatureCalc.size(), 2u);  // samples are copied whole
        }
        EXPECT_NE(output.text().find("裁剪断面数据..."), std::string::npos);
    }
}

TEST(DmDivide, ClipChainagesOfTheSheetEnds) {
    RegisteredProfile p;
    p.data.setNature.vecLines = {groundLine(0, 450)};
    p.data.vecGx = {pipeline({0, 100, 200, 260, 450})};
    // Each segment gets a pipe length of 100 so clip lengths can be read off.
    for (CDmGd& gd : p.data.vecGx[0].vecGd) gd.pEnt->SetLong(100);
    p.Register();
    std::vector<stuDmData> sheets;
    cadhost::CapturedOutput output;
    ASSERT_TRUE(CDivideDm(&p.data, nullptr).Divide(sheets));
    // No overlap: sheets 0-200, 200-400 and 400-450 over segments 0-100, 100-200, 200-260 and
    // 260-450.
    ASSERT_EQ(sheets.size(), 3u);

    // 0-200: whole segments, the one ending at the cut carries no clip.
    const std::vector<CDmGd>& first = sheets[0].vecGx.at(0).vecGd;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.front().dClipStartZh, none);
    EXPECT_EQ(first.back().dClipEndZh, none);
    // 200-400: 100-200 again, clipped to nothing at its end, and 260-450
    // clipped at 400.
    const std::vector<CDmGd>& second = sheets[1].vecGx.at(0).vecGd;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second.front().GetStartJd()->dZh, 100);
    EXPECT_EQ(second.front().dClipStartZh, 200);
    // Clipped at 200, its own end, none of its span is left, so its clip length is 0.
    EXPECT_EQ(second.front().GetClipLength(), 0);
    EXPECT_EQ(second.back().dClipEndZh, 400);
    EXPECT_EQ(second[1].dClipStartZh, none);
    // 400-450: 260-450 clipped at its start.
    const std::vector<CDmGd>& third = sheets[2].vecGx.at(0).vecGd;
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].dClipStartZh, 400);
    EXPECT_EQ(third[0].dClipEndZh, none);
    // Segment pointers lead to the sheet's own nodes.
    EXPECT_EQ(third[0].GetStartJd(), &sheets[2].vecGx[0].vecJd[0]);
}

TEST(DmDivide, TwoPipelinesAndCutLines) {
    RegisteredProfile p;
    p.data.vecGx = {pipeline({0, 100, 300}), pipeline({320, 400, 450})};
    p.data.setNature.vecLines = {groundLine(0, 300), groundLine(320, 450)};
    p.ct.bCutByLines = 1;
    p.Register();
    // Five cut chainages give four sheets, 0-200, 200-330, 330-330.0005 and 330.0005-450, each cut
    // ending one sheet and starting the next.
    const std::vector<stuDmCutLine> cuts = {{0, {}}, {200, {}}, {330, {}}, {330.0005, {}}, {450, {}}};
    std::vector<stuDmData> sheets;
    cadhost::CapturedOutput output;
    ASSERT_TRUE(CDivideDm(&p.data, &cuts).Divide(sheets));
    ASSERT_EQ(sheets.size(), 4u);  // 330-330.0005 still gives a sheet without overlap
    // The end of the first sheet lies inside the first pipeline: the second
    // pipeline is not part of it, nor its ground line.
    ASSERT_EQ(sheets[0].vecGx.size(), 1u);
    // The pipeline keeps its node at 300, beyond the sheet's end.
    EXPECT_EQ(sheets[0].vecGx[0].vecJd.back().dZh, 300);
    EXPECT_EQ(sheets[0].setNature.GetSize(), 1);
    // 200-330: the end of the first pipeline and the start of the second.
    ASSERT_EQ(sheets[1].vecGx.size(), 2u);
    EXPECT_EQ(sheets[1].vecGx[0].vecGd.front().dClipStartZh, 200);
    EXPECT_EQ(sheets[1].vecGx[1].vecGd.back().dClipEndZh, 330);
    ASSERT_EQ(sheets[1].setNature.GetSize(), 2);
    // Both ground lines are cut to the sheet: the first starts at 200, the second ends at 330.
    EXPECT_EQ(sheets[1].setNature.GetAt(0).front().dZh, 200);
    EXPECT_EQ(sheets[1].setNature.GetAt(1).back().dZh, 330);

    // Cuts closer than the overlap give no sheet; the rest go on.
    p.ct.dOverlap = 0.001;
    p.Register();
    // 330 and 330.0005 lie 0.0005 apart, less than the overlap of 0.001, so that pair is skipped
    // and three sheets remain.
    ASSERT_TRUE(CDivideDm(&p.data, &cuts).Divide(sheets));
    EXPECT_EQ(sheets.size(), 3u);

    // Drawn backwards, the list is taken in reverse.
    p.pub.nDrawDir = 0;
    p.ct.dOverlap = 0;
    p.data.vecGx = {pipeline({450, 400, 320}), pipeline({300, 100, 0})};
    p.data.setNature.vecLines = {groundLine(450, 320), groundLine(300, 0)};
    p.Register();
    const std::vector<stuDmCutLine> ascending = {{0, {}}, {200, {}}, {450, {}}};
    // Reversed, the cuts read 450, 200, 0, giving sheets 450-200 and 200-0.
    ASSERT_TRUE(CDivideDm(&p.data, &ascending).Divide(sheets));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].setNature.GetAt(0).front().dZh, 450);
    EXPECT_EQ(sheets[1].setNature.GetAt(0).back().dZh, 0);
}

TEST(DmDivide, FailuresAndEsc) {
    struct Case {
        const char* what;
        int cutByLines, noDivide;
        double sheetLength;
        bool withCuts, withProfile, esc;
        std::string message;
    };
    // Each case expects false and an emptied list; messages are compared whole, leading newline
    // included, except after Esc.
    const Case kCases[] = {
        {"sheet chainage length 0", 0, 0, 0, false, true, false, "单幅桩号数参数小于或等于0"},
        {"cut-line mode, one cut", 1, 0, 200, true, true, false, "裁图线数目太少"},
        {"cut-line mode, no list", 1, 0, 200, false, true, false, "裁图线数目太少"},
        {"no division flag, no list", 0, 1, 200, false, true, false, "裁图线数目太少"},
        {"no range: silent", 0, 0, 200, false, false, false, ""},
        {"Esc at the first progress line", 0, 0, 200, false, true, true, ""},
        // 450 m of profile: 225 sheets, or no end of them.
        {"more sheets than there may be", 0, 0, 2, false, true, false, "\n图幅数超过200幅，请加大单幅桩号数!"},
        {"a sheet length next to nothing", 0, 0, 1e-300, false, true, false, "\n图幅数超过200幅，请加大单幅桩号数!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        RegisteredProfile p;
        p.ct.bCutByLines = c.cutByLines;
        p.pub.bNoDivide = c.noDivide;
        p.ct.dSheetZhLength = c.sheetLength;
        if (c.withProfile) p.data.setNature.vecLines = {groundLine(0, 450)};
        p.Register();
        const std::vector<stuDmCutLine> cuts = {{100, {}}};
        if (c.esc) cadhost::editorInput().sendString(L"^C");  // Esc pressed while it works
        // Two stale sheets show that a failed Divide still empties the list.
        std::vector<stuDmData> sheets(2);
        cadhost::CapturedOutput output;
        EXPECT_FALSE(CDivideDm(&p.data, c.withCuts ? &cuts : nullptr).Divide(sheets));
        EXPECT_TRUE(sheets.empty());
        if (!c.esc) {
            EXPECT_EQ(output.text(), c.message);
        }
        // Clears the input so an unread Esc cannot reach the next case.
        cadhost::editorInput().clear();
    }
}

TEST(DmDivide, AsManySheetsAsThereMayBe) {
    RegisteredProfile p;
    p.ct.dSheetZhLength = 2.25;  // 450 m: 200 sheets
    p.data.setNature.vecLines = {groundLine(0, 450)};
    p.Register();
    std::vector<stuDmData> sheets;
    cadhost::CapturedOutput output;
    EXPECT_TRUE(CDivideDm(&p.data, nullptr).Divide(sheets));
    // 200 sheets, exactly the limit, still succeed, where 225 fail.
    EXPECT_EQ(sheets.size(), static_cast<size_t>(kMaxDmSheets));
}

TEST(DmDivide, GroundLinesCutAtAChainage) {
    RegisteredProfile p;
    p.Register();
    struct Case {
        const char* what;
        std::vector<std::vector<stuDmNeBgPt>> lines;
        double zh;
        bool keepBefore;
        std::vector<std::vector<stuDmNeBgPt>> out;
    };
    const Case kCases[] = {
        {"before 200", {{{180, 18}, {230, 23}}}, 200, true, {{{180, 18}, {200, 20}}}},
        {"after 200", {{{180, 18}, {230, 23}}}, 200, false, {{{200, 20}, {230, 23}}}},
        {"a neighbour without elevation", {{{180, none}, {230, 23}}}, 200, true, {{{180, none}, {200, none}}}},
        {"a line starting beyond the cut gives nothing, and ends the walk", {{{210, 1}, {230, 2}}, {{0, 1}, {10, 2}}},
         200, true, {}},
        {"a line after the crossing is kept whole", {{{180, 18}, {230, 23}}, {{240, 1}, {250, 2}}}, 200, false,
         {{{200, 20}, {230, 23}}, {{240, 1}, {250, 2}}}},
        {"a line before the cut is dropped", {{{0, 1}, {10, 2}}, {{180, 18}, {230, 23}}}, 200, false,
         {{{200, 20}, {230, 23}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CNatureElevSet source, out;
        source.vecLines = c.lines;
        // A stale line, to show the output is replaced, and emptied when nothing is kept.
        out.vecLines = {{{1, 1}}};
        // The return value is true just when some line is kept.
        EXPECT_EQ(ClipNatureLinesAtZh(source, c.zh, c.keepBefore, out), !c.out.empty());
        ASSERT_EQ(out.GetSize(), static_cast<int>(c.out.size()));
        for (int i = 0; i < out.GetSize(); ++i) {
            ASSERT_EQ(out.GetAt(i).size(), c.out[i].size());
            for (std::size_t j = 0; j < c.out[i].size(); ++j) {
                EXPECT_EQ(out.GetAt(i)[j].dZh, c.out[i][j].dZh);
                EXPECT_DOUBLE_EQ(out.GetAt(i)[j].dElev, c.out[i][j].dElev);
            }
        }
    }
    CDesignElevSet design, cut;
    design.vecLines = {{{180, 18, 1, 2}, {230, 23, 3, 4}}};
    ASSERT_TRUE(ClipDesignLinesAtZh(design, 200, true, cut));
    EXPECT_EQ(cut.GetAt(0).back().dValue3, none);  // the cut point carries no further values
    EXPECT_DOUBLE_EQ(cut.GetAt(0).back().dElev, 20);

    // MakeSheet refuses a pair against the drawing direction or within the
    // overlap.
    stuDmData sheet;
    // The pair 200, 100 runs against the forward direction, and 100, 100 has no length.
    EXPECT_FALSE(MakeSheet(200, 100, p.data, sheet));
    EXPECT_FALSE(MakeSheet(100, 100, p.data, sheet));
    EXPECT_TRUE(MakeSheet(100, 200, p.data, sheet));  // an empty sheet still counts
}

}  // namespace
