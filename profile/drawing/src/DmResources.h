#pragma once
// The profile plug-in's own resources: its dialogs are found under this
// handle (the plug-in's module handle when the host loaded it, else a handle
// made for it), with their templates registered under it on first use.
// Dialogs of the plug-in make it current around their run.

#include "WinTypes.h"

HINSTANCE DmResources();

// Templates, strings and control ids of the profile settings.
namespace dmres {
enum : int {
    IDD_MAIN = 102,          // CMainDlg
    IDS_SHEET_CAPTION = 103,
    IDD_PAGE_DM = 104,       // "断面设置"
    IDD_PAGE_CT = 105,       // "裁图参数设置"

    // Section page.
    IDC_RADIO_ROADZH = 227,  // "有道路桩号"
    IDC_RADIO_NOROADZH = 228,
    IDC_EDIT_HORZSCALE = 233,
    IDC_EDIT_VERTSCALE = 234,
    IDC_EDIT_RULER = 242,
    IDC_STATIC_RULER = 277,
    IDC_EDIT_CURB = 102,
    IDC_LIST_NATURE = 256,
    IDC_GROUP_NATURE = 275,
    IDC_EDIT_NATUREFILE = 258,
    IDC_BTN_NATUREFILE = 259,
    IDC_LIST_DESIGN = 257,
    IDC_GROUP_DESIGN = 255,
    IDC_EDIT_DESIGNFILE = 260,
    IDC_BTN_DESIGNFILE = 261,
    IDC_EDIT_CROSSSLOPE = 264,
    IDC_STATIC_CROSSSLOPE = 265,

    // Cut-sheet page.
    IDC_RADIO_FIXEDLEN = 216,  // "固定长度"
    IDC_RADIO_CUTLINES = 217,  // "按裁图线"
    IDC_EDIT_OVERLAP = 223,
    IDC_EDIT_FIRSTNO = 212,
    IDC_EDIT_SHEETZH = 213,
    IDC_STATIC_SHEETZH = 214,
    IDC_RADIO_LANDSCAPE = 201,  // "横放"
    IDC_RADIO_PORTRAIT = 203,
    IDC_COMBO_TITLESTYLE = 226,
    IDC_CHECK_DRAWFRAME = 281,
    IDC_COMBO_STDSHEET = 205,
    IDC_COMBO_LENGTHEN = 206,
    IDC_EDIT_SHEETLEN = 207,
    IDC_EDIT_SHEETWIDTH = 208,
};
}  // namespace dmres
