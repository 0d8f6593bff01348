/*
 * A modal dialog that lays the well-type slides out in a grid inside a frame control, gives each
 * slide an id from IDC_FIRST_SLIDE upward, and records the clicked slide's index in m_nSelect.
 * Clicks and double clicks across the whole id range reach one handler each. OK refuses an index
 * outside the slides and shows a message instead.
 */
#include "wells/SelectWellDlg.h"

#include "plugin/ToolsetResources.h"
#include "UiHost.h"
#include "wells/WellRouteOps.h"

#include <cmath>

using namespace toolset::res;

const wchar_t* const CSelectWellDlg::kSlideFiles[kSlideCount] = {
    L"TK.sld", L"QJ.sld", L"PGJCJ.sld", L"LSPGJCJ.sld", L"SanTong.sld", L"SiTong.sld",
};

BEGIN_MESSAGE_MAP(CSelectWellDlg, CAcUiDialog)
    ON_CONTROL_RANGE(SLN_CLICK, IDC_FIRST_SLIDE, IDC_FIRST_SLIDE + kSlideCount - 1, OnSlideClick)
    ON_CONTROL_RANGE(SLN_DBLCLK, IDC_FIRST_SLIDE, IDC_FIRST_SLIDE + kSlideCount - 1, OnSlideDoubleClick)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CSelectWellDlg::CSelectWellDlg(CWnd* pParent) : CAcUiDialog(IDD, pParent) {}

// Slides whose windows still exist are destroyed before the unique pointers free them.
CSelectWellDlg::~CSelectWellDlg() {
    for (auto& slide : m_slides)
        if (slide->GetSafeHwnd()) slide->DestroyWindow();
}

BOOL CSelectWellDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_message = GetDlgItem(IDC_MESSAGE);
    const CString folder = GetProductDir() + L"DWG\\";

    // A near-square grid: c columns, and one row fewer when that still holds them all.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kSlideCount))));
    // Example with 6 slides: columns = ceil(sqrt(6)) = 3; 9 - 6 = 3 is at least 3, so rows = 2, a
    // 3 by 2 grid.
    const int rows = columns * columns - kSlideCount >= columns ? columns - 1 : columns;
    CRect frame;
    GetDlgItem(IDC_SLIDE_FRAME)->GetWindowRect(&frame);
    const int cellWidth = frame.Width() / columns, cellHeight = frame.Height() / rows;
    for (int row = 0, index = 0; row < rows && index < kSlideCount; ++row) {
        for (int column = 0; column < columns && index < kSlideCount; ++column, ++index) {
            CRect cell(frame.left + column * cellWidth, frame.top + row * cellHeight,
                       frame.left + (column + 1) * cellWidth, frame.top + (row + 1) * cellHeight);
            ScreenToClient(&cell);
            cell.DeflateRect(2, 2);
            auto slide = std::make_unique<CSlideViewer>();
            // Ids run row by row: the slide at row 1, column 2 gets IDC_FIRST_SLIDE + 5, so the id
            // minus IDC_FIRST_SLIDE is its index in the handlers.
            if (!slide->Create(cell, this, static_cast<UINT>(IDC_FIRST_SLIDE + row * columns + column))) continue;
            // Named after its file, so that a script can tell slide 1 from the message text.
            CString name(kSlideFiles[index]);
            cadhost::setControlName(slide->GetSafeHwnd(), static_cast<LPCTSTR>(name.Left(name.GetLength() - 4)));
            m_slides.push_back(std::move(slide));
        }
    }
    if (!m_slides.empty()) m_slides.front()->SetFocus();
    // Slide files are assigned in order to the slides that were created.
    for (size_t k = 0; k < m_slides.size(); ++k) m_slides[k]->SetSlideFile(folder + kSlideFiles[k]);
    return FALSE;  // the focus is on the first slide
}

void CSelectWellDlg::OnSlideClick(UINT id) {
    // Hides any earlier "Select a well Type!" message once a slide is chosen.
    m_nSelect = static_cast<int>(id) - IDC_FIRST_SLIDE;
    if (m_message) {
        m_message->SetWindowText(L"");
        m_message->ShowWindow(SW_HIDE);
    }
}

void CSelectWellDlg::OnSlideDoubleClick(UINT id) {
    m_nSelect = static_cast<int>(id) - IDC_FIRST_SLIDE;
    OnOK();
}

void CSelectWellDlg::OnOK() {
    if (m_nSelect < 0 || m_nSelect >= kSlideCount) {
        if (m_message) {
            m_message->SetWindowText(L"Select a well Type!");
            m_message->ShowWindow(SW_SHOW);
        }
        return;
    }
    CAcUiDialog::OnOK();
}

// Answers TRUE to the host's keep-focus message, so focus stays in the dialog.
LRESULT CSelectWellDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }
