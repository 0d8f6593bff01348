#include "HostProgram.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using cadhost::HostOptions;

TEST(HostProgram, ParsesEveryOptionInBothForms) {
    HostOptions options;
    std::wstring error;
    ASSERT_TRUE(cadhost::parseHostOptions({L"--install", L"/opt/vemk", L"--arg=sys/Vemk.arg", L"--profile", L"p",
                                           L"--open", L"in.dxf", L"--script", L"run.scr", L"--save=out.dxf",
                                           L"--codepage", L"ansi_1252"},
                                          options, error));
    EXPECT_EQ(options.install, L"/opt/vemk");
    EXPECT_EQ(options.argFile, L"sys/Vemk.arg");
    EXPECT_EQ(options.profile, L"p");
    EXPECT_EQ(options.open, L"in.dxf");
    EXPECT_EQ(options.script, L"run.scr");
    EXPECT_EQ(options.save, L"out.dxf");
    EXPECT_EQ(options.codePage, L"ansi_1252");
    EXPECT_FALSE(options.help || options.version);
}

TEST(HostProgram, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::wstring> args;
        std::wstring error;
    };
    const Case cases[] = {
        {{L"--open"}, L"--open needs a value"},
        {{L"--save="}, L"--save needs a value"},
        {{L"--frobnicate"}, L"unknown option --frobnicate"},
        {{L"drawing.dxf"}, L"unexpected argument drawing.dxf"},
        {{L"--codepage", L"KOI8"}, L"unknown code page KOI8 (ANSI_936, ANSI_1252, ANSI_1251 ...)"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::wstring error;
        EXPECT_FALSE(cadhost::parseHostOptions(c.args, options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostProgram, ArgumentFileListsPluginsInOrder) {
    ScratchFolder scratch;
    scratch.makeFile("Vemk.arg", "\xef\xbb\xbf; the package\r\n  libVemkCore.so  \r\n\r\n# later\r\nlibVemkRoute.so\r\n");
    std::vector<std::wstring> plugins;
    ASSERT_TRUE(cadhost::readArgumentFile(scratch.wpath() + L"vemk.ARG", plugins));
    EXPECT_EQ(plugins, (std::vector<std::wstring>{L"libVemkCore.so", L"libVemkRoute.so"}));
    EXPECT_FALSE(cadhost::readArgumentFile(scratch.wpath() + L"none.arg", plugins));
}

}  // namespace
