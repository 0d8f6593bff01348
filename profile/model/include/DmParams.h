#pragma once
// The parameter records of a profile: the public parameters (kind of
// section, scales, elevation sources, text, layers, ruler and grid), the
// cut-sheet parameters (sheet size and orientation, chainage per sheet,
// overlap, title block) and the placement of one drawn profile; with the
// codes, tables, folders and host-profile keys the settings share.
// The last-used values kept in the work directory are in DmParamFiles.h.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "DmSamples.h"

#include <cstdint>

// Section types (stuDmPubParam::nSectionType).
enum DmSectionType : int {
    kDmCentreLine = 0,   // "中桩断面": along the road centre line
    kDmPipeMileage = 1,  // "管道里程桩断面": along the pipeline's own mileage
    kDmSelected = 2,     // "选择断面": selected pipelines one after another
    kDmProjected = 3,    // "投影断面": horizontal lengths not scaled
    kDmFromData = 4,     // "数据断面"
    kDmPlanProfile = 5,  // "平纵统一裁图": plan and profile cut into sheets together
};
inline constexpr int kDmSectionTypes = 6;

// Elevation method codes of natural and design ground, from the text chosen
// in the settings: "道路综合信息文件计算" 0, "自然标高文件计算" and
// "设计标高文件计算" 1, "起终点内差法" 2, "离散点计算" 3, "道路横断面文件计算" 4;
// any other text 3.
int GetElevMethodCode(const CString& text);

// The layer setting of one profile line. The lineweight, in paper
// millimetres, is also the constant width of the drawn polyline.
struct stuDmLayer {
    CString strName = L"ZRTCOMMON";
    int nColor = 7;
    double dLineWeight = 1.0;
    bool bOn = true;
};

// The public parameters; copied member by member. Texts of fixed size are
// zero-terminated: their setters keep one character less than the size.
struct stuDmPubParam {
    void SetNeFile(const wchar_t* path);
    CString GetNeFile() const { return szNatureFile; }
    void SetDeFile(const wchar_t* path);
    CString GetDeFile() const { return szDesignFile; }
    void SetRoadName(const wchar_t* name);
    CString GetRoadName() const { return szRoadName; }
    void SetCode(const wchar_t* code);

    int nSectionType = kDmSelected;
    int bNoStakeLine = 0;            // road chainage mode: 0 "有道路桩号", 1 "没有道路桩号"
    double dHorzScale = kDmNoValue;  // scale denominators
    double dVertScale = kDmNoValue;
    wchar_t szRoadName[30] = {};
    int nDrawDir = 1;                // 1: chainage grows to the right
    double dCrossSlope = 0;          // the road cross slope as typed, negated
    double dPubValue1 = 0;
    double dPubValue2 = 0;
    int nNatureMethod = 0;           // elevation method codes
    int nDesignMethod = 0;
    wchar_t szNatureFile[260] = {};
    wchar_t szDesignFile[260] = {};
    double dDrawScale = 500.0;       // the drawing's output scale
    double dPubFactor1 = 0;
    double dPubFactor2 = 1.0;
    double dPubFactor3 = 1.0;        // ruler gap: table head top to ruler base, in ruler steps
    double dPubFactor4 = 20.0;       // pipeline gap: chainage between pipelines of section type 2
    double dPubFactor5 = 1.0;        // ruler bar width, paper mm
    double dPubFactor6 = 3.0;        // ruler text height, paper mm
    double dPubFactor7 = 3.0;        // ruler text offset, paper mm
    double dTextHeight = 3.5;        // paper mm
    int bDrawGrid = 1;
    double dTextWidth = 0.7;         // width factor of the text style
    int nMsJsFs = 1;
    wchar_t szCode[10] = {};         // code given when a stored profile is read back ("J" by the edit)
    AcGePoint3d ptRef;               // stake line at the start of its chainage range
    AcGePoint3d ptRef2;              // and at its end
    int nZhDir = 1;                  // 1: chainage grows from the first well to the last
    AcDbObjectId idTextStyle;
    AcDbObjectId idStakeLine;        // the road stake line (or the pipeline's first route)
    AcDbObjectIdArray arrStakeLineIds;  // the stake line's curves in chainage order
    int bBglxOut = 1;                // 0 when [VertSect] "Bglx_jcg" is "IN"
    int bNoDivide = 0;               // drawn as a single sheet
    int nPubFlag1 = 1;               // draw the sheet frame ("绘制图框")
    int nGridMode = 0;               // 0 both directions, 1 "H", 2 "V"
    AcGePoint3d ptRef3;
    AcGePoint3d ptRef4;
    double dRulerHeight = kDmNoValue;  // metres, "标尺高度(m)"
    int bJcjsdUnit = 0;
    int bDqJdBz = 0;
    // Not stored with a drawn profile.
    int bLastDrawTq = 0;
    double dJdBzLineLen = 35.0;      // node label line lengths
    double dJdDqBzLineLen = 12.0;
    stuDmLayer stuPipeLayer{L"qvdm_pipe", 1, 0.7, true};
    stuDmLayer stuDesignLayer{L"qvdm_designline", 7, 0.3, true};
    stuDmLayer stuNatureLayer{L"qvdm_natureline", 7, 0.0, true};
    CString strHdmFile;              // road files of design method 4: cross section,
    CString strZdmFile;              // longitudinal design elevation,
    CString strCgFile;               // superelevation,
    CString strJkFile;               // widening
    int nWidenType = 0;              // 0 linear, 1 high-order parabola
    double dCurbHeight = 0.18;       // metres, "道牙高度"
};

// The cut-sheet parameters; a plain record.
struct stuDmCtParam {
    int nFrameDir = 0;               // 0 "横放", 1 "竖放"
    double dLengthenFactor = 50.0;
    double dSheetLength = 594.0;     // paper mm
    double dSheetWidth = 420.0;
    double dSheetZhLength = 200.0;   // chainage on one sheet, metres
    int nStdSheet = 0;               // 0 to 4: A0 to A4
    int nFirstSheetNo = 1;
    int bCutByLines = 0;             // 0 "固定长度", 1 "按裁图线"
    double dOverlap = 0;
    double dCtValue1 = 0;
    double dCtValue2 = 0;
    int nTitleStyle = 0;             // 0 "通用式", 1 "下通栏式", 2 "上通栏式", 3 "上下两块式"
    int nCtFlag1 = 1;                // with section type 5: plan-and-profile sheets
    double dCtValue3 = kDmNoValue;
    int nCtFlag2 = 0;                // print ("IsDyCt")
};

// Where one drawn profile lies; a plain record.
struct stuDmDrawData {
    double dLength = 0;        // |end - start chainage|
    double dHeadHeight = 0;    // sum of the table-head rows, paper mm
    AcGePoint3d ptInsert;      // lower left corner of the table
    AcGePoint3d ptGridOrigin;
    double dStepDrawn = 0;     // one ruler step in drawing units
    double dStep = 0;          // one ruler step in metres
    double dBaseElev = 0;      // elevation at the grid origin
    double dTopElev = 0;
    double dStartZh = 0;       // profile chainage at the grid origin
    double dEndZh = 0;
    std::int16_t nColor = 1;   // colour of the pipe layer
    double dOffsetX = 0;       // ruler gap, drawing units
    double dOffsetY = 0;       // insertion point up to the grid origin, drawing units
    double dOffsetY2 = 0;
};

// The standard sheets A0 to A4, paper millimetres.
struct stuDmSheetSize {
    double dLength;
    double dWidth;
};
inline constexpr stuDmSheetSize kDmStdSheets[] = {
    {1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210},
};

// The work directory (the parameter files lie in it) and the installation
// directory, each with a trailing separator; empty when not to be had.
CString GetDmWorkDir();
CString GetDmInstallDir();
CString GetDmInstallPath();

// The host application profile keys of the profile settings, with the
// value a missing key reads as.
struct stuDmProfileKey {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* defaultValue;
};
inline constexpr stuDmProfileKey kDmKeyRulerHeight{L"GxDm", L"BiaoChiLen", L"6"};
inline constexpr stuDmProfileKey kDmKeyCurbHeight{L"GxDm", L"DYG", L"0.18"};
inline constexpr stuDmProfileKey kDmKeyDrawFrame{L"GxDm", L"IsDrawTk", L"Y"};
inline constexpr stuDmProfileKey kDmKeyPrint{L"GxDm", L"IsDyCt", L"N"};
inline constexpr stuDmProfileKey kDmKeyNatureFile{L"VemkDmData", L"NeFileName", L""};
inline constexpr stuDmProfileKey kDmKeyDesignFile{L"VemkDmData", L"DeFileName", L""};
// The road cross-section files of design method 4 (CHddbgGetDataDlg).
inline constexpr stuDmProfileKey kDmKeyHdmFile{L"VEMKDM", L"HMDFILE", L""};
inline constexpr stuDmProfileKey kDmKeyZdmFile{L"VEMKDM", L"SJBGFILE", L""};

CString ReadDmProfileKey(const stuDmProfileKey& key);
// False when the profile cannot be written.
bool WriteDmProfileKey(const stuDmProfileKey& key, const wchar_t* value);
// A flag is set unless its text is "N".
bool ReadDmProfileFlag(const stuDmProfileKey& key);
