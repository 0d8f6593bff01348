/*
 * Exercises the helper library: SplitString with separators of one and two characters,
 * ReadFileLines and FileExists on a GBK file reached through a Windows-style path, IsNumber on
 * accepted and refused texts, and where DebugTrace's output goes.
 */
#include "QvKRTBase.h"

#include "CommandLineOutput.h"
#include "HostServices.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> toVector(const CStringArray& items) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) out.emplace_back(static_cast<LPCTSTR>(items[i]));
    return out;
}

TEST(SplitString, KeepsEmptyFieldsInTheirPlaces) {
    struct Case { const wchar_t* text; const wchar_t* sep; std::vector<std::wstring> fields; };
    const Case cases[] = {
        {L"a,b,c", L",", {L"a", L"b", L"c"}},
        {L"a,,c,", L",", {L"a", L"", L"c", L""}},
        {L" a , b\t,\u3000c ", L",", {L"a", L"b", L"c"}},
        {L"", L",", {L""}},
        {L"3-3-12", L"-", {L"3", L"3", L"12"}},
        {L"a::b", L"::", {L"a", L"b"}},
        {L"a,b", L"", {L"a,b"}},
    };
    for (const Case& c : cases) {
        CStringArray fields;
        fields.Add(L"stale");
        QvKRTBase::SplitString(c.text, c.sep, fields);
        EXPECT_EQ(toVector(fields), c.fields) << c.text;
    }
}

TEST(ReadFileLines, LeavesOutMarkerLinesOnly) {
    std::string folder = (std::filesystem::temp_directory_path() / "qvkrt_XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    const std::string path = folder + "/Table.txt";
    // The file mixes a comment line, an indented comment, an empty line and a CRLF line whose
    // marker is not at its start.
    std::ofstream(path, std::ios::binary) << cadhost::wideToGbk(L"; 说明\n规格,1\n  ;缩进的说明\n\nx;y\r\n");

    CStringArray lines;
    // Reached through the host path helper: folder separators and case as Windows code writes them.
    const std::wstring windowsPath = cadhost::utf8ToWide(folder) + L"\\TABLE.TXT";
    ASSERT_TRUE(QvKRTBase::ReadFileLines(windowsPath.c_str(), lines, L";"));
    // Both marker lines are dropped, the empty one is kept, and "x;y" is kept because its marker
    // is not first; its CR is gone.
    EXPECT_EQ(toVector(lines), (std::vector<std::wstring>{L"规格,1", L"", L"x;y"}));

    EXPECT_TRUE(QvKRTBase::FileExists(windowsPath.c_str()));
    EXPECT_TRUE(QvKRTBase::FileExists(cadhost::utf8ToWide(folder).c_str()));  // a folder too
    EXPECT_FALSE(QvKRTBase::FileExists((windowsPath + L".missing").c_str()));
    EXPECT_FALSE(QvKRTBase::FileExists(L""));

    ASSERT_TRUE(QvKRTBase::ReadFileLines(windowsPath.c_str(), lines, L""));
    // An empty marker keeps all five lines.
    EXPECT_EQ(lines.GetSize(), 5);
    // Skipping empty lines too.
    ASSERT_TRUE(QvKRTBase::ReadFileLines(windowsPath.c_str(), lines, L";", true));
    EXPECT_EQ(toVector(lines), (std::vector<std::wstring>{L"规格,1", L"x;y"}));

    lines.RemoveAll();
    lines.Add(L"kept");
    // A failed read must leave the "kept" entry in place.
    EXPECT_FALSE(QvKRTBase::ReadFileLines((windowsPath + L".missing").c_str(), lines, L";"));
    EXPECT_EQ(toVector(lines), (std::vector<std::wstring>{L"kept"}));
    std::filesystem::remove_all(folder);
}

TEST(IsNumber, WhollyOneFiniteDecimalNumber) {
    struct Case { const wchar_t* text; bool number; };
    // "1e999" is refused because it overflows to infinity; " 7 " and the ideographic-space case
    // pass because blanks are trimmed first.
    const Case cases[] = {
        {L"12", true}, {L"-0.5", true}, {L"+3", true}, {L"5.", true}, {L".5", true}, {L"1e3", true},
        {L"2.5E-2", true}, {L" 7 ", true}, {L"\u30008\t", true},
        {L"", false}, {L"  ", false}, {L"-", false}, {L".", false}, {L"1e", false}, {L"1,5", false},
        {L"1.2.3", false}, {L"0x10", false}, {L"nan", false}, {L"inf", false}, {L"1e999", false},
        {L"12a", false}, {L"K0+100", false},
    };
    for (const Case& c : cases) EXPECT_EQ(QvKRTBase::IsNumber(c.text), c.number) << cadhost::wideToUtf8(c.text);
}

TEST(DebugTrace, GoesToTheDebugOutputOnly) {
    cadhost::clearDebugOutput();
    cadhost::CapturedOutput out;
    QvKRTBase::DebugTrace(L"打开实体失败!");
    QvKRTBase::DebugTrace(L"%s: %d", CString(L"QV::创建桩号线错误!"), 2);
    // Nothing may reach the command line; both traces, the second formatted, land in the debug
    // output in order.
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(cadhost::debugOutput().size(), 2u);
    EXPECT_EQ(cadhost::debugOutput()[0], L"打开实体失败!");
    EXPECT_EQ(cadhost::debugOutput()[1], L"QV::创建桩号线错误!: 2");
    // Cleared again so later tests start from an empty debug output.
    cadhost::clearDebugOutput();
}

}  // namespace
