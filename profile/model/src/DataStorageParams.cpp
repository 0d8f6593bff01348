// DataStorage: the parameters a profile was drawn with (public and
// cut-sheet parameters, table head, placement).

#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "DataStorage.h"
#include "DmChunk.h"
#include "DmParams.h"
#include "DmPubParamIni.h"
#include "DmTableHead.h"
#include "DrawingFile.h"
#include "HostPath.h"
#include "TextEncoding.h"
#include "VemkBounds.h"

namespace {

// Stores and restores a profile's drawing parameters as fixed-size binary records kept under named
// keys on the profile's carrier object. Each Write method packs a struct field by field at fixed
// byte offsets, stamps a version word and writes the record under its key. Each Read method
// unpacks the same offsets, then checks the listed numbers with StoredNumbersInRange and stops at
// the first refusal. The public parameters span two records, and the table file is read between
// them. Table-head rows go into a chain of chunks under their own key. The draw data's placement
// points are recomputed from the carrier polyline's fourth vertex.
const wchar_t kPubParam1Key[] = L"VemkDm_PubParam1";
const wchar_t kPubParam2Key[] = L"VemkDm_PubParam2";
const wchar_t kCtParamKey[] = L"VemkDm_CtParam";
const wchar_t kTableHeadKey[] = L"VemkDm_Th";
const wchar_t kTableHeadRowsKey[] = L"VEMKDm_Thi";
const wchar_t kDrawDataKey[] = L"VemkDm_DrawData";

// A record's Write and Read pass the same size, so these values must change together with the
// offsets each pair uses.
constexpr std::size_t kPubParam1Size = 176;
constexpr std::size_t kPubParam2Size = 216;
constexpr std::size_t kCtParamSize = 104;
constexpr std::size_t kTableHeadSize = 48;
constexpr std::size_t kTableHeadRowSize = 80;
constexpr std::size_t kDrawDataSize = 152;

// Fields a record of this version adds; this system writes version 1.
constexpr std::int32_t kSecondVersion = 2;

// Width in bytes of the table-head drawing path, which starts at offset 8 of the head record; it
// ends at 38, before the version word at 40.
constexpr std::size_t kTableHeadFileField = 30;

// The head's drawing is stored relative to the installation, so that the
// saved bytes do not depend on where the installation stands and the
// 30-byte field holds it whole; a drawing elsewhere keeps its full path.
CString StoredTableHeadFile(const CString& path) {
    const CString install = GetDmInstallDir();
    // This is a case-sensitive prefix compare, and an empty installation directory leaves every
    // path unchanged. For example, with a 6-character installation directory, a path that starts
    // with it keeps only what follows the sixth character.
    if (!install.IsEmpty() && path.Left(install.GetLength()) == install) return path.Mid(install.GetLength());
    return path;
}

bool IsAbsolutePath(const CString& path) {
    // A path is absolute when it starts with a slash or backslash, or has a drive colon as its
    // second character. TableHeadFileFromStore prepends the installation directory to anything
    // else.
    return !path.IsEmpty() && (path[0] == L'/' || path[0] == L'\\' || (path.GetLength() > 1 && path[1] == L':'));
}

// Earlier profiles stored the full path, cut to the field: one that filled
// it and names no drawing was cut, and stands for the installation's head.
CString TableHeadFileFromStore(const CString& stored) {
    if (stored.IsEmpty()) return stored;
    if (!IsAbsolutePath(stored)) return GetDmInstallDir() + stored;
    // The ANSI length plus 2 is compared with 30, so a 28-byte stored path counts as filled and a
    // 27-byte one does not. A filled path that names an existing drawing is still kept; only a
    // missing one falls back to the installation's head drawing.
    const bool filledField = cadhost::wideToAnsi(static_cast<LPCTSTR>(stored)).size() + 2 >= kTableHeadFileField;
    if (filledField && !cadhost::fileExists(cadhost::resolveDrawingPath(static_cast<LPCTSTR>(stored))))
        return GetDmInstallDir() + kDmTableHeadDrawing;
    return stored;
}

void PackPubParam1(const stuDmPubParam& param, CDmChunkWriter& chunk) {
    chunk.SetInt32(0, param.nSectionType);
    chunk.SetInt32(4, param.bNoStakeLine);
    chunk.SetDouble(8, param.dHorzScale);
    chunk.SetDouble(16, param.dVertScale);
    chunk.SetText(40, 8, param.szRoadName);
    chunk.SetInt32(48, param.nDrawDir);
    chunk.SetDouble(56, param.dCrossSlope);
    chunk.SetDouble(64, param.dPubValue1);
    chunk.SetDouble(72, param.dPubValue2);
    chunk.SetInt32(80, param.nNatureMethod);
    chunk.SetInt32(84, param.nDesignMethod);
    chunk.SetText(88, 8, param.szNatureFile);
    chunk.SetText(96, 8, param.szDesignFile);
    chunk.SetDouble(104, param.dDrawScale);
    const double factors[] = {param.dPubFactor1, param.dPubFactor2, param.dPubFactor3, param.dPubFactor4,
                              param.dPubFactor5, param.dPubFactor6, param.dPubFactor7};
    // Factor k goes to 112 + 8k, so the seventh factor (k = 6) lands at 160 and ends exactly where
    // the version word at 168 begins.
    for (std::size_t k = 0; k < std::size(factors); ++k) chunk.SetDouble(112 + 8 * k, factors[k]);
    // No field follows the version here, so this record has nothing that depends on the version.
    chunk.SetVersion(168);
}

// Must mirror PackPubParam1 offset for offset. Text fields go through the Set methods rather than
// direct assignment.
void UnpackPubParam1(const CDmChunkReader& chunk, stuDmPubParam& param) {
    param.nSectionType = chunk.Int32(0);
    param.bNoStakeLine = chunk.Int32(4);
    param.dHorzScale = chunk.Double(8);
    param.dVertScale = chunk.Double(16);
    param.SetRoadName(chunk.Text(40, 8));
    param.nDrawDir = chunk.Int32(48);
    param.dCrossSlope = chunk.Double(56);
    param.dPubValue1 = chunk.Double(64);
    param.dPubValue2 = chunk.Double(72);
    param.nNatureMethod = chunk.Int32(80);
    param.nDesignMethod = chunk.Int32(84);
    param.SetNeFile(chunk.Text(88, 8));
    param.SetDeFile(chunk.Text(96, 8));
    param.dDrawScale = chunk.Double(104);
    double* factors[] = {&param.dPubFactor1, &param.dPubFactor2, &param.dPubFactor3, &param.dPubFactor4,
                         &param.dPubFactor5, &param.dPubFactor6, &param.dPubFactor7};
    for (std::size_t k = 0; k < std::size(factors); ++k) *factors[k] = chunk.Double(112 + 8 * k);
}

// Points take three doubles in 24-byte slots (40 and 64, 136 and 160). The stake-line object is
// stored as a handle at 92.
void PackPubParam2(const stuDmPubParam& param, CDmChunkWriter& chunk) {
    chunk.SetDouble(0, param.dTextHeight);
    chunk.SetInt32(8, param.bDrawGrid);
    chunk.SetDouble(16, param.dTextWidth);
    chunk.SetInt32(28, param.nMsJsFs);
    chunk.SetText(32, 8, param.szCode);
    chunk.SetPoint(40, param.ptRef);
    chunk.SetPoint(64, param.ptRef2);
    chunk.SetInt32(88, param.nZhDir);
    chunk.SetHandle(92, param.idStakeLine);
    chunk.SetInt32(100, param.bBglxOut);
    chunk.SetInt32(120, param.bNoDivide);
    chunk.SetInt32(124, param.nPubFlag1);
    chunk.SetInt32(128, param.nGridMode);
    chunk.SetPoint(136, param.ptRef3);
    chunk.SetPoint(160, param.ptRef4);
    chunk.SetDouble(192, param.dRulerHeight);
    // Only the fields after this word, at 204 and 208, depend on the version: UnpackPubParam2
    // reads them only when the word is 2.
    chunk.SetVersion(200);
    chunk.SetInt32(204, param.bJcjsdUnit);
    chunk.SetInt32(208, param.bDqJdBz);
}

void UnpackPubParam2(const CDmChunkReader& chunk, stuDmPubParam& param) {
    param.dTextHeight = chunk.Double(0);
    param.bDrawGrid = chunk.Int32(8);
    param.dTextWidth = chunk.Double(16);
    param.nMsJsFs = chunk.Int32(28);
    param.SetCode(chunk.Text(32, 8));
    param.ptRef = chunk.Point(40);
    param.ptRef2 = chunk.Point(64);
    param.nZhDir = chunk.Int32(88);
    const AcDbObjectId stakeLine = chunk.Handle(92);
    // A null stored handle leaves idStakeLine as it already was instead of clearing it.
    if (!stakeLine.isNull()) param.idStakeLine = stakeLine;
    param.bBglxOut = chunk.Int32(100);
    param.bNoDivide = chunk.Int32(120);
    param.nPubFlag1 = chunk.Int32(124);
    param.nGridMode = chunk.Int32(128);
    param.ptRef3 = chunk.Point(136);
    param.ptRef4 = chunk.Point(160);
    param.dRulerHeight = chunk.Double(192);
    // Version 1 leaves these to the table file, as ReadPubParamIni read them.
    if (chunk.Int32(200) == kSecondVersion) {
        param.bJcjsdUnit = chunk.Int32(204);
        param.bDqJdBz = chunk.Int32(208);
    }
}

// A number stored with a profile, by the range of its quantity; one that
// may be none may also hold a no-value mark.
template <class Record>
struct stuStoredNumber {
    // Labels the number in the refusal message.
    const wchar_t* name;
    // Points at the double inside Record, so one table shape serves every record type.
    double Record::*field;
    vemk::stuRange range;
    // Passed to IsStoredNumberUsable; only the ruler-height entry sets it.
    bool mayBeNone = false;
};

// The numbers a profile is drawn, edited and redrawn with. The reserved
// fields, kept and stored only, are not among them.
const stuStoredNumber<stuDmPubParam> kPubParamNumbers[] = {
    {L"横向比例", &stuDmPubParam::dHorzScale, vemk::kScale},
    {L"竖向比例", &stuDmPubParam::dVertScale, vemk::kScale},
    {L"出图比例", &stuDmPubParam::dDrawScale, vemk::kScale},
    {L"道路横坡", &stuDmPubParam::dCrossSlope, vemk::kCrossSlope},
    {L"标尺与表头的间距", &stuDmPubParam::dPubFactor3, vemk::kRulerGap},
    {L"管线间距", &stuDmPubParam::dPubFactor4, vemk::kRoadLength},
    {L"标尺宽度", &stuDmPubParam::dPubFactor5, vemk::kPaperSize},
    {L"标尺文字高度", &stuDmPubParam::dPubFactor6, vemk::kTextHeight},
    {L"标尺文字偏移", &stuDmPubParam::dPubFactor7, vemk::kLabelLine},
    {L"文字高度", &stuDmPubParam::dTextHeight, vemk::kTextHeight},
    {L"文字宽度系数", &stuDmPubParam::dTextWidth, vemk::kWidthFactor},
    {L"标尺高度", &stuDmPubParam::dRulerHeight, vemk::kRulerHeight, true},
};
const stuStoredNumber<stuDmCtParam> kCtParamNumbers[] = {
    {L"图幅长度", &stuDmCtParam::dSheetLength, vemk::kPaperSize},
    {L"图幅宽度", &stuDmCtParam::dSheetWidth, vemk::kPaperSize},
    {L"单幅桩号数", &stuDmCtParam::dSheetZhLength, vemk::kSheetChainage},
    {L"重叠长度", &stuDmCtParam::dOverlap, vemk::kRoadLength},
};
const stuStoredNumber<stuDmTableHead> kTableHeadNumbers[] = {
    {L"表头宽度", &stuDmTableHead::dHeadValue, vemk::kPaperSize},
};
const stuStoredNumber<stuDmTableHeadRow> kTableHeadRowNumbers[] = {
    {L"表头行高", &stuDmTableHeadRow::dHeight, vemk::kPaperSize},
};
const stuStoredNumber<stuDmDrawData> kDrawDataNumbers[] = {
    {L"纵断长度", &stuDmDrawData::dLength, vemk::kRoadLength},
    {L"表头高度", &stuDmDrawData::dHeadHeight, vemk::kPaperSize},
    {L"标尺步长", &stuDmDrawData::dStepDrawn, vemk::kDrawingStep},
    {L"标尺标高步长", &stuDmDrawData::dStep, vemk::kRulerHeight},
    {L"标尺底标高", &stuDmDrawData::dBaseElev, vemk::kElevation},
    {L"标尺顶标高", &stuDmDrawData::dTopElev, vemk::kElevation},
    {L"起点桩号", &stuDmDrawData::dStartZh, vemk::kProfileChainage},
    {L"终点桩号", &stuDmDrawData::dEndZh, vemk::kProfileChainage},
    {L"标尺间距", &stuDmDrawData::dOffsetX, vemk::kDrawingOffset},
    {L"网格偏移", &stuDmDrawData::dOffsetY, vemk::kDrawingOffset},
    {L"标尺偏移", &stuDmDrawData::dOffsetY2, vemk::kDrawingOffset},
};

// True when every number of the record may be used (IsStoredNumberUsable);
// otherwise says the first that may not, and false.
template <class Record, std::size_t N>
bool StoredNumbersInRange(const AcDbObjectId& carrier, const Record& record,
                          const stuStoredNumber<Record> (&numbers)[N]) {
    // Entries are checked in table order, so the first unusable one is reported and the entries
    // after it go unchecked.
    for (const stuStoredNumber<Record>& number : numbers) {
        const double value = record.*number.field;
        if (IsStoredNumberUsable(value, number.range, number.mayBeNone)) continue;
        // The message joins the entry's label with the text StoredNumberFault builds from the
        // value and its range. The result is whatever SayStoredValueRefused returns.
        return SayStoredValueRefused(carrier, CString(number.name) + vemk::StoredNumberFault(value, number.range));
    }
    return true;
}

}  // namespace

bool DataStorage::WritePubParam(const stuDmPubParam* param) {
    if (!param) return false;
    CDmChunkWriter first(kPubParam1Size);
    PackPubParam1(*param, first);
    CDmChunkWriter second(kPubParam2Size);
    PackPubParam2(*param, second);
    const bool firstWritten = first.WriteTo(idCarrier, kPubParam1Key);
    // The first record is written before the second, and the second is written even when the first
    // fails. The call returns true only when both writes succeed.
    return second.WriteTo(idCarrier, kPubParam2Key) && firstWritten;
}

bool DataStorage::ReadPubParam(stuDmPubParam& param, const CString& code) {
    {
        // The first record is unpacked into a default-constructed struct that then replaces param.
        // Fields that record does not carry therefore take the defaults, not the caller's values.
        // The block scope lets the second read reuse the names record and chunk.
        const CDmRecordChunks record(idCarrier, kPubParam1Key);
        CDmChunkReader chunk(nullptr);
        if (!record.First(kPubParam1Size, chunk)) return false;
        stuDmPubParam read;
        UnpackPubParam1(chunk, read);
        param = read;
    }
    CString upper = code;
    // The upper-cased code is in place for ReadPubParamIni. UnpackPubParam2 later overwrites it
    // with the code stored at offset 32.
    param.SetCode(upper.MakeUpper());
    // The table file is read between the two records, so a version-2 record's values at 204 and
    // 208 override what it set. If the table file fails, the read returns false before the second
    // record is touched.
    if (!ReadPubParamIni(param)) return false;

    const CDmRecordChunks record(idCarrier, kPubParam2Key);
    CDmChunkReader chunk(nullptr);
    if (!record.First(kPubParam2Size, chunk)) return false;
    UnpackPubParam2(chunk, param);
    // Even when this returns false, param already holds everything unpacked from both records.
    return StoredNumbersInRange(idCarrier, param, kPubParamNumbers);
}

bool DataStorage::WriteCtParam(const stuDmCtParam* param) {
    if (!param) return false;
    // The version word sits at 96, and nCtFlag2 at 100 is the field a version-2 record adds after
    // it.
    CDmChunkWriter chunk(kCtParamSize);
    chunk.SetInt32(0, param->nFrameDir);
    chunk.SetDouble(8, param->dLengthenFactor);
    chunk.SetDouble(16, param->dSheetLength);
    chunk.SetDouble(24, param->dSheetWidth);
    chunk.SetDouble(32, param->dSheetZhLength);
    chunk.SetInt32(40, param->nStdSheet);
    chunk.SetInt32(44, param->nFirstSheetNo);
    chunk.SetInt32(48, param->bCutByLines);
    chunk.SetDouble(56, param->dOverlap);
    chunk.SetDouble(64, param->dCtValue1);
    chunk.SetDouble(72, param->dCtValue2);
    chunk.SetInt32(80, param->nTitleStyle);
    chunk.SetInt32(84, param->nCtFlag1);
    chunk.SetDouble(88, param->dCtValue3);
    chunk.SetVersion(96);
    chunk.SetInt32(100, param->nCtFlag2);
    return chunk.WriteTo(idCarrier, kCtParamKey);
}

bool DataStorage::ReadCtParam(stuDmCtParam& param) {
    const CDmRecordChunks record(idCarrier, kCtParamKey);
    CDmChunkReader chunk(nullptr);
    if (!record.First(kCtParamSize, chunk)) return false;
    param.nFrameDir = chunk.Int32(0);
    param.dLengthenFactor = chunk.Double(8);
    param.dSheetLength = chunk.Double(16);
    param.dSheetWidth = chunk.Double(24);
    param.dSheetZhLength = chunk.Double(32);
    param.nStdSheet = chunk.Int32(40);
    param.nFirstSheetNo = chunk.Int32(44);
    param.bCutByLines = chunk.Int32(48);
    param.dOverlap = chunk.Double(56);
    param.dCtValue1 = chunk.Double(64);
    param.dCtValue2 = chunk.Double(72);
    param.nTitleStyle = chunk.Int32(80);
    param.nCtFlag1 = chunk.Int32(84);
    param.dCtValue3 = chunk.Double(88);
    // A version-1 record has no nCtFlag2, so it reads as 0 rather than whatever bytes sit at 100.
    param.nCtFlag2 = chunk.Int32(96) == kSecondVersion ? chunk.Int32(100) : 0;
    return StoredNumbersInRange(idCarrier, param, kCtParamNumbers);
}

bool DataStorage::WriteTableHead(const stuDmTableHead* head) {
    if (!head) return false;
    CDmChunkWriter chunk(kTableHeadSize);
    chunk.SetDouble(0, head->dHeadValue);
    chunk.SetText(8, kTableHeadFileField, StoredTableHeadFile(head->strDwgFile));
    chunk.SetVersion(40);
    const bool written = chunk.WriteTo(idCarrier, kTableHeadKey);
    // The head record is written first, whatever happens with the rows. An empty row list writes
    // no rows record at all. The result is true only when every write attempted succeeds.
    return (head->vecRows.empty() || WriteTableHeadRows(head)) && written;
}

bool DataStorage::ReadTableHead(stuDmTableHead& head) {
    {
        const CDmRecordChunks record(idCarrier, kTableHeadKey);
        CDmChunkReader chunk(nullptr);
        if (!record.First(kTableHeadSize, chunk)) return false;
        head.dHeadValue = chunk.Double(0);
        head.strDwgFile = TableHeadFileFromStore(chunk.Text(8, kTableHeadFileField));
    }
    // Its false result for no rows is not treated as a failure here; the count check below decides
    // instead.
    ReadTableHeadRows(head);
    // A row that does not read would move every row above it.
    if (head.vecRows.size() != CDmRecordChunks(idCarrier, kTableHeadRowsKey).Size())
        return SayStoredValueRefused(idCarrier, L"表头行不能读取");
    // The head's width is checked before any row, then the rows in order, stopping at the first
    // refusal.
    if (!StoredNumbersInRange(idCarrier, head, kTableHeadNumbers)) return false;
    for (const stuDmTableHeadRow& row : head.vecRows)
        if (!StoredNumbersInRange(idCarrier, row, kTableHeadRowNumbers)) return false;
    return true;
}

bool DataStorage::WriteTableHeadRows(const stuDmTableHead* head) {
    if (!head) return false;
    // Each row becomes one chunk in the chain, and the whole chain is written under one key. The
    // rows are added to the chain in vecRows order.
    CDmChunkChain chain;
    for (const stuDmTableHeadRow& row : head->vecRows) {
        CDmChunkWriter chunk(kTableHeadRowSize);
        // The name takes bytes 0 to 29 and the code 30 to 59. The height follows at 64 and the
        // version word at 72.
        chunk.SetText(0, 30, row.strName);
        chunk.SetText(30, 30, row.strCode);
        chunk.SetDouble(64, row.dHeight);
        chunk.SetVersion(72);
        chain.Add(chunk);
    }
    return chain.WriteTo(idCarrier, kTableHeadRowsKey);
}

bool DataStorage::ReadTableHeadRows(stuDmTableHead& head) {
    // Clearing first makes a repeated read replace the rows instead of appending to them.
    head.vecRows.clear();
    // The chunk index passed to the callback is unused; rows are appended in the order ForEach
    // delivers them.
    CDmRecordChunks(idCarrier, kTableHeadRowsKey).ForEach(kTableHeadRowSize, [&head](const CDmChunkReader& chunk, int) {
        stuDmTableHeadRow row;
        row.strName = chunk.Text(0, 30);
        row.strCode = chunk.Text(30, 30);
        row.dHeight = chunk.Double(64);
        head.vecRows.push_back(row);
    });
    // Returns false when the record yields no rows.
    return !head.vecRows.empty();
}

bool DataStorage::WriteDrawData(const stuDmDrawData* drawData) {
    if (!drawData) return false;
    CDmChunkWriter chunk(kDrawDataSize);
    chunk.SetDouble(0, drawData->dLength);
    chunk.SetDouble(8, drawData->dHeadHeight);
    chunk.SetPoint(16, drawData->ptInsert);
    chunk.SetPoint(40, drawData->ptGridOrigin);
    chunk.SetDouble(64, drawData->dStepDrawn);
    chunk.SetDouble(72, drawData->dStep);
    chunk.SetDouble(80, drawData->dBaseElev);
    chunk.SetDouble(88, drawData->dTopElev);
    chunk.SetDouble(96, drawData->dStartZh);
    chunk.SetDouble(104, drawData->dEndZh);
    // The color is the record's only 16-bit field, at 112; the next double starts at 120.
    chunk.SetInt16(112, drawData->nColor);
    chunk.SetDouble(120, drawData->dOffsetX);
    chunk.SetDouble(128, drawData->dOffsetY);
    chunk.SetDouble(136, drawData->dOffsetY2);
    chunk.SetVersion(144);
    return chunk.WriteTo(idCarrier, kDrawDataKey);
}

bool DataStorage::ReadDrawData(stuDmDrawData& drawData) {
    {
        const CDmRecordChunks record(idCarrier, kDrawDataKey);
        CDmChunkReader chunk(nullptr);
        if (!record.First(kDrawDataSize, chunk)) return false;
        drawData.dLength = chunk.Double(0);
        drawData.dHeadHeight = chunk.Double(8);
        drawData.ptInsert = chunk.Point(16);
        drawData.ptGridOrigin = chunk.Point(40);
        drawData.dStepDrawn = chunk.Double(64);
        drawData.dStep = chunk.Double(72);
        drawData.dBaseElev = chunk.Double(80);
        drawData.dTopElev = chunk.Double(88);
        drawData.dStartZh = chunk.Double(96);
        drawData.dEndZh = chunk.Double(104);
        drawData.nColor = chunk.Int16(112);
        drawData.dOffsetX = chunk.Double(120);
        drawData.dOffsetY = chunk.Double(128);
        drawData.dOffsetY2 = chunk.Double(136);
    }
    // The checked numbers include the three offsets used below, so placement is recomputed only
    // from usable values.
    if (!StoredNumbersInRange(idCarrier, drawData, kDrawDataNumbers)) return false;
    // The user may have moved the profile since: its carrier says where it is.
    AcDbObjectPointer<AcDbPolyline> carrier(idCarrier, AcDb::kForRead);
    AcGePoint3d corner;
    // The carrier must open as a polyline with at least four vertices, because the corner is
    // vertex index 3. Otherwise the read fails, with drawData already filled from the record.
    if (carrier.openStatus() != Acad::eOk || carrier->numVerts() <= 3) return false;
    if (carrier->getPointAt(3, corner) != Acad::eOk) return false;
    // For example, corner (100, 50) with dOffsetX 10, dOffsetY2 5 and dOffsetY 20 gives a grid
    // origin of (110, 55) and an insertion point of (110, 35). These replace the points read from
    // offsets 16 and 40.
    drawData.ptGridOrigin = corner + AcGeVector3d(drawData.dOffsetX, drawData.dOffsetY2, 0);
    drawData.ptInsert = drawData.ptGridOrigin - AcGeVector3d(0, drawData.dOffsetY, 0);
    return true;
}
