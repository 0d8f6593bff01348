#include "RoadBgFile.h"

#include "AcUi.h"
#include "ElevResources.h"
#include "HostServices.h"
#include "ResourceScope.h"
#include "Vemk.h"
#include "VemkStake.h"

namespace {

struct BgFileDialogText {
    const CString& dictName;
    const wchar_t* title;
    const wchar_t* filter;
};

// The dialog's title (%s: the stake code) and filter by dictionary; null
// for a name that is none of the three.
const BgFileDialogText* dialogTextOf(const CString& dictName) {
    static const BgFileDialogText kDialogs[] = {
        {Vemk::kQvSjBgFile, L"道路设计标高文件(桩号名:%s)", L"*.bgs|*.bgs||"},
        {Vemk::kQvZrBgFile, L"自然标高文件(桩号名:%s)", L"*.bgz|*.bgz||"},
        {Vemk::kQvZhBgFile, L"道路综合标高文件(桩号名:%s)", L"*.gx|*.gx||"},
    };
    for (const BgFileDialogText& text : kDialogs)
        if (text.dictName == dictName) return &text;
    return nullptr;
}

CString trimmedCode(CVemkStake& stake) {
    CString code = stake.GetRoadStakeCode();
    code.TrimLeft();
    code.TrimRight();
    return code;
}

}  // namespace

CString GetRoadBgFile(const CString& dictName, CVemkStake& stake) {
    return ReadRoadBgRecord(dictName, trimmedCode(stake));
}

CString ReadRoadBgRecord(const CString& dictName, const CString& stakeCode) {
    return Vemk::ReadNamedDictionary(dictName, stakeCode);
}

bool SetRoadBgFile(const CString& dictName, const CString& stakeCode, const CString& path) {
    return Vemk::WriteNamedDictionary(dictName, stakeCode, path);
}

bool ChooseRoadBgFile(const CString& dictName, CVemkStake& stake, CString& path) {
    path.Empty();
    const CString code = trimmedCode(stake);
    const BgFileDialogText* text = dialogTextOf(dictName);
    if (!text) return false;

    CString title;
    title.Format(text->title, code.GetString());
    {
        const CResourceScope resources(ElevPluginResources());
        // The file is read right after the choice: a name that is no file is
        // refused here ("File not found."), where the user can still mend it.
        CAcUiFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                               text->filter, acedGetAcadFrame());
        dialog.m_ofn.lpstrTitle = title.GetString();
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName();
    }
    return SetRoadBgFile(dictName, code, path);
}
