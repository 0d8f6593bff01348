#include "DmParams.h"

#include "AfxWinApp.h"
#include "VIDora.h"

#include <cwchar>

namespace {

// Copies zero-terminated text into a fixed field, cut to its size less one.
template <std::size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text) {
    std::size_t i = 0;
    for (; text && i + 1 < N && text[i]; ++i) field[i] = text[i];
    for (; i < N; ++i) field[i] = 0;
}

struct stuElevMethod {
    const wchar_t* text;
    int code;
};
const stuElevMethod kElevMethods[] = {
    {L"道路综合信息文件计算", 0}, {L"自然标高文件计算", 1}, {L"设计标高文件计算", 1},
    {L"起终点内差法", 2},         {L"离散点计算", 3},       {L"道路横断面文件计算", 4},
};
constexpr int kUnknownElevMethod = 3;

}  // namespace

int GetElevMethodCode(const CString& text) {
    for (const stuElevMethod& method : kElevMethods) {
        if (text == method.text) return method.code;
    }
    return kUnknownElevMethod;
}

stuDmPubParam& stuDmPubParam::operator=(const stuDmPubParam& other) {
    if (this == &other) return *this;
    nSectionType = other.nSectionType;
    bNoStakeLine = other.bNoStakeLine;
    dHorzScale = other.dHorzScale;
    dVertScale = other.dVertScale;
    CopyText(szRoadName, other.szRoadName);
    nDrawDir = other.nDrawDir;
    dCrossSlope = other.dCrossSlope;
    dPubValue1 = other.dPubValue1;
    dPubValue2 = other.dPubValue2;
    nNatureMethod = other.nNatureMethod;
    nDesignMethod = other.nDesignMethod;
    CopyText(szNatureFile, other.szNatureFile);
    CopyText(szDesignFile, other.szDesignFile);
    dDrawScale = other.dDrawScale;
    dPubFactor1 = other.dPubFactor1;
    dPubFactor2 = other.dPubFactor2;
    dPubFactor3 = other.dPubFactor3;
    dPubFactor4 = other.dPubFactor4;
    dPubFactor5 = other.dPubFactor5;
    dPubFactor6 = other.dPubFactor6;
    dPubFactor7 = other.dPubFactor7;
    dTextHeight = other.dTextHeight;
    bDrawGrid = other.bDrawGrid;
    dTextWidth = other.dTextWidth;
    nMsJsFs = other.nMsJsFs;
    CopyText(szCode, other.szCode);
    ptRef = other.ptRef;
    ptRef2 = other.ptRef2;
    nZhDir = other.nZhDir;
    idTextStyle = other.idTextStyle;
    idStakeLine = other.idStakeLine;
    arrStakeLineIds = other.arrStakeLineIds;
    bBglxOut = other.bBglxOut;
    bNoDivide = other.bNoDivide;
    nPubFlag1 = other.nPubFlag1;
    nGridMode = other.nGridMode;
    ptRef3 = other.ptRef3;
    ptRef4 = other.ptRef4;
    dRulerHeight = other.dRulerHeight;
    bJcjsdUnit = other.bJcjsdUnit;
    bDqJdBz = other.bDqJdBz;
    bLastDrawTq = other.bLastDrawTq;
    dJdBzLineLen = other.dJdBzLineLen;
    dJdDqBzLineLen = other.dJdDqBzLineLen;
    stuPipeLayer = other.stuPipeLayer;
    stuDesignLayer = other.stuDesignLayer;
    stuNatureLayer = other.stuNatureLayer;
    strHdmFile = other.strHdmFile;
    strZdmFile = other.strZdmFile;
    strCgFile = other.strCgFile;
    strJkFile = other.strJkFile;
    nWidenType = other.nWidenType;
    dCurbHeight = other.dCurbHeight;
    return *this;
}

void stuDmPubParam::SetNeFile(const wchar_t* path) { CopyText(szNatureFile, path); }
void stuDmPubParam::SetDeFile(const wchar_t* path) { CopyText(szDesignFile, path); }
void stuDmPubParam::SetRoadName(const wchar_t* name) { CopyText(szRoadName, name); }

CString GetDmWorkDir() { return QV::GetWorkDir(); }
CString GetDmInstallDir() { return QV::GetInstallDir(); }
CString GetDmInstallPath() { return GetDmInstallDir(); }

CString ReadDmProfileKey(const stuDmProfileKey& key) {
    return AfxGetApp()->GetProfileString(key.section, key.key, key.defaultValue);
}

bool WriteDmProfileKey(const stuDmProfileKey& key, const wchar_t* value) {
    return AfxGetApp()->WriteProfileString(key.section, key.key, value) != FALSE;
}

bool ReadDmProfileFlag(const stuDmProfileKey& key) { return ReadDmProfileKey(key) != L"N"; }
