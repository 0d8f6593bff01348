/*
 * Tests CVemkGGFile, which reads two comma-separated specification tables, a route table and a
 * well table, and tests the Vemk lookups that answer from its shared instance. Each fixture test
 * writes table text to scratch files and loads both through Load before querying with FindXlGg,
 * FindWellGg and the two listers. A new Load replaces the route table only when its file can be
 * read, and replaces the well table only when both files can be read. The cases cover note lines,
 * short lines, duplicate names and ids, encodings, refused numbers and the messages Load prints.
 */
#include "VemkGGFile.h"

#include "CommandLineOutput.h"
#include "ScratchFiles.h"
#include "Vemk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Copies a CStringArray into standard strings so whole lists can be compared with EXPECT_EQ and
// printed when they differ.
std::vector<std::wstring> toVector(const CStringArray& names) {
    std::vector<std::wstring> out;
    for (int i = 0; i < names.GetSize(); ++i) out.emplace_back(static_cast<LPCTSTR>(names[i]));
    return out;
}

// The reverse of toVector. It builds the name list that FindWellGg and GetWellComputeParam take as
// a request.
CStringArray toArray(const std::vector<std::wstring>& names) {
    CStringArray out;
    for (const std::wstring& name : names) out.Add(CString(name.c_str()));
    return out;
}

// Keeps only the specification names, in the order the lister returned them, so a sorted result
// can be checked as one vector.
std::vector<std::wstring> namesOf(const std::vector<CVemkGGFile::stuXlggRecord>& records) {
    std::vector<std::wstring> out;
    for (const auto& rec : records) out.emplace_back(static_cast<LPCTSTR>(rec.strGg));
    return out;
}

// Route table in the column order of its header note. Besides good lines, it holds the cases the
// first tests rely on: a "//" note and a ";" note, one line with extra fields and one with six, a
// line without a name, and a line with "//" after its last field. It also has B-QG twice, a padded
// name with non-numbers in the width and height columns, a blank line, and a type-3 line that
// neither lister returns.
const wchar_t* const kRoutes =
    L"// id,type,name,width,height,offset,depth\n"
    L"; a marker line\n"
    L"7,2,DN150,1.0,2.0,3.0,4.0\n"
    L"8,2,DN200,1.0,2.0,3.0,4.0,extra,more\n"
    L"9,1,SHORT,1,2,3,4\n"
    L"10,1,SIX,1,2,3\n"
    L"11,1,,1,2,3,4\n"
    L"12,1,NOTE,1,2,3,4 // retired\n"
    L"13,1,B-QG,1,1,1,1\n"
    L"14,1,A-QG,2,2,2,2\n"
    L"15,1,B-QG,9,9,9,9\n"
    L"16,1, PAD ,x,2.5abc,0,4\n"
    L"\n"
    L"17,3,OTHER,1,1,1,1\n";

// Routes for the well tests have ids 1, 3 and 5, plus a second line with id 1 under another name.
// A well list that names id 1 resolves to the first of these lines, QG1.
const wchar_t* const kWellRoutes =
    L"1,1,QG1,0.1,0.2,0.3,0.4\n"
    L"3,2,PG3,1,2,3,4\n"
    L"5,2,PG5,5,6,7,8\n"
    L"1,2,PG-DUP-ID,1,1,1,1\n";

// The third column lists route ids joined by "-", or holds "*" for a record with no list. Kind 2
// has two "*" records, numbers 1 and 4. Kind 3 has none, and its records 6 and 8 stop at seven and
// nine fields, so only its records 5 and 7 load.
const wchar_t* const kWells =
    L"// kind,no,routes,p1,p2,text,text,p3,p4,p5\n"
    L"2,1,*,1,1,a,b,0.2,1,1\n"
    L"2,2,3-3,2,2,a,b,0.2,1,1\n"
    L"2,3,5-99,3,3,a,b,0.2,1,1\n"
    L"2,4,*,4,4,a,b,0.2,1,1\n"
    L"3,5,3-5,5,5,a,b,0.2,1,1\n"
    L"3,6,1,6,6,a,b\n"
    L"3,8,1,8,8,a,b,0.2,1\n"
    L"3,7,1,1.5,1.3,QJ,砖,0.3,1.6,1.7\n";

// Owns the scratch files of one test. load writes both tables under the names passed to Load and
// returns Load's result.
class VemkGGFileTest : public ::testing::Test {
protected:
    // Both files go through the same encoding, which is UTF-8 unless a test asks for another.
    bool load(CVemkGGFile& table, const std::wstring& routes, const std::wstring& wells,
              ScratchFiles::Encoding encoding = ScratchFiles::Utf8) {
        return table.Load(files.write("Xlgg.txt", routes, encoding),
                          files.write("wellgg.txt", wells, encoding));
    }

    ScratchFiles files;
};

TEST_F(VemkGGFileTest, ReadsRouteLinesAndSkipsNotesShortAndNamelessOnes) {
    CVemkGGFile table;
    EXPECT_TRUE(load(table, kRoutes, kWells));

    // Cases with found set to false leave the remaining fields unused. A found name must match
    // every column given here.
    struct Case { const wchar_t* name; bool found; int id = 0; int type = 0; double p1 = 0, p2 = 0, p3 = 0, p4 = 0; };
    const Case cases[] = {
        {L"DN150", true, 7, 2, 1, 2, 3, 4},
        {L"DN200", true, 8, 2, 1, 2, 3, 4},    // fields past the seventh are not read
        {L"SHORT", true, 9, 1, 1, 2, 3, 4},
        {L"SIX", false},                        // six fields
        {L"NOTE", false},                       // "//" anywhere drops the line
        {L"B-QG", true, 13, 1, 1, 1, 1, 1},     // the first of two equal names stays
        {L"PAD", true, 16, 1, 0, 2.5, 0, 4},    // blanks trimmed; no number in a column no command uses reads 0
        {L"OTHER", true, 17, 3, 1, 1, 1, 1},
        {L"dn150", false},                      // names are case-sensitive
        {L"", false},
    };
    for (const Case& c : cases) {
        CVemkGGFile::stuXlggRecord rec;
        // ASSERT stops the whole test at the first name whose presence is wrong, so the field
        // checks never run for it.
        ASSERT_EQ(table.FindXlGg(c.name, rec), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(rec.nId, c.id) << c.name;
        EXPECT_EQ(rec.nXlType, c.type) << c.name;
        // For PAD, this shows the stored name has lost the blanks that surround it in the file.
        EXPECT_EQ(rec.strGg, CString(c.name));
        EXPECT_DOUBLE_EQ(rec.dParam1, c.p1) << c.name;
        EXPECT_DOUBLE_EQ(rec.dParam2, c.p2) << c.name;
        EXPECT_DOUBLE_EQ(rec.dParam3, c.p3) << c.name;
        EXPECT_DOUBLE_EQ(rec.dParam4, c.p4) << c.name;
    }
}

// GetAllQgGg returns the type-1 routes and GetAllPgGg the type-2 routes, each sorted by name. A-QG
// therefore precedes B-QG although it comes later in the file. The second B-QG is absent, and
// OTHER, of type 3, appears in neither list.
TEST_F(VemkGGFileTest, ListsTrenchesAndDuctBanksSortedByName) {
    CVemkGGFile table;
    load(table, kRoutes, kWells);
    std::vector<CVemkGGFile::stuXlggRecord> records;
    table.GetAllQgGg(records);
    EXPECT_EQ(namesOf(records), (std::vector<std::wstring>{L"A-QG", L"B-QG", L"PAD", L"SHORT"}));
    // records still holds the trench list at this point, so the bank list must replace it rather
    // than follow it.
    table.GetAllPgGg(records);
    EXPECT_EQ(namesOf(records), (std::vector<std::wstring>{L"DN150", L"DN200"}));
}

// FindWellGg returns the first record of the asked kind, in file order, whose route list can pair
// each requested name with an entry of its own. Entries left unpaired do not matter. "*" records
// are used only when no list record matches, and then the last of them answers. For example, three
// PG3 requests find no record with three PG3 entries, so kind 2's last "*" record, number 4, is
// returned.
TEST_F(VemkGGFileTest, ChoosesWellRecordByPairingEveryRequestedName) {
    CVemkGGFile table;
    ASSERT_TRUE(load(table, kWellRoutes, kWells));

    // no is the record number from the well table's second column that the lookup should return.
    struct Case { int kind; std::vector<std::wstring> request; int no; };  // no 0: none
    const Case cases[] = {
        {2, {L"PG3"}, 2},                  // the second 3 of "3-3" stays unpaired
        {2, {L"PG3", L"PG3"}, 2},
        {2, {L"PG3", L"PG3", L"PG3"}, 4},  // no partner: the last "*" record
        {2, {L"PG5"}, 3},                  // id 99 names no route and is dropped
        {2, {L"QG1"}, 4},
        {2, {L"pg3"}, 4},                  // names compare case-sensitively
        {2, {}, 2},                        // no names: the first record with a list
        {3, {L"PG5", L"PG3"}, 5},          // order of the request does not matter
        {3, {L"QG1"}, 7},                  // lines of 7 and 9 fields are skipped
        {3, {L"PG3", L"PG3"}, 0},          // kind 3 has no "*" record
        {4, {L"PG3"}, 0},
    };
    for (const Case& c : cases) {
        CVemkGGFile::stuWellggRecord rec;
        const bool found = table.FindWellGg(c.kind, toArray(c.request), rec);
        EXPECT_EQ(found, c.no != 0) << "kind " << c.kind << ", case for no " << c.no;
        if (found) {
            EXPECT_EQ(rec.nNo, c.no) << "kind " << c.kind;
        }
    }
}

// Record 7 is the only kind-3 record that can pair QG1, because records 6 and 8 were skipped. The
// test therefore checks every one of its ten columns, including the two texts, which must come
// back unchanged.
TEST_F(VemkGGFileTest, ReadsAllTenWellColumns) {
    CVemkGGFile table;
    ASSERT_TRUE(load(table, kWellRoutes, kWells));
    CVemkGGFile::stuWellggRecord rec;
    ASSERT_TRUE(table.FindWellGg(3, toArray({L"QG1"}), rec));
    EXPECT_EQ(rec.nWellType, 3);
    EXPECT_EQ(rec.arrGg, std::vector<CString>{CString(L"QG1")});  // id 1: the first line
    EXPECT_DOUBLE_EQ(rec.dParam1, 1.5);
    EXPECT_DOUBLE_EQ(rec.dParam2, 1.3);
    EXPECT_EQ(rec.strText1, CString(L"QJ"));
    EXPECT_EQ(rec.strText2, CString(L"砖"));
    EXPECT_DOUBLE_EQ(rec.dParam3, 0.3);
    EXPECT_DOUBLE_EQ(rec.dParam4, 1.6);
    EXPECT_DOUBLE_EQ(rec.dParam5, 1.7);
}

TEST_F(VemkGGFileTest, ReadsUtf8AndGbkTablesAlike) {
    // The names hold non-ASCII characters, so a wrong decoding would make the lookups below fail.
    const std::wstring routes = L"// 线路规格\n1,1,浅沟800×600,0.8,0.6,0.1,0.6\n2,2,2×3,1.0,0.75,0.2,0.75\n";
    const std::wstring wells = L"5,1,1-2,1.5,1.3,三通井,砖砌,0.2,1.6,1.7\n";
    // Each encoding gets a fresh table and fresh files. A byte-order mark must not become part of
    // the first line.
    for (auto encoding : {ScratchFiles::Utf8, ScratchFiles::Utf8Bom, ScratchFiles::Gbk}) {
        CVemkGGFile table;
        ASSERT_TRUE(load(table, routes, wells, encoding)) << encoding;
        CVemkGGFile::stuXlggRecord route;
        EXPECT_TRUE(table.FindXlGg(L"浅沟800×600", route)) << encoding;
        CVemkGGFile::stuWellggRecord well;
        // The request names the two routes in the opposite order to the list "1-2", which pairing
        // allows.
        ASSERT_TRUE(table.FindWellGg(5, toArray({L"2×3", L"浅沟800×600"}), well)) << encoding;
        EXPECT_EQ(well.strText1, CString(L"三通井")) << encoding;
    }
}

TEST_F(VemkGGFileTest, UnreadableFilesLeaveTablesAsTheyWere) {
    CVemkGGFile table;
    ASSERT_TRUE(load(table, kWellRoutes, kWells));
    CVemkGGFile::stuXlggRecord route;
    CVemkGGFile::stuWellggRecord well;

    // No route table: nothing is read, both tables stay.
    EXPECT_FALSE(table.Load(files.path("missing.txt"), files.write("w2.txt", L"9,1,*,1,1,a,b,1,1,1\n")));
    EXPECT_TRUE(table.FindXlGg(L"PG3", route));
    EXPECT_TRUE(table.FindWellGg(2, toArray({L"PG3"}), well));
    // Kind 9 exists only in the new well file, so not finding it shows that this file was not
    // read.
    EXPECT_FALSE(table.FindWellGg(9, toArray({}), well));

    // No well table: the new route table is loaded, the well table stays.
    EXPECT_FALSE(table.Load(files.write("r2.txt", L"4,1,NEW,1,1,1,1\n"), files.path("missing.txt")));
    EXPECT_TRUE(table.FindXlGg(L"NEW", route));
    // PG3 disappears with the old route table. The old well table still answers an empty request
    // with its first record that has a list.
    EXPECT_FALSE(table.FindXlGg(L"PG3", route));
    EXPECT_TRUE(table.FindWellGg(2, toArray({}), well));
}

// A table that cannot be read, or that holds no line a command can use, is
// named with why before the loading fails: "读取规格数据文件败失" alone gave
// neither the file nor the reason.
TEST_F(VemkGGFileTest, ATableThatCannotServeIsNamedWithWhy) {
    // Each shape makes one table unusable in a different way. kEmpty and kNotesOnly can be read
    // but leave no line a command can use.
    enum class Shape { kMissing, kEmpty, kFolder, kLoop, kHuge, kNotesOnly };
    struct Case {
        const char* label;
        bool routeTable;  // else the well table
        Shape shape;
        std::string why;  // after "规格表<file>"
    };
    const Case cases[] = {
        {"no route table", true, Shape::kMissing, "不能读取: 文件不存在"},
        {"an empty route table", true, Shape::kEmpty, "中没有可用的规格行"},
        {"a folder for the route table", true, Shape::kFolder, "不能读取: a directory, not a text file"},
        {"a loop of links for the route table", true, Shape::kLoop, "不能读取: a loop of symbolic links"},
        {"100 MB of route table", true, Shape::kHuge,
         "不能读取: larger than 64 MiB, the most a text file may hold"},
        {"a folder for the well table", false, Shape::kFolder, "不能读取: a directory, not a text file"},
        {"a well table of notes", false, Shape::kNotesOnly, "中没有可用的规格行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = c.routeTable ? "Xlgg.txt" : "wellgg.txt";
        // Both tables are removed first, so each case starts clean. The other table is then
        // written valid, so any message can only concern the table under test.
        files.remove("Xlgg.txt");
        files.remove("wellgg.txt");
        files.write(c.routeTable ? "wellgg.txt" : "Xlgg.txt",
                    c.routeTable ? L"2,1,*,1,1,a,b,0.2,1,1\n" : L"3,2,PG3,1,2,3,4\n");
        // The same path as a filesystem path, for the shapes the scratch helper does not make.
        const std::filesystem::path at(static_cast<LPCTSTR>(files.path(name)));
        switch (c.shape) {
        case Shape::kMissing: break;
        case Shape::kEmpty: files.write(name, L""); break;
        case Shape::kNotesOnly: files.write(name, L"// nothing yet\n; nor here\n\n"); break;
        case Shape::kFolder: std::filesystem::create_directory(at); break;
        case Shape::kLoop:
            // Two links point at each other, so resolving either of them never ends.
            std::filesystem::create_symlink(at, at.string() + ".other");
            std::filesystem::create_symlink(at.string() + ".other", at);
            break;
        case Shape::kHuge:
            files.write(name, kWellRoutes);
            // 100 << 20 bytes is 100 MiB, past the 64 MiB limit named in the message. The start of
            // the file still holds usable lines, so only the size can be refused.
            std::filesystem::resize_file(at, std::uintmax_t{100} << 20);
            break;
        }
        CVemkGGFile table;
        cadhost::CapturedOutput said;
        EXPECT_FALSE(table.Load(files.path("Xlgg.txt"), files.path("wellgg.txt")));
        // The whole output is compared, so this one message, with its leading newline, must be the
        // only output.
        EXPECT_EQ(said.text(), "\n规格表" + cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(name))) + c.why);
        // The error code keeps cleanup from throwing for shapes that left no folder or link
        // behind.
        std::error_code ignored;
        std::filesystem::remove_all(at, ignored);
        std::filesystem::remove(at.string() + ".other", ignored);
    }
}

// Each case uses a fresh table, so anything found must come from this load. In "wells only notes",
// Load fails, yet the route lines it read stay and are listed while the well table remains empty.
// Lines without commas, noise characters and empty files give no record at all.
TEST_F(VemkGGFileTest, BadFilesGiveEmptyTablesAndFalse) {
    struct Case { const char* label; std::wstring routes; std::wstring wells; bool routeFound; };
    const Case cases[] = {
        {"wells only notes", kWellRoutes, L"// nothing yet\n; nor here\n", true},
        {"both empty", L"", L"", false},
        {"no commas", L"just some words\n\t\n", L"2 1 * 1 1 a b 0.2 1 1\n", false},
        {"binary noise", L"\x01\xFFFD\x7F,,,,,,,\x02", L"\x01,\x02\n", false},
    };
    for (const Case& c : cases) {
        CVemkGGFile table;
        EXPECT_FALSE(load(table, c.routes, c.wells)) << c.label;
        CVemkGGFile::stuWellggRecord well;
        EXPECT_FALSE(table.FindWellGg(2, toArray({}), well)) << c.label;
        CVemkGGFile::stuXlggRecord route;
        EXPECT_EQ(table.FindXlGg(L"PG3", route), c.routeFound) << c.label;
        std::vector<CVemkGGFile::stuXlggRecord> records;
        table.GetAllQgGg(records);
        EXPECT_EQ(records.empty(), !c.routeFound) << c.label;
    }
}

// A line whose column the commands use holds no number, or a negative depth
// or size, is refused with its file and line: read as 0 it gave wells whose
// bottom lay above the ground and trenches of no depth.
TEST_F(VemkGGFileTest, RefusesLinesWhoseUsedColumnsHoldNoUsableNumber) {
    const std::wstring goodRoute = L"3,2,PG3,1,2,3,4\n";
    struct Case {
        const char* label;
        std::wstring route;  // the route table's second line
        std::wstring well;   // the well table's second line
        std::string said;    // after the file's path; empty: nothing said
    };
    // The checked columns are the route id, type, offset and depth, and the well kind, route ids,
    // well depth, sump depth and width. A value must be finite, not negative and at most 1e7, so
    // 1e7 passes and 10000000.1 is refused. Infinity and NaN are reported as no number, and 1e308
    // as out of range. The route width and the well's excavation column are never refused.
    const Case cases[] = {
        {"offset no number", L"5,2,PG5,1,2,x,4", L"", "Xlgg.txt第3行开挖偏移\"x\"不是数，该行不用!"},
        {"depth empty", L"5,2,PG5,1,2,3,", L"", "Xlgg.txt第3行沟深/断面高\"\"不是数，该行不用!"},
        {"depth negative", L"5,2,PG5,1,2,3,-0.5", L"", "Xlgg.txt第3行沟深/断面高-0.5为负数，该行不用!"},
        {"depth nan", L"5,2,PG5,1,2,3,nan", L"", "Xlgg.txt第3行沟深/断面高\"nan\"不是数，该行不用!"},
        {"type no integer", L"5,duct,PG5,1,2,3,4", L"", "Xlgg.txt第3行线路类型\"duct\"不是整数，该行不用!"},
        {"id no integer", L"5.5,2,PG5,1,2,3,4", L"", "Xlgg.txt第3行编号\"5.5\"不是整数，该行不用!"},
        {"width no number (unused)", L"5,2,PG5,wide,2,3,4", L"", ""},
        {"well depth no number", L"", L"3,1,5,1,deep,a,b,0.3,2,2", "wellgg.txt第2行井深\"deep\"不是数，该行不用!"},
        {"well depth negative", L"", L"3,1,5,1,-1.3,a,b,0.3,2,2", "wellgg.txt第2行井深-1.3为负数，该行不用!"},
        {"sump inf", L"", L"3,1,5,1,1.3,a,b,inf,2,2", "wellgg.txt第2行集水坑深\"inf\"不是数，该行不用!"},
        {"width negative", L"", L"3,1,5,1,1.3,a,b,0.3,-2,2", "wellgg.txt第2行井宽-2为负数，该行不用!"},
        {"sump 1e308", L"", L"3,1,5,1,1.3,a,b,1e308,2,2", "wellgg.txt第2行集水坑深1e308超出数值范围，该行不用!"},
        {"well depth 1e308", L"", L"3,1,5,1,1e308,a,b,0.3,2,2", "wellgg.txt第2行井深1e308超出数值范围，该行不用!"},
        {"well depth just beyond 1e7", L"", L"3,1,5,1,10000000.1,a,b,0.3,2,2",
         "wellgg.txt第2行井深10000000.1超出数值范围，该行不用!"},
        {"well depth 1e7", L"", L"3,1,5,1,1e7,a,b,0.3,2,2", ""},
        {"depth 1e308", L"5,2,PG5,1,2,3,1e308", L"", "Xlgg.txt第3行沟深/断面高1e308超出数值范围，该行不用!"},
        {"ids no numbers", L"", L"3,1,5-x,1,1.3,a,b,0.3,2,2", "wellgg.txt第2行线路规格编号\"5-x\"不是*或以-连接的编号，该行不用!"},
        {"kind no integer", L"", L"三,1,5,1,1.3,a,b,0.3,2,2", "wellgg.txt第2行井类型\"三\"不是整数，该行不用!"},
        {"excavation no number (unused)", L"", L"3,1,5,dig,1.3,a,b,0.3,2,2", ""},
        // Lines left out for their shape: a later "Spec=PG5" failed with no hint.
        {"route cut short", L"5,2,PG5,1,2,3", L"", "Xlgg.txt第3行只有6项, 应有7项，该行不用!"},
        {"route without a name", L"5,2,,1,2,3,4", L"", "Xlgg.txt第3行规格名为空，该行不用!"},
        {"route name given before", L"5,2,PG3,1,2,3,4", L"", "Xlgg.txt第3行规格名PG3已在第2行给出，该行不用!"},
        {"well cut short", L"", L"3,1,5,1,1.3,a,b,0.3,2", "wellgg.txt第2行只有9项, 应有10项，该行不用!"},
        {"well of one field", L"", L"3", "wellgg.txt第2行只有1项, 应有10项，该行不用!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A note opens the route table, so the case line is the route table's third line but the
        // well table's second. The counts in the messages include note lines.
        const std::wstring routes = L"// head\n" + goodRoute + (c.route.empty() ? L"5,2,PG5,1,2,3,4" : c.route) + L"\n";
        const std::wstring wells =
            L"3,9,*,1,1,a,b,0.2,1,1\n" + (c.well.empty() ? L"3,1,5,1,1.3,a,b,0.3,2,2" : c.well) + L"\n";
        CVemkGGFile table;
        cadhost::CapturedOutput said;
        // Refused lines do not fail the load: Load still returns true and keeps the other lines.
        EXPECT_TRUE(load(table, routes, wells));
        const bool refused = !c.said.empty();
        if (refused) {
            // files.path("") gives the folder, so the expected text is the folder followed by the
            // file name, line, column and value.
            EXPECT_EQ(said.text(), "\n规格表" + cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(""))) + c.said);
        } else {
            EXPECT_EQ(said.text(), "");
        }
        // What the tables hold: the refused line is not there, its neighbours are.
        CVemkGGFile::stuXlggRecord route;
        EXPECT_TRUE(table.FindXlGg(L"PG3", route));
        EXPECT_EQ(table.FindXlGg(L"PG5", route), !(refused && !c.route.empty()));
        CVemkGGFile::stuWellggRecord well;
        ASSERT_TRUE(table.FindWellGg(3, toArray({L"PG5"}), well));
        // Kind 3's record 1 lists route 5, which is PG5. Once that record is refused, nothing
        // pairs PG5 and the lookup falls back.
        EXPECT_EQ(well.nNo, refused && !c.well.empty() ? 9 : 1);  // the "*" line when refused
    }
}

// The Vemk lookups read CVemkGGFile::Instance, so the singleton is loaded first. A failed lookup
// leaves its output as it was: NOTE never loaded, so xl still holds DN150 and the 42 set by hand.
// The name listers replace the array's contents, which drops "stale".
TEST(VemkSpecLookups, AnswerFromTheLoadedTablesAndLeaveOutputsOnFailure) {
    ScratchFiles files;
    ASSERT_TRUE(CVemkGGFile::Instance().Load(files.write("Xlgg.txt", kRoutes),
                                             files.write("wellgg.txt", kWells)));

    Vemk::stuXlCompute xl;
    ASSERT_TRUE(Vemk::GetXlComputeParam(L"DN150", xl));
    EXPECT_EQ(xl.strGg, CString(L"DN150"));
    EXPECT_DOUBLE_EQ(xl.dParam1, 1.0);
    EXPECT_DOUBLE_EQ(xl.dParam4, 4.0);
    xl.dParam2 = 42;
    EXPECT_FALSE(Vemk::GetXlComputeParam(L"NOTE", xl));
    EXPECT_EQ(xl.strGg, CString(L"DN150"));
    EXPECT_DOUBLE_EQ(xl.dParam2, 42);

    CStringArray names;
    names.Add(L"stale");
    Vemk::GetAllPgGg(names);
    EXPECT_EQ(toVector(names), (std::vector<std::wstring>{L"DN150", L"DN200"}));
    Vemk::GetAllQgGg(names);
    EXPECT_EQ(toVector(names), (std::vector<std::wstring>{L"A-QG", L"B-QG", L"PAD", L"SHORT"}));
}

// PgJcjWell is answered from kind 3 of the well table, here record 7, whatever route kinds are
// passed: none, one trench or two banks. The overload with two doubles returns the first two
// parameters of that same record.
TEST(VemkSpecLookups, WellParametersDoNotDependOnRouteKinds) {
    ScratchFiles files;
    ASSERT_TRUE(CVemkGGFile::Instance().Load(files.write("Xlgg.txt", kWellRoutes),
                                             files.write("wellgg.txt", kWells)));
    CArray<Vemk::Xltype> none, trench, banks;
    trench.Add(Vemk::QgXl);
    banks.Add(Vemk::PgXl);
    banks.Add(Vemk::PgXl);
    const CStringArray request = toArray({L"QG1"});
    for (const auto* kinds : {&none, &trench, &banks}) {
        Vemk::stuWellCompute params;
        ASSERT_TRUE(Vemk::GetWellComputeParam(Vemk::PgJcjWell, *kinds, request, params));
        EXPECT_DOUBLE_EQ(params.dParam1, 1.5);
        EXPECT_DOUBLE_EQ(params.dParam2, 1.3);
        EXPECT_DOUBLE_EQ(params.dParam3, 0.3);
        EXPECT_DOUBLE_EQ(params.dParam4, 1.6);
        EXPECT_DOUBLE_EQ(params.dParam5, 1.7);
        double first = 0, second = 0;
        ASSERT_TRUE(Vemk::GetWellComputeParam(Vemk::PgJcjWell, *kinds, request, first, second));
        EXPECT_DOUBLE_EQ(first, 1.5);
        EXPECT_DOUBLE_EQ(second, 1.3);
    }

    Vemk::stuWellCompute untouched;
    double first = 7, second = 8;
    // The fixture has no record of SiTongWell's kind and no "*" record for it, so both overloads
    // fail and leave their outputs as they were given.
    EXPECT_FALSE(Vemk::GetWellComputeParam(Vemk::SiTongWell, none, request, untouched));
    EXPECT_FALSE(Vemk::GetWellComputeParam(Vemk::SiTongWell, none, request, first, second));
    EXPECT_DOUBLE_EQ(untouched.dParam3, 0.2);
    EXPECT_DOUBLE_EQ(first, 7);
    EXPECT_DOUBLE_EQ(second, 8);
}

// A command going on with its fallback says so once per specification and
// once per well kind in one run; the next run says it again.
TEST(VemkSpecLookups, FallbacksAreSaidOncePerKindAndRun) {
    ScratchFiles files;
    ASSERT_TRUE(CVemkGGFile::Instance().Load(files.write("Xlgg.txt", kWellRoutes),
                                             files.write("wellgg.txt", kWells)));
    const std::string table = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("")));
    const std::string noSpec = "\n Quorvel提示: 规格表" + table + "Xlgg.txt中没有线路规格\"DN9\", 按0";
    const std::string noWell = "\n Quorvel提示: 规格表" + table + "wellgg.txt中没有四通井(类型6)所连线路的规格行, 按0";
    // Within one SpecNoteRun, each missing name and each well kind is reported once. The run
    // nested in the loop belongs to the outer run, so the second pass through the loop adds no
    // output.
    auto oneRun = [] {
        const Vemk::SpecNoteRun run;
        for (int i = 0; i < 2; ++i) {
            Vemk::NoteNoXlGg(L"DN9", L"按0");
            const Vemk::SpecNoteRun nested;  // a step of the same run
            Vemk::NoteNoWellGg(Vemk::SiTongWell, L"按0");
        }
    };
    cadhost::CapturedOutput said;
    oneRun();
    EXPECT_EQ(said.text(), noSpec + noWell);
    said.clear();
    // The first run ended with the lambda, so the same two notes are reported again.
    oneRun();
    EXPECT_EQ(said.text(), noSpec + noWell);
    said.clear();
    Vemk::NoteNoXlGg(L"DN9", L"按0");  // outside a run: every time
    Vemk::NoteNoXlGg(L"DN9", L"按0");
    EXPECT_EQ(said.text(), noSpec + noSpec);
    said.clear();
    // An empty name gives its own message, which carries no table path.
    Vemk::NoteNoXlGg(L"", L"按0");  // a route without a specification
    EXPECT_EQ(said.text(), "\n Quorvel提示: 有线路没有规格, 按0");
}

TEST(VemkSpecLookups, ShippedTablesLoadAndCoverEveryWellKind) {
    CVemkGGFile table;
    // Load with no arguments reads the default tables.
    ASSERT_TRUE(table.Load());
    std::vector<CVemkGGFile::stuXlggRecord> trenches, banks;
    table.GetAllQgGg(trenches);
    table.GetAllPgGg(banks);
    EXPECT_GE(trenches.size(), 3u);
    EXPECT_GE(banks.size(), 3u);
    for (const auto& bank : banks) EXPECT_GT(bank.dParam4, 0) << static_cast<LPCTSTR>(bank.strGg);
    // For every kind from TkWell to SiTongWell, an unknown name must still find a record. Under
    // the pairing rules, only a "*" record can give one.
    for (int kind = Vemk::TkWell; kind <= Vemk::SiTongWell; ++kind) {
        CVemkGGFile::stuWellggRecord well;
        EXPECT_TRUE(table.FindWellGg(kind, toArray({L"no such specification"}), well)) << kind;
    }
}

}  // namespace
