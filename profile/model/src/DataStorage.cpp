// DataStorage: the model of a drawn profile (pipelines, ground lines,
// samples and plan window) and saving and loading it whole.

#include "DataStorage.h"

#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "DmChunk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"

#include <cwchar>

namespace {

const wchar_t kDimEntKey[] = L"VemkDm_DimEnt";
const wchar_t kDmDataKey[] = L"VemkDm_DmData";
const wchar_t kNatureCalcKey[] = L"VemkDm_NatureCalc";
const wchar_t kDesignCalcKey[] = L"VemkDm_DesignCalc";
const wchar_t kViewportKey[] = L"VEMKDm_Viewport";

CString IndexedKey(const wchar_t* prefix, int i) {
    CString key;
    key.Format(L"%s%d", prefix, i);
    return key;
}
CString IndexedKey(const wchar_t* prefix, int i, int j) {
    CString key;
    key.Format(L"%s%d_%d", prefix, i, j);
    return key;
}
CString GxKey(int i) { return IndexedKey(L"VEMKDm_Gx", i); }
CString JdKey(int i) { return IndexedKey(L"VEMKDm_Jd", i); }
CString SubGdKey(int i, int j) { return IndexedKey(L"VEMKDm_SubGd", i, j); }
CString ZhKey(int i, int j) { return IndexedKey(L"VEMKDm_Zh", i, j); }
CString GdLongKey(int i, int j) { return IndexedKey(L"VEMKDm_GdLong", i, j); }
CString NatureLineKey(int i) { return IndexedKey(L"VEMKDm_NatureLine", i); }
CString DesignLineKey(int i) { return IndexedKey(L"VEMKDm_DesignLine", i); }

// Chunk layouts: each kind states its size, packs and unpacks one element
// at the offsets of the stored format, names an element in messages (its
// place in its list, from 1) and gives the numbers a profile is redrawn,
// edited and returned to the plan with, each with the range of its
// quantity. Numbers only carried along (angles, a branch's slope and
// length, a route's cover, the reserved fields, the mark of a jump's side)
// are not looked at.

// Two doubles, then the version (stake lists, length lists, natural ground).
template <class T, double T::*kFirst, double T::*kSecond>
struct PairChunk {
    static constexpr std::size_t kSize = 24;
    static void Pack(const T& sample, CDmChunkWriter& chunk) {
        chunk.SetDouble(0, sample.*kFirst);
        chunk.SetDouble(8, sample.*kSecond);
        chunk.SetVersion(16);
    }
    static void Unpack(const CDmChunkReader& chunk, T& sample) {
        sample.*kFirst = chunk.Double(0);
        sample.*kSecond = chunk.Double(8);
    }
};
struct ZhChunk : PairChunk<stuDmZh, &stuDmZh::dZh, &stuDmZh::dRoadZh> {
    static constexpr wchar_t kElement[] = L"第%d个桩号点";
    static constexpr stuDmChunkNumber kNumbers[] = {{0, L"桩号", vemk::kProfileChainage},
                                                    {8, L"道路桩号", vemk::kRoadChainage}};
};
struct GdLongChunk : PairChunk<stuDmGdLong, &stuDmGdLong::dZh, &stuDmGdLong::dLong> {
    static constexpr wchar_t kElement[] = L"第%d个长度点";
    static constexpr stuDmChunkNumber kNumbers[] = {{0, L"位置", vemk::kProfileChainage},
                                                    {8, L"平面长度", vemk::kRoadLength}};
};
// A gap in a ground line is a sample of no elevation.
struct NatureChunk : PairChunk<stuDmNeBgPt, &stuDmNeBgPt::dZh, &stuDmNeBgPt::dElev> {
    static constexpr wchar_t kElement[] = L"第%d点";
    static constexpr stuDmChunkNumber kNumbers[] = {{0, L"桩号", vemk::kProfileChainage},
                                                    {8, L"标高", vemk::kElevation, true}};
};

// dValue4 is not stored: it reads back as no value.
struct DesignChunk {
    static constexpr std::size_t kSize = 32;
    static constexpr wchar_t kElement[] = L"第%d点";
    static constexpr stuDmChunkNumber kNumbers[] = {{0, L"桩号", vemk::kProfileChainage},
                                                    {8, L"标高", vemk::kElevation, true}};
    static void Pack(const stuDmDeBgPt& sample, CDmChunkWriter& chunk) {
        chunk.SetDouble(0, sample.dZh);
        chunk.SetDouble(8, sample.dElev);
        chunk.SetDouble(16, sample.dValue3);
        chunk.SetVersion(24);
    }
    static void Unpack(const CDmChunkReader& chunk, stuDmDeBgPt& sample) {
        sample.dZh = chunk.Double(0);
        sample.dElev = chunk.Double(8);
        sample.dValue3 = chunk.Double(16);
    }
};

// A segment and its route clone; the clone is a duct bank (kind 2) or else
// a shallow trench.
struct GdChunk {
    static constexpr std::size_t kSize = 168;
    static constexpr wchar_t kElement[] = L"第%d段管道";
    // The section height kept in millimetres: the specification's size
    // (vemk::kSpecSize) times 1000.
    static constexpr stuDmChunkNumber kNumbers[] = {
        {8, L"起点标高", vemk::kElevation, true},
        {16, L"终点标高", vemk::kElevation, true},
        {64, L"长度", vemk::kRoadLength, true},
        {104, L"图幅起点桩号", vemk::kProfileChainage, true},
        {112, L"图幅终点桩号", vemk::kProfileChainage, true},
        {144, L"断面高(毫米)", {0, vemk::kSpecSize.highest * 1000}},
        {152, L"开挖偏移", vemk::kSpecSize},
        {160, L"沟深/断面高", vemk::kSpecSize},
    };
    static void Pack(const CDmGd& gd, CDmChunkWriter& chunk) {
        chunk.SetVersion(0);
        if (const CVemkXL* xl = gd.pEnt) {
            chunk.SetDouble(8, xl->GetStartElev());
            chunk.SetDouble(16, xl->GetEndElev());
            chunk.SetText(24, 30, xl->GetGg());
            chunk.SetText(54, 8, xl->GetBh());
            chunk.SetDouble(64, xl->GetLong());
            chunk.SetDouble(72, xl->GetZxFt());
            chunk.SetInt32(80, xl->GetOld());
            chunk.SetHandle(132, xl->GetId());
        }
        chunk.SetDouble(88, gd.dReserved1);
        chunk.SetDouble(96, gd.dReserved2);
        chunk.SetDouble(104, gd.dClipStartZh);
        chunk.SetDouble(112, gd.dClipEndZh);
        chunk.SetDouble(120, gd.dReserved3);
        chunk.SetInt32(128, gd.bSameDir);
        chunk.SetInt32(140, gd.nXlType);
        chunk.SetDouble(144, gd.dPipeSize);
        chunk.SetDouble(152, gd.stuXlCompute.dParam3);
        chunk.SetDouble(160, gd.stuXlCompute.dParam4);
    }
    static void Unpack(const CDmChunkReader& chunk, CDmGd& gd) {
        gd.nXlType = chunk.Int32(140);
        CVemkXL* xl = gd.nXlType == Vemk::PgXl ? static_cast<CVemkXL*>(new CVemkPg) : new CVemkQg;
        delete gd.pEnt;
        gd.pEnt = xl;
        xl->SetStartElev(chunk.Double(8));
        xl->SetEndElev(chunk.Double(16));
        xl->SetLong(chunk.Double(64));
        xl->SetBh(chunk.Text(54, 8));
        xl->SetGg(chunk.Text(24, 30));
        xl->SetZxFt(chunk.Double(72));
        xl->SetOld(chunk.Int32(80));
        xl->SetId(chunk.Handle(132));
        gd.dReserved1 = chunk.Double(88);
        gd.dReserved2 = chunk.Double(96);
        gd.dClipStartZh = chunk.Double(104);
        gd.dClipEndZh = chunk.Double(112);
        gd.dReserved3 = chunk.Double(120);
        gd.bSameDir = chunk.Int32(128);
        gd.dPipeSize = chunk.Double(144);
        gd.stuXlCompute.dParam3 = chunk.Double(152);
        gd.stuXlCompute.dParam4 = chunk.Double(160);
    }
};

// A well; its clone starts as a clone of the drawing's well when the handle
// still names one, so what is not stored comes from the drawing.
struct JdChunk {
    static constexpr std::size_t kSize = 136;
    static constexpr wchar_t kElement[] = L"第%d口井";
    // The pipes' elevations at the well: of the one coming in and of the
    // one going out (a segment runs from its start well's second to its end
    // well's first).
    static constexpr stuDmChunkNumber kNumbers[] = {
        {8, L"自然地面标高", vemk::kElevation, true},
        {16, L"设计地面标高", vemk::kElevation, true},
        {32, L"道路桩号", vemk::kRoadChainage, true},
        {40, L"进井管道标高", vemk::kElevation, true},
        {48, L"出井管道标高", vemk::kElevation, true},
        {56, L"桩号", vemk::kProfileChainage},
        {128, L"集水坑深", vemk::kSpecSize},
    };
    static void Pack(const CDmJd& jd, CDmChunkWriter& chunk) {
        chunk.SetVersion(0);
        if (const CVemkWell* well = jd.pEnt) {
            chunk.SetInt32(4, well->GetBh());
            chunk.SetDouble(8, well->GetZrbg());
            chunk.SetDouble(16, well->GetSjbg());
            chunk.SetInt32(24, well->GetType());
            chunk.SetDouble(32, well->GetZh());
            chunk.SetDouble(40, well->GetUpbg());
            chunk.SetDouble(48, well->GetDownbg());
            chunk.SetHandle(72, well->GetId());
            chunk.SetText(80, 8, well->GetBlockName());
        }
        chunk.SetDouble(56, jd.dZh);
        chunk.SetDouble(64, jd.dAngle);
        chunk.SetInt32(88, jd.nEndLink);
        chunk.SetText(92, 30, jd.strWellName);
        chunk.SetDouble(128, jd.stuCompute.dParam3);
    }
    static void Unpack(const CDmChunkReader& chunk, CDmJd& jd) {
        const AcDbObjectId id = chunk.Handle(72);
        if (!id.isNull()) {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            if (well.object() && well->isOpen()) jd.SetEnt(*well.object());
        }
        if (!jd.pEnt) jd.pEnt = new CVemkWell;
        CVemkWell* well = jd.pEnt;
        well->SetBh(chunk.Int32(4));
        well->SetZrbg(chunk.Double(8));
        well->SetSjbg(chunk.Double(16));
        well->SetType(chunk.Int32(24));
        well->SetZh(chunk.Double(32));
        well->SetUpbg(chunk.Double(40));
        well->SetDownbg(chunk.Double(48));
        well->SetBlockName(chunk.Text(80, 8));
        well->SetId(id);
        jd.dZh = chunk.Double(56);
        jd.dAngle = chunk.Double(64);
        jd.nEndLink = chunk.Int32(88);
        jd.strWellName = chunk.Text(92, 30);
        jd.stuCompute.dParam3 = chunk.Double(128);
    }
};

// A branch pipe with a plain route clone.
struct SubGdChunk {
    static constexpr std::size_t kSize = 128;
    static constexpr wchar_t kElement[] = L"第%d条支管";
    static constexpr stuDmChunkNumber kNumbers[] = {
        {8, L"起点标高", vemk::kElevation, true},
        {16, L"终点标高", vemk::kElevation, true},
        {56, L"井处标高", vemk::kElevation, true},
    };
    static void Pack(const CDmSubGd& sub, CDmChunkWriter& chunk) {
        chunk.SetVersion(0);
        if (const CVemkXL* xl = sub.pEnt) {
            chunk.SetDouble(8, xl->GetStartElev());
            chunk.SetDouble(16, xl->GetEndElev());
            chunk.SetDouble(32, xl->GetLong());
            chunk.SetHandle(100, xl->GetId());
        }
        chunk.SetDouble(56, sub.dNearElev);
        chunk.SetDouble(64, sub.dSlope);
        chunk.SetDouble(72, sub.dAngle);
        chunk.SetInt32(80, sub.nSide);
        chunk.SetInt32(96, sub.bOtherSide ? 1 : 0);
        chunk.SetInt32(108, sub.bRising ? 1 : 0);
        chunk.SetDouble(120, sub.dReserved1);
    }
    static void Unpack(const CDmChunkReader& chunk, CDmSubGd& sub) {
        if (!sub.pEnt) sub.pEnt = new CVemkXL;
        sub.pEnt->SetStartElev(chunk.Double(8));
        sub.pEnt->SetEndElev(chunk.Double(16));
        sub.pEnt->SetLong(chunk.Double(32));
        sub.pEnt->SetId(chunk.Handle(100));
        sub.dNearElev = chunk.Double(56);
        sub.dSlope = chunk.Double(64);
        sub.dAngle = chunk.Double(72);
        sub.nSide = chunk.Int32(80);
        sub.bOtherSide = chunk.Flag(96);
        sub.bRising = chunk.Flag(108);
        sub.dReserved1 = chunk.Double(120);
    }
};

// One chunk per element, in list order; false for an empty list.
template <class Chunk, class T>
bool WriteList(const AcDbObjectId& carrier, const wchar_t* key, const std::vector<T>& list) {
    CDmChunkChain chain;
    for (const T& element : list) {
        CDmChunkWriter chunk(Chunk::kSize);
        Chunk::Pack(element, chunk);
        chain.Add(chunk);
    }
    return chain.WriteTo(carrier, key);
}

// The element of a list at the position, in messages: "管线1" "第3口井"
// for the third well of the first pipeline.
template <class Chunk>
CString ElementName(const CString& owner, int position) {
    CString name;
    name.Format(Chunk::kElement, position + 1);
    return owner + name;
}
// "管线1" for the first pipeline, "自然地面线2" for the second line.
CString NumberedName(const wchar_t* kind, int i) {
    CString name;
    name.Format(L"%s%d", kind, i + 1);
    return name;
}
CString PipelineName(int i) { return NumberedName(L"管线", i); }
CString SegmentName(int i, int j) { return ElementName<GdChunk>(PipelineName(i), j); }
CString WellName(int i, int j) { return ElementName<JdChunk>(PipelineName(i), j); }

// Every chunk of a record of the model in order, each taken whole
// (CDmCheckedChunk) and handed to visit with its position; visit answers
// false when a list of the element was refused. A buffer that is no chunk of
// the kind, or a number out of its range, is said with the profile and the
// element, the owner's name its prefix; then refused is set and the reading
// ends. False when the record is missing or something was refused.
template <class Chunk, class Visit>
bool ReadChunks(const AcDbObjectId& carrier, const wchar_t* key, const CString& owner, bool& refused, Visit visit) {
    const CDmRecordChunks record(carrier, key);
    CDmCheckedChunk chunk;
    CString why;
    const bool whole = record.EachBuffer([&](const resbuf* buffer, int position) {
        if (chunk.Take(buffer, Chunk::kSize, Chunk::kNumbers, why)) return visit(chunk.Reader(), position);
        SayStoredValueRefused(carrier, ElementName<Chunk>(owner, position) + why);
        return false;
    });
    refused = refused || !whole;
    return whole && !record.IsMissing();
}

// A list of one chunk per element; emptied when refused.
template <class Chunk, class T>
bool ReadList(const AcDbObjectId& carrier, const wchar_t* key, const CString& owner, bool& refused,
              std::vector<T>& list) {
    list.clear();
    const bool read = ReadChunks<Chunk>(carrier, key, owner, refused, [&list](const CDmChunkReader& chunk, int) {
        T element;
        Chunk::Unpack(chunk, element);
        list.push_back(element);
        return true;
    });
    if (!read) list.clear();
    return !list.empty();
}

// Lines numbered from 0 as written: an empty line holds no chainage, so
// leaving it out loses nothing and keeps the lines after it readable.
template <class Chunk, class Set>
bool WriteLines(const AcDbObjectId& carrier, CString (*key)(int), const Set& set) {
    int written = 0;
    bool ok = true;
    for (const auto& line : set.vecLines) {
        if (line.empty()) continue;
        ok = WriteList<Chunk>(carrier, key(written++), line) && ok;
    }
    return written > 0 && ok;
}

// Lines 0, 1 ... by readLine(line, i), up to the first missing, empty or
// refused one.
template <class Set, class ReadLine>
bool ReadLines(Set& set, ReadLine readLine) {
    set.vecLines.clear();
    typename Set::Line line;
    for (int i = 0; readLine(line, i); ++i) set.vecLines.push_back(line);
    return !set.vecLines.empty();
}

// Removes every record but the drawn-entity list, which is written before
// the model, and erases them: records left without owner would be dropped
// (with a warning) by every save of the drawing. False when the carrier or
// its dictionary does not open for write.
bool RemoveModelRecords(const AcDbObjectId& carrier) {
    AcDbObjectIdArray removed;
    {
        AcDbObjectPointer<AcDbObject> object(carrier, AcDb::kForWrite);
        if (object.openStatus() != Acad::eOk) return false;
        if (object->extensionDictionary().isNull()) return true;
        AcDbObjectPointer<AcDbDictionary> dictionary(object->extensionDictionary(), AcDb::kForWrite);
        if (dictionary.openStatus() != Acad::eOk) return false;
        std::vector<CString> keys;
        AcDbDictionaryIterator* it = dictionary->newIterator();
        for (; !it->done(); it->next()) {
            if (std::wcscmp(it->name(), kDimEntKey) != 0) keys.emplace_back(it->name());
        }
        delete it;
        for (const CString& key : keys) {
            AcDbObjectId id;
            if (dictionary->remove(key, id) == Acad::eOk) removed.append(id);
        }
    }
    for (const AcDbObjectId& id : removed) {
        AcDbObjectPointer<AcDbObject> record(id, AcDb::kForWrite);
        if (record.openStatus() == Acad::eOk) record->erase();
    }
    return true;
}

}  // namespace

bool DataStorage::SaveDmData(const stuDmData* data) {
    if (!data) return false;
    bool ok = RemoveModelRecords(idCarrier);
    if (!WriteDmData(data)) {
        acutPrintf(L"\n保存断面数据失败");
        ok = false;
    }
    if (!WriteGxs(data)) {
        acutPrintf(L"\n保存管道数据失败");
        ok = false;
    }
    // The rest may be empty, and then writes nothing.
    const auto hasSamples = [](const auto& set) {
        for (const auto& line : set.vecLines) {
            if (!line.empty()) return true;
        }
        return false;
    };
    ok = (WriteNatureSet(data->setNature) || !hasSamples(data->setNature)) && ok;
    ok = (WriteDesignSet(data->setDesign) || !hasSamples(data->setDesign)) && ok;
    ok = (WriteNatureCalc(data->vecNatureCalc) || data->vecNatureCalc.empty()) && ok;
    ok = (WriteDesignCalc(data->vecDesignCalc) || data->vecDesignCalc.empty()) && ok;
    ok = WriteViewport(data) && ok;
    return ok;
}

bool DataStorage::LoadDmData(stuDmData& data) {
    m_bRefused = false;
    if (!ReadDmData(data)) {
        acutPrintf(L"\n读取断面数据失败");
        return false;
    }
    const bool pipelines = ReadGxs(data);
    if (m_bRefused) return false;
    if (!pipelines) {
        acutPrintf(L"\n读取管线数据失败");
        return false;
    }
    // The rest may be missing; a part refused (and said) ends the load.
    ReadNatureSet(data.setNature);
    if (!m_bRefused) ReadDesignSet(data.setDesign);
    if (!m_bRefused) ReadNatureCalc(data.vecNatureCalc);
    if (!m_bRefused) ReadDesignCalc(data.vecDesignCalc);
    ReadViewport(data);
    return !m_bRefused;
}

bool DataStorage::WriteDmData(const stuDmData* data) {
    if (!data) return false;
    CDmChunkWriter chunk(24);
    chunk.SetDouble(0, data->dRefZh);
    chunk.SetDouble(8, data->dRefZh2);
    chunk.SetVersion(16);
    return chunk.WriteTo(idCarrier, kDmDataKey);
}

bool DataStorage::ReadDmData(stuDmData& data) {
    const CDmRecordChunks record(idCarrier, kDmDataKey);
    CDmChunkReader chunk(nullptr);
    if (!record.First(24, chunk)) return false;
    data = stuDmData();
    data.dRefZh = chunk.Double(0);
    data.dRefZh2 = chunk.Double(8);
    return true;
}

bool DataStorage::WriteGxs(const stuDmData* data) {
    if (!data) return false;
    bool ok = true;
    for (int i = 0; i < static_cast<int>(data->vecGx.size()); ++i) {
        const CDmGx& gx = data->vecGx[static_cast<std::size_t>(i)];
        ok = (WriteGds(gx.vecGd, i) || gx.vecGd.empty()) && ok;
        ok = (WriteJds(gx.vecJd, i) || gx.vecJd.empty()) && ok;
    }
    return ok;
}

bool DataStorage::ReadGxs(stuDmData& data) {
    data.vecGx.clear();
    std::vector<CDmGd> gds;
    std::vector<CDmJd> jds;
    for (int i = 0; ReadGds(gds, i) && ReadJds(jds, i); ++i) {
        CDmGx gx;
        gx.SetGdJd(gds, jds);  // counts that do not fit leave it empty, in its place
        data.vecGx.push_back(gx);
    }
    return !data.vecGx.empty();
}

bool DataStorage::WriteGds(const std::vector<CDmGd>& gds, int i) {
    bool ok = true;
    for (int j = 0; j < static_cast<int>(gds.size()); ++j) {
        const CDmGd& gd = gds[static_cast<std::size_t>(j)];
        if (!gd.vecZh.empty()) ok = WriteZh(gd.vecZh, i, j) && ok;
        if (!gd.vecGdLong.empty()) ok = WriteGdLong(gd.vecGdLong, i, j) && ok;
    }
    return WriteList<GdChunk>(idCarrier, GxKey(i), gds) && ok;
}

bool DataStorage::ReadGds(std::vector<CDmGd>& gds, int i) {
    gds.clear();
    const auto segment = [&](const CDmChunkReader& chunk, int j) {
        CDmGd gd;
        GdChunk::Unpack(chunk, gd);
        bool listRefused = false;
        ReadList<ZhChunk>(idCarrier, ZhKey(i, j), SegmentName(i, j), listRefused, gd.vecZh);
        if (!listRefused)
            ReadList<GdLongChunk>(idCarrier, GdLongKey(i, j), SegmentName(i, j), listRefused, gd.vecGdLong);
        gds.push_back(gd);
        return !listRefused;
    };
    if (!ReadChunks<GdChunk>(idCarrier, GxKey(i), PipelineName(i), m_bRefused, segment)) gds.clear();
    return !gds.empty();
}

bool DataStorage::WriteJds(const std::vector<CDmJd>& jds, int i) {
    bool ok = true;
    for (int j = 0; j < static_cast<int>(jds.size()); ++j) {
        const CDmJd& jd = jds[static_cast<std::size_t>(j)];
        if (!jd.vecSubGd.empty()) ok = WriteSubGds(jd.vecSubGd, i, j) && ok;
    }
    return WriteList<JdChunk>(idCarrier, JdKey(i), jds) && ok;
}

bool DataStorage::ReadJds(std::vector<CDmJd>& jds, int i) {
    jds.clear();
    const auto well = [&](const CDmChunkReader& chunk, int j) {
        CDmJd jd;
        JdChunk::Unpack(chunk, jd);
        bool listRefused = false;
        ReadList<SubGdChunk>(idCarrier, SubGdKey(i, j), WellName(i, j), listRefused, jd.vecSubGd);
        jds.push_back(jd);
        return !listRefused;
    };
    if (!ReadChunks<JdChunk>(idCarrier, JdKey(i), PipelineName(i), m_bRefused, well)) jds.clear();
    return !jds.empty();
}

bool DataStorage::WriteSubGds(const std::vector<CDmSubGd>& subGds, int i, int j) {
    return WriteList<SubGdChunk>(idCarrier, SubGdKey(i, j), subGds);
}

bool DataStorage::ReadSubGds(std::vector<CDmSubGd>& subGds, int i, int j) {
    return ReadList<SubGdChunk>(idCarrier, SubGdKey(i, j), WellName(i, j), m_bRefused, subGds);
}

bool DataStorage::WriteZh(const std::vector<stuDmZh>& zhs, int i, int j) {
    return WriteList<ZhChunk>(idCarrier, ZhKey(i, j), zhs);
}

bool DataStorage::ReadZh(std::vector<stuDmZh>& zhs, int i, int j) {
    return ReadList<ZhChunk>(idCarrier, ZhKey(i, j), SegmentName(i, j), m_bRefused, zhs);
}

bool DataStorage::WriteGdLong(const std::vector<stuDmGdLong>& longs, int i, int j) {
    return WriteList<GdLongChunk>(idCarrier, GdLongKey(i, j), longs);
}

bool DataStorage::ReadGdLong(std::vector<stuDmGdLong>& longs, int i, int j) {
    return ReadList<GdLongChunk>(idCarrier, GdLongKey(i, j), SegmentName(i, j), m_bRefused, longs);
}

bool DataStorage::WriteNatureSet(const CNatureElevSet& set) {
    return WriteLines<NatureChunk>(idCarrier, NatureLineKey, set);
}

bool DataStorage::ReadNatureSet(CNatureElevSet& set) {
    return ReadLines(set, [this](std::vector<stuDmNeBgPt>& line, int i) { return ReadNatureLine(line, i); });
}

bool DataStorage::WriteNatureLine(const std::vector<stuDmNeBgPt>& line, int i) {
    return WriteList<NatureChunk>(idCarrier, NatureLineKey(i), line);
}

bool DataStorage::ReadNatureLine(std::vector<stuDmNeBgPt>& line, int i) {
    return ReadList<NatureChunk>(idCarrier, NatureLineKey(i), NumberedName(L"自然地面线", i), m_bRefused, line);
}

bool DataStorage::WriteDesignSet(const CDesignElevSet& set) {
    return WriteLines<DesignChunk>(idCarrier, DesignLineKey, set);
}

bool DataStorage::ReadDesignSet(CDesignElevSet& set) {
    return ReadLines(set, [this](std::vector<stuDmDeBgPt>& line, int i) { return ReadDesignLine(line, i); });
}

bool DataStorage::WriteDesignLine(const std::vector<stuDmDeBgPt>& line, int i) {
    return WriteList<DesignChunk>(idCarrier, DesignLineKey(i), line);
}

bool DataStorage::ReadDesignLine(std::vector<stuDmDeBgPt>& line, int i) {
    return ReadList<DesignChunk>(idCarrier, DesignLineKey(i), NumberedName(L"设计地面线", i), m_bRefused, line);
}

bool DataStorage::WriteNatureCalc(const std::vector<stuDmNeBgPt>& samples) {
    return WriteList<NatureChunk>(idCarrier, kNatureCalcKey, samples);
}

bool DataStorage::ReadNatureCalc(std::vector<stuDmNeBgPt>& samples) {
    return ReadList<NatureChunk>(idCarrier, kNatureCalcKey, L"自然标高数据", m_bRefused, samples);
}

bool DataStorage::WriteDesignCalc(const std::vector<stuDmDeBgPt>& samples) {
    return WriteList<DesignChunk>(idCarrier, kDesignCalcKey, samples);
}

bool DataStorage::ReadDesignCalc(std::vector<stuDmDeBgPt>& samples) {
    return ReadList<DesignChunk>(idCarrier, kDesignCalcKey, L"设计标高数据", m_bRefused, samples);
}

bool DataStorage::WriteViewport(const stuDmData* data) {
    if (!data) return false;
    CDmChunkWriter chunk(32);
    chunk.SetDouble(0, data->dViewAngle);
    chunk.SetDouble(8, data->dViewWidth);
    chunk.SetDouble(16, data->dViewHeight);
    chunk.SetVersion(24);
    return chunk.WriteTo(idCarrier, kViewportKey);
}

bool DataStorage::ReadViewport(stuDmData& data) {
    const CDmRecordChunks record(idCarrier, kViewportKey);
    CDmChunkReader chunk(nullptr);
    if (!record.First(32, chunk)) return false;
    data.dViewAngle = chunk.Double(0);
    data.dViewWidth = chunk.Double(8);
    data.dViewHeight = chunk.Double(16);
    data.ptViewMin = AcGePoint3d::kOrigin;
    data.ptViewMax = AcGePoint3d::kOrigin;
    return true;
}
