#pragma once
// CAboutDlg: "关于 VemkStart", shown from the splash window's menu.

#include "AfxDialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg();
};
