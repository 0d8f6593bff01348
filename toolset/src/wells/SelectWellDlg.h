#pragma once
// CSelectWellDlg: the well type a "QGCreateWell" run places, chosen on a grid
// of slides, one per type (slide k is type k + 1). A click chooses, a double
// click chooses and confirms; OK without a click keeps the first slide.
//
//   CResourceScope resources(toolset::toolsetResources());
//   CSelectWellDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) place(Vemk::WellType(dlg.selection() + 1));

#include "AcUi.h"
#include "SlideViewer.h"

#include <memory>
#include <vector>

class CSelectWellDlg : public CAcUiDialog {
public:
    enum { IDD = 103 };
    static constexpr int kSlideCount = 6;

    explicit CSelectWellDlg(CWnd* pParent = nullptr);
    ~CSelectWellDlg() override;

    int selection() const { return m_nSelect; }

    // The slide files in dialog order, and the names a script calls them by.
    static const wchar_t* const kSlideFiles[kSlideCount];

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSlideClick(UINT id);
    void OnSlideDoubleClick(UINT id);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    int m_nSelect = 0;
    CWnd* m_message = nullptr;  // found before the slides: slide 1 shares its id
    std::vector<std::unique_ptr<CSlideViewer>> m_slides;
};
