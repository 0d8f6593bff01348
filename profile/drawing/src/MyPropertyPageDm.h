#pragma once
// CMyPropertyPageDm: the section page of the profile settings ("断面设置"):
// road chainage mode, scales, ruler and curb heights, how natural and design
// ground elevations are found (method lists, their files and browse buttons)
// and the road cross slope. It starts from the values last confirmed for the
// section type (dmctpubparams.ini, profile sections "GxDm" and "VemkDmData")
// and, when confirmed, leaves the public parameters in m_stuDmPubParam.

#include "AfxDlgs.h"
#include "AcDbObjectId.h"
#include "DmParamFiles.h"
#include "DmParams.h"

class CMainDlg;

class CMyPropertyPageDm : public CPropertyPage {
public:
    enum { IDD = 104 };

    // The road composite file and design elevation file of the stake line's
    // road are looked up here.
    CMyPropertyPageDm(int sectionType, AcDbObjectId idStakeLine, int drawDir, const CString& natureFile,
                      CMainDlg* pOwner);

    // Validates, fills m_stuDmPubParam and saves the values; FALSE (after a
    // message) keeps the dialog open.
    BOOL OnApply() override;

    stuDmPubParam m_stuDmPubParam;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnRoadChainageMode();
    void OnNatureMethodChanged();
    void OnDesignMethodChanged();
    void OnBrowseNatureFile();
    void OnBrowseDesignFile();
    DECLARE_MESSAGE_MAP()

private:
    void FillMethodLists();
    void ShowFileText(int editId, const CString& method, const wchar_t* ownMethod, const CString& ownFile);
    void ShowNatureFile();
    void ShowDesignFile();
    void ApplyEnabling();
    CString SelectedMethod(int listId, const CString& kept) const;
    void BrowseFile(const CString& method, const wchar_t* ownMethod, int ownKind, CString& ownFile, int ownEdit);
    bool TakeSourceFile(int code, const CString& path, const wchar_t* tooLong, const wchar_t* missing,
                        const stuDmProfileKey& key, bool nature);

    int m_nSectionType;
    AcDbObjectId m_idStakeLine;
    int m_nDrawDir;
    CMainDlg* m_pOwner;
    stuDmPubParamIni m_ini;  // the type's line as read, written back with the new values

    int m_nRoadZhMode = 0;   // 0 "有道路桩号", 1 "没有道路桩号"
    double m_dHorzScale = 0;
    double m_dVertScale = 0;
    double m_dRulerHeight = 20.0;
    double m_dCurbHeight = 0.18;
    double m_dCrossSlope = 0;
    CString m_strNatureMethod;
    CString m_strDesignMethod;
    CString m_strNatureText;  // the file fields, as exchanged with their controls
    CString m_strDesignText;
    CString m_strZhFile;      // the road composite file
    CString m_strNeFile;      // the remembered natural elevation file
    CString m_strDeFile;      // the remembered design elevation file
};
