// Drawings as other programs write them: tests/fidelity.py makes one small
// file per class of data a reader can lose (R12 polylines and meshes,
// attributes, faces and colours, names in other letter cases, texts in code
// pages, extended data, fields of texts and polylines, blocks nothing
// inserts, groups whose members name no group, sections the host does not
// know, points whose groups come in any order ...), in several versions,
// ASCII and binary. Each opens without a repair and saves; ezdxf finds in the
// saved file every entity, block, group and table entry of the given one, with
// every attribute it reads; the saved file reads back and saves again to the
// same bytes. A file the host warns about (what it mends, what it cannot
// save) comes with the warnings of reading it and then of saving it.

#include "DxfFile.h"
#include "DxfTagReader.h"
#include "DxfTestSupport.h"
#include "DxfText.h"
#include "FuzzReplay.h"

#include "AcDbDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

void fuzzDxfRoundTrip(std::string_view input);

using dxftest::python;
using dxftest::read;
using dxftest::readBytes;
using dxftest::scratch;

namespace {

std::string warningsOf() {
    std::string text;
    for (const std::string& warning : cadhost::lastDxfWarnings()) text += warning + "\n";
    return text;
}

std::vector<std::filesystem::path> corpus() {
    const std::filesystem::path folder = scratch("fidelity");
    std::filesystem::remove_all(folder);
    const std::string made = python("fidelity.py", "make " + folder.string());
    EXPECT_EQ(made, "");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dxf") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The line of a file (from 1), as its bytes are.
std::string lineOf(const std::filesystem::path& path, long number) {
    std::istringstream lines(readBytes(path.string()));
    std::string line;
    for (long i = 0; i < number && std::getline(lines, line);) ++i;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The host's code page for files that name none, as --codepage sets it, for a scope.
class HostCodePage {
public:
    explicit HostCodePage(const char* page) { EXPECT_TRUE(cadhost::setDxfHostCodePage(page ? page : kDefault)); }
    ~HostCodePage() { cadhost::setDxfHostCodePage(kDefault); }

private:
    static constexpr const char* kDefault = "ANSI_936";
};

// Files that name no code page but were written in one: read in it.
const std::pair<const char*, const char*> kCodePages[] = {{"undecodable_bytes_R12.dxf", "ANSI_1252"},
                                                          {"cp1252_without_code_page_R12.dxf", "ANSI_1252"},
                                                          {"utf8_without_code_page_R2000.dxf", "ANSI_1252"}};

const char* codePageOf(const std::filesystem::path& file) {
    for (const auto& [name, page] : kCodePages)
        if (file.filename() == name) return page;
    return nullptr;
}

// The value of a header variable of a file we saved.
std::string headerValue(const std::string& path, const std::string& name) {
    cadhost::DxfTagReader reader(readBytes(path));
    bool named = false;
    for (cadhost::DxfTag tag; reader.next(tag);) {
        if (named) return std::string(tag.value);
        named = tag.code == 9 && tag.value == name;
    }
    return "(none)";
}

TEST(DxfFidelity, WhatIsReadIsWrittenBack) {
    const std::vector<std::filesystem::path> files = corpus();
    ASSERT_GE(files.size(), 30u);
    const std::filesystem::path out = scratch("fidelity_out");
    std::filesystem::create_directories(out);
    for (const std::filesystem::path& given : files) {
        SCOPED_TRACE(given.filename().string());
        const HostCodePage page(codePageOf(given));
        auto db = read(given.string());
        ASSERT_TRUE(db);
        std::string warnings = warningsOf();
        const std::string saved = (out / given.filename()).string();
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk) << cadhost::lastDxfError();
        warnings += warningsOf();
        // One that names no code page is saved naming the host's, which it
        // was read in (the comparison sees to the others).
        if (readBytes(given.string()).find("$DWGCODEPAGE") == std::string::npos) {
            EXPECT_EQ(headerValue(saved, "$DWGCODEPAGE"), codePageOf(given) ? codePageOf(given) : "ANSI_936");
        }
        const std::filesystem::path warns = given.string() + ".warns";
        EXPECT_EQ(warnings, std::filesystem::exists(warns) ? readBytes(warns.string()) : "");
        // A file a reader mends is compared with the drawing it stands for.
        const std::filesystem::path means = given.string() + ".means";
        const std::filesystem::path meant = std::filesystem::exists(means) ? means : given;
        EXPECT_EQ(python("fidelity.py", "compare " + meant.string() + " " + saved), "");

        auto back = read(saved);
        ASSERT_TRUE(back);
        EXPECT_EQ(warningsOf(), "");
        // The fuzz target's checks, its value oracle among them.
        EXPECT_EQ(vemkfuzz::failureOf(fuzzDxfRoundTrip, readBytes(given.string())), "");
        const std::string again = (out / ("again_" + given.filename().string())).string();
        ASSERT_EQ(dxftest::save(back.get(), again), Acad::eOk) << cadhost::lastDxfError();
        EXPECT_TRUE(readBytes(saved) == readBytes(again)) << "saving the saved file changed it";
    }
}

// A new drawing names the host's code page, whichever --codepage chose.
TEST(DxfFidelity, ANewDrawingNamesTheHostsCodePage) {
    const std::pair<const char*, const char*> kCases[] = {{nullptr, "ANSI_936"}, {"ansi_1251", "ANSI_1251"}, {"DOS850", "DOS850"}};
    for (const auto& [page, named] : kCases) {
        SCOPED_TRACE(named);
        const HostCodePage host(page);
        AcDbDatabase db;
        const std::string saved = scratch("new_drawing.dxf");
        ASSERT_EQ(dxftest::save(&db, saved), Acad::eOk) << cadhost::lastDxfError();
        EXPECT_EQ(headerValue(saved, "$DWGCODEPAGE"), named);
    }
}

// A file that names no code page, its texts in bytes above 127, read in the
// host's own code page: one warning, naming the first line that holds such a
// byte (later lines hold more; whether the bytes decode, and to what, tells
// nothing), the host's code page and how to read it right.
TEST(DxfFidelity, BytesOfAFileNamingNoCodePageAreNamedOnce) {
    const std::filesystem::path folder = scratch("fidelity_no_code_page");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(python("fidelity.py", "make " + folder.string()), "");
    const std::pair<const char*, const char*> kCases[] = {
        {"undecodable_bytes_R12.dxf", "Kabel \xD8 110, Stra\xDF" "e"},  // no GBK
        {"cp1252_without_code_page_R12.dxf", "D\xC4MMUNG"},             // GBK of other characters
        {"utf8_without_code_page_R2000.dxf", "Rohr \xC3\xB8 110 __ __"},
    };
    for (const auto& [file, firstText] : kCases) {
        SCOPED_TRACE(file);
        auto db = read((folder / file).string());
        ASSERT_TRUE(db);
        const std::vector<std::string>& warnings = cadhost::lastDxfWarnings();
        ASSERT_EQ(warnings.size(), 1u) << warningsOf();
        long line = 0;
        ASSERT_EQ(std::sscanf(warnings[0].c_str(), "DXF line %ld:", &line), 1);
        EXPECT_EQ(lineOf(folder / file, line), firstText);
        EXPECT_NE(warnings[0].find("the host's code page ANSI_936 (GBK)"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("--codepage"), std::string::npos) << warnings[0];
    }
}

}  // namespace
