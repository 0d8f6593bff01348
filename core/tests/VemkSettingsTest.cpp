/*
 * Checks the settings file helpers: GetVemkSetIni reads the VemkSet.ini found beside the library,
 * while readSetting and writeSetting take an explicit path, here inside ScratchFiles. A missing
 * key, section or file yields the fallback, or an empty string when the fallback is null.
 */
#include "ScratchFiles.h"
#include "Vemk.h"
#include "VemkSettingsFile.h"

#include "HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(VemkSettings, TheShippedFileBesideTheLibrary) {
    EXPECT_TRUE(cadhost::fileExists(static_cast<LPCTSTR>(vemk::settingsFilePath())))
        << cadhost::wideToUtf8(static_cast<LPCTSTR>(vemk::settingsFilePath()));
    EXPECT_EQ(Vemk::GetVemkSetIni(L"Other", L"ProductName", nullptr), CString(L"电力电缆通道设计"));
    EXPECT_EQ(Vemk::GetVemkSetIni(L"BgCal", L"lspgDataByQg", L"()"), CString(L"()"));
    EXPECT_EQ(Vemk::GetVemkSetIni(L"Other", L"NoSuchKey", nullptr), CString());
}

// Sections and keys match regardless of case, and an empty value counts as missing when a fallback
// is given.
TEST(VemkSettings, PresentMissingEmptyAndDefault) {
    ScratchFiles files;
    const CString ini = files.write("Sys/VemkSet.ini", L"[BgCal]\nlspgDataByQg=((A 0.3000) )\nempty=\n");
    struct Case { const wchar_t* section; const wchar_t* key; const wchar_t* fallback; const wchar_t* expected; };
    const Case cases[] = {
        {L"BgCal", L"lspgDataByQg", L"x", L"((A 0.3000) )"},
        {L"bgcal", L"LSPGDATABYQG", nullptr, L"((A 0.3000) )"},
        {L"BgCal", L"empty", L"dflt", L"dflt"},
        {L"BgCal", L"empty", nullptr, L""},
        {L"BgCal", L"missing", L"dflt", L"dflt"},
        {L"Nowhere", L"lspgDataByQg", nullptr, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(vemk::readSetting(ini, c.section, c.key, c.fallback), CString(c.expected)) << c.key;
    EXPECT_EQ(vemk::readSetting(files.path("Sys/none.ini"), L"BgCal", L"lspgDataByQg", L"d"), CString(L"d"));
}

TEST(VemkSettings, LongValuesAreCutAndWritesCreateFileAndSection) {
    ScratchFiles files;
    const CString ini = files.path("new.ini");
    // A 1000-character value reads back as 779 characters. Writing creates the file and its
    // section, and returns 0 when the folder does not exist.
    ASSERT_NE(vemk::writeSetting(ini, L"BgCal", L"lspgDataByPg", CString(std::wstring(1000, L'x').c_str())), 0);
    EXPECT_EQ(vemk::readSetting(ini, L"BgCal", L"lspgDataByPg", nullptr).GetLength(), 779);
    ASSERT_NE(vemk::writeSetting(ini, L"Other", L"ProductName", L"名"), 0);
    EXPECT_EQ(vemk::readSetting(ini, L"Other", L"ProductName", nullptr), CString(L"名"));
    EXPECT_EQ(vemk::writeSetting(files.path("no/such/folder/x.ini"), L"a", L"b", L"c"), 0);
}

}  // namespace
