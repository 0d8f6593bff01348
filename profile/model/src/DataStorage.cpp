// DataStorage: the model of a drawn profile (pipelines, ground lines,
// samples and plan window) and saving and loading it whole.

#include "DataStorage.h"

#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "DmChunk.h"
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

// Chunk layouts: each kind states its size and packs and unpacks one
// element at the offsets of the stored format.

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
using ZhChunk = PairChunk<stuDmZh, &stuDmZh::dZh, &stuDmZh::dRoadZh>;
using GdLongChunk = PairChunk<stuDmGdLong, &stuDmGdLong::dZh, &stuDmGdLong::dLong>;
using NatureChunk = PairChunk<stuDmNeBgPt, &stuDmNeBgPt::dZh, &stuDmNeBgPt::dElev>;

// dValue4 is not stored: it reads back as no value.
struct DesignChunk {
    static constexpr std::size_t kSize = 32;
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

template <class Chunk, class T>
bool ReadList(const AcDbObjectId& carrier, const wchar_t* key, std::vector<T>& list) {
    list.clear();
    CDmRecordChunks(carrier, key).ForEach(Chunk::kSize, [&list](const CDmChunkReader& chunk, int) {
        T element;
        Chunk::Unpack(chunk, element);
        list.push_back(element);
    });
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

template <class Chunk, class Set>
bool ReadLines(const AcDbObjectId& carrier, CString (*key)(int), Set& set) {
    set.vecLines.clear();
    typename Set::Line line;
    for (int i = 0; ReadList<Chunk>(carrier, key(i), line); ++i) set.vecLines.push_back(line);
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
    if (!ReadDmData(data)) {
        acutPrintf(L"\n读取断面数据失败");
        return false;
    }
    if (!ReadGxs(data)) {
        acutPrintf(L"\n读取管线数据失败");
        return false;
    }
    ReadNatureSet(data.setNature);
    ReadDesignSet(data.setDesign);
    ReadNatureCalc(data.vecNatureCalc);
    ReadDesignCalc(data.vecDesignCalc);
    ReadViewport(data);
    return true;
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
    CDmRecordChunks(idCarrier, GxKey(i)).ForEach(GdChunk::kSize, [&](const CDmChunkReader& chunk, int j) {
        CDmGd gd;
        GdChunk::Unpack(chunk, gd);
        ReadZh(gd.vecZh, i, j);
        ReadGdLong(gd.vecGdLong, i, j);
        gds.push_back(gd);
    });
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
    CDmRecordChunks(idCarrier, JdKey(i)).ForEach(JdChunk::kSize, [&](const CDmChunkReader& chunk, int j) {
        CDmJd jd;
        JdChunk::Unpack(chunk, jd);
        ReadSubGds(jd.vecSubGd, i, j);
        jds.push_back(jd);
    });
    return !jds.empty();
}

bool DataStorage::WriteSubGds(const std::vector<CDmSubGd>& subGds, int i, int j) {
    return WriteList<SubGdChunk>(idCarrier, SubGdKey(i, j), subGds);
}

bool DataStorage::ReadSubGds(std::vector<CDmSubGd>& subGds, int i, int j) {
    return ReadList<SubGdChunk>(idCarrier, SubGdKey(i, j), subGds);
}

bool DataStorage::WriteZh(const std::vector<stuDmZh>& zhs, int i, int j) {
    return WriteList<ZhChunk>(idCarrier, ZhKey(i, j), zhs);
}

bool DataStorage::ReadZh(std::vector<stuDmZh>& zhs, int i, int j) {
    return ReadList<ZhChunk>(idCarrier, ZhKey(i, j), zhs);
}

bool DataStorage::WriteGdLong(const std::vector<stuDmGdLong>& longs, int i, int j) {
    return WriteList<GdLongChunk>(idCarrier, GdLongKey(i, j), longs);
}

bool DataStorage::ReadGdLong(std::vector<stuDmGdLong>& longs, int i, int j) {
    return ReadList<GdLongChunk>(idCarrier, GdLongKey(i, j), longs);
}

bool DataStorage::WriteNatureSet(const CNatureElevSet& set) {
    return WriteLines<NatureChunk>(idCarrier, NatureLineKey, set);
}

bool DataStorage::ReadNatureSet(CNatureElevSet& set) { return ReadLines<NatureChunk>(idCarrier, NatureLineKey, set); }

bool DataStorage::WriteNatureLine(const std::vector<stuDmNeBgPt>& line, int i) {
    return WriteList<NatureChunk>(idCarrier, NatureLineKey(i), line);
}

bool DataStorage::ReadNatureLine(std::vector<stuDmNeBgPt>& line, int i) {
    return ReadList<NatureChunk>(idCarrier, NatureLineKey(i), line);
}

bool DataStorage::WriteDesignSet(const CDesignElevSet& set) {
    return WriteLines<DesignChunk>(idCarrier, DesignLineKey, set);
}

bool DataStorage::ReadDesignSet(CDesignElevSet& set) { return ReadLines<DesignChunk>(idCarrier, DesignLineKey, set); }

bool DataStorage::WriteDesignLine(const std::vector<stuDmDeBgPt>& line, int i) {
    return WriteList<DesignChunk>(idCarrier, DesignLineKey(i), line);
}

bool DataStorage::ReadDesignLine(std::vector<stuDmDeBgPt>& line, int i) {
    return ReadList<DesignChunk>(idCarrier, DesignLineKey(i), line);
}

bool DataStorage::WriteNatureCalc(const std::vector<stuDmNeBgPt>& samples) {
    return WriteList<NatureChunk>(idCarrier, kNatureCalcKey, samples);
}

bool DataStorage::ReadNatureCalc(std::vector<stuDmNeBgPt>& samples) {
    return ReadList<NatureChunk>(idCarrier, kNatureCalcKey, samples);
}

bool DataStorage::WriteDesignCalc(const std::vector<stuDmDeBgPt>& samples) {
    return WriteList<DesignChunk>(idCarrier, kDesignCalcKey, samples);
}

bool DataStorage::ReadDesignCalc(std::vector<stuDmDeBgPt>& samples) {
    return ReadList<DesignChunk>(idCarrier, kDesignCalcKey, samples);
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
