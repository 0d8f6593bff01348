/*
 * Tests the library's helpers with GoogleTest: comparisons, number text, folders, list elements,
 * message boxes, text and INI reading, and the launcher's registry and start-up calls. Message
 * boxes go to a queue installed per scope so caption and text can be compared.
 */
#include "VIDora.h"
#include "AfxWinApp.h"
#include "INISetting.h"

#include "InstallRoot.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(IsDoubleEQ, DefaultAndGivenTolerances) {
    // A tolerance of -1 selects the default 1e-6: 5.0000009 differs by 9e-7 and passes, 5.000002
    // by 2e-6 and fails.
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
    // ISZERO's limit is 1e-10, so -1e-12 counts as zero and 1e-8 does not.
    EXPECT_TRUE(QV::ISZERO(-1e-12));
    EXPECT_FALSE(QV::ISZERO(1e-8));
}

TEST(IsPointEQ, WithinTheToleranceInSpace) {
    // The distance is about 0.192 here, within 0.2; for the next pair it is 0.224, beyond it.
    EXPECT_TRUE(QV::IsPointEQ(AcGePoint3d(1, 2, 0), AcGePoint3d(1.12, 2.15, 0), 0.2));
    EXPECT_FALSE(QV::IsPointEQ(AcGePoint3d(1, 2, 0), AcGePoint3d(1.2, 2.1, 0), 0.2));
    EXPECT_FALSE(QV::IsPointEQ(AcGePoint3d(1, 2, 0), AcGePoint3d(1, 2, 5), 0.2));  // height counts
}

TEST(IsNum, WhollyOneFiniteDecimalNumber) {
    struct Case { const wchar_t* text; bool number; };
    // Surrounding blanks are allowed; a comma, hex, nan, inf, an overflowing 1e999 and trailing
    // text are not.
    const Case cases[] = {
        {L"12", true}, {L"-3.5", true}, {L" 4 ", true}, {L"\t1e3\r\n", true}, {L"+.5", true}, {L"30.", true},
        {L"", false}, {L"  ", false}, {L"abc", false}, {L"1,5", false}, {L"0x10", false}, {L"nan", false},
        {L"inf", false}, {L"1e999", false}, {L"12a", false}, {L".", false}, {L"1 2", false}, {L"--1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::IsNum(c.text), c.number) << cadhost::wideToUtf8(c.text);
}

TEST(GetInstallDir, EndsWithASeparatorOrIsEmpty) {
    const CString dir = QV::GetInstallDir();
    // Assumes a configured, existing install root; the value must end in '/'.
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(dir[dir.GetLength() - 1], L'/');
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(static_cast<LPCTSTR>(dir))));

    // A root naming no folder yields an empty result.
    cadhost::setInstallRoot(L"/no/such/installation/");
    EXPECT_TRUE(QV::GetInstallDir().IsEmpty());
    cadhost::setInstallRoot(L"");
}

}  // namespace

namespace {

TEST(Nth, ElementsOfALispList) {
    const CString sizes = L"((300 4.5) (400 4.0) (500 3.0))";
    struct Case { const wchar_t* list; int n; const wchar_t* element; };
    // Index 3 is past the end of a three-element list; a quoted string holding '(' stays one
    // element; a list missing its ')' still yields what it holds.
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
    // A folder is not a file for this overload.
    EXPECT_FALSE(QV::IsExist(CString(file.parent_path().wstring().c_str())));
    EXPECT_FALSE(QV::IsExist(L""));
    std::filesystem::remove(file);
    EXPECT_FALSE(QV::IsExist(CString(file.wstring().c_str())));
    // Assumes a working folder is set; GetWorkDir adds the trailing '/'.
    const CString work = QV::GetWorkDir();
    EXPECT_EQ(work[work.GetLength() - 1], L'/');
}

TEST(MsgOk, AnOkBoxWithTheProductCaption) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    EXPECT_EQ(QV::MsgOk(static_cast<HWND>(nullptr), L"请输入一个数字!"), IDOK);
    EXPECT_EQ(QV::MsgOk(static_cast<CWnd*>(nullptr), L"再来一次"), IDOK);
    // The queued UI writes each box as its caption in brackets, then the text, and answers IDOK.
    EXPECT_EQ(io.output(), L"[Quorvel提示！] 请输入一个数字!\n[Quorvel提示！] 再来一次\n");
}

TEST(ShowMessage, TheArgumentTakesThePlaceOfItsMark) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    // The % in the argument is not read as a format mark.
    EXPECT_EQ(QV::ShowMessage(L"文件%s不存在!", L"D:\\a 100%.bgz"), IDOK);
    EXPECT_EQ(QV::ShowMessage(L"标尺的高度必须大于零"), IDOK);
    EXPECT_EQ(io.output(), L"[Quorvel提示！] 文件D:\\a 100%.bgz不存在!\n[Quorvel提示！] 标尺的高度必须大于零\n");
}

}  // namespace

namespace {

TEST(Nth, QuotedElementsWithoutTheirQuotes) {
    const CString line = L"(\"0\" \"\" \"起终点内差法\" \"C:\\road\\a.bgz\" 12 (\"a\" 1))";
    struct Case { int n; const wchar_t* element; };
    const Case cases[] = {
        {0, L"0"}, {1, L""}, {2, L"起终点内差法"}, {3, L"C:\\road\\a.bgz"}, {4, L"12"}, {5, L"(\"a\" 1)"}, {6, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(QV::Nth(line, c.n, true), CString(c.element)) << c.n;
    EXPECT_EQ(QV::Nth(line, 2), CString(L"\"起终点内差法\""));
}

TEST(ReadTextFileToStringArray, LinesInOrderNothingSkipped) {
    const ScratchFiles files;
    CStringArray lines;
    lines.Add(L"old");
    // The old entry is replaced; CR LF endings are stripped, blank and ';' lines kept, and a last
    // line without newline read.
    ASSERT_TRUE(QV::ReadTextFileToStringArray(files.write("u.txt", L"(30 10)\r\n\r\n;not a comment\nlast"), lines));
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0], CString(L"(30 10)"));
    EXPECT_EQ(lines[1], CString(L""));
    EXPECT_EQ(lines[2], CString(L";not a comment"));
    EXPECT_EQ(lines[3], CString(L"last"));

    // GBK-encoded text is decoded to the same characters.
    ASSERT_TRUE(QV::ReadTextFileToStringArray(files.write("g.txt", L"(自然标高 设计标高)\n", ScratchFiles::Gbk), lines));
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], CString(L"(自然标高 设计标高)"));

    // A missing file returns false and leaves the previous single line in place.
    EXPECT_FALSE(QV::ReadTextFileToStringArray(files.path("missing.txt"), lines));
    EXPECT_EQ(lines.GetSize(), 1);
}

TEST(INISetting, SettingsByKeySectionAndDefault) {
    const ScratchFiles files;
    const std::wstring longValue(3000, L'x');
    // Long holds 3000 characters: GetSetting's buffer grows 512, 2048, 8192 before the value fits.
    const INISetting ini(files.write("t.ini", L"[VertSect]\nBiaoChi = BJ \nLong=" + longValue + L"\n[Other]\nsizedef_tk=A1\n"));
    // Surrounding blanks are trimmed from the value, and section and key names match in any case.
    EXPECT_EQ(ini.GetSetting(L"BiaoChi", L"GB", L"VertSect"), CString(L"BJ"));
    EXPECT_EQ(ini.GetSetting(L"Sizedef_tk", L"A3", L"other"), CString(L"A1"));
    // A missing key, or a key asked for in the wrong section, gives the default.
    EXPECT_EQ(ini.GetSetting(L"Bz-Zdjdycb", L"GB", L"VertSect"), CString(L"GB"));
    EXPECT_EQ(ini.GetSetting(L"BiaoChi", L"GB", L"Other"), CString(L"GB"));
    EXPECT_EQ(ini.GetSetting(L"Long", L"", L"VertSect").GetLength(), 3000);

    const INISetting missing(files.path("none.ini"));
    EXPECT_EQ(missing.GetSetting(L"BiaoChi", L"GB", L"VertSect"), CString(L"GB"));
}

TEST(LauncherCalls, MessagesFoldersAndTheHostsRegistryValues) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    // Kind "X" picks the error icon; the queued output shows only caption and text.
    EXPECT_EQ(QV::ShowMessage(static_cast<HWND>(nullptr), L"创建进程失败", L"X"), IDOK);
    EXPECT_EQ(io.output(), L"[Quorvel提示！] 创建进程失败\n");
    CString text;
    EXPECT_TRUE(QV::LoadStr(10, text));
    EXPECT_EQ(text, CString(L"找不到安装目录，程序不能继续！"));
    EXPECT_TRUE(QV::LoadStr(11, text));
    EXPECT_EQ(text, CString(L"当前目录为空，程序不能继续！"));
    EXPECT_FALSE(QV::LoadStr(12, text));
    EXPECT_TRUE(text.IsEmpty());

    const std::wstring folder = std::filesystem::temp_directory_path().wstring();
    EXPECT_TRUE(QV::IsExist(folder.c_str()));                // a folder, by the launcher's form
    EXPECT_FALSE(QV::IsExist(CString(folder.c_str())));      // the file form stays as it was
    EXPECT_FALSE(QV::IsExist(static_cast<LPCTSTR>(L"/no/such/folder")));
    // The temporary folder is assumed writable.
    EXPECT_FALSE(QV::IsDirReadOnly(CString(folder.c_str())));

    cadhost::clearRegistry();
    CString key, value;
    EXPECT_TRUE(QV::GetCADRegPos(key));
    EXPECT_EQ(key, CString(L"Software\\cadhost"));
    // After clearing, neither the value nor any key holding it is found.
    EXPECT_FALSE(QV::GetRegStr(HKEY_LOCAL_MACHINE, key, L"CurVer", value));
    EXPECT_FALSE(QV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", value, key));
    EXPECT_TRUE(QV::SetRegStr(HKEY_LOCAL_MACHINE, key + L"\\R2\\Sub", L"CurVer", L"中文 value"));
    // Written into newly created subkeys, then read back under other letter case.
    EXPECT_TRUE(QV::GetRegStr(HKEY_LOCAL_MACHINE, key + L"\\r2\\sub", L"curver", value));
    EXPECT_EQ(value, CString(L"中文 value"));
    EXPECT_TRUE(QV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", value, key));
    // The found path starts with the root's name and ends in a backslash.
    EXPECT_EQ(value, CString(L"HKEY_LOCAL_MACHINE\\Software\\cadhost\\r2\\sub\\"));
    cadhost::clearRegistry();
}

TEST(LauncherCalls, TheHostStartsFromTheProgramsFolderWithItsArguments) {
    std::vector<std::string> args;
    // A recording starter keeps the real host from starting.
    QV::SetHostStarter([&](const std::string&, const std::vector<std::string>& given) {
        args = given;
        return true;
    });
    // The project "a b" stays one argument, appended to the profile folder.
    EXPECT_TRUE(QV::StartupACAD(L"C:\\x\\sys\\QvVeMk_R16.arg", L"a b", L"", nullptr, nullptr));
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[0].substr(args[0].rfind('/')), "/cadhost");
    EXPECT_EQ(args[1], "--install");
    EXPECT_EQ(args[3], "--arg");
    EXPECT_EQ(args[5], "--profile");
    EXPECT_EQ(args[6], cadhost::wideToUtf8(cadhost::profileFolder()) + "/a b");
    // Resetting to nullptr restores the real exec path.
    QV::SetHostStarter(nullptr);
    // The test program's folder has no cadhost: the real start fails and says so.
    EXPECT_FALSE(QV::StartupACAD(L"x.arg", L"", L"", nullptr, nullptr));
}

}  // namespace
