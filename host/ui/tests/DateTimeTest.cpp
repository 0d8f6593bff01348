// The date picker with its drop-down calendar, dates and image lists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AfxWin.h"
#include "DialogTemplate.h"
#include "UiHost.h"

namespace {

// A visible top-level host holding one right-aligned long-date picker with id 10004. It records
// the picker's drop-down, close-up and change notifications in the order they arrive.
class CPickerHost : public CWnd {
public:
    CDateTimeCtrl picker;
    std::vector<UINT> notices;
    CPickerHost() {
        CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT | DTS_RIGHTALIGN, CRect(10, 10, 160, 34),
                      this, 10004);
    }

protected:
    // Returning FALSE from an ON_NOTIFY_EX handler lets routing go on after the code is recorded.
    BOOL OnNotice(UINT, NMHDR* nm, LRESULT*) {
        notices.push_back(nm->code);
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerHost, CWnd)
    ON_NOTIFY_EX(DTN_DROPDOWN, 10004, OnNotice)
    ON_NOTIFY_EX(DTN_CLOSEUP, 10004, OnNotice)
    ON_NOTIFY_EX(DTN_DATETIMECHANGE, 10004, OnNotice)
END_MESSAGE_MAP()

TEST(DateTimeCtrl, ShowsItsDateAndPicksAnotherInItsCalendar) {
    CPickerHost host;
    CDateTimeCtrl& picker = host.picker;
    // The picker's window text follows the date it holds. While no drop-down is open,
    // GetMonthCalCtrl has no calendar to return.
    ASSERT_TRUE(picker.SetTime(COleDateTime(2024, 2, 28, 0, 0, 0)));
    CString text;
    picker.GetWindowText(text);
    EXPECT_EQ(text, L"2024年2月28日");
    EXPECT_FALSE(picker.SetTime(COleDateTime(2023, 2, 29, 0, 0, 0)));  // no such day
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);

    picker.SetFocus();
    // F4 drops the calendar down and moves focus into it. Because of DTS_RIGHTALIGN, it opens
    // directly below the picker with its right edge aligned to the picker's.
    cadhost::pressKey(picker, VK_F4);
    CMonthCalCtrl* calendar = picker.GetMonthCalCtrl();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), calendar);
    CRect under, at;
    picker.GetWindowRect(&at);
    calendar->GetWindowRect(&under);
    EXPECT_EQ(under.right, at.right);  // right-aligned
    EXPECT_EQ(under.top, at.bottom);
    cadhost::sendInput(*calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));  // a click stays in the calendar
    EXPECT_EQ(CWnd::GetFocus(), calendar);
    // 2024 is a leap year, so two steps right from 28 February reach 1 March. Return commits that
    // date, closes the calendar and gives focus back to the picker. That is why the notices run
    // drop-down, change, close-up.
    cadhost::pressKey(*calendar, VK_RIGHT);
    cadhost::pressKey(*calendar, VK_RIGHT);
    cadhost::pressKey(*calendar, VK_RETURN);
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &picker);
    COleDateTime picked;
    ASSERT_TRUE(picker.GetTime(picked));
    EXPECT_EQ(picked.Format(L"%Y年%m月%d日"), L"2024年03月01日");
    EXPECT_THAT(host.notices, ::testing::ElementsAre(DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP));

    // A click on the button opens it too; Esc closes it unchanged.
    cadhost::sendInput(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 10));
    ASSERT_NE(picker.GetMonthCalCtrl(), nullptr);
    cadhost::pressKey(*picker.GetMonthCalCtrl(), VK_ESCAPE);
    // Escape closes the calendar without committing, so the day read back is still 1.
    picker.GetTime(picked);
    EXPECT_EQ(picked.GetDay(), 1);
}

// Format gives the formatted text for a valid date, Invalid DateTime for an impossible one such as
// month 13, and empty text for a date whose status is null.
TEST(OleDateTime, FormatsValidInvalidAndNullDates) {
    struct Case {
        COleDateTime date;
        const wchar_t* text;
    };
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    const Case kCases[] = {
        {COleDateTime(2009, 7, 4, 13, 5, 9), L"2009年07月04日 13:05:09"},
        {COleDateTime(2009, 13, 4, 0, 0, 0), L"Invalid DateTime"},
        {none, L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.date.Format(L"%Y年%m月%d日 %H:%M:%S"), c.text);
    }
    EXPECT_EQ(COleDateTime(2024, 3, 1, 0, 0, 0).GetDayOfWeek(), 6);  // a Friday
}

// A registered 48 by 16 bitmap added to a list of 16 by 16 images splits into three images. Add
// returns the index of the first one, and image 2 covers x 32 to 48 of the strip. Index 3 does not
// exist. FromHandle wraps the same list, so its count matches.
TEST(ImageList, ImagesOfOneSizeFromAStrip) {
    cadhost::registerBitmapResource(AfxGetResourceHandle(), 902, 48, 16);
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(902));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 3);
    IMAGEINFO info{};
    ASSERT_TRUE(images.GetImageInfo(2, &info));
    EXPECT_EQ(CRect(info.rcImage), CRect(32, 0, 48, 16));
    EXPECT_FALSE(images.GetImageInfo(3, &info));
    EXPECT_EQ(CImageList::FromHandle(images)->GetImageCount(), 3);
}

}  // namespace
