// The road file methods, hand entry and the shared questions, answered from
// scripts as the menu runs them.

#include "WellElevFixture.h"

#include "AcDbSymbolTable.h"
#include "AcEdLisp.h"
#include "HostDocuments.h"
#include "LispValue.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A flat grade line at 12.3 from chainage 0 to 150.
const wchar_t* const kFlatDesign = L"0 12.3\n150 12.3\n";

// Each case builds its own drawing with R1 along X from roadX, links one design grade line and
// runs the method once. With the flat file at 12.3, a height difference of 0.5 gives 12.3 + 0.5 =
// 12.8. A cross slope of 0.02 at 10 m off the centre gives 12.3 + 0.02 × 10 = 12.5, and it gives
// the same on either side.
TEST_F(WellElevTest, DesignElevationIsTheGradeLinePlusTheHeightDifferenceOrTheCrossSlope) {
    struct Case {
        const char* name;
        const wchar_t* file;
        std::vector<std::wstring> offset;  // the answers to AskRoadOffset
        double x, y;
        double expected;
        // Defaults to 0. Only the heading case moves the road, to 10, so the well sits at x = 10
        // and not at the origin.
        double roadX = 0;  // where the road's chainage 0 lies
    };
    // For the vertical curve the grades change by 0.04. With radius 2000 the tangent is 2000 ×
    // 0.04 / 2 = 40, and the middle ordinate is 40² / (2 × 2000) = 0.4. The curve at chainage 100
    // is therefore 12 − 0.4, plus the 0.5 difference, which gives 12.1.
    const Case kCases[] = {
        {"height difference", kFlatDesign, {L"0.5"}, 50, 5, 12.8},
        {"cross slope, left", kFlatDesign, {L"H", L"0.02"}, 100, 10, 12.5},
        {"cross slope, right", kFlatDesign, {L"H", L"0.02"}, 100, -10, 12.5},
        // A crest of radius 2000 between grades of +2% and -2% at chainage
        // 100: tangent 40, about 0.4 below the grade point.
        {"vertical curve", L"0 10\n100 12 2000\n200 10\n", {L"0.5"}, 100, 3, 12.0 - 0.4 + 0.5},
        // The heading is no grade point at chainage 0 with elevation 0.
        {"a heading line, at the file's start", L"# R1 profile: chainage, design elevation\n0 12.3\n150 12.3\n",
         {L"0.5"}, 0, 5, 12.8, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        // The road is laid from roadX, so chainage 0 falls at roadX. The well's x below is taken
        // relative to it.
        road = addPiece(polyline({{c.roadX, 0}, {c.roadX + 200, 0}}), L"R1", 0, true);
        link(Vemk::kQvSjBgFile, "R1.bgs", c.file);
        const AcDbObjectId well = wellAt(c.roadX + c.x, c.y);
        // The window picks the wells and the empty line ends the selection. The offset answers
        // follow: a bare number is a height difference, and "H" then a number is a cross slope.
        std::vector<std::wstring> script{kAllWells, L""};
        script.insert(script.end(), c.offset.begin(), c.offset.end());
        run(script, [] { ElevFromBgsFile(); });
        // The tolerance is 1e-3 because the vertical curve's 0.4 is an approximate figure.
        EXPECT_NEAR(elevationOf(well), c.expected, 1e-3);
    }
}

// A well at a file's first or last point, its chainage worked out a hair off
// the file's (K0+300 as 299.99999999994 against "300 13.5"), takes the
// point's value, in every kind of file; 0.002 off, it is out of range.
TEST_F(WellElevTest, AWellAtAFilesFirstOrLastPointTakesItsValue) {
    // The dictionary name selects which road file is linked, and the method runs the matching
    // computation. The expected value is checked on the given kind of elevation.
    struct Case {
        const char* name;
        const CString& dict;
        const wchar_t* file;
        double x;
        std::vector<std::wstring> answers;  // after the selection
        std::function<void()> method;
        WellElevKind kind;
        double expected;  // kNone: none, the user asked about it
    };
    const std::function<void()> design = [] { ElevFromBgsFile(); };
    const std::function<void()> ground = [] { ElevFromBgzFile(); };
    const std::function<void()> composite = [] { ElevFromGxFile(kNatural); };
    // Two design or natural files, one beginning at chainage 300 and one ending there. The well
    // sits a hair on the outside of 300, so only the file's end point can supply a value.
    const wchar_t* const fromThree = L"300 13.5\n400 14.5\n";
    const wchar_t* const toThree = L"200 12.5\n300 13.5\n";
    // These composite lines mirror the files above, giving 13.5 as the natural value near the
    // centre at chainage 300.
    const wchar_t* const gxFromThree = L"300 14 0 20 0 13.5 20 13.5\n400 15 0 20 0 14.5 20 14.5\n";
    const wchar_t* const gxToThree = L"200 13 0 20 0 12.5 20 12.5\n300 14 0 20 0 13.5 20 13.5\n";
    const Case kCases[] = {
        {"design, first point", Vemk::kQvSjBgFile, fromThree, 300 - 1e-9, {L"0"}, design, kDesign, 13.5},
        {"design, last point", Vemk::kQvSjBgFile, toThree, 300 + 1e-9, {L"0"}, design, kDesign, 13.5},
        {"design, 0.002 before", Vemk::kQvSjBgFile, fromThree, 299.998, {L"0", L"N"}, design, kDesign, kNone},
        {"ground, first point", Vemk::kQvZrBgFile, fromThree, 300 - 1e-9, {}, ground, kNatural, 13.5},
        {"ground, last point", Vemk::kQvZrBgFile, toThree, 300 + 1e-9, {}, ground, kNatural, 13.5},
        {"ground, 0.002 after", Vemk::kQvZrBgFile, toThree, 300.002, {L"N"}, ground, kNatural, kNone},
        {"composite, first point", Vemk::kQvZhBgFile, gxFromThree, 300 - 1e-9, {}, composite, kNatural, 13.5},
        {"composite, last point", Vemk::kQvZhBgFile, gxToThree, 300 + 1e-9, {}, composite, kNatural, 13.5},
    };
    // The out-of-range cases answer "N" after the design method's "0" height difference, so no
    // mark is drawn.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        road = addPiece(polyline({{0, 0}, {500, 0}}), L"R1", 0, true);
        // The file extension follows the dictionary, so each kind is linked under its own name.
        link(c.dict, c.dict == Vemk::kQvSjBgFile ? "R1.bgs" : c.dict == Vemk::kQvZrBgFile ? "R1.bgz" : "R1.gx", c.file);
        const AcDbObjectId well = wellAt(c.x, 5);
        std::vector<std::wstring> script{L"W -1,-50 501,200", L""};
        script.insert(script.end(), c.answers.begin(), c.answers.end());
        const std::string out = run(script, c.method);
        // The out-of-range question is expected exactly once, and only for the wells 0.002 past
        // the file.
        EXPECT_EQ(count(out, "有井桩号超范围是否标出"), c.expected == kNone ? 1 : 0) << out;
        // DOUBLE_EQ only passes if the end point's value is taken as it is. Extrapolating a 0.01
        // grade over 1e-9 would drift by about 1e-11, far beyond the few ULPs the check allows.
        EXPECT_DOUBLE_EQ(elevationOf(well, c.kind), c.expected);
    }
}

// Three wells, the outer two already holding 1.0 and 2.0. The well without an elevation always
// gets 12.3, whatever is answered. The expectations show that a single Y or N decides for both
// kept wells. An Esc only defers the question to the next kept well, and two Escs keep both.
TEST_F(WellElevTest, TheRedefineQuestionDecidesForWellsThatHaveAnElevation) {
    struct Case {
        const char* name;
        std::vector<std::wstring> answers;
        bool replaced;
        int questions;
    };
    const Case kCases[] = {
        {"no keeps them", {L"N"}, false, 1},
        {"yes replaces them", {L"Y"}, true, 1},
        {"Esc asks at the next well with one", {L"^C", L"Y"}, true, 2},
        {"no answer keeps them", {L"^C", L"^C"}, false, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        road = addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true);
        link(Vemk::kQvSjBgFile, "R1.bgs", kFlatDesign);
        const AcDbObjectId first = wellAt(20, 5, 1.0);
        const AcDbObjectId empty = wellAt(40, 5);
        const AcDbObjectId last = wellAt(60, 5, 2.0);
        // The script gives the selection, its terminating empty line and a zero height difference.
        // The redefine answers come after these.
        std::vector<std::wstring> script{kAllWells, L"", L"0"};
        script.insert(script.end(), c.answers.begin(), c.answers.end());
        const std::string out = run(script, [] { ElevFromBgsFile(); });
        EXPECT_EQ(count(out, "已有标高井是否重新定义"), c.questions);
        EXPECT_DOUBLE_EQ(elevationOf(empty), 12.3);
        EXPECT_DOUBLE_EQ(elevationOf(first), c.replaced ? 12.3 : 1.0);
        EXPECT_DOUBLE_EQ(elevationOf(last), c.replaced ? 12.3 : 2.0);
    }
}

// The file ends at chainage 150. The wells at 160 and 170, and the one at x = −5, are each asked
// about in turn, which is three questions when every answer is given. An empty answer counts as
// yes. After an Esc no further well is asked, so "Y" then Esc leaves one mark.
TEST_F(WellElevTest, WellsPastTheFileAreAskedAboutOneByOne) {
    struct Case {
        const char* name;
        std::vector<std::wstring> answers;
        int marks;
    };
    const Case kCases[] = {
        {"no to each", {L"N", L"N", L"N"}, 0},
        {"yes to each (Enter takes yes)", {L"Y", L"", L"Y"}, 3},
        {"Esc stops", {L"Y", L"^C"}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        road = addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true);
        link(Vemk::kQvSjBgFile, "R1.bgs", kFlatDesign);
        const AcDbObjectId inRange = wellAt(100, 5);
        const AcDbObjectId past = wellAt(160, 4);
        wellAt(170, 4);
        const AcDbObjectId before = wellAt(-5, 4);  // before the road's start: no chainage at all
        std::vector<std::wstring> script{L"W -10,-50 301,200", L"", L"0.5"};
        script.insert(script.end(), c.answers.begin(), c.answers.end());
        const std::string out = run(script, [] { ElevFromBgsFile(); });
        // The question count must equal the number of answers scripted, so every answer is
        // consumed by that question.
        EXPECT_EQ(count(out, "有井桩号超范围是否标出"), static_cast<int>(c.answers.size()));
        EXPECT_DOUBLE_EQ(elevationOf(inRange), 12.8);
        // Whether marked or not, a well the file does not reach gets no elevation.
        EXPECT_EQ(elevationOf(past), kNone);
        EXPECT_EQ(elevationOf(before), kNone);
        const Marks drawn = marks();
        ASSERT_EQ(drawn.texts.size(), static_cast<size_t>(c.marks));
        ASSERT_EQ(drawn.lineStarts.size(), static_cast<size_t>(c.marks));
        // With no marks there is no geometry or layer to check.
        if (c.marks == 0) continue;
        // 45° up and right of the well, 2h long each way, h = 3 × 500 / 1000.
        EXPECT_EQ(drawn.texts[0], L"桩号超范围");
        // The first mark belongs to the well at (160, 4). With text height 1.5, its text sits 2 ×
        // 1.5 = 3 up and right of the well, at (163, 7).
        EXPECT_TRUE(drawn.textPositions[0].isEqualTo(AcGePoint3d(163, 7, 0)));
        EXPECT_DOUBLE_EQ(drawn.heights[0], 1.5);
        EXPECT_TRUE(drawn.lineStarts[0].isEqualTo(AcGePoint3d(163, 7, 0)));
        // The leader runs from the text's insertion point back to the well itself.
        EXPECT_TRUE(drawn.lineEnds[0].isEqualTo(AcGePoint3d(160, 4, 0)));
        // Drawing the mark creates the "jcjc" layer when it is absent, with colour index 7.
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        EXPECT_EQ(layers->getAt(L"jcjc", layer, AcDb::kForRead), Acad::eOk);
        layers->close();
        if (layer) {
            EXPECT_EQ(layer->color().colorIndex(), 7);
            layer->close();
        }
    }
}

// The expected result proves the answer order: "N" keeps the well's 3.0 at the redefine question,
// and the following "Y" still draws the out-of-range mark. The design grade-line method therefore
// asks both questions for a kept well past the file.
TEST_F(WellElevTest, TheDesignMethodAsksAboutKeptWellsPastTheFileToo) {
    link(Vemk::kQvSjBgFile, "R1.bgs", kFlatDesign);
    const AcDbObjectId kept = wellAt(170, 5, 3.0);
    run({kAllWells, L"", L"0.5", L"N", L"Y"}, [] { ElevFromBgsFile(); });
    EXPECT_DOUBLE_EQ(elevationOf(kept), 3.0);
    EXPECT_EQ(marks().texts.size(), 1u);
}

TEST_F(WellElevTest, CompositeFileGivesTheKindsElevationAndSkipsKeptWellsUnasked) {
    // Centre 12 falling 2% across, natural ground 10 at the centre and 11 at
    // 20 m, from chainage 0 to 150.
    link(Vemk::kQvZhBgFile, "R1.gx", L"0 12 -2 20 0 10 20 11\n150 12 -2 20 0 10 20 11\n");
    // The design elevation falls the same way on both sides: 12 − 0.02 × 10 = 11.8 at 10 m left
    // and at 10 m right.
    const AcDbObjectId left = wellAt(50, 10);
    const AcDbObjectId right = wellAt(60, -10, kNone, 1.0);
    const AcDbObjectId keptPast = wellAt(170, 5, 3.0, 4.0);
    run({kAllWells, L"", L"N"}, [] { ElevFromGxFile(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(left), 11.8);
    EXPECT_DOUBLE_EQ(elevationOf(right), 11.8);
    EXPECT_DOUBLE_EQ(elevationOf(keptPast), 3.0);

    // The second run is for the natural kind. The left well's ground lies halfway between 10 at
    // the centre and 11 at 20 m, so 10.5. The wells that already hold a natural value keep it.
    // Although keptPast lies past chainage 150, no out-of-range question is expected.
    const std::string out = run({kAllWells, L"", L"N"}, [] { ElevFromGxFile(kNatural); });
    EXPECT_EQ(count(out, "有井桩号超范围是否标出"), 0) << out;
    EXPECT_DOUBLE_EQ(elevationOf(left, kNatural), 10.5);
    EXPECT_DOUBLE_EQ(elevationOf(right, kNatural), 1.0);
    EXPECT_DOUBLE_EQ(elevationOf(keptPast, kNatural), 4.0);
    EXPECT_DOUBLE_EQ(elevationOf(left), 11.8);  // the other kind untouched
}

TEST_F(WellElevTest, NaturalFileGivesTheGroundNotTheStepAndNoOffset) {
    // The middle point carries two values. At exactly chainage 100 the first one, 10.0, applies.
    // From there the grade runs from 12.0 to 11.0 at 150, so chainage 125 gives 11.5. The offset
    // from the centre plays no part.
    link(Vemk::kQvZrBgFile, "R1.bgz", L"(0 9.0)\n(100 10.0 12.0)\n(150 11.0)\n");
    const AcDbObjectId step = wellAt(100, 15);
    const AcDbObjectId between = wellAt(125, -8);
    const AcDbObjectId past = wellAt(160, 0);
    // No height difference is asked here; the only extra answer, "N", declines the mark for the
    // well at chainage 160.
    run({kAllWells, L"", L"N"}, [] { ElevFromBgzFile(); });
    EXPECT_DOUBLE_EQ(elevationOf(step, kNatural), 10.0);
    EXPECT_DOUBLE_EQ(elevationOf(between, kNatural), 11.5);  // from the step's upper value on
    EXPECT_EQ(elevationOf(past, kNatural), kNone);
    EXPECT_EQ(elevationOf(step, kDesign), kNone);
}

// A linked file that is gone asks for another. A name that is no file is
// refused at the dialog (a script stops there) and links nothing; a file that
// gives no elevations is said, with its name and why, and another asked for,
// the choice being linked before it is read.
TEST_F(WellElevTest, AMissingOrUnreadableFileIsAskedForAgainAndLinkedBeforeItIsRead) {
    // The link is written and then the file is deleted, so the road points at a file that is gone
    // and the method opens a file dialog.
    const CString gone = link(Vemk::kQvSjBgFile, "gone.bgs", kFlatDesign);
    files.remove("gone.bgs");
    const AcDbObjectId well = wellAt(50, 5);
    {
        cadhost::CapturedOutput output;
        // The nonexistent path is refused by the dialog, and the script stops there. The link
        // stays on the deleted file, and no well is written.
        cadhost::editorInput().setScript({files.path("nothere.bgs").GetString(), kAllWells, L"", L"0.5"});
        ElevFromBgsFile();
        EXPECT_NE(output.text().find("File not found."), std::string::npos) << output.text();
        EXPECT_TRUE(cadhost::editorInput().failed());
        EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvSjBgFile, L"R1"), gone);
        EXPECT_EQ(elevationOf(well), kNone);
        // Clears the failed script so the next run starts with fresh input.
        cadhost::editorInput().clear();
    }

    const CString unreadable = files.write("unreadable.bgs", L"(0 nan)\n(150 12.3)\n");
    const CString good = files.write("good.bgs", kFlatDesign);
    // The unreadable file is accepted at the dialog and only read after the selection and offset.
    // That read finds no usable point, so the dialog appears a second time and takes the good
    // file.
    const std::string out = run({unreadable.GetString(), kAllWells, L"", L"0.5", good.GetString()},
                                [] { ElevFromBgsFile(); });
    EXPECT_EQ(count(out, "道路设计标高文件(桩号名:R1)"), 2) << out;
    EXPECT_NE(out.find("读取道路设计标高文件" + cadhost::wideToUtf8(unreadable.GetString()) + "失败: 文件中没有可用的标高数据"),
              std::string::npos)
        << out;
    EXPECT_DOUBLE_EQ(elevationOf(well), 12.8);
    // The good file is linked once it has been chosen.
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvSjBgFile, L"R1"), good);

    // Cancelled at the second dialog: the unreadable choice stays linked.
    run({unreadable.GetString(), kAllWells, L"", L"0.5", L"^C"}, [&] {
        // Relinking the deleted file makes the method open its dialog again.
        ASSERT_TRUE(SetRoadBgFile(Vemk::kQvSjBgFile, L"R1", gone));
        ElevFromBgsFile();
    });
    // The second dialog is cancelled, yet the unreadable file stays linked, because a choice is
    // linked before it is read.
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvSjBgFile, L"R1"), unreadable);
}

// A file whose numbers would give infinite elevations is refused where it is
// read, the line said, and another one asked for: no well gets inf or nan.
TEST_F(WellElevTest, FilesGivingNoFiniteElevationAreSaidAndAskedForAgain) {
    struct Case {
        const char* what;
        const char* name;
        std::wstring text;
        std::function<void()> method;
        const wchar_t* said;
    };
    const Case kCases[] = {
        {"a design elevation of 1e308", "bad.bgs", L"0 12.3\n150 1e308\n", [] { ElevFromBgsFile(); }, L"第2行数据错误!"},
        {"a radius of 1e300", "bad.bgs", L"0 12.3\n75 12.3 1e300\n150 12.3\n", [] { ElevFromBgsFile(); },
         L"第2行数据错误!"},
        {"a letter O for a zero", "bad.bgs", L"0 12.3\n15O 12.3\n", [] { ElevFromBgsFile(); }, L"第2行数据错误!"},
        {"one grade point", "bad.bgs", L"# heading\n0 12.3\n", [] { ElevFromBgsFile(); },
         L"失败: 文件中没有可用的标高数据"},
        {"a natural elevation of 9.O", "bad.bgz", L"(0 9.0)\n(150 9.O)\n", [] { ElevFromBgzFile(); },
         L"第2行数据错误!"},
        {"a natural elevation of -inf", "bad.bgz", L"(0 9.0)\n(150 -inf)\n", [] { ElevFromBgzFile(); },
         L"第2行数据错误!"},
        {"a composite file of 1e308", "bad.gx", L"0 12 -2 20 0 10 20 11\n150 1e308 -2 20 0 10 20 11\n",
         [] { ElevFromGxFile(kDesign); }, L"失败: 第2行1e308超出数值范围"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The extension decides the kind of file and method. Only the design grade line asks a
        // height difference, which is why "0.5" is pushed only for it.
        const bool design = std::string(c.name).ends_with(".bgs");
        const bool composite = std::string(c.name).ends_with(".gx");
        const CString& dict = design ? Vemk::kQvSjBgFile : composite ? Vemk::kQvZhBgFile : Vemk::kQvZrBgFile;
        // Linking the bad file replaces whatever file the previous case linked under the same
        // dictionary.
        const CString bad = link(dict, c.name, c.text);
        const std::string goodName = std::string("good") + (design ? ".bgs" : composite ? ".gx" : ".bgz");
        const CString good = files.write(goodName, design      ? std::wstring(kFlatDesign)
                                                   : composite ? L"0 12 -2 20 0 10 20 11\n150 12 -2 20 0 10 20 11\n"
                                                               : L"(0 9.0)\n(150 9.0)\n");
        const AcDbObjectId well = wellAt(50, 5);
        std::vector<std::wstring> script{kAllWells, L""};
        if (design) script.push_back(L"0.5");
        // This answers the second file dialog, which opens after the bad file is refused.
        script.push_back(good.GetString());
        const std::string out = run(script, c.method);
        // The message is expected right after the bad file's path, naming the line or the reason.
        EXPECT_NE(out.find(cadhost::wideToUtf8(bad.GetString() + std::wstring(c.said))), std::string::npos) << out;
        const double elevation = elevationOf(well, design || composite ? kDesign : kNatural);
        EXPECT_TRUE(std::isfinite(elevation));
        EXPECT_NE(elevation, kNone);
        // The next case starts without a well that has an elevation.
        AcDbObjectPointer<AcDbEntity> done(well, AcDb::kForWrite);
        ASSERT_EQ(done->erase(), Acad::eOk);
    }
}

// Esc or an empty answer is given at each prompt in turn. In every case the well stays without an
// elevation.
TEST_F(WellElevTest, CancelAnywhereEndsTheMethodQuietly) {
    link(Vemk::kQvSjBgFile, "R1.bgs", kFlatDesign);
    const AcDbObjectId well = wellAt(50, 5);
    for (const std::vector<std::wstring>& script : std::vector<std::vector<std::wstring>>{
             {L"^C"},                       // the well selection
             {L""},                         // nothing selected
             {kAllWells, L"", L"^C"},       // the height difference
             {kAllWells, L"", L"H", L"^C"}  // the cross slope
         }) {
        run(script, [] { ElevFromBgsFile(); });
        EXPECT_EQ(elevationOf(well), kNone);
    }
}

TEST_F(WellElevTest, HandEntryWritesEveryWellAndNothingWithoutANumber) {
    const AcDbObjectId empty = wellAt(50, 5);
    const AcDbObjectId set = wellAt(60, 5, 3.0, 4.0);
    // Hand entry writes the one typed value to every selected well. That includes a well that
    // already has a design elevation, and no redefine question is asked. The natural kind is left
    // as it was.
    run({kAllWells, L"", L"7.25"}, [] { ElevByHand(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(empty), 7.25);
    EXPECT_DOUBLE_EQ(elevationOf(set), 7.25);
    EXPECT_DOUBLE_EQ(elevationOf(set, kNatural), 4.0);

    // An empty answer or Esc at the value prompt ends the method after one prompt, and no well
    // changes.
    for (const wchar_t* noNumber : {L"", L"^C"}) {
        const std::string out = run({kAllWells, L"", noNumber}, [] { ElevByHand(kNatural); });
        EXPECT_EQ(count(out, "输入地面标高(m):"), 1) << out;
        EXPECT_DOUBLE_EQ(elevationOf(set, kNatural), 4.0);
        EXPECT_EQ(elevationOf(empty, kNatural), kNone);
    }
}

// An elevation no road reaches, or not finite, is asked again: 1e9 went into
// the well and sent the profile's ground symbols on without end.
TEST_F(WellElevTest, HandEntryAsksAgainForAnElevationOutOfRange) {
    struct Case {
        const wchar_t* answer;
        const char* refused;  // null: written
    };
    // The bounds are inclusive: 10000000 and −1e7 are accepted, while 1e9 and −10000000.5 are
    // refused. A refused value is asked again and then answered with 8.5.
    const Case kCases[] = {
        {L"1e9", "数值应在 -10000000 到 10000000 之间, 请重新输入。"},
        {L"-10000000.5", "数值应在 -10000000 到 10000000 之间, 请重新输入。"},
        {L"10000000", nullptr},
        {L"-1e7", nullptr},
    };
    const AcDbObjectId well = wellAt(50, 5);
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.answer));
        std::vector<std::wstring> script{kAllWells, L"", c.answer};
        if (c.refused) script.push_back(L"8.5");
        const std::string out = run(script, [] { ElevByHand(kDesign); });
        EXPECT_EQ(count(out, "输入地面标高(m):"), c.refused ? 2 : 1) << out;
        if (c.refused) {
            EXPECT_NE(out.find(c.refused), std::string::npos) << out;
        }
        // An accepted answer is parsed back from its text, so the check compares against exactly
        // the value typed.
        EXPECT_DOUBLE_EQ(elevationOf(well), c.refused ? 8.5 : std::wcstod(c.answer, nullptr));
    }
}

// Each entry runs its method, after which the menu prompt comes back until E or Esc. The menu
// count includes the final prompt. For the E and Esc cases `shown` is empty, which `find` always
// finds, so only the count is checked. Entry letters are matched case-insensitively, as the
// lowercase "m" case shows.
TEST_F(WellElevTest, MenuRunsTheMethodOfEachEntryAndAsksAgain) {
    struct Case {
        const char* name;
        WellElevKind kind;
        std::vector<std::wstring> script;
        const char* shown;  // what the method run prints first
        int menus;          // menu prompts asked
    };
    // For "K, L", the empty answer leaves the control-point entry and "L" runs the discrete-point
    // calculation. That makes three menu prompts in all.
    const Case kCases[] = {
        {"design Enter", kDesign, {L"", L"^C", L"E"}, "道路设计标高文件(桩号名:R1)", 2},
        {"design M", kDesign, {L"m", L"^C", L"E"}, "道路综合标高文件(桩号名:R1)", 2},
        {"design X", kDesign, {L"X", L"", L"E"}, "选择要定义井:", 2},
        {"design H", kDesign, {L"H", L"CANCEL", L"E"}, "[提取数据] CANCEL", 2},
        {"design K, L", kDesign, {L"K", L"", L"L", L"^C"}, "选择第一控制点 或[回车返回]", 3},
        {"design E", kDesign, {L"E"}, "", 1},
        {"design Esc", kDesign, {L"^C"}, "", 1},
        {"natural Enter", kNatural, {L"", L"", L"E"}, "选择要定义井:", 2},
        {"natural M", kNatural, {L"M", L"^C", L"E"}, "道路综合标高文件(桩号名:R1)", 2},
        {"natural G", kNatural, {L"G", L"^C", L"E"}, "自然标高文件(桩号名:R1)", 2},
        {"natural K, L", kNatural, {L"K", L"", L"L", L"E"}, "设计、自然离散点个数都小于三，无法计算！", 3},
        {"natural Esc", kNatural, {L"^C"}, "", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string out = run(c.script, [&] { RunWellElevMenu(c.kind); });
        // Each kind's menu is counted by its own default shown in angle brackets.
        EXPECT_EQ(count(out, c.kind == kDesign ? "<路标高计算>" : "<选择定义>"), c.menus) << out;
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    }
}

// The prompts are compared character for character, including the order of the entries and the
// default.
TEST_F(WellElevTest, MenuPromptsAsTheyStand) {
    const std::string design = run({L"E"}, [] { RunWellElevMenu(kDesign); });
    EXPECT_NE(design.find("[退出(E)/综合标高文件计算(M)/横断面文件计算(H)/选择定义(X)/控制点定义(K)/离散点计算(L)]<路标高计算>"),
              std::string::npos);
    const std::string natural = run({L"E"}, [] { RunWellElevMenu(kNatural); });
    EXPECT_NE(natural.find("[退出(E)/道路综合标高文件计算(M)/自然标高计算(G)/控制点定义(K)/离散点计算(L)]<选择定义>"),
              std::string::npos);
}

// The layer already exists with colour 5 before any mark is drawn. Drawing a mark must leave that
// colour as it is and still add the text.
TEST_F(WellElevTest, AnExistingCheckLayerKeepsItsColour) {
    Vemk::CreateLayer(L"jcjc", 5, nullptr);
    DrawElevCheckMark(AcGePoint3d(10, 10, 0), L"桩号超范围");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(layers->getAt(L"jcjc", layer, AcDb::kForRead), Acad::eOk);
    layers->close();
    EXPECT_EQ(layer->color().colorIndex(), 5);
    layer->close();
    EXPECT_EQ(marks().texts.size(), 1u);
}

}  // namespace
