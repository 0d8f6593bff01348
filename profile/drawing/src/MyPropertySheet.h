#pragma once
// CMyPropertySheet: the sheet of the profile settings, a child window of
// CMainDlg, captioned with the plug-in's string 103.

#include "AfxDlgs.h"

class CMyPropertySheet : public CPropertySheet {
public:
    CMyPropertySheet();
};
