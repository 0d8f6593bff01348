#include "VIDora.h"

#include "InstallRoot.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(IsDoubleEQ, DefaultAndGivenTolerances) {
    struct Case { double a, b, tol; bool equal; };
    const Case cases[] = {
        {5, 5.0000009, -1, true},
        {5, 5.000002, -1, false},
        {100, 100.0009, 0.001, true},
        {100, 100.002, 0.001, false},
        {-3, -3, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::IsDoubleEQ(c.a, c.b, c.tol), c.equal) << c.a << " " << c.b;
    EXPECT_TRUE(QV::IsDoubleEQ(1, 1 + 1e-7));
    EXPECT_TRUE(QV::ISZERO(0));
    EXPECT_TRUE(QV::ISZERO(-1e-12));
    EXPECT_FALSE(QV::ISZERO(1e-8));
}

TEST(IsNum, WhollyOneFiniteDecimalNumber) {
    struct Case { const wchar_t* text; bool number; };
    const Case cases[] = {
        {L"12", true}, {L"-3.5", true}, {L" 4 ", true}, {L"\t1e3\r\n", true}, {L"+.5", true}, {L"30.", true},
        {L"", false}, {L"  ", false}, {L"abc", false}, {L"1,5", false}, {L"0x10", false}, {L"nan", false},
        {L"inf", false}, {L"1e999", false}, {L"12a", false}, {L".", false}, {L"1 2", false}, {L"--1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::IsNum(c.text), c.number) << cadhost::wideToUtf8(c.text);
}

TEST(GetInstallDir, EndsWithASeparatorOrIsEmpty) {
    const CString dir = QV::GetInstallDir();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(dir[dir.GetLength() - 1], L'/');
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(static_cast<LPCTSTR>(dir))));

    cadhost::setInstallRoot(L"/no/such/installation/");
    EXPECT_TRUE(QV::GetInstallDir().IsEmpty());
    cadhost::setInstallRoot(L"");
}

}  // namespace

namespace {

TEST(Nth, ElementsOfALispList) {
    const CString sizes = L"((300 4.5) (400 4.0) (500 3.0))";
    struct Case { const wchar_t* list; int n; const wchar_t* element; };
    const Case cases[] = {
        {sizes, 0, L"(300 4.5)"},
        {sizes, 2, L"(500 3.0)"},
        {sizes, 3, L""},
        {L"(300 4.5)", 1, L"4.5"},
        {L"(\"a (b\" c)", 0, L"\"a (b\""},
        {L"(\"a (b\" c)", 1, L"c"},
        {L"()", 0, L""},
        {L"not a list", 0, L""},
        {L"(1 2", 1, L"2"},
        {sizes, -1, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::Nth(c.list, c.n), CString(c.element)) << cadhost::wideToUtf8(c.list);
}

TEST(IsExist, FilesButNotFolders) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vidora_isexist.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(QV::IsExist(CString(file.wstring().c_str())));
    EXPECT_FALSE(QV::IsExist(CString(file.parent_path().wstring().c_str())));
    EXPECT_FALSE(QV::IsExist(L""));
    std::filesystem::remove(file);
    EXPECT_FALSE(QV::IsExist(CString(file.wstring().c_str())));
    const CString work = QV::GetWorkDir();
    EXPECT_EQ(work[work.GetLength() - 1], L'/');
}

TEST(MsgOk, AnOkBoxWithTheProductCaption) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    EXPECT_EQ(QV::MsgOk(static_cast<HWND>(nullptr), L"请输入一个数字!"), IDOK);
    EXPECT_EQ(QV::MsgOk(static_cast<CWnd*>(nullptr), L"再来一次"), IDOK);
    EXPECT_EQ(io.output(), L"[Quorvel提示！] 请输入一个数字!\n[Quorvel提示！] 再来一次\n");
}

}  // namespace
