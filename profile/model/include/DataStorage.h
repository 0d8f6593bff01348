#pragma once
// A drawn profile kept in the drawing: its model (pipelines, ground lines,
// samples, plan window) and the parameters it was drawn with, as xrecords in
// the extension dictionary of its carrier, the ruler outline polyline. Each
// record is a chain of fixed-size binary chunks, one per element of a list.
//
//   DataStorage storage(rulerId);            // after the drawn-entity list
//   storage.SaveDmData(&data);               // removes every other record first
//   storage.WritePubParam(&pubParam);        // then the four parameter records
//   ...
//   storage.LoadDmData(data) && storage.ReadPubParam(pubParam, L"J") && ...
//
// Keys of a profile ("%s%d" for one index, "%s%d_%d" for two):
//   "VemkDm_DmData", "VEMKDm_Gx"i, "VEMKDm_Zh"i_j, "VEMKDm_GdLong"i_j,
//   "VEMKDm_Jd"i, "VEMKDm_SubGd"i_j, "VEMKDm_NatureLine"i,
//   "VEMKDm_DesignLine"i, "VemkDm_NatureCalc", "VemkDm_DesignCalc",
//   "VEMKDm_Viewport", "VemkDm_PubParam1", "VemkDm_PubParam2",
//   "VemkDm_CtParam", "VemkDm_Th", "VEMKDm_Thi", "VemkDm_DrawData", and
//   "VemkDm_DimEnt" of the drawn-entity list (CDmCtDimEntManager).
// A family is read for index 0, 1, ... up to the first missing record.
//
// Writers return false when nothing was written: an empty list, or a record
// the carrier would not take (it does not open for write). Readers return
// false when their record is missing or its chunk is short; a list reader
// empties its list first and answers whether it holds anything afterwards.
// Handles that no longer resolve in the working drawing read as null ids.
//
// The model's lists keep to the ranges of their quantities as the
// parameters do (below): a list reader refuses (and empties its list) at the
// first buffer that is no chunk of its kind, or whose number the profile is
// redrawn, edited or returned to the plan with lies out of its range, a
// no-value mark (vemk::IsNoValueMark) excepted where the field may have none,
// after saying so with the profile and the element: "\n Quorvel提示:
// 纵断面#2A保存的管线1第3口井的出井管道标高1e+308超出数值范围[-10000000,
// 10000000], 不能使用!", "…管线1第2段管道第4个桩号点不能读取, 不能使用!". Such a
// mark reads as kDmNoValue, so a gap in a ground line stays a gap. A load
// that meets a refused list fails without more words.

#include "AcDbObjectId.h"
#include "DmData.h"

#include <vector>

class CString;
struct stuDmCtParam;
struct stuDmDrawData;
struct stuDmPubParam;
struct stuDmTableHead;

class DataStorage {
public:
    explicit DataStorage(const AcDbObjectId& carrier) : idCarrier(carrier) {}
    virtual ~DataStorage() = default;

    // Removes (and erases) every record of the carrier but "VemkDm_DimEnt",
    // then writes the whole model. False when the carrier or its dictionary
    // does not open for write or a record is not written; "保存断面数据失败"
    // and "保存管道数据失败" say which of the first two failed.
    bool SaveDmData(const stuDmData* data);
    // False with "读取断面数据失败" without the reference pair, with
    // "读取管线数据失败" without a pipeline, and when a list is refused; the
    // rest may be missing.
    bool LoadDmData(stuDmData& data);

    // The reference chainage pair; reading replaces the whole record by a
    // default one that holds the pair read.
    bool WriteDmData(const stuDmData* data);
    bool ReadDmData(stuDmData& data);
    // Every pipeline, segments before wells. True without pipelines.
    bool WriteGxs(const stuDmData* data);
    // A pipeline whose counts do not fit comes back empty at its place.
    bool ReadGxs(stuDmData& data);
    bool WriteGds(const std::vector<CDmGd>& gds, int i);
    bool ReadGds(std::vector<CDmGd>& gds, int i);
    bool WriteJds(const std::vector<CDmJd>& jds, int i);
    bool ReadJds(std::vector<CDmJd>& jds, int i);
    bool WriteSubGds(const std::vector<CDmSubGd>& subGds, int i, int j);
    bool ReadSubGds(std::vector<CDmSubGd>& subGds, int i, int j);
    bool WriteZh(const std::vector<stuDmZh>& zhs, int i, int j);
    bool ReadZh(std::vector<stuDmZh>& zhs, int i, int j);
    bool WriteGdLong(const std::vector<stuDmGdLong>& longs, int i, int j);
    bool ReadGdLong(std::vector<stuDmGdLong>& longs, int i, int j);
    // Lines without samples are left out; the others are numbered on.
    bool WriteNatureSet(const CNatureElevSet& set);
    bool ReadNatureSet(CNatureElevSet& set);
    bool WriteNatureLine(const std::vector<stuDmNeBgPt>& line, int i);
    bool ReadNatureLine(std::vector<stuDmNeBgPt>& line, int i);
    bool WriteDesignSet(const CDesignElevSet& set);
    bool ReadDesignSet(CDesignElevSet& set);
    bool WriteDesignLine(const std::vector<stuDmDeBgPt>& line, int i);
    bool ReadDesignLine(std::vector<stuDmDeBgPt>& line, int i);
    bool WriteNatureCalc(const std::vector<stuDmNeBgPt>& samples);
    bool ReadNatureCalc(std::vector<stuDmNeBgPt>& samples);
    bool WriteDesignCalc(const std::vector<stuDmDeBgPt>& samples);
    bool ReadDesignCalc(std::vector<stuDmDeBgPt>& samples);
    // Angle, width and height of the plan window; reading puts both corners
    // at the origin.
    bool WriteViewport(const stuDmData* data);
    bool ReadViewport(stuDmData& data);

    // The parameters: written after SaveDmData, read after LoadDmData.
    // Every reader of them refuses (false) a record holding a number a
    // profile is not drawn with, one outside the range of its quantity
    // (VemkBounds.h: a scale of -0, a step of 1e-320, nan, 1e308), and one
    // whose table-head rows do not all read, after saying so with the
    // profile: "\n Quorvel提示: 纵断面#2A保存的竖向比例-0超出数值范围(1,
    // 100000], 不能使用!". The reserved fields are not looked at.
    bool WritePubParam(const stuDmPubParam* param);
    // Starts from a default record; code (upper case) stands in szCode
    // until the stored one replaces it; the settings-file part comes from
    // ReadPubParamIni; the unit and node-label switches are taken from a
    // record of version 2 only.
    bool ReadPubParam(stuDmPubParam& param, const CString& code);
    bool WriteCtParam(const stuDmCtParam* param);
    // nCtFlag2 only from a record of version 2, else 0.
    bool ReadCtParam(stuDmCtParam& param);
    // The head, then its rows ("VEMKDm_Thi", none without rows).
    bool WriteTableHead(const stuDmTableHead* head);
    bool ReadTableHead(stuDmTableHead& head);
    bool WriteTableHeadRows(const stuDmTableHead* head);
    // The rows in stored order, each with its flag at 1.
    bool ReadTableHeadRows(stuDmTableHead& head);
    bool WriteDrawData(const stuDmDrawData* drawData);
    // The stored placement moved to where the carrier lies now: true only
    // when the carrier is a polyline of more than 3 vertices.
    bool ReadDrawData(stuDmDrawData& drawData);

    AcDbObjectId idCarrier;

private:
    bool m_bRefused = false;  // a list was refused since the load began
};
