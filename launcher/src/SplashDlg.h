#pragma once
// CSplashDlg: the splash window of the start, a picture without a caption
// for one second (its timer ends it as OK); Esc (Cancel) stops the start.
// The picture is "StartBmp" of [Other] in "..\Sys\VemkSet.ini" beside the
// program's folder when it names a bitmap file there, else bitmap 130.

#include "AfxControls.h"
#include "AfxDialog.h"

class CSplashDlg : public CDialog {
public:
    enum { IDD = 102 };
    CSplashDlg();
    ~CSplashDlg() override;

    // The program's folder, `\` separated, whose "..\Sys\VemkSet.ini" names
    // the picture (tests point it elsewhere).
    CString m_strProgramFolder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP LoadPicture() const;

    CStatic m_picture;
    HBITMAP m_bitmap = nullptr;
    HICON m_hIcon = nullptr;
};
