// The dialog of the road cross-section files, answered by lines.

#include "AfxWinApp.h"
#include "DialogTemplate.h"
#include "DmHddbgGetDataDlg.h"
#include "DmParams.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HddbgGetDataDlgTest : public ::testing::Test {
protected:
    HddbgGetDataDlgTest() {
        cadhost::setProfileFolder(std::wstring(files.path("profile").GetString()));
        RegisterHddbgGetDataDlg(resources);
        cadhost::setUiIo(&io);
    }
    ~HddbgGetDataDlgTest() override {
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    // Runs the dialog on the lines; what it printed.
    std::wstring run(std::vector<std::wstring> lines, CHddbgGetDataDlg& dlg, INT_PTR expected) {
        for (std::wstring& line : lines) io.push(std::move(line));
        EXPECT_EQ(dlg.DoModal(), expected);
        EXPECT_EQ(io.pending(), 0u);
        return io.takeOutput();
    }

    ScratchFiles files;
    cadhost::QueueUiIo io;
    HINSTANCE resources = cadhost::newResourceHandle(L"HddbgGetDataDlgTest");
};

TEST_F(HddbgGetDataDlgTest, OkWaitsForBothFilesAndDropsMissingOptionalOnes) {
    const std::wstring hdm(files.write("road.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n").GetString());
    const std::wstring bgs(files.write("road.Bgs", L"0 10\n200 12\n").GetString());
    const std::wstring jk(files.write("road.jk", L"\n").GetString());
    CHddbgGetDataDlg dlg(nullptr, resources);
    const std::wstring out = run({L"OK", L"Hdm=" + hdm, L"OK", L"Bgs=" + bgs, L"Cg=none.cg", L"Jk=" + jk,
                                  L"Widen=高次抛物线加宽", L"OK"},
                                 dlg, IDOK);
    const size_t section = out.find(L"[Quorvel提示！] 横断面文件不存在！");
    const size_t profile = out.find(L"[Quorvel提示！] 纵断面文件不存在！");
    ASSERT_NE(section, std::wstring::npos);
    ASSERT_NE(profile, std::wstring::npos);
    EXPECT_LT(section, profile);
    EXPECT_EQ(std::wstring(dlg.m_strHdmFile.GetString()), hdm);
    EXPECT_TRUE(dlg.m_strCgFile.IsEmpty());
    EXPECT_EQ(std::wstring(dlg.m_strJkFile.GetString()), jk);
    EXPECT_EQ(dlg.m_nWidenType, 1);

    // The two first paths come back next time; the others start empty.
    CHddbgGetDataDlg again(nullptr, resources);
    run({L"OK"}, again, IDOK);
    EXPECT_EQ(std::wstring(again.m_strZdmFile.GetString()), bgs);
    EXPECT_TRUE(again.m_strJkFile.IsEmpty());
    EXPECT_EQ(again.m_nWidenType, 0);
    EXPECT_EQ(std::wstring(ReadDmProfileKey(kDmKeyHdmFile).GetString()), hdm);
}

// The files are read at OK: a refused one is said once, naming it, its line
// and why, and the dialog stays for another, so that the profile is never
// drawn from it nor the refusal said again while it is drawn.
TEST_F(HddbgGetDataDlgTest, ARefusedFileIsSaidOnceWithItsLineAndTheDialogStays) {
    struct Case {
        const char* file;
        const wchar_t* bad;
        const wchar_t* control;  // the dialog's field of the file
        const wchar_t* said;
    } cases[] = {
        {"bad.hdm", L"SECTION 0\nL 5 1e308\nR 5 -0.1\n", L"Hdm", L"读取横断面文件"},
        {"bad.hdm", L"SECTION nan\nL 5 -0.1\n", L"Hdm", L"读取横断面文件"},
        {"bad.Bgs", L"0 10\n200 nan\n", L"Bgs", L"读取纵断面文件"},
        {"bad.cg", L"nan 200 2 -2\n", L"Cg", L"读取超高文件"},
        {"bad.cg", L"0 200 0x10 -2\n", L"Cg", L"读取超高文件"},
        {"bad.jk", L"0 200 0.5 1 0\n", L"Jk", L"读取加宽文件"},
    };
    const std::wstring good[] = {
        files.write("good.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n").GetString(),
        files.write("good.Bgs", L"0 10\n200 12\n").GetString(),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::wstring path(files.write(c.file, c.bad).GetString());
        const std::wstring field = std::wstring(c.control) + L"=" + path;
        CHddbgGetDataDlg dlg(nullptr, resources);
        const std::wstring out = run({L"Hdm=" + good[0], L"Bgs=" + good[1], field, L"OK", L"CANCEL"}, dlg, IDCANCEL);
        const std::wstring said = c.said + path + L"失败: 第";
        EXPECT_NE(out.find(said), std::wstring::npos) << cadhost::wideToUtf8(out);
        EXPECT_EQ(out.find(said), out.rfind(said)) << cadhost::wideToUtf8(out);

        // Mended, the same dialog's OK closes it.
        files.write(c.file, std::wstring(c.control) == L"Hdm"   ? L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n"
                            : std::wstring(c.control) == L"Bgs" ? L"0 10\n200 12\n"
                            : std::wstring(c.control) == L"Cg"  ? L"0 200 -2 -2\n"
                                                                : L"0 200 0 0 0\n");
        CHddbgGetDataDlg mended(nullptr, resources);
        run({L"Hdm=" + good[0], L"Bgs=" + good[1], field, L"OK"}, mended, IDOK);
    }
}

// An optional file is dropped only where nothing is there: a folder named as
// the superelevation or widening file is refused, as a FIFO is, and the
// profile is not drawn without it.
TEST_F(HddbgGetDataDlgTest, AFolderNamedAsAnOptionalFileIsRefused) {
    const std::wstring good[] = {
        files.write("good.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n").GetString(),
        files.write("good.Bgs", L"0 10\n200 12\n").GetString(),
    };
    const std::wstring folder(files.path("folder.cg").GetString());
    std::filesystem::create_directory(std::filesystem::path(folder));
    for (const wchar_t* control : {L"Cg", L"Jk"}) {
        SCOPED_TRACE(cadhost::wideToUtf8(control));
        CHddbgGetDataDlg dlg(nullptr, resources);
        const std::wstring out = run({L"Hdm=" + good[0], L"Bgs=" + good[1], std::wstring(control) + L"=" + folder,
                                      L"OK", L"CANCEL"},
                                     dlg, IDCANCEL);
        EXPECT_NE(out.find(folder + L"失败: 文件不能读取: a directory, not a text file"), std::wstring::npos)
            << cadhost::wideToUtf8(out);
    }
}

TEST_F(HddbgGetDataDlgTest, CancelKeepsTheProfile) {
    WriteDmProfileKey(kDmKeyHdmFile, L"kept.hdm");
    CHddbgGetDataDlg dlg(nullptr, resources);
    run({L"Hdm=other.hdm", L"CANCEL"}, dlg, IDCANCEL);
    EXPECT_EQ(ReadDmProfileKey(kDmKeyHdmFile), L"kept.hdm");
}

}  // namespace
