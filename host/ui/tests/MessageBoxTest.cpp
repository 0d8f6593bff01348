// Message boxes and file dialogs answered from the dialog input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AcUi.h"
#include "UiIo.h"

namespace {

struct BoxCase {
    UINT type;
    std::deque<std::wstring> input;
    int result;
    size_t linesLeft;
    std::wstring output;
    bool terminal = false;
    const wchar_t* refused = nullptr;  // why a script stops there
};

TEST(MessageBox, OnlyBoxesWithAChoiceReadAnAnswer) {
    const BoxCase cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, {L"NO"}, IDOK, 1, L"[Quorvel提示] Done\n"},
        {MB_YESNO, {L"no"}, IDNO, 0, L"[Quorvel提示] Done\nYES/NO <YES>: "},
        // An answer the box cannot take: asked again at a terminal, the end of a script.
        {MB_YESNO, {L"maybe", L"Yes"}, IDYES, 0, L"[Quorvel提示] Done\nYES/NO <YES>: Answer YES/NO.\nYES/NO <YES>: ", true},
        {MB_YESNO, {L"maybe", L"Yes"}, IDNO, 1, L"[Quorvel提示] Done\nYES/NO <YES>: Answer YES/NO.\n", false,
         L"Answer YES/NO."},
        {MB_YESNO | MB_DEFBUTTON2, {L""}, IDNO, 0, L"[Quorvel提示] Done\nYES/NO <NO>: "},
        {MB_YESNO, {}, IDNO, 0, L"[Quorvel提示] Done\nYES/NO <YES>: \nEnd of input: answered NO.\n"},
        {MB_OKCANCEL, {L"^C"}, IDCANCEL, 0, L"[Quorvel提示] Done\nOK/CANCEL <OK>: "},
        {MB_YESNOCANCEL, {L" cancel "}, IDCANCEL, 0, L"[Quorvel提示] Done\nYES/NO/CANCEL <YES>: "},
        {MB_RETRYCANCEL, {L"RETRY"}, IDRETRY, 0, L"[Quorvel提示] Done\nRETRY/CANCEL <RETRY>: "},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.terminal ? " at a terminal" : " in a script"));
        cadhost::QueueUiIo io(c.input, c.terminal);
        cadhost::ScopedUiIo scope(io);
        EXPECT_EQ(MessageBox(nullptr, L"Done", L"Quorvel提示", c.type), c.result);
        EXPECT_EQ(io.pending(), c.linesLeft);
        EXPECT_EQ(io.output(), c.output);
        EXPECT_EQ(io.refused(), c.refused ? c.refused : L"");
    }
}

TEST(MessageBox, AfxMessageBoxTakesTheApplicationName) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    cadhost::setApplicationName(L"Vemk");
    EXPECT_EQ(AfxMessageBox(L"Create ToolTip Error!"), IDOK);
    cadhost::setApplicationName(L"cadhost");
    EXPECT_EQ(io.output(), L"[Vemk] Create ToolTip Error!\n");
}

struct FileDialogTest : ::testing::Test {
    // One folder per test: ctest runs the tests side by side.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vemk_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path previousDir = std::filesystem::current_path();
    void SetUp() override {
        std::filesystem::create_directories(folder / "sub");
        folder = std::filesystem::canonical(folder);
        std::ofstream(folder / "road.txt") << "x";
        std::ofstream(folder / "sub" / "near.txt") << "x";
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previousDir);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(FileDialogTest, CancelledWithEscape) {
    cadhost::QueueUiIo io({L"^C"});
    cadhost::ScopedUiIo scope(io);
    CAcUiFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        L"Cross sections (*.hdm)|*.hdm|All files (*.*)|*.*||");
    dlg.m_ofn.lpstrTitle = L"选择横断面文件";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(io.output(), L"选择横断面文件 (Cross sections (*.hdm); All files (*.*)): ");
}

TEST_F(FileDialogTest, OpenTakesTheInitialFolderAndDefaultExtensionAndInsistsOnAnExistingFile) {
    cadhost::QueueUiIo io({L"missing", L"road"}, /*terminal=*/true);
    cadhost::ScopedUiIo scope(io);
    CFileDialog dlg(TRUE, L"txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    std::wstring dir = folder.wstring();
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dlg.GetPathName().GetString()), dir + L"/road.txt");
    EXPECT_EQ(dlg.GetFileName(), L"road.txt");
    EXPECT_EQ(dlg.GetFileTitle(), L"road");
    EXPECT_EQ(dlg.GetFileExt(), L"txt");
    EXPECT_EQ(std::wstring(dlg.GetFolderPath().GetString()), dir);
    EXPECT_NE(io.output().find(L"missing.txt\nFile not found."), std::wstring::npos);
}

// Whatever the answer's form, the dialog gives the full path, so a link to
// it still names the file from another working folder. A relative answer is
// taken from the folder the dialog opens in at a terminal; a script's from
// the working folder, so that it names the same file whatever folder an
// earlier run left the dialog in.
TEST_F(FileDialogTest, RelativeAnswersBecomeFullPaths) {
    struct Case {
        bool terminal;
        const wchar_t* initialDir;  // "@" stands for the test's folder (the working folder)
        std::deque<std::wstring> answers;
        const wchar_t* expected;    // likewise
        const wchar_t* refused;     // the full path a first answer was refused with, if any
    };
    const Case kCases[] = {
        {true, nullptr, {L"road.txt"}, L"@/road.txt", nullptr},
        {true, nullptr, {L"road"}, L"@/road.txt", nullptr},
        {true, nullptr, {L"./sub/../road"}, L"@/road.txt", nullptr},
        {true, nullptr, {L"sub\\.\\near"}, L"@/sub/near.txt", nullptr},
        {true, L"", {L"sub/near.txt"}, L"@/sub/near.txt", nullptr},
        {true, L"sub", {L"../road.txt"}, L"@/road.txt", nullptr},
        {true, L"@/sub", {L"near"}, L"@/sub/near.txt", nullptr},
        {true, L"@\\sub\\", {L"..\\road"}, L"@/road.txt", nullptr},
        {true, L"@/sub", {L"@/sub/./near.txt"}, L"@/sub/./near.txt", nullptr},  // a full answer stays as typed
        {true, nullptr, {L"missing", L"road"}, L"@/road.txt", L"@/missing.txt"},
        // The file exists in the working folder, not in the initial one.
        {true, L"@/sub", {L"road.txt", L"near"}, L"@/sub/near.txt", L"@/sub/road.txt"},
        {false, nullptr, {L"road"}, L"@/road.txt", nullptr},
        {false, L"@/sub", {L"road.txt"}, L"@/road.txt", nullptr},
        {false, L"@/sub", {L"sub/near"}, L"@/sub/near.txt", nullptr},
        {false, L"sub", {L"@/sub/near.txt"}, L"@/sub/near.txt", nullptr},
    };
    const std::wstring dir = folder.wstring();
    auto expand = [&](const wchar_t* text) {
        std::wstring out;
        for (const wchar_t* c = text; *c; ++c) out += *c == L'@' ? dir : std::wstring(1, *c);
        return out;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.expected << " from " << (c.initialDir ? c.initialDir : L"(none)")
                                        << (c.terminal ? " at a terminal" : " in a script"));
        std::deque<std::wstring> answers;
        for (const std::wstring& answer : c.answers) answers.push_back(expand(answer.c_str()));
        cadhost::QueueUiIo io(answers, c.terminal);
        cadhost::ScopedUiIo scope(io);
        CFileDialog dlg(TRUE, L"txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        const std::wstring initialDir = c.initialDir ? expand(c.initialDir) : L"";
        if (c.initialDir) dlg.m_ofn.lpstrInitialDir = initialDir.c_str();
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(std::wstring(dlg.GetPathName().GetString()), expand(c.expected));
        EXPECT_EQ(io.pending(), 0u);
        const size_t refusal = io.output().find(L"\nFile not found.");
        EXPECT_EQ(refusal != std::wstring::npos, c.refused != nullptr) << io.output();
        if (c.refused) {
            EXPECT_NE(io.output().find(L"[Open] " + expand(c.refused) + L"\nFile not found."), std::wstring::npos)
                << io.output();
        }
    }
}

// A script line that names no file, or nothing, ends the dialog cancelled and
// the run with it; at a terminal the user is asked again.
TEST_F(FileDialogTest, ARefusedAnswerEndsAScriptButATerminalAsksAgain) {
    struct Case {
        bool terminal;
        std::deque<std::wstring> answers;
        int result;
        size_t linesLeft;
        const wchar_t* refused;
    };
    const Case kCases[] = {
        {false, {L"missing", L"road"}, IDCANCEL, 1, L"File not found."},
        {false, {L"", L"road"}, IDCANCEL, 1, L"Give a file name, or ^C."},
        {true, {L"missing", L"road"}, IDOK, 0, L""},
        {true, {L"", L"road"}, IDOK, 0, L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.answers.front() << (c.terminal ? " at a terminal" : " in a script"));
        cadhost::QueueUiIo io(c.answers, c.terminal);
        cadhost::ScopedUiIo scope(io);
        CFileDialog dlg(TRUE, L"txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(io.pending(), c.linesLeft);
        EXPECT_EQ(io.refused(), c.refused);
        // Nothing more is read once the run stopped; no end-of-input notice either.
        EXPECT_EQ(io.output().find(L"End of input"), std::wstring::npos);
    }
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndEmptyAnswerTakesTheInitialName) {
    std::wstring existing = (folder / "road.txt").wstring();
    cadhost::QueueUiIo io({L"", L"NO", L"", L"YES"});
    cadhost::ScopedUiIo scope(io);
    CFileDialog dlg(FALSE, L"txt", existing.c_str());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dlg.GetPathName().GetString()), existing);
    EXPECT_EQ(io.pending(), 0u);
}

}  // namespace
