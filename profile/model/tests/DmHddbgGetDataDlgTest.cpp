// The dialog of the road cross-section files, answered by lines.

#include "AfxWinApp.h"
#include "DialogTemplate.h"
#include "DmHddbgGetDataDlg.h"
#include "DmParams.h"
#include "ScratchFiles.h"
#include "UiIo.h"

#include <gtest/gtest.h>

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
    const std::wstring hdm(files.write("road.hdm", L"SECTION 0\n").GetString());
    const std::wstring bgs(files.write("road.Bgs", L"0 10\n").GetString());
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

TEST_F(HddbgGetDataDlgTest, CancelKeepsTheProfile) {
    WriteDmProfileKey(kDmKeyHdmFile, L"kept.hdm");
    CHddbgGetDataDlg dlg(nullptr, resources);
    run({L"Hdm=other.hdm", L"CANCEL"}, dlg, IDCANCEL);
    EXPECT_EQ(ReadDmProfileKey(kDmKeyHdmFile), L"kept.hdm");
}

}  // namespace
