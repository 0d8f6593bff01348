#include "MrcsDlg.h"

#include "AcEdDisplay.h"
#include "DefaultsResources.h"
#include "InPlaceEdit.h"
#include "Profile.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkData.h"
#include "WinCrt.h"

BEGIN_MESSAGE_MAP(CMrcsDlg, CAcUiDialog)
    ON_NOTIFY(LVN_BEGINLABELEDITW, defaults::res::IDC_LIST_SIZE, OnListBeginEdit)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnKeepFocus)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kSection[] = L"Swjcj";
constexpr wchar_t kKey[] = L"Size";
// Output scale and well-symbol size, the table as shipped.
constexpr wchar_t kDefaultSizes[] = L"((300 4.5) (400 4.0) (500 3.0) (1000 3.0) (1500 2.5))";
// The table is read through 260 characters, here and by the core.
constexpr int kReadBuffer = 260;
constexpr wchar_t kCaption[] = L"Quorvel提示！";
constexpr wchar_t kWriteFailed[] = L"Kelvo配置文件数据写入失败！";

// A cell's number below its range (at its lowest, for a range above it).
bool isBelow(const vemk::stuRange& range, const CString& text) {
    const double value = _wtof(text);
    return value <= range.highest && !range.Holds(value);
}

}  // namespace

CMrcsDlg::CMrcsDlg(CWnd* parent) : CAcUiDialog(defaults::res::IDD_MRCS, parent) {}

bool CMrcsDlg::SetIniPath(const CString& path) {
    if (!QV::IsExist(path)) {
        acutPrintf(L"\n找不到Kelvo配置文件!");
        return false;
    }
    m_strIniPath = path;
    return true;
}

void CMrcsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, defaults::res::IDC_LIST_SIZE, m_list);
}

BOOL CMrcsDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    wchar_t text[kReadBuffer] = {};
    GetPrivateProfileString(kSection, kKey, kDefaultSizes, text, kReadBuffer, m_strIniPath);
    m_strSize = text;
    // Exactly these: the list's own header drag and drop is off here.
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    m_list.InsertColumn(0, L"比例", LVCFMT_LEFT, 50);
    m_list.InsertColumn(1, L"井大小", LVCFMT_LEFT, 60);

    if (m_strSize.Find(L'(') < 0 && !QV::IsNum(CString(m_strSize).Trim())) {
        // Neither a list nor the one size of an old table ("abc", empty): the
        // shipped table is offered instead, written only by OK.
        vemk::SaySettingRefused(m_strIniPath, CString(L"[") + kSection + L"] " + kKey, m_strSize,
                                kDefaultSizes);
        m_strSize = kDefaultSizes;
    }
    if (m_strSize.Find(L'(') < 0) {
        // An old setting: one size, for the scale of its day. OK writes the
        // list in its place; Cancel leaves the file as it is.
        MessageBox(L"\n井表示大小列表只检索到当前比例下的井大小\n下次加载时将读取不同比例下的井大小列表!", kCaption,
                   MB_ICONINFORMATION);
        const long value = std::wcstol(m_strSize, nullptr, 10);
        if (value <= 100) {
            CString scale;
            scale.Format(L"%f", Vemk::GetCtbl());
            m_list.InsertItem(0, scale);
            m_list.SetItemText(0, 1, m_strSize);
        } else if (value < 10000) {
            m_list.InsertItem(0, m_strSize);
            m_list.SetItemText(0, 1, L"");
        }
        return TRUE;
    }
    for (int row = 0;; ++row) {
        const CString element = QV::Nth(m_strSize, row, true);
        if (element.IsEmpty()) break;
        m_list.InsertItem(row, QV::Nth(element, 0, true));
        m_list.SetItemText(row, 1, QV::Nth(element, 1, true));
    }
    return TRUE;
}

void CMrcsDlg::OnOK() {
    m_list.SortByColumn(0, LVEX_SORTNUMBER, TRUE);
    struct Check {
        int column;
        bool (*fails)(const CString& scale, const CString& size);
        CString message;
    };
    // Outside its range a well would be drawn at no sensible size: too small
    // for anyone to see, or an infinite one that no drawing can be saved with.
    const auto below = [](const wchar_t* what, const vemk::stuRange& range) {
        CString message;
        message.Format(range.lowestIncluded ? L"%s不能小于%g,请重新输入!" : L"%s不能小于或等于%g,请重新输入!", what,
                       range.lowest);
        return message;
    };
    const auto above = [](const wchar_t* what, const vemk::stuRange& range) {
        CString message;
        message.Format(L"%s不能大于%g,请重新输入!", what, range.highest);
        return message;
    };
    static const Check kChecks[] = {
        {0, [](const CString& scale, const CString&) { return !QV::IsNum(scale); },
         L"输入的比例数据中含有非数值型字符,请输入数值型数据!"},
        {1, [](const CString&, const CString& size) { return !QV::IsNum(size); },
         L"输入的节点大小数据中含有非数值型字符,请输入数值型数据!"},
        {0, [](const CString& scale, const CString&) { return _wtof(scale) <= 0; }, L"比例不能小于或等于零,请输入正数!"},
        {1, [](const CString&, const CString& size) { return _wtof(size) <= 0; }, L"节点大小不能小于或等于零,请输入正数!"},
        {0, [](const CString& scale, const CString&) { return isBelow(vemk::kScale, scale); }, below(L"比例", vemk::kScale)},
        {1, [](const CString&, const CString& size) { return isBelow(vemk::kSymbolSize, size); },
         below(L"节点大小", vemk::kSymbolSize)},
        {0, [](const CString& scale, const CString&) { return _wtof(scale) > vemk::kScale.highest; },
         above(L"比例", vemk::kScale)},
        {1, [](const CString&, const CString& size) { return _wtof(size) > vemk::kSymbolSize.highest; },
         above(L"节点大小", vemk::kSymbolSize)},
    };
    CString pieces;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CString scale = m_list.GetItemText(row, 0), size = m_list.GetItemText(row, 1);
        for (const Check& check : kChecks) {
            if (!check.fails(scale, size)) continue;
            MessageBox(check.message, kCaption, MB_ICONINFORMATION);
            m_list.EditCell(row, check.column);
            return;
        }
        CString element;
        element.Format(L"(%s %s)", static_cast<LPCTSTR>(scale), static_cast<LPCTSTR>(size));
        pieces += (pieces.IsEmpty() ? L"" : L" ") + element;
    }
    CString table;
    table.Format(L"(%s)", static_cast<LPCTSTR>(pieces));
    // What cannot be read back whole is not written: the table is read through 260 characters.
    if (table.GetLength() >= kReadBuffer) {
        MessageBox(kWriteFailed, kCaption, MB_ICONINFORMATION);
        return;
    }
    // A file that cannot be written is the host's to name, once a run; the
    // run goes on without the table kept, as after every setting it could
    // not keep, and the core keeps the sizes it has.
    if (WritePrivateProfileString(kSection, kKey, table, m_strIniPath)) {
        m_strSize = table;
        CVemkData::Instance().SetRefWellScaleData(true);
    }
    CAcUiDialog::OnOK();
}

void CMrcsDlg::OnCancel() { CAcUiDialog::OnCancel(); }

BOOL CMrcsDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnOK();
        return TRUE;
    }
    // Escape never closes this dialog; Cancel and the close box do.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CMrcsDlg::OnListBeginEdit(NMHDR* notice, LRESULT* result) {
    *result = 0;
    if (GetFocus() != &m_list) return;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(notice);
    m_list.SetFocus();
    m_list.EditCell(info->item.iItem, info->item.iSubItem);
}
