/*
 * Declares the constants, records and image-list functions through which the package drives the
 * host's report list, header, tab control and date picker, and hears back from them. The package
 * sends a control an LVM_, HDM_, TCM_, DTM_ or MCM_ message whose lParam often points at one of
 * the records here, with a mask saying which fields count. The control answers through WM_NOTIFY
 * with a record whose code is one of the NM_, LVN_, HDN_, TCN_, DTN_ or TTN_ values. Every
 * notification record here starts with an NMHDR (NMLVCUSTOMDRAW through its NMCUSTOMDRAW), so a
 * handler can read the code before casting to the larger type. Image lists are held only as
 * HIMAGELIST handles and reached through the ImageList_ functions.
 */
#pragma once
// The common controls of the headless host: the report list ("SysListView32"),
// its column header ("SysHeader32") and the tab control ("SysTabControl32"), with their messages, notifications
// and records. Values are the documented Windows ones; text is wide, so the
// plain names (LVN_BEGINLABELEDIT, HDN_ITEMCLICK ...) are the W forms.

#include "WinGdi.h"
#include "WinUser.h"

// _IMAGELIST is only declared, so package code can hold, pass and compare an HIMAGELIST but never
// look inside it; all access goes through the ImageList_ functions below.
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// Window class names for creating the list, header and tab controls; they are wide strings, like
// every text field in this header.
inline constexpr wchar_t WC_LISTVIEW[] = L"SysListView32";
inline constexpr wchar_t WC_HEADER[] = L"SysHeader32";
inline constexpr wchar_t WC_TABCONTROL[] = L"SysTabControl32";

// --- Notifications common to every control (WM_NOTIFY codes) ---
inline constexpr UINT NM_FIRST = 0u;
// The codes count down from zero in unsigned arithmetic, so NM_CLICK is 0u - 2, which reads as -2
// when the code is viewed as a signed int.
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;

// Custom draw: the stages a control asks its parent about, and the answers.
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_POSTPAINT = 0x2;
inline constexpr DWORD CDDS_PREERASE = 0x3;
inline constexpr DWORD CDDS_POSTERASE = 0x4;
// CDDS_ITEM is a flag added to a stage, so an item's stages are the plain ones with this bit set:
// CDDS_ITEMPREPAINT is 0x10001, and a list subitem's prepaint also carries CDDS_SUBITEM, giving
// 0x30001. A handler comparing dwDrawStage with == must use the full combined value.
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
// The answers are bit flags the parent returns from WM_NOTIFY and may OR together; at prepaint,
// returning CDRF_NOTIFYITEMDRAW asks for the per-item stages that follow.
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NEWFONT = 0x2;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x40;
// CDIS_ bits arrive in uItemState; test them with &, as in uItemState & CDIS_SELECTED for an item
// being drawn selected.
inline constexpr UINT CDIS_SELECTED = 0x1;
inline constexpr UINT CDIS_FOCUS = 0x10;

// Carried by every custom-draw notification: dwDrawStage is a CDDS_ value, rc the area being drawn
// on hdc, dwItemSpec the item's index at item stages, uItemState its CDIS_ bits and lItemlParam
// the item's own data.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// --- Tooltips of windows (CWnd::EnableToolTips) ---
inline constexpr UINT TTN_FIRST = 0u - 520u;
// Like the NM_ codes these count down, from 0u - 520u; the 8-bit and wide requests are ten apart,
// and the plain name is the wide one, answered with TOOLTIPTEXTW.
inline constexpr UINT TTN_NEEDTEXTA = TTN_FIRST - 0;
inline constexpr UINT TTN_NEEDTEXTW = TTN_FIRST - 10;
inline constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTW;

// The owner of a tool answers with lpszText, or copies its text into szText.
struct TOOLTIPTEXTW {
    NMHDR hdr;
    LPWSTR lpszText;
    // szText holds at most 79 characters plus the terminating null; longer text has to be given
    // through lpszText instead.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
// The same layout as TOOLTIPTEXTW with 8-bit text, for TTN_NEEDTEXTA; its szText likewise fits 79
// characters plus the null.
struct TOOLTIPTEXTA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXT = TOOLTIPTEXTW;

// --- Header control ---
inline constexpr DWORD HDS_HORZ = 0x0;
// HDS_ style bits are ORed into the header's window style; HDS_HORZ is zero, so it adds nothing.
inline constexpr DWORD HDS_BUTTONS = 0x2;
inline constexpr DWORD HDS_HOTTRACK = 0x4;
inline constexpr DWORD HDS_HIDDEN = 0x8;
inline constexpr DWORD HDS_DRAGDROP = 0x40;
inline constexpr DWORD HDS_FULLDRAG = 0x80;

// HDI_ bits in HDITEM.mask say which fields a get, set or insert reads or writes; HDI_HEIGHT
// shares the width bit because both go in cxy.
inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_HEIGHT = HDI_WIDTH;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr UINT HDI_LPARAM = 0x8;
inline constexpr UINT HDI_BITMAP = 0x10;
inline constexpr UINT HDI_IMAGE = 0x20;
inline constexpr UINT HDI_ORDER = 0x80;

// The low two bits of fmt choose the alignment and the rest are flags: HDF_CENTER | HDF_STRING is
// 0x4002, and 0x4002 & HDF_JUSTIFYMASK gives 2, centred.
inline constexpr int HDF_LEFT = 0x0;
inline constexpr int HDF_RIGHT = 0x1;
inline constexpr int HDF_CENTER = 0x2;
inline constexpr int HDF_JUSTIFYMASK = 0x3;
inline constexpr int HDF_SORTDOWN = 0x200;
inline constexpr int HDF_SORTUP = 0x400;
inline constexpr int HDF_IMAGE = 0x800;
inline constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
inline constexpr int HDF_BITMAP = 0x2000;
inline constexpr int HDF_STRING = 0x4000;
inline constexpr int HDF_OWNERDRAW = 0x8000;

// One header column: mask selects the fields, pszText with cchTextMax is the caller's buffer when
// reading text, and iOrder is the left-to-right position, which can differ from the index once
// columns are dragged.
struct HDITEM {
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
using LPHDITEM = HDITEM*;

// The position and size a window should take; HDM_LAYOUT fills one for the header.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// HDM_LAYOUT: the header takes its place at the top of prc, says where in
// pwpos, and leaves prc as the room below it.
struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

// HHT_ flags come back in HDHITTESTINFO.flags; HHT_ONDIVIDER is the edge between two columns, and
// the ABOVE, BELOW, TORIGHT and TOLEFT bits say the point lies outside the header.
inline constexpr UINT HHT_NOWHERE = 0x1;
inline constexpr UINT HHT_ONHEADER = 0x2;
inline constexpr UINT HHT_ONDIVIDER = 0x4;
inline constexpr UINT HHT_ONDIVOPEN = 0x8;
inline constexpr UINT HHT_ABOVE = 0x100;
inline constexpr UINT HHT_BELOW = 0x200;
inline constexpr UINT HHT_TORIGHT = 0x400;
inline constexpr UINT HHT_TOLEFT = 0x800;

// pt goes in, in the header's client coordinates; flags and iItem, the column hit, come back.
struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// Header messages count from 0x1200, so HDM_INSERTITEMW is 0x120A; HDM_INSERTITEMA takes HDITEMA,
// while the unsuffixed insert, get and set names are the wide forms taking HDITEM.
inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_INSERTITEMA = HDM_FIRST + 1;
inline constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
inline constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
inline constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
inline constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;
inline constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
inline constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;
inline constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;
inline constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;
// HDM_ORDERTOINDEX maps a display position to an item index; the order-array messages pass an int
// array with one entry per item and the count in wParam.
inline constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
inline constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
inline constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;
inline constexpr UINT HDM_SETHOTDIVIDER = HDM_FIRST + 19;
inline constexpr UINT HDM_INSERTITEM = HDM_INSERTITEMW;
inline constexpr UINT HDM_GETITEM = HDM_GETITEMW;
inline constexpr UINT HDM_SETITEM = HDM_SETITEMW;

// A header item's text in the 8-bit form, for HDM_INSERTITEMA (read as GBK).
struct HDITEMA {
    UINT mask;
    int cxy;
    LPSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};

// HDN codes count down from 0u - 300u, each 8-bit form twenty away from its wide twin:
// HDN_ITEMCLICKA is -302 and HDN_ITEMCLICKW -322 as signed values. HDN_BEGINDRAG and HDN_ENDDRAG
// have a single form.
inline constexpr UINT HDN_FIRST = 0u - 300u;
inline constexpr UINT HDN_ITEMCHANGINGW = HDN_FIRST - 20;
inline constexpr UINT HDN_ITEMCHANGEDW = HDN_FIRST - 21;
inline constexpr UINT HDN_ITEMCLICKA = HDN_FIRST - 2;
inline constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;
inline constexpr UINT HDN_DIVIDERDBLCLICKA = HDN_FIRST - 5;
inline constexpr UINT HDN_DIVIDERDBLCLICKW = HDN_FIRST - 25;
inline constexpr UINT HDN_BEGINTRACKW = HDN_FIRST - 26;
inline constexpr UINT HDN_ENDTRACKW = HDN_FIRST - 27;
inline constexpr UINT HDN_TRACKA = HDN_FIRST - 8;
inline constexpr UINT HDN_TRACKW = HDN_FIRST - 28;
inline constexpr UINT HDN_BEGINDRAG = HDN_FIRST - 10;
inline constexpr UINT HDN_ENDDRAG = HDN_FIRST - 11;
inline constexpr UINT HDN_ITEMCLICK = HDN_ITEMCLICKW;
inline constexpr UINT HDN_DIVIDERDBLCLICK = HDN_DIVIDERDBLCLICKW;
inline constexpr UINT HDN_BEGINTRACK = HDN_BEGINTRACKW;
inline constexpr UINT HDN_ENDTRACK = HDN_ENDTRACKW;
inline constexpr UINT HDN_TRACK = HDN_TRACKW;

// iItem is the header item concerned, iButton the mouse button, and pitem describes the item for
// the change and track notifications.
struct NMHEADER {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEM* pitem;
};
using LPNMHEADER = NMHEADER*;

// --- List view ---
inline constexpr DWORD LVS_ICON = 0x0;
inline constexpr DWORD LVS_REPORT = 0x1;
inline constexpr DWORD LVS_SMALLICON = 0x2;
inline constexpr DWORD LVS_LIST = 0x3;
// The view is the low two bits, read as style & LVS_TYPEMASK: LVS_REPORT | LVS_SINGLESEL is 0x5,
// which masks to 1, the report view. LVS_ICON is zero, so it can only be found by comparing the
// masked value.
inline constexpr DWORD LVS_TYPEMASK = 0x3;
inline constexpr DWORD LVS_SINGLESEL = 0x4;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
inline constexpr DWORD LVS_SORTASCENDING = 0x10;
inline constexpr DWORD LVS_SORTDESCENDING = 0x20;
inline constexpr DWORD LVS_NOLABELWRAP = 0x80;
inline constexpr DWORD LVS_EDITLABELS = 0x200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x400;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles are a separate word set with LVM_SETEXTENDEDLISTVIEWSTYLE, not part of the
// window style, so their values overlap the LVS_ ones: LVS_EX_GRIDLINES and LVS_REPORT are both
// 0x1.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x2;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
inline constexpr DWORD LVS_EX_TRACKSELECT = 0x8;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x10;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x40;
inline constexpr DWORD LVS_EX_TWOCLICKACTIVATE = 0x80;
inline constexpr DWORD LVS_EX_FLATSB = 0x100;
inline constexpr DWORD LVS_EX_INFOTIP = 0x400;

// LVCF_ bits choose which LVCOLUMN fields a get, set or insert uses; LVCFMT_ alignment sits in
// fmt's low two bits, as HDF_ does for the header.
inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVCF_SUBITEM = 0x8;
inline constexpr UINT LVCF_IMAGE = 0x10;
inline constexpr UINT LVCF_ORDER = 0x20;
inline constexpr int LVCFMT_LEFT = 0x0;
inline constexpr int LVCFMT_RIGHT = 0x1;
inline constexpr int LVCFMT_CENTER = 0x2;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x3;

// cx is the width in pixels, iSubItem the subitem whose text the column shows, and iOrder its
// display position.
struct LVCOLUMN {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LPLVCOLUMN = LVCOLUMN*;

// LVIF_ bits choose LVITEM fields; LVIS_ bits go in state, and only those also set in stateMask
// are read or changed, so selecting an item means putting LVIS_SELECTED in both.
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_CUT = 0x4;
inline constexpr UINT LVIS_DROPHILITED = 0x8;

// iItem is the row and iSubItem the column, 0 for the item itself; on a read, pszText must point
// to a buffer of cchTextMax characters.
struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEM = LVITEM*;

// Flags for LVM_GETNEXTITEM: start from -1 with LVNI_SELECTED to get the first selected item, then
// pass each result back to get the next; -1 means none is left.
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr UINT LVNI_ABOVE = 0x100;
inline constexpr UINT LVNI_BELOW = 0x200;

// LVIR_ values choose which part of an item LVM_GETITEMRECT or LVM_GETSUBITEMRECT measures; the
// value goes in the RECT's left field before the call.
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;

// LVHT_ flags come back in LVHITTESTINFO.flags; LVHT_ONITEM is the union of the three on-item
// bits, 0x2 | 0x4 | 0x8, which is 0xE.
inline constexpr UINT LVHT_NOWHERE = 0x1;
inline constexpr UINT LVHT_ONITEMICON = 0x2;
inline constexpr UINT LVHT_ONITEMLABEL = 0x4;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x8;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x8;
inline constexpr UINT LVHT_BELOW = 0x10;
inline constexpr UINT LVHT_TORIGHT = 0x20;
inline constexpr UINT LVHT_TOLEFT = 0x40;

// pt goes in, in the list's client coordinates; iItem, and iSubItem for LVM_SUBITEMHITTEST, come
// back, -1 when no item is hit.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// Negative when the first item goes before the second, positive when after.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortContext);

// LVSIL_ values, passed in wParam, pick which of the list's image lists LVM_SETIMAGELIST or
// LVM_GETIMAGELIST works on.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

// LVM_, DTM_ and MCM_ messages all count from 0x1000, so a value means something only together
// with the class of the window it is sent to: LVM_GETIMAGELIST and DTM_SETSYSTEMTIME are both
// 0x1002.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
// LVM_SORTITEMS takes a PFNLVCOMPARE; the two LPARAMs it receives are the items' lParam values,
// not their indexes.
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58;
inline constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
inline constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
inline constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
inline constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
inline constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
inline constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
inline constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
inline constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
inline constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;
inline constexpr UINT LVM_EDITLABELW = LVM_FIRST + 118;
inline constexpr UINT LVM_GETITEM = LVM_GETITEMW;
inline constexpr UINT LVM_SETITEM = LVM_SETITEMW;
inline constexpr UINT LVM_INSERTITEM = LVM_INSERTITEMW;
inline constexpr UINT LVM_GETCOLUMN = LVM_GETCOLUMNW;
inline constexpr UINT LVM_SETCOLUMN = LVM_SETCOLUMNW;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_INSERTCOLUMNW;
inline constexpr UINT LVM_GETITEMTEXT = LVM_GETITEMTEXTW;
inline constexpr UINT LVM_SETITEMTEXT = LVM_SETITEMTEXTW;
inline constexpr UINT LVM_EDITLABEL = LVM_EDITLABELW;

// LVN codes count down from 0u - 100u; LVN_ITEMCHANGING comes before each state change and
// LVN_ITEMCHANGED after it.
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
inline constexpr UINT LVN_BEGINLABELEDITW = LVN_FIRST - 75;
inline constexpr UINT LVN_ENDLABELEDITW = LVN_FIRST - 76;
inline constexpr UINT LVN_BEGINLABELEDIT = LVN_BEGINLABELEDITW;
inline constexpr UINT LVN_ENDLABELEDIT = LVN_ENDLABELEDITW;

// For LVN_ITEMCHANGED, uChanged holds LVIF_ bits for what changed, and an item has just been
// selected when uNewState has LVIS_SELECTED and uOldState lacks it; for LVN_COLUMNCLICK, iSubItem
// is the column clicked.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// Its members up to lParam match NMLISTVIEW in type and order; uKeyFlags adds the modifier keys
// held during the click.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// The label-edit notifications: item.iItem and item.iSubItem name the cell;
// LVN_ENDLABELEDIT has a null item.pszText when the edit was cancelled.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
using LPNMLVDISPINFO = NMLVDISPINFO*;

// wVKey is the virtual-key code of the key pressed.
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

// Starts with NMCUSTOMDRAW, so a handler can read dwDrawStage through LPNMCUSTOMDRAW and then cast
// on for the list's extras; clrText and clrTextBk recolour the cell at item or subitem prepaint,
// and iSubItem names the column at subitem stages.
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

// --- Date picker and its drop-down month calendar ---
inline constexpr wchar_t DATETIMEPICK_CLASS[] = L"SysDateTimePick32";
inline constexpr wchar_t MONTHCAL_CLASS[] = L"SysMonthCal32";

// DTS_SHORTDATEFORMAT is zero, the default; DTS_TIMEFORMAT, 0x9, contains the DTS_UPDOWN bit, so
// style & DTS_UPDOWN is also true for a time picker.
inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0;
inline constexpr DWORD DTS_UPDOWN = 0x1;
inline constexpr DWORD DTS_SHOWNONE = 0x2;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x4;
inline constexpr DWORD DTS_TIMEFORMAT = 0x9;
inline constexpr DWORD DTS_RIGHTALIGN = 0x20;

// DTM_GETSYSTEMTIME returns one of these: GDT_VALID when the SYSTEMTIME was filled, GDT_NONE when
// a DTS_SHOWNONE picker holds no date, and GDT_ERROR, all bits set, on failure.
inline constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);
inline constexpr DWORD GDT_VALID = 0;
inline constexpr DWORD GDT_NONE = 1;

// DTM_GETMONTHCAL gives the drop-down calendar's window only while it is open, between
// DTN_DROPDOWN and DTN_CLOSEUP.
inline constexpr UINT DTM_FIRST = 0x1000;
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
inline constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
inline constexpr UINT DTM_CLOSEMONTHCAL = DTM_FIRST + 13;

// Unlike the other ranges, DTN codes count up from 0u - 740u: DTN_DATETIMECHANGE is -739 as a
// signed value.
inline constexpr UINT DTN_FIRST = 0u - 740u;
inline constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;
inline constexpr UINT DTN_DROPDOWN = DTN_FIRST + 6;
inline constexpr UINT DTN_CLOSEUP = DTN_FIRST + 7;

// dwFlags is GDT_VALID or GDT_NONE; st holds the new date only when it is GDT_VALID.
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};

// MCM_GETCURSEL and MCM_SETCURSEL pass a SYSTEMTIME through lParam.
inline constexpr UINT MCM_FIRST = 0x1000;
inline constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
inline constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;

// --- Image lists ---
inline constexpr UINT ILC_MASK = 0x1;
// ILC_ flags for ImageList_Create are a colour depth ORed with ILC_MASK when a mask is kept, e.g.
// ILC_COLOR32 | ILC_MASK is 0x21; the ILD_ styles go to ImageList_Draw.
inline constexpr UINT ILC_COLOR = 0x0;
inline constexpr UINT ILC_COLOR24 = 0x18;
inline constexpr UINT ILC_COLOR32 = 0x20;
inline constexpr UINT ILD_NORMAL = 0x0;
inline constexpr UINT ILD_TRANSPARENT = 0x1;

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;  // the image's place in the list's strip
};

// cx and cy set every image's size; initial and grow are how many images to make room for at first
// and at each growth.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds as many images as the bitmap is wide (at least one); the first's index, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// With 16-pixel-wide images, adding a 48-pixel-wide bitmap to a list of 2 returns 2, and this then
// returns 5.
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// Records the image drawn at (x, y) in its size (UiHost.h: PaintOp::Kind::Image).
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// --- The tab control: one row of tabs, left to right; a click on a tab asks
// the parent (TCN_SELCHANGING, non-zero refuses), selects it and tells the
// parent (TCN_SELCHANGE). Selecting by message notifies nobody. ---
inline constexpr UINT TCIF_TEXT = 0x1;
// TCIF_ bits in TCITEM.mask choose whether pszText, lParam or both are read or written.
inline constexpr UINT TCIF_PARAM = 0x8;

// lParam is the caller's own data kept with the tab; pszText with cchTextMax is the caller's
// buffer on TCM_GETITEM.
struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPTCITEM = TCITEM*;

inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
inline constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
inline constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;
inline constexpr UINT TCM_GETITEM = TCM_GETITEMW;
inline constexpr UINT TCM_SETITEM = TCM_SETITEMW;
inline constexpr UINT TCM_INSERTITEM = TCM_INSERTITEMW;

// TCN_SELCHANGING is numbered below TCN_SELCHANGE even though it is sent first.
inline constexpr UINT TCN_FIRST = 0u - 550u;
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
