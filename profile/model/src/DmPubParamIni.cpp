#include "DmPubParamIni.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdDisplay.h"
#include "DUDIR.h"
#include "DmParams.h"
#include "INISetting.h"
#include "NoCase.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr double kFallbackTextHeight = 3.5;
constexpr double kFallbackTextWidth = 0.7;

// The three profile line layers in the order of "vemk_Set", with the name an
// item without one takes.
struct stuLayerItem {
    stuDmLayer stuDmPubParam::*layer;
    const wchar_t* defaultName;
    double defaultLineWeight;  // paper millimetres
};
const stuLayerItem kLayerItems[] = {
    {&stuDmPubParam::stuPipeLayer, L"qvdm_vemk_pipe", 0.7},
    {&stuDmPubParam::stuDesignLayer, L"qvdm_vemk_designline", 0.3},
    {&stuDmPubParam::stuNatureLayer, L"qvdm_vemk_natureline", 0.0},
};
const wchar_t kDefaultLayers[] =
    L"((\"qvdm_vemk_pipe\" 1 0.7 \"是\") (\"qvdm_vemk_designline\" 7 0.3 \"是\") "
    L"(\"qvdm_vemk_natureline\" 7 0.0 \"是\"))";

bool IsNoCase(const CString& value, const wchar_t* text) {
    return cadhost::equalsNoCase(static_cast<LPCTSTR>(value), text);
}

// The current text style (system variable "textstyle") of the working
// drawing: its id and width factor, or false when the drawing has no such
// style.
bool CurrentTextStyle(AcDbObjectId& id, double& widthFactor) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    AcDbObjectId styleId;
    {
        AcDbTextStyleTable* table = nullptr;
        if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const Acad::ErrorStatus found = table->getAt(QV::GetCADStrVar(L"textstyle"), styleId);
        table->close();
        if (found != Acad::eOk) return false;
    }
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(styleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk) return false;
    id = styleId;
    widthFactor = style->xScale();
    return true;
}

// The layer records of the list; a line weight that cannot be used (nan, a
// text, a width beyond any sheet) is said with the file and the key, and the
// layer's first one taken.
void ReadLayers(const CString& file, const CString& list, stuDmPubParam& param) {
    for (int i = 0; i < static_cast<int>(std::size(kLayerItems)); ++i) {
        const CString item = QV::Nth(list, i);
        if (item.IsEmpty()) continue;
        stuDmLayer& layer = param.*kLayerItems[i].layer;
        layer.strName = QV::Nth(item, 0, true);
        if (layer.strName.IsEmpty()) layer.strName = kLayerItems[i].defaultName;
        layer.nColor = static_cast<int>(std::wcstol(QV::Nth(item, 1), nullptr, 10));
        layer.dLineWeight = vemk::SettingNumber(file, L"[VertSect] vemk_Set", QV::Nth(item, 2), vemk::kLineWeight,
                                                kLayerItems[i].defaultLineWeight);
        layer.bOn = QV::Nth(item, 3, true) == L"是";
    }
}

// A length in paper millimetres the file gives under [VertSect], or the
// default, said, when it gives one that cannot be used.
double PaperLength(const INISetting& ini, const CString& file, const wchar_t* key, double fallback) {
    CString text;
    text.Format(L"%g", fallback);
    return vemk::SettingNumber(file, CString(L"[VertSect] ") + key, ini.GetSetting(key, text, L"VertSect"),
                               vemk::kLabelLine, fallback);
}

}  // namespace

int ReadPubParamIni(stuDmPubParam& param) {
    param.dTextHeight = Vemk::GetTextHeight();
    if (param.dTextHeight < 0) {
        acutPrintf(L"\n 取文字字高设置失败");
        param.dTextHeight = kFallbackTextHeight;
    }

    const CString file = GetDmInstallDir() + L"User\\qvzrtpz.ini";
    const INISetting ini(file);
    // Compared with case, unlike the switches below.
    const CString grid = ini.GetSetting(L"Bz-ZdZBWG", L"Y", L"Swjcj");
    param.bDrawGrid = grid != L"N";
    param.nGridMode = grid == L"H" ? 1 : grid == L"V" ? 2 : 0;

    if (!CurrentTextStyle(param.idTextStyle, param.dTextWidth)) param.dTextWidth = kFallbackTextWidth;

    const CString msJsFs = ini.GetSetting(L"MsJsFs", L"1", L"VertSect");
    if (!msJsFs.IsEmpty()) param.nMsJsFs = static_cast<int>(std::wcstol(msJsFs, nullptr, 10));
    param.bBglxOut = IsNoCase(ini.GetSetting(L"Bglx_jcg", L"OUT", L"VertSect"), L"IN") ? 0 : 1;
    param.bJcjsdUnit = IsNoCase(ini.GetSetting(L"Unit_Jcjsd", L"m", L"Swjcj"), L"m") ? 0 : 1;
    param.bDqJdBz = IsNoCase(ini.GetSetting(L"DQJdBz", L"Y", L"VertSect"), L"N") ? 0 : 1;
    param.bLastDrawTq = IsNoCase(ini.GetSetting(L"LastDrawTq", L"N", L"VertSect"), L"N") ? 0 : 1;
    param.dJdBzLineLen = PaperLength(ini, file, L"JdBzLineLen", 35.0);
    param.dJdDqBzLineLen = PaperLength(ini, file, L"JdDqBzLineLen", 12.0);
    ReadLayers(file, ini.GetSetting(L"vemk_Set", kDefaultLayers, L"VertSect"), param);
    return 1;
}
