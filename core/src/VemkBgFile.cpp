/*
 * Stores elevation-file paths per road in a named dictionary, keyed by the stake code of the
 * road's centre line. It also lets the user pick such a file with an open-file dialog. The
 * dialog's title, filter, extension and default name come from a table indexed by file kind.
 */
#include "Vemk.h"
#include "VemkCoreApp.h"

#include "AcDbObjectId.h"
#include "AfxDlgs.h"
#include "VemkStake.h"

#include <iterator>

namespace {

struct ElevFileDialogText {
    const wchar_t* title;
    const wchar_t* filter;
    const wchar_t* extension;
    const wchar_t* fileName;
};

// By kind: natural ground, design, road composite information.
constexpr ElevFileDialogText kElevFileDialogs[] = {
    {L"请选择自然标高文件", L"自然标高文件(*.bgz)|*.bgz||", L"bgz", L"dlzrbg"},
    {L"请选择设计标高文件", L"设计标高文件(*.bgs)|*.bgs||", L"bgs", L"dlsjbg"},
    {L"请选择道路综合信息文件", L"道路综合信息文件(*.gx)|*.gx||", L"gx", L"dlzhxx"},
};

}  // namespace

CString Vemk::GetBgFile(const CString& dict, const AcDbObjectId& centreLine) {
    return ReadNamedDictionary(dict, CVemkStake(centreLine).GetRoadStakeCode());
}

bool Vemk::GLBgFile(const CString& dict, const CString& path, const AcDbObjectId& centreLine) {
    return WriteNamedDictionary(dict, CVemkStake(centreLine).GetRoadStakeCode(), path);
}

CString Vemk::SelectElevFile(enumElevFile kind, const CString& folder) {
    // A kind outside the table gives an empty path, the same result as a cancelled dialog.
    if (kind < 0 || kind >= static_cast<int>(std::size(kElevFileDialogs))) return CString();
    const ElevFileDialogText& text = kElevFileDialogs[kind];
    CFileDialog dialog(TRUE, text.extension, text.fileName, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       text.filter);
    dialog.m_ofn.lpstrTitle = text.title;
    // The dialog keeps a pointer into folder's buffer, which stays valid while DoModal runs
    // because folder is held for the whole call.
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
    CVemkResourceScope resources;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
