/*
 * Checks that Windows calls reaching outside the process are answered by the host instead of
 * carried out. Help, shell and program launches are only recorded in cadhost::outsideRequests() as
 * a kind and a detail. Registry keys and values come from an in-memory store, filled by
 * setRegistryString or by the calls' own writes. The fixture empties both the list and the store
 * before and after each test, so a test sees only its own requests.
 */
#include "OutsideRequests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OutsideRequests : public ::testing::Test {
protected:
    void SetUp() override {
        cadhost::clearOutsideRequests();
        cadhost::clearRegistry();
    }
    // Repeating SetUp here keeps records and registry entries from carrying into the next test.
    void TearDown() override { SetUp(); }
    // The detail of the most recent request; a test calls it only after at least one request is
    // recorded.
    static std::wstring last() { return cadhost::outsideRequests().back().detail; }
};

TEST_F(OutsideRequests, HelpShellAndProgramsAreRecordedNotRun) {
    // The help call does nothing and returns null; its detail holds the file, the command value
    // and the data.
    EXPECT_EQ(HtmlHelpW(nullptr, L"C:\\Vemk\\Help\\QvVemk.chm", HH_DISPLAY_TOC, 0), nullptr);
    EXPECT_EQ(last(), L"C:\\Vemk\\Help\\QvVemk.chm command 1 data 0");
    // In Win32 a ShellExecute result above 32 means success, so the caller goes on as if the page
    // opened; the verb and target are recorded.
    EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, L"open", L"http://example.org/x.htm", nullptr,
                                                      nullptr, 1)),
              32u);
    EXPECT_EQ(last(), L"open http://example.org/x.htm");
    EXPECT_GT(WinExec("\xe6\xb5\x8f\xe8\xa7\x88 x.htm", 1), 31u);  // GBK is the 8-bit code page
    // One request per call, in call order, so the WinExec is the third.
    ASSERT_EQ(cadhost::outsideRequests().size(), 3u);
    EXPECT_EQ(cadhost::outsideRequests()[2].kind, L"WinExec");
}

TEST_F(OutsideRequests, RegistryAnswersFromItsStore) {
    cadhost::setRegistryString(HKEY_CLASSES_ROOT, L".htm", L"", L"htmlfile");
    HKEY key = nullptr;
    // Key names match without regard to case: the value is stored under ".htm" and opened as
    // ".HTM".
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, L".HTM", 0, KEY_READ, &key), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // A null data pointer asks only for type and size: "htmlfile" is 8 characters plus the
    // terminator, so 9 wide characters.
    ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 9 * sizeof(wchar_t));
    wchar_t small[4];
    DWORD smallSize = sizeof small;
    // Four wide characters are 8 bytes, fewer than the 18 needed, so the result is
    // ERROR_MORE_DATA. Both nullptr and L"" name the key's default value.
    EXPECT_EQ(RegQueryValueEx(key, L"", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &smallSize),
              ERROR_MORE_DATA);
    wchar_t value[32];
    DWORD valueSize = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, L"", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &valueSize),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"htmlfile");
    EXPECT_EQ(RegQueryValueEx(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Handles are tracked, so a second close of the same handle is refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // A key missing from the store fails as not found, and the lookup is still recorded with its
    // root name and path.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open\\command", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(last(), L"HKEY_CLASSES_ROOT\\htmlfile\\shell\\open\\command (not found)");
}

TEST_F(OutsideRequests, WrittenValuesReadBack) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Host\\R16\\FixedProfile\\General", 0, nullptr, 0,
                             KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring one = L"1";
    // The size counts "1" and its terminator: 2 wide characters.
    ASSERT_EQ(RegSetValueEx(key, L"ACCOV:TMPMNU", 0, REG_SZ, reinterpret_cast<const BYTE*>(one.c_str()),
                            sizeof(wchar_t) * 2),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // The value is read back in another case and in two steps: a parent key, then a path relative
    // to its handle. Value names also match without regard to case.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"software\\host", 0, KEY_READ, &key), ERROR_SUCCESS);
    HKEY below = nullptr;
    ASSERT_EQ(RegOpenKeyEx(key, L"R16\\FixedProfile\\General", 0, KEY_READ, &below), ERROR_SUCCESS);
    wchar_t value[8];
    DWORD size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(below, L"accov:tmpmnu", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"1");
    RegCloseKey(below);
    RegCloseKey(key);
}

}  // namespace
