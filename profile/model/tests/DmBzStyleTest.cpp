// The regional label styles of the table file.

#include "DmCtData.h"
#include "ProfileFilesFixture.h"

namespace {

using DmBzStyle = ProfileFilesTest;

TEST_F(DmBzStyle, CodesFromTheTableFile) {
    struct Case {
        const wchar_t* section;  // null: no table file
        int style[4];
    };
    const Case kCases[] = {
        {L"Bz-Zdjcgjrgbz=XI-AN", {0, 2, 0, 0}},
        {L"Bz-Zdjcgjrgbz=CD", {7, 7, 0, 0}},
        {L"Bz-Zdjcgjrgbz=SH\nBz-Zdjdycb=DL\nBiaoChi=BJ", {1, 1, 4, 5}},
        {L"Bz-Zdjcgjrgbz=TJ\nBz-Zdjdycb=BJ", {0, 3, 5, 0}},
        {L"Bz-Zdjcgjrgbz=xi-an\nBz-Zdjdycb=sh", {0, 0, 0, 0}},
        {L"", {0, 0, 0, 0}},
        {nullptr, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.section ? cadhost::wideToUtf8(c.section) : "no file");
        if (c.section) files.write("User/qvzrtpz.ini", std::wstring(L"[VertSect]\n") + c.section + L"\n");
        else files.remove("User/qvzrtpz.ini");
        stuDmBzStyle style;
        EXPECT_EQ(ReadBzStyle(style), 1);
        EXPECT_EQ(style.nBzStyle1, c.style[0]);
        EXPECT_EQ(style.nBzStyle2, c.style[1]);
        EXPECT_EQ(style.nBzStyle3, c.style[2]);
        EXPECT_EQ(style.nBzStyle4, c.style[3]);
    }

    // Unlisted values leave the first three as the caller had them; the
    // fourth is always written.
    files.write("User/qvzrtpz.ini", L"[VertSect]\nBiaoChi=GB\n");
    stuDmBzStyle style{3, 3, 3, 4};
    ReadBzStyle(style);
    EXPECT_EQ(style.nBzStyle1, 3);
    EXPECT_EQ(style.nBzStyle3, 3);
    EXPECT_EQ(style.nBzStyle4, 0);
}

}  // namespace
