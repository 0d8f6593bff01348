#pragma once
// CMyPropertyPageCt: the cut-sheet page of the profile settings
// ("裁图参数设置"): how the profile is cut into sheets, the overlap, the
// first sheet number, chainage per sheet, orientation, title-block style,
// the frame, and the sheet size (a standard sheet, lengthened by a fraction
// of its length). It starts from the values last confirmed for the section
// type (dmctctparams.ini, profile section "GxDm") and, when confirmed, leaves
// the cut-sheet parameters in m_stuDmCtParam.

#include "AfxDlgs.h"
#include "DmParamFiles.h"
#include "DmParams.h"

class CMainDlg;

class CMyPropertyPageCt : public CPropertyPage {
public:
    enum { IDD = 105 };

    CMyPropertyPageCt(int sectionType, CMainDlg* pOwner);

    // Validates, fills m_stuDmCtParam and saves the values; FALSE (after a
    // message) keeps the dialog open.
    BOOL OnApply() override;

    stuDmCtParam m_stuDmCtParam;
    int m_bDrawFrame = 1;  // "绘制图框"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCutMode();
    void OnStdSheetChanged();
    void OnLengthenChanged();
    DECLARE_MESSAGE_MAP()

private:
    void RebuildLengthenList();
    void ApplyCutMode();
    void ShowSheetSize();
    bool Enabled(int id) const;

    int m_nSectionType;
    CMainDlg* m_pOwner;
    stuDmCtParamIni m_ini;   // the type's line as read, written back with the new values
    double m_dReserved = 50.0;
    CString m_strReservedNumber;  // no control shows it
    int m_nPrint = 0;        // "IsDyCt"

    int m_bCutByLines = 0;
    double m_dOverlap = 0;
    UINT m_nFirstSheetNo = 1;
    double m_dSheetZhLength = 200.0;
    int m_nFrameDir = 0;
    int m_nTitleStyle = 0;
    int m_nStdSheet = 0;
    int m_nLengthenIndex = 0;
    double m_dSheetLength = 594.0;
    double m_dSheetWidth = 420.0;
};
