/*
 * Shows the launcher's splash: a captionless dialog whose picture control gets either the bitmap
 * named in the installation's settings file or the built-in one. The window takes the picture's
 * size and is centred on the screen, and a one-second timer closes it as OK. The window menu gains
 * an entry that opens the about box. The constructor fixes the program folder that LoadPicture
 * reads from, so a caller may overwrite m_strProgramFolder before DoModal; the loaded bitmap lives
 * until the destructor.
 */
#include "SplashDlg.h"

#include "AboutDlg.h"
#include "AfxGdi.h"
#include "AfxWin.h"
#include "AfxWinApp.h"
#include "Profile.h"
#include "StartResources.h"
#include "WinModule.h"

using namespace startres;

namespace {
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMs = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg() : CDialog(IDD) {
    SetTemplateResource(StartResources());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileName(nullptr, program, MAX_PATH);
    m_strProgramFolder = program;
    // Cuts at the last backslash: C:\App\bin\VemkStart.exe gives C:\App\bin.
    m_strProgramFolder = m_strProgramFolder.Left(m_strProgramFolder.ReverseFind(L'\\'));
}

CSplashDlg::~CSplashDlg() {
    // The picture control only displays m_bitmap; the dialog owns the handle and frees it here.
    if (m_bitmap) DeleteObject(m_bitmap);
}

void CSplashDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
}

// The picture named by "StartBmp" when it loads, else the built-in one.
HBITMAP CSplashDlg::LoadPicture() const {
    const CString& folder = m_strProgramFolder;
    wchar_t name[780] = {};
    // A missing file or key gives the empty default, so the built-in picture is used.
    GetPrivateProfileString(L"Other", L"StartBmp", L"", name, 780, folder + L"\\..\\Sys\\VemkSet.ini");
    if (name[0]) {
        CString file;
        file.Format(L"%s\\..\\Sys\\%s", folder.GetString(), name);
        if (HANDLE loaded = LoadImage(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
            return static_cast<HBITMAP>(loaded);
    }
    // Also reached when the named file does not load; OnInitDialog keeps the returned handle in
    // m_bitmap.
    return LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_SPLASH));
}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (CMenu* menu = GetSystemMenu(FALSE); menu && !about.IsEmpty()) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    m_bitmap = LoadPicture();
    m_picture.SetBitmap(m_bitmap);
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    RECT picture;
    m_picture.GetWindowRect(&picture);
    const int width = picture.right - picture.left, height = picture.bottom - picture.top;
    MoveWindow((GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
               height);
    SetTimer(kSplashTimer, kSplashMs);
    return TRUE;
}

void CSplashDlg::OnTimer(UINT_PTR) {
    // Killed first so no second tick arrives while the dialog ends.
    KillTimer(kSplashTimer);
    EndDialog(IDOK);
}

void CSplashDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // The low four bits of a system command belong to the system, so they are masked off;
    // IDM_ABOUTBOX (0x0010) passes unchanged.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, lParam);
    }
}

// Minimised, the window shows its icon in the middle of its client area.
void CSplashDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // E.g. a client area 100 wide and an icon 32 wide give x = (100 - 32 + 1) / 2 = 34.
    dc.DrawIcon((client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
                (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
}

HCURSOR CSplashDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
