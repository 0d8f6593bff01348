#include "Vemk.h"

#include "AcApDocManager.h"
#include "AcDbObjectId.h"
#include "AfxDlgs.h"
#include "VemkStake.h"

#include <dlfcn.h>

#include <iterator>

namespace {

// The core library's module handle, which is also its resource handle: the
// handle the host loaded it under (null when it was not loaded as a library).
HINSTANCE coreResources() {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<const void*>(&coreResources), &info) || !info.dli_fname) return nullptr;
    void* handle = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    // Only asked for the handle: the library stays loaded by its first loader.
    if (handle) ::dlclose(handle);
    return static_cast<HINSTANCE>(handle);
}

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
    if (kind < 0 || kind >= static_cast<int>(std::size(kElevFileDialogs))) return CString();
    const ElevFileDialogText& text = kElevFileDialogs[kind];
    CFileDialog dialog(TRUE, text.extension, text.fileName, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       text.filter);
    dialog.m_ofn.lpstrTitle = text.title;
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
    acDocManager->pushResourceHandle(coreResources());
    const bool chosen = dialog.DoModal() == IDOK;
    acDocManager->popResourceHandle();
    return chosen ? dialog.GetPathName() : CString();
}
