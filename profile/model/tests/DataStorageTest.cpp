// A drawn profile kept on its carrier: the byte layout of every record, a
// whole profile and its parameters saved and read back, what a save removes,
// and records that are short, cut or stale.

#include "CableNetworkFixture.h"

#include "AcDbDictionary.h"
#include "AcDbSymbolTable.h"
#include "ArxDbgRbList.h"
#include "ArxDbgUtils.h"
#include "CommandLineOutput.h"
#include "DataStorage.h"
#include "DmParams.h"
#include "DmTableHead.h"
#include "DmXrecord.h"
#include "InstallRoot.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Expected chunk bytes, built independently of the packer.
std::string Le(std::uint64_t value, int size) {
    // Little-endian, low byte first. For example, Le(0x0102, 2) gives the bytes 02 01.
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
// Two's complement through the unsigned cast, so I32(-1) gives four FF bytes.
std::string I32(std::int32_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
std::string I16(std::int16_t value) { return Le(static_cast<std::uint16_t>(value), 2); }
// The double's IEEE bits in little-endian order, so expected chunks compare byte for byte with
// stored ones.
std::string D(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Le(bits, 8);
}
// A point as three consecutive doubles, 24 bytes.
std::string P(double x, double y, double z) { return D(x) + D(y) + D(z); }
// Stored texts are GBK bytes, so Chinese characters take two bytes each in the fixed fields.
std::string Gbk(const wchar_t* text) { return cadhost::wideToGbk(text); }

struct Field {
    std::size_t offset;
    std::string bytes;
};
// A chunk of size zero bytes with the fields laid in.
std::string Chunk(std::size_t size, const std::vector<Field>& fields) {
    std::string bytes(size, '\0');
    // Each field overwrites exactly its own bytes; unlisted bytes stay zero, which the stored
    // chunk must match too.
    for (const Field& field : fields) bytes.replace(field.offset, field.bytes.size(), field.bytes);
    return bytes;
}

// The handle as UTF-8 text, as it appears in chunk fields and messages.
std::string HandleOf(const AcDbObjectId& id) {
    CString text;
    ArxDbgUtils::objIdToHandleStr(id, text);
    return cadhost::wideToUtf8(static_cast<LPCTSTR>(text));
}

// A carrier (the ruler outline, 5 vertices, fourth at (100, 20)) in a small
// network: two wells, a duct bank between them and a trench as a branch.
class DataStorageTest : public CableNetworkTest {
protected:
    DataStorageTest() {
        // ReadDrawData places its points from the carrier's fourth vertex, (100, 20) here.
        carrier = addPolyline({{0, 0, 0}, {0, 20, 0}, {100, 40, 0}, {100, 20, 0}, {50, 0, 0}});
        well1 = addWell(AcGePoint3d(0, 0, 0));
        well2 = addWell(AcGePoint3d(40, 0, 0));
        ductBank = addDuctBank({{0, 0, 0}, {40, 0, 0}});
        trench = addTrench({{0, 0, 0}, {0, 15, 0}});
    }

    // Every chunk of a record, as bytes.
    std::vector<std::string> StoredChunks(const wchar_t* key) const {
        std::vector<std::string> chunks;
        // A missing key gives an empty chain and so no chunks.
        const ArxDbgRbList chain(ReadXrecordById(carrier, key));
        for (const resbuf* node = chain.data(); node; node = node->rbnext) {
            chunks.emplace_back(node->resval.rbinary.buf, static_cast<std::size_t>(node->resval.rbinary.clen));
        }
        return chunks;
    }
    void Store(const wchar_t* key, const std::vector<std::string>& chunks) {
        ArxDbgRbList chain;
        // Replaces the record's whole chain; each chunk's length must fit in a short.
        for (const std::string& bytes : chunks) chain.addTail(NewBinaryChunk(bytes.data(), static_cast<short>(bytes.size())));
        ASSERT_EQ(WriteXrecordById(chain.data(), carrier, key), 1);
    }
    std::vector<CString> Keys() const {
        std::vector<CString> keys;
        AcDbObjectPointer<AcDbObject> object(carrier, AcDb::kForRead);
        AcDbObjectPointer<AcDbDictionary> dictionary(object->extensionDictionary(), AcDb::kForRead);
        if (dictionary.openStatus() != Acad::eOk) return keys;
        // The dictionary iterator is deleted by hand.
        AcDbDictionaryIterator* it = dictionary->newIterator();
        for (; !it->done(); it->next()) keys.emplace_back(it->name());
        delete it;
        return keys;
    }
    bool HasKey(const wchar_t* key) const {
        for (const CString& k : Keys()) {
            if (k == key) return true;
        }
        return false;
    }

    // A segment on the duct bank with its two lists.
    CDmGd Segment(double startElev) const {
        // Only startElev varies, so each segment of a pipeline differs while the layout test can
        // still predict every byte.
        CDmGd gd;
        CVemkPg pg;
        pg.SetStartElev(startElev);
        pg.SetEndElev(9.25);
        pg.SetGg(L"规格A");
        pg.SetBh(L"7");
        pg.SetLong(42);
        pg.SetZxFt(0.7);
        pg.SetOld(1);
        pg.SetId(ductBank);
        gd.SetEnt(pg);
        gd.dReserved1 = 1.5;
        gd.dReserved2 = 2.5;
        gd.dClipStartZh = 3.5;
        gd.dClipEndZh = 4.5;
        gd.dReserved3 = 5.5;
        gd.bSameDir = 0;
        gd.nXlType = Vemk::PgXl;
        gd.dPipeSize = 600;
        gd.stuXlCompute.dParam3 = 0.3;
        gd.stuXlCompute.dParam4 = 0.6;
        // Two chainage pairs make a Zh record of two chunks; one length makes a GdLong record of
        // one.
        gd.vecZh = {{1, 101}, {2, 102}};
        gd.vecGdLong = {{3, 30}};
        return gd;
    }
    CDmJd Well(const AcDbObjectId& id, int bh, bool withBranch) const {
        CDmJd jd;
        CVemkWell well;
        well.SetBh(bh);
        well.SetZrbg(12.5);
        well.SetSjbg(13.5);
        well.SetType(2);
        well.SetZh(100.25);
        well.SetUpbg(11);
        well.SetDownbg(10.75);
        well.SetBlockName(L"TkWell");
        well.SetId(id);
        jd.SetEnt(well);
        // The well's chainage follows its number: well 1 at 10, well 2 at 20.
        jd.dZh = bh * 10.0;
        jd.dAngle = 1.25;
        jd.nEndLink = 1;
        jd.strWellName = L"检查井";
        jd.stuCompute.dParam3 = 0.4;
        if (withBranch) {
            CDmSubGd sub;
            sub.pEnt->SetStartElev(8);
            sub.pEnt->SetEndElev(7);
            sub.pEnt->SetLong(15);
            sub.pEnt->SetId(trench);
            sub.dNearElev = 8.5;
            sub.dSlope = -0.01;
            sub.dAngle = 0.5;
            sub.nSide = 1;
            sub.bOtherSide = true;
            sub.bRising = false;
            sub.dReserved1 = 9;
            // Two branches that differ only in bOtherSide and bRising, so that each flag is seen
            // both set and clear.
            jd.vecSubGd = {sub, sub};
            jd.vecSubGd[1].bOtherSide = false;
            jd.vecSubGd[1].bRising = true;
        }
        return jd;
    }
    // Only the first well carries branches; n segments give n+1 wells, all after the first on
    // well2.
    CDmGx Pipeline(int segments) const {
        std::vector<CDmGd> gds;
        std::vector<CDmJd> jds{Well(well1, 1, true)};
        for (int k = 0; k < segments; ++k) {
            gds.push_back(Segment(10.5 + k));
            jds.push_back(Well(well2, 2 + k, false));
        }
        return CDmGx(gds, jds);
    }
    stuDmData Profile(int pipelines) const {
        stuDmData data;
        // Pipeline k gets k+1 segments, so Profile(2) holds pipelines of one and two segments.
        for (int k = 0; k < pipelines; ++k) data.vecGx.push_back(Pipeline(k + 1));
        data.setNature.vecLines = {{{0, 50}, {10, 51}}, {{0, 49}}};
        stuDmDeBgPt design;
        design.dZh = 5;
        design.dElev = 52;
        design.dValue3 = 0.5;
        design.dValue4 = 7;
        data.setDesign.vecLines = {{design}};
        data.vecNatureCalc = {{0, 50}, {20, 53}};
        data.vecDesignCalc = {design};
        // The view extents are not among the Viewport record's fields (angle, width, height,
        // version), so they load back as the origin.
        data.ptViewMin = AcGePoint3d(1, 2, 0);
        data.ptViewMax = AcGePoint3d(3, 4, 0);
        data.dViewAngle = 0.25;
        data.dViewWidth = 300;
        data.dViewHeight = 80;
        data.dRefZh = 120;
        data.dRefZh2 = 340;
        return data;
    }

    stuDmPubParam PubParam() const {
        stuDmPubParam param;
        param.nSectionType = 3;
        param.bNoStakeLine = 1;
        param.dHorzScale = 1000;
        param.dVertScale = 100;
        // Four characters take 8 GBK bytes, more than the stored field keeps.
        param.SetRoadName(L"人民路一");
        param.nDrawDir = 0;
        param.dCrossSlope = -0.02;
        param.dPubValue1 = 1;
        param.dPubValue2 = 2;
        param.nNatureMethod = 1;
        param.nDesignMethod = 4;
        // Both paths are longer than their 8-byte fields and load back cut to 7 bytes.
        param.SetNeFile(L"/data/nature.txt");
        param.SetDeFile(L"D:\\d.txt");
        param.dDrawScale = 1000;
        param.dPubFactor1 = 11;
        param.dPubFactor7 = 17;
        param.dTextHeight = 4;
        param.bDrawGrid = 0;
        param.dTextWidth = 0.8;
        param.nMsJsFs = 2;
        param.SetCode(L"AB");
        param.ptRef = AcGePoint3d(1, 2, 3);
        param.ptRef2 = AcGePoint3d(4, 5, 6);
        param.nZhDir = 0;
        param.idStakeLine = ductBank;
        param.bBglxOut = 0;
        param.bNoDivide = 1;
        param.nPubFlag1 = 0;
        param.nGridMode = 2;
        param.ptRef3 = AcGePoint3d(7, 8, 9);
        param.ptRef4 = AcGePoint3d(10, 11, 12);
        param.dRulerHeight = 6;
        param.bJcjsdUnit = 1;
        param.bDqJdBz = 0;
        return param;
    }
    stuDmCtParam CtParam() const {
        stuDmCtParam param;
        param.nFrameDir = 1;
        param.dSheetZhLength = 250;
        param.nStdSheet = 3;
        param.nFirstSheetNo = 5;
        param.bCutByLines = 1;
        param.dOverlap = 0.5;
        param.dCtValue1 = 1;
        param.dCtValue2 = 2;
        param.nTitleStyle = 2;
        param.nCtFlag1 = 0;
        param.dCtValue3 = 3;
        param.nCtFlag2 = 1;
        return param;
    }
    stuDmTableHead TableHead() const {
        stuDmTableHead head;
        head.dHeadValue = 30;
        head.strDwgFile = L"/opt/vemk/User/DMTT.DWG";
        stuDmTableHeadRow row;
        row.strName = L"道路桩号";
        row.strCode = L"A";
        row.dHeight = 10;
        head.vecRows = {row, row};
        head.vecRows[1].strName = L"自然标高";
        head.vecRows[1].strCode = L"B";
        head.vecRows[1].dHeight = 8;
        return head;
    }
    stuDmDrawData DrawData() const {
        stuDmDrawData data;
        data.dLength = 200;
        data.dHeadHeight = 80;
        data.ptInsert = AcGePoint3d(1, 2, 0);
        data.ptGridOrigin = AcGePoint3d(31, 42, 0);
        data.dStepDrawn = 10;
        data.dStep = 1;
        data.dBaseElev = 40;
        data.dTopElev = 60;
        data.dStartZh = 100;
        data.dEndZh = 300;
        data.nColor = 3;
        data.dOffsetX = 30;
        data.dOffsetY = 40;
        data.dOffsetY2 = 5;
        return data;
    }

    // Saved in the order of the drawing engine.
    void SaveAll(const stuDmData& data) {
        // SaveDmData removes the carrier's other records, parameters included (see
        // SavingRemovesAllButTheDrawnEntityList), so the parameter records must be written after
        // it.
        DataStorage storage(carrier);
        ASSERT_TRUE(storage.SaveDmData(&data));
        const stuDmPubParam pub = PubParam();
        const stuDmCtParam ct = CtParam();
        const stuDmTableHead head = TableHead();
        const stuDmDrawData draw = DrawData();
        ASSERT_TRUE(storage.WritePubParam(&pub));
        ASSERT_TRUE(storage.WriteCtParam(&ct));
        ASSERT_TRUE(storage.WriteTableHead(&head));
        ASSERT_TRUE(storage.WriteDrawData(&draw));
    }

    AcDbObjectId carrier, well1, well2, ductBank, trench;
};

TEST_F(DataStorageTest, EveryChunkKindHasItsLayout) {
    // One pipeline of one segment and two wells, the first with two branches.
    SaveAll(Profile(1));
    const std::string pg = HandleOf(ductBank), w1 = HandleOf(well1), tr = HandleOf(trench);
    // Version 1, which every record writes into its last 4-byte field.
    const std::string v1 = I32(1);
    struct Case {
        const wchar_t* key;
        int chunks;
        std::string first;
    };
    // Each case gives a key, its number of chunks and its exact first chunk. For the PubParam1
    // factors at 112, and the CtParam fields at 8 to 24 that CtParam() does not set, the bytes are
    // what the writer stores.
    const Case kCases[] = {
        {L"VemkDm_DmData", 1, Chunk(24, {{0, D(120)}, {8, D(340)}, {16, v1}})},
        {L"VEMKDm_Gx0", 1,
         Chunk(168, {{0, v1}, {8, D(10.5)}, {16, D(9.25)}, {24, Gbk(L"规格A")}, {54, "7"}, {64, D(42)},
                     {72, D(0.7)}, {80, I32(1)}, {88, D(1.5)}, {96, D(2.5)}, {104, D(3.5)}, {112, D(4.5)},
                     {120, D(5.5)}, {128, I32(0)}, {132, pg}, {140, I32(2)}, {144, D(600)}, {152, D(0.3)},
                     {160, D(0.6)}})},
        {L"VEMKDm_Zh0_0", 2, Chunk(24, {{0, D(1)}, {8, D(101)}, {16, v1}})},
        {L"VEMKDm_GdLong0_0", 1, Chunk(24, {{0, D(3)}, {8, D(30)}, {16, v1}})},
        {L"VEMKDm_Jd0", 2,
         Chunk(136, {{0, v1}, {4, I32(1)}, {8, D(12.5)}, {16, D(13.5)}, {24, I32(2)}, {32, D(100.25)},
                     {40, D(11)}, {48, D(10.75)}, {56, D(10)}, {64, D(1.25)}, {72, w1}, {80, "TkWell"},
                     {88, I32(1)}, {92, Gbk(L"检查井")}, {128, D(0.4)}})},
        {L"VEMKDm_SubGd0_0", 2,
         Chunk(128, {{0, v1}, {8, D(8)}, {16, D(7)}, {32, D(15)}, {56, D(8.5)}, {64, D(-0.01)}, {72, D(0.5)},
                     {80, I32(1)}, {96, I32(1)}, {100, tr}, {108, I32(0)}, {120, D(9)}})},
        {L"VEMKDm_NatureLine0", 2, Chunk(24, {{0, D(0)}, {8, D(50)}, {16, v1}})},
        {L"VEMKDm_NatureLine1", 1, Chunk(24, {{0, D(0)}, {8, D(49)}, {16, v1}})},
        {L"VEMKDm_DesignLine0", 1, Chunk(32, {{0, D(5)}, {8, D(52)}, {16, D(0.5)}, {24, v1}})},
        {L"VemkDm_NatureCalc", 2, Chunk(24, {{0, D(0)}, {8, D(50)}, {16, v1}})},
        {L"VemkDm_DesignCalc", 1, Chunk(32, {{0, D(5)}, {8, D(52)}, {16, D(0.5)}, {24, v1}})},
        {L"VEMKDm_Viewport", 1, Chunk(32, {{0, D(0.25)}, {8, D(300)}, {16, D(80)}, {24, v1}})},
        {L"VemkDm_PubParam1", 1,
         Chunk(176, {{0, I32(3)}, {4, I32(1)}, {8, D(1000)}, {16, D(100)}, {40, Gbk(L"人民路")}, {48, I32(0)},
                     {56, D(-0.02)}, {64, D(1)}, {72, D(2)}, {80, I32(1)}, {84, I32(4)}, {88, "/data/n"},
                     {96, "D:\\d.tx"}, {104, D(1000)}, {112, D(11) + D(1) + D(1) + D(20) + D(1) + D(3) + D(17)},
                     {168, v1}})},
        {L"VemkDm_PubParam2", 1,
         Chunk(216, {{0, D(4)}, {8, I32(0)}, {16, D(0.8)}, {28, I32(2)}, {32, "AB"}, {40, P(1, 2, 3)},
                     {64, P(4, 5, 6)}, {88, I32(0)}, {92, pg}, {100, I32(0)}, {120, I32(1)}, {124, I32(0)},
                     {128, I32(2)}, {136, P(7, 8, 9)}, {160, P(10, 11, 12)}, {192, D(6)}, {200, v1},
                     {204, I32(1)}, {208, I32(0)}})},
        {L"VemkDm_CtParam", 1,
         Chunk(104, {{0, I32(1)}, {8, D(50)}, {16, D(594)}, {24, D(420)}, {32, D(250)}, {40, I32(3)},
                     {44, I32(5)}, {48, I32(1)}, {56, D(0.5)}, {64, D(1)}, {72, D(2)}, {80, I32(2)}, {84, I32(0)},
                     {88, D(3)}, {96, v1}, {100, I32(1)}})},
        {L"VemkDm_Th", 1, Chunk(48, {{0, D(30)}, {8, "/opt/vemk/User/DMTT.DWG"}, {40, v1}})},
        {L"VEMKDm_Thi", 2, Chunk(80, {{0, Gbk(L"道路桩号")}, {30, "A"}, {64, D(10)}, {72, v1}})},
        {L"VemkDm_DrawData", 1,
         Chunk(152, {{0, D(200)}, {8, D(80)}, {16, P(1, 2, 0)}, {40, P(31, 42, 0)}, {64, D(10)}, {72, D(1)},
                     {80, D(40)}, {88, D(60)}, {96, D(100)}, {104, D(300)}, {112, I16(3)}, {120, D(30)},
                     {128, D(40)}, {136, D(5)}, {144, v1}})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.key));
        const std::vector<std::string> chunks = StoredChunks(c.key);
        ASSERT_EQ(static_cast<int>(chunks.size()), c.chunks);
        EXPECT_EQ(chunks.front(), c.first);
        // Every chunk of a record has the same fixed size as the first.
        for (const std::string& chunk : chunks) EXPECT_EQ(chunk.size(), c.first.size());
    }
    // Only what the lists hold: no stake list of the second well, no second line of design.
    EXPECT_FALSE(HasKey(L"VEMKDm_SubGd0_1"));
    EXPECT_FALSE(HasKey(L"VEMKDm_DesignLine1"));
    EXPECT_FALSE(HasKey(L"VEMKDm_Gx1"));
}

TEST_F(DataStorageTest, AProfileReadsBackAsSaved) {
    const stuDmData saved = Profile(2);
    SaveAll(saved);
    stuDmData loaded;
    // Pre-filled to show that loading clears what the record does not hold.
    loaded.vecGdLong = {{1, 1}};  // not stored: gone after loading
    ASSERT_TRUE(DataStorage(carrier).LoadDmData(loaded));

    EXPECT_EQ(loaded.dRefZh, 120);
    EXPECT_EQ(loaded.dRefZh2, 340);
    EXPECT_TRUE(loaded.vecGdLong.empty());
    EXPECT_EQ(loaded.dViewAngle, 0.25);
    EXPECT_EQ(loaded.dViewWidth, 300);
    EXPECT_EQ(loaded.dViewHeight, 80);
    EXPECT_EQ(loaded.ptViewMin, AcGePoint3d::kOrigin);
    EXPECT_EQ(loaded.ptViewMax, AcGePoint3d::kOrigin);

    ASSERT_EQ(loaded.vecGx.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CDmGx& gx = loaded.vecGx[i];
        ASSERT_EQ(gx.vecGd.size(), i + 1);
        ASSERT_EQ(gx.vecJd.size(), i + 2);
        // Segment i starts at well i of its own pipeline, not at a copy.
        EXPECT_EQ(gx.vecGd.back().pStartJd, &gx.vecJd[i]);  // linked into its own nodes

        const CDmGd& gd = gx.vecGd.back();
        ASSERT_TRUE(gd.pEnt->IsKindOf(CVemkPg::GetThisClass()));
        EXPECT_EQ(gd.pEnt->GetStartElev(), 10.5 + static_cast<double>(i));
        EXPECT_EQ(gd.pEnt->GetEndElev(), 9.25);
        EXPECT_EQ(gd.pEnt->GetGg(), L"规格A");
        EXPECT_EQ(gd.pEnt->GetBh(), L"7");
        EXPECT_EQ(gd.pEnt->GetLong(), 42);
        EXPECT_EQ(gd.pEnt->GetZxFt(), 0.7);
        EXPECT_EQ(gd.pEnt->GetOld(), 1);
        EXPECT_EQ(gd.pEnt->GetId(), ductBank);
        EXPECT_EQ(gd.dReserved1, 1.5);
        EXPECT_EQ(gd.dReserved2, 2.5);
        EXPECT_EQ(gd.dClipStartZh, 3.5);
        EXPECT_EQ(gd.dClipEndZh, 4.5);
        EXPECT_EQ(gd.dReserved3, 5.5);
        EXPECT_EQ(gd.bSameDir, 0);
        EXPECT_EQ(gd.nXlType, Vemk::PgXl);
        EXPECT_EQ(gd.dPipeSize, 600);
        EXPECT_EQ(gd.stuXlCompute.dParam3, 0.3);
        EXPECT_EQ(gd.stuXlCompute.dParam4, 0.6);
        ASSERT_EQ(gd.vecZh.size(), 2u);
        EXPECT_EQ(gd.vecZh[1].dZh, 2);
        EXPECT_EQ(gd.vecZh[1].dRoadZh, 102);
        ASSERT_EQ(gd.vecGdLong.size(), 1u);
        EXPECT_EQ(gd.vecGdLong[0].dLong, 30);

        const CDmJd& jd = gx.vecJd.back();
        EXPECT_EQ(jd.pEnt->GetBh(), static_cast<int>(i) + 2);
        EXPECT_EQ(jd.pEnt->GetZrbg(), 12.5);
        EXPECT_EQ(jd.pEnt->GetSjbg(), 13.5);
        EXPECT_EQ(jd.pEnt->GetType(), 2);
        EXPECT_EQ(jd.pEnt->GetZh(), 100.25);
        EXPECT_EQ(jd.pEnt->GetUpbg(), 11);
        EXPECT_EQ(jd.pEnt->GetDownbg(), 10.75);
        EXPECT_EQ(jd.pEnt->GetBlockName(), L"TkWell");
        EXPECT_EQ(jd.pEnt->GetId(), well2);
        // The loaded well entity is not left open.
        EXPECT_FALSE(jd.pEnt->isOpen());
        EXPECT_EQ(jd.dZh, 10.0 * (static_cast<double>(i) + 2));
        EXPECT_EQ(jd.dAngle, 1.25);
        EXPECT_EQ(jd.nEndLink, 1);
        EXPECT_EQ(jd.strWellName, L"检查井");
        EXPECT_EQ(jd.stuCompute.dParam3, 0.4);
        EXPECT_TRUE(jd.vecSubGd.empty());

        const std::vector<CDmSubGd>& subs = gx.vecJd.front().vecSubGd;
        ASSERT_EQ(subs.size(), 2u);
        // The trench branch loads back as a CVemkXL.
        EXPECT_EQ(subs[0].pEnt->GetExClassName(), CVemkXL().GetExClassName());
        EXPECT_EQ(subs[0].pEnt->GetStartElev(), 8);
        EXPECT_EQ(subs[0].pEnt->GetEndElev(), 7);
        EXPECT_EQ(subs[0].pEnt->GetLong(), 15);
        EXPECT_EQ(subs[0].pEnt->GetId(), trench);
        EXPECT_EQ(subs[0].dNearElev, 8.5);
        EXPECT_EQ(subs[0].dSlope, -0.01);
        EXPECT_EQ(subs[0].dAngle, 0.5);
        EXPECT_EQ(subs[0].nSide, 1);
        EXPECT_EQ(subs[0].dReserved1, 9);
        EXPECT_TRUE(subs[0].bOtherSide);
        EXPECT_FALSE(subs[0].bRising);
        EXPECT_FALSE(subs[1].bOtherSide);
        EXPECT_TRUE(subs[1].bRising);
    }

    ASSERT_EQ(loaded.setNature.GetSize(), 2);
    EXPECT_EQ(loaded.setNature.GetAt(0).size(), 2u);
    EXPECT_EQ(loaded.setNature.GetAt(0)[1].dElev, 51);
    EXPECT_EQ(loaded.setNature.GetAt(1)[0].dElev, 49);
    ASSERT_EQ(loaded.setDesign.GetSize(), 1);
    const stuDmDeBgPt& design = loaded.setDesign.GetAt(0)[0];
    EXPECT_EQ(design.dZh, 5);
    EXPECT_EQ(design.dElev, 52);
    EXPECT_EQ(design.dValue3, 0.5);
    // The design chunk holds zh, elevation, third value and version; the fourth value is not
    // stored and reads as kDmNoValue.
    EXPECT_EQ(design.dValue4, kDmNoValue);
    ASSERT_EQ(loaded.vecNatureCalc.size(), 2u);
    EXPECT_EQ(loaded.vecNatureCalc[1].dZh, 20);
    ASSERT_EQ(loaded.vecDesignCalc.size(), 1u);
    EXPECT_EQ(loaded.vecDesignCalc[0].dValue4, kDmNoValue);
}

TEST_F(DataStorageTest, ParametersReadBackWithTheirRules) {
    SaveAll(Profile(1));
    DataStorage storage(carrier);

    stuDmPubParam pub;
    // The preset 5 is overwritten by the stored 3.
    pub.nSectionType = 5;
    ASSERT_TRUE(storage.ReadPubParam(pub, L"j"));
    EXPECT_EQ(pub.nSectionType, 3);
    EXPECT_EQ(pub.bNoStakeLine, 1);
    EXPECT_EQ(pub.dHorzScale, 1000);
    EXPECT_EQ(pub.GetRoadName(), L"人民路");  // 7 bytes kept: three characters of four
    EXPECT_EQ(pub.GetNeFile(), L"/data/n");
    EXPECT_EQ(pub.GetDeFile(), L"D:\\d.tx");
    EXPECT_EQ(pub.dPubFactor1, 11);
    // 20 is the fourth factor as stored, per the PubParam1 layout above.
    EXPECT_EQ(pub.dPubFactor4, 20);
    EXPECT_EQ(pub.dPubFactor7, 17);
    EXPECT_STREQ(pub.szCode, L"AB");               // the stored code, not the one given
    EXPECT_EQ(pub.dTextHeight, 4);
    EXPECT_EQ(pub.bDrawGrid, 0);
    EXPECT_EQ(pub.dTextWidth, 0.8);
    EXPECT_EQ(pub.ptRef2, AcGePoint3d(4, 5, 6));
    EXPECT_EQ(pub.idStakeLine, ductBank);
    EXPECT_EQ(pub.bBglxOut, 0);
    EXPECT_EQ(pub.nGridMode, 2);
    EXPECT_EQ(pub.ptRef4, AcGePoint3d(10, 11, 12));
    EXPECT_EQ(pub.dRulerHeight, 6);
    EXPECT_EQ(pub.bJcjsdUnit, 0);  // version 1: the table file's "m"
    EXPECT_EQ(pub.bDqJdBz, 1);     // and its "Y"
    EXPECT_EQ(pub.stuPipeLayer.strName, L"qvdm_vemk_pipe");  // refilled from the table file

    stuDmCtParam ct;
    ASSERT_TRUE(storage.ReadCtParam(ct));
    EXPECT_EQ(ct.nFrameDir, 1);
    EXPECT_EQ(ct.dSheetZhLength, 250);
    EXPECT_EQ(ct.nFirstSheetNo, 5);
    EXPECT_EQ(ct.dOverlap, 0.5);
    EXPECT_EQ(ct.nCtFlag1, 0);
    EXPECT_EQ(ct.dCtValue3, 3);
    EXPECT_EQ(ct.nCtFlag2, 0);  // version 1

    stuDmTableHead head;
    // The five preset rows are replaced by the two stored ones.
    head.vecRows.resize(5);
    ASSERT_TRUE(storage.ReadTableHead(head));
    EXPECT_EQ(head.dHeadValue, 30);
    EXPECT_EQ(head.strDwgFile, L"/opt/vemk/User/DMTT.DWG");
    ASSERT_EQ(head.vecRows.size(), 2u);
    EXPECT_EQ(head.vecRows[0].strName, L"道路桩号");
    EXPECT_EQ(head.vecRows[1].strName, L"自然标高");
    EXPECT_EQ(head.vecRows[1].strCode, L"B");
    EXPECT_EQ(head.vecRows[1].dHeight, 8);
    EXPECT_EQ(head.vecRows[1].nFlag, 1);

    // The carrier's fourth vertex moved from (100, 20) to (150, 70).
    {
        AcDbObjectPointer<AcDbPolyline> outline(carrier, AcDb::kForWrite);
        ASSERT_EQ(outline.openStatus(), Acad::eOk);
        outline->setPointAt(3, AcGePoint2d(150, 70));
    }
    stuDmDrawData draw;
    // Placement follows the carrier: the two points are derived from its moved fourth vertex and
    // the stored offsets, not from the stored points.
    ASSERT_TRUE(storage.ReadDrawData(draw));
    EXPECT_EQ(draw.dLength, 200);
    EXPECT_EQ(draw.nColor, 3);
    EXPECT_EQ(draw.dEndZh, 300);
    EXPECT_EQ(draw.ptGridOrigin, AcGePoint3d(180, 75, 0));  // + (30, 5)
    EXPECT_EQ(draw.ptInsert, AcGePoint3d(180, 35, 0));      // 40 below
}

TEST_F(DataStorageTest, LaterVersionsGiveTheirExtraFields) {
    SaveAll(Profile(1));
    std::string second = StoredChunks(L"VemkDm_PubParam2").front();
    // The PubParam2 version field at byte 200 is raised to 2, so the fields at 204 and 208 are
    // read instead of the table-file values.
    second.replace(200, 4, I32(2));
    Store(L"VemkDm_PubParam2", {second});
    std::string ct = StoredChunks(L"VemkDm_CtParam").front();
    // The CtParam version at byte 96 is raised to 2, so nCtFlag2 at 100 is read.
    ct.replace(96, 4, I32(2));
    Store(L"VemkDm_CtParam", {ct});

    DataStorage storage(carrier);
    stuDmPubParam pub;
    ASSERT_TRUE(storage.ReadPubParam(pub, L"J"));
    EXPECT_EQ(pub.bJcjsdUnit, 1);
    EXPECT_EQ(pub.bDqJdBz, 0);
    stuDmCtParam ctParam;
    ASSERT_TRUE(storage.ReadCtParam(ctParam));
    EXPECT_EQ(ctParam.nCtFlag2, 1);
}

TEST_F(DataStorageTest, MissingParametersFailTheirReader) {
    DataStorage storage(carrier);
    stuDmPubParam pub;
    stuDmCtParam ct;
    stuDmTableHead head;
    stuDmDrawData draw;
    // On a carrier with no records, each reader fails.
    EXPECT_FALSE(storage.ReadPubParam(pub, L"J"));
    EXPECT_FALSE(storage.ReadCtParam(ct));
    EXPECT_FALSE(storage.ReadTableHead(head));
    EXPECT_FALSE(storage.ReadDrawData(draw));

    // The code stands in szCode when the second record is missing.
    SaveAll(Profile(1));
    AcDbObjectPointer<AcDbObject> object(carrier, AcDb::kForWrite);
    AcDbObjectPointer<AcDbDictionary> dictionary(object->extensionDictionary(), AcDb::kForWrite);
    // Only the second parameter record is removed, so ReadPubParam fails but still sets the given
    // code in upper case.
    ASSERT_EQ(dictionary->remove(L"VemkDm_PubParam2"), Acad::eOk);
    dictionary.close();
    object.close();
    EXPECT_FALSE(storage.ReadPubParam(pub, L"jx"));
    EXPECT_STREQ(pub.szCode, L"JX");
}

TEST_F(DataStorageTest, CutTextsAndLongHandles) {
    // A handle of 8 digits: the entity after the seed is moved far out.
    ASSERT_EQ(db->setHandseed(AcDbHandle(L"10000000")), Acad::eOk);
    const AcDbObjectId farWell = addWell(AcGePoint3d(80, 0, 0));
    ASSERT_EQ(HandleOf(farWell).size(), 8u);

    struct Case {
        const wchar_t* gg;
        const wchar_t* expected;
    };
    // The Gg field keeps at most 29 bytes. A two-byte GBK character that would cross that limit is
    // dropped whole rather than split.
    const Case kCases[] = {
        {L"0123456789012345678901234567890123456789", L"01234567890123456789012345678"},  // 40 bytes -> 29
        {L"abcdefghijklmnopqrstuvwxyz01规格", L"abcdefghijklmnopqrstuvwxyz01"},  // 规 would end at byte 30
        {L"abcdefghijklmnopqrstuvwxyz0规格", L"abcdefghijklmnopqrstuvwxyz0规"},   // ends at byte 29
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.gg));
        stuDmData data = Profile(1);
        data.vecGx[0].vecGd[0].pEnt->SetGg(c.gg);
        data.vecGx[0].vecJd[1].pEnt->SetId(farWell);
        DataStorage storage(carrier);
        ASSERT_TRUE(storage.SaveDmData(&data));
        stuDmData loaded;
        ASSERT_TRUE(storage.LoadDmData(loaded));
        EXPECT_EQ(loaded.vecGx[0].vecGd[0].pEnt->GetGg(), c.expected);
        EXPECT_TRUE(loaded.vecGx[0].vecJd[1].pEnt->GetId().isNull());  // never a cut handle
        // The well's other fields still read; only the handle is given up.
        EXPECT_EQ(loaded.vecGx[0].vecJd[1].pEnt->GetBh(), 2);
    }
}

// The head's drawing is stored relative to the installation, whole and the
// same bytes wherever the installation stands; older records held the full
// path, cut to 29 bytes: a cut one stands for the installation's head, a
// whole one is read as it is.
TEST_F(DataStorageTest, TheHeadDrawingIsStoredRelativeToTheInstallation) {
    // The installation root is saved so it can be put back at the end.
    const std::wstring installBefore = cadhost::installRoot();
    ScratchFolder folder;
    folder.makeFile("cable-design/installations/2024/User/x", "");
    const std::wstring install = folder.wpath() + L"cable-design/installations/2024/";
    cadhost::setInstallRoot(install);
    SaveAll(Profile(1));
    DataStorage storage(carrier);
    const std::string chunk = StoredChunks(L"VemkDm_Th").front();
    auto withPath = [&chunk](const std::string& path) {
        // Rebuilds the Th chunk with path zero-padded into the 30-byte field at byte 8; path must
        // be 30 bytes or fewer.
        return chunk.substr(0, 8) + path + std::string(30 - path.size(), '\0') + chunk.substr(38);
    };
    const std::wstring ours = install + L"user\\DMTT.DWG";
    struct Case {
        const char* label;
        std::string stored;        // what an old record holds; empty: saved now
        std::wstring headFile;     // the head's drawing saved now
        std::string expectStored;  // the field's bytes after the save
        std::wstring expectRead;
    };
    const Case kCases[] = {
        {"saved now", "", ours, "user\\DMTT.DWG", ours},
        {"a drawing outside it keeps its path", "", L"/heads/T.DWG", "/heads/T.DWG", L"/heads/T.DWG"},
        {"an old cut path", cadhost::wideToUtf8(ours).substr(0, 29), L"", "", ours},
        {"an old whole path", "/opt/vemk/User/DMTT.DWG", L"", "", L"/opt/vemk/User/DMTT.DWG"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        if (c.stored.empty()) {
            stuDmTableHead head = TableHead();
            head.strDwgFile = c.headFile.c_str();
            ASSERT_TRUE(storage.WriteTableHead(&head));
            EXPECT_EQ(StoredChunks(L"VemkDm_Th").front(), withPath(c.expectStored));
        } else {
            Store(L"VemkDm_Th", {withPath(c.stored)});
        }
        stuDmTableHead read;
        ASSERT_TRUE(storage.ReadTableHead(read));
        EXPECT_EQ(cadhost::wideToUtf8(read.strDwgFile.GetString()), cadhost::wideToUtf8(c.expectRead));
    }
    cadhost::setInstallRoot(installBefore);
}

TEST_F(DataStorageTest, HandlesNamingNothingReadAsNullIds) {
    SaveAll(Profile(1));
    {
        AcDbObjectPointer<AcDbObject> object(well2, AcDb::kForWrite);
        // The well is erased after the save, so its stored handle names an erased object.
        ASSERT_EQ(object->erase(), Acad::eOk);
    }
    std::string route = StoredChunks(L"VEMKDm_Gx0").front();
    // The segment's 8-byte handle field at 132 is replaced with a handle that names no object.
    route.replace(132, 8, std::string("FFFFFF\0\0", 8));
    Store(L"VEMKDm_Gx0", {route});

    stuDmData loaded;
    ASSERT_TRUE(DataStorage(carrier).LoadDmData(loaded));
    EXPECT_TRUE(loaded.vecGx[0].vecGd[0].pEnt->GetId().isNull());
    // The segment's other values still load.
    EXPECT_EQ(loaded.vecGx[0].vecGd[0].pEnt->GetLong(), 42);
    // An erased well does not open as a well, though its handle still names
    // it: a new well with the stored values.
    const CDmJd& jd = loaded.vecGx[0].vecJd[1];
    EXPECT_EQ(jd.pEnt->GetZrbg(), 12.5);
    EXPECT_EQ(jd.pEnt->GetId(), well2);
}

TEST_F(DataStorageTest, PipelinesWithCountsThatDoNotFitReadEmpty) {
    DataStorage storage(carrier);
    const CDmGx good = Pipeline(1);
    ASSERT_TRUE(storage.WriteGds({good.vecGd[0], good.vecGd[0]}, 0));  // two segments, two wells
    ASSERT_TRUE(storage.WriteJds(good.vecJd, 0));
    ASSERT_TRUE(storage.WriteGds(good.vecGd, 1));
    ASSERT_TRUE(storage.WriteJds(good.vecJd, 1));
    ASSERT_TRUE(storage.WriteJds(good.vecJd, 2));  // wells without segments end the family

    stuDmData data;
    ASSERT_TRUE(storage.ReadGxs(data));
    // The first pipeline is kept but empty, because its counts do not fit; the wells-only third
    // family is not read.
    ASSERT_EQ(data.vecGx.size(), 2u);
    EXPECT_TRUE(data.vecGx[0].vecGd.empty());
    EXPECT_TRUE(data.vecGx[0].vecJd.empty());
    EXPECT_EQ(data.vecGx[1].vecGd.size(), 1u);
    EXPECT_EQ(data.vecGx[1].vecJd.size(), 2u);
}

TEST_F(DataStorageTest, EmptyGroundLinesAreLeftOut) {
    stuDmData data = Profile(1);
    // The empty middle nature line is left out, so the third is saved as NatureLine1.
    data.setNature.vecLines = {{{0, 50}}, {}, {{0, 48}}};
    data.setDesign.vecLines = {{}};
    data.vecDesignCalc.clear();
    ASSERT_TRUE(DataStorage(carrier).SaveDmData(&data));
    EXPECT_TRUE(HasKey(L"VEMKDm_NatureLine1"));
    EXPECT_FALSE(HasKey(L"VEMKDm_NatureLine2"));
    EXPECT_FALSE(HasKey(L"VEMKDm_DesignLine0"));
    EXPECT_FALSE(HasKey(L"VemkDm_DesignCalc"));

    stuDmData loaded;
    ASSERT_TRUE(DataStorage(carrier).LoadDmData(loaded));
    ASSERT_EQ(loaded.setNature.GetSize(), 2);
    EXPECT_EQ(loaded.setNature.GetAt(1)[0].dElev, 48);
    EXPECT_EQ(loaded.setDesign.GetSize(), 0);
}

TEST_F(DataStorageTest, ShortChunksAreNotRead) {
    SaveAll(Profile(1));
    DataStorage storage(carrier);
    // Of a list, a short chunk would lose its element without a word: the
    // list is refused, naming it.
    const std::string zh = StoredChunks(L"VEMKDm_Zh0_0").front();
    // The middle chunk is one byte short, 23 of 24.
    Store(L"VEMKDm_Zh0_0", {zh, zh.substr(0, 23), zh});
    std::vector<stuDmZh> zhs{{1, 2}};
    {
        cadhost::CapturedOutput output;
        // The message counts from 1: pipeline 1, segment 1, point 2.
        EXPECT_FALSE(storage.ReadZh(zhs, 0, 0));
        EXPECT_EQ(output.text(), "\n Quorvel提示: 纵断面#" + HandleOf(carrier) +
                                     "保存的管线1第1段管道第2个桩号点不能读取, 不能使用!");
    }
    // A refused list is left empty, not partly filled.
    EXPECT_TRUE(zhs.empty());

    // An unterminated text ends with its field.
    std::string row = StoredChunks(L"VEMKDm_Thi").front();
    // 60 bytes of x leave no terminator in the 30-byte name field or in the code field that
    // follows it.
    row.replace(0, 60, std::string(60, 'x'));
    Store(L"VEMKDm_Thi", {row});
    stuDmTableHead head;
    ASSERT_TRUE(storage.ReadTableHead(head));
    ASSERT_EQ(head.vecRows.size(), 1u);
    EXPECT_EQ(head.vecRows[0].strName, CString(std::wstring(30, L'x').c_str()));

    const std::string pair = StoredChunks(L"VemkDm_DmData").front();
    // 16 of 24 bytes: both chainages are present but the version is missing, so the record is
    // refused and dRefZh stays untouched.
    Store(L"VemkDm_DmData", {pair.substr(0, 16)});
    stuDmData data;
    data.dRefZh = 7;
    EXPECT_FALSE(storage.ReadDmData(data));
    EXPECT_EQ(data.dRefZh, 7);
    const std::string draw = StoredChunks(L"VemkDm_DrawData").front();
    // 144 of 152 bytes, cut just before the version field.
    Store(L"VemkDm_DrawData", {draw.substr(0, 144)});
    stuDmDrawData drawData;
    EXPECT_FALSE(storage.ReadDrawData(drawData));
}

TEST_F(DataStorageTest, ACarrierOfThreeVerticesKeepsTheStoredPlace) {
    // Replaces the fixture's carrier with one of three vertices, so there is no fourth vertex to
    // place from.
    carrier = addPolyline({{0, 0, 0}, {0, 20, 0}, {100, 40, 0}});
    const stuDmDrawData saved = DrawData();
    DataStorage storage(carrier);
    ASSERT_TRUE(storage.WriteDrawData(&saved));
    stuDmDrawData read;
    EXPECT_FALSE(storage.ReadDrawData(read));
    // The read fails, but the stored points are left in read.
    EXPECT_EQ(read.ptGridOrigin, AcGePoint3d(31, 42, 0));
    EXPECT_EQ(read.ptInsert, AcGePoint3d(1, 2, 0));
}

TEST_F(DataStorageTest, SavingRemovesAllButTheDrawnEntityList) {
    Store(L"VemkDm_DimEnt", {std::string(32, '\0')});
    Store(L"Foreign", {"abc"});
    Store(L"vemkdm_diment", {"abc"});  // another key: case counts
    AcDbObjectId foreign;
    {
        AcDbObjectPointer<AcDbObject> object(carrier, AcDb::kForRead);
        AcDbObjectPointer<AcDbDictionary> dictionary(object->extensionDictionary(), AcDb::kForRead);
        // The record's id is kept to check it is erased, not only unlisted.
        ASSERT_EQ(dictionary->getAt(L"Foreign", foreign), Acad::eOk);
    }
    SaveAll(Profile(2));
    EXPECT_TRUE(HasKey(L"VemkDm_DimEnt"));
    EXPECT_FALSE(HasKey(L"Foreign"));
    EXPECT_FALSE(HasKey(L"vemkdm_diment"));
    AcDbObject* record = nullptr;
    // Opened with openErased set, since the record is expected to be erased.
    ASSERT_EQ(acdbOpenObject(record, foreign, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
    EXPECT_TRUE(record->isErased());
    record->close();
    EXPECT_TRUE(HasKey(L"VEMKDm_Gx1"));
    EXPECT_TRUE(HasKey(L"VemkDm_PubParam1"));

    // A second, shorter profile leaves nothing of the first.
    const stuDmData shorter = Profile(1);
    ASSERT_TRUE(DataStorage(carrier).SaveDmData(&shorter));
    EXPECT_FALSE(HasKey(L"VEMKDm_Gx1"));
    EXPECT_FALSE(HasKey(L"VEMKDm_Jd1"));
    EXPECT_FALSE(HasKey(L"VEMKDm_Zh1_0"));
    EXPECT_FALSE(HasKey(L"VemkDm_PubParam1"));
    EXPECT_TRUE(HasKey(L"VEMKDm_Gx0"));
    EXPECT_TRUE(HasKey(L"VemkDm_DimEnt"));
}

// Every number of the model that a profile is redrawn, edited or returned to
// the plan with keeps to the range of its quantity: one outside refuses the
// load, said with the profile and the element, and nothing more is read; a
// no-value mark of another program's (not the system's -999999999) is taken
// where the field may have none, as the profile's own mark, and saved so.
TEST_F(DataStorageTest, AModelNumberOutOfItsRangeRefusesTheLoadNamingIt) {
    struct Number {
        const wchar_t* key;
        std::size_t position;  // of the chunk in its record
        std::size_t offset;
        const char* named;     // the element and the number, as said
        bool mayBeNone;
    };
    const Number kNumbers[] = {
        {L"VEMKDm_Jd0", 1, 8, "管线1第2口井的自然地面标高", true},
        {L"VEMKDm_Jd0", 1, 16, "管线1第2口井的设计地面标高", true},
        {L"VEMKDm_Jd0", 1, 32, "管线1第2口井的道路桩号", true},
        {L"VEMKDm_Jd0", 1, 40, "管线1第2口井的进井管道标高", true},
        {L"VEMKDm_Jd0", 0, 48, "管线1第1口井的出井管道标高", true},
        {L"VEMKDm_Jd0", 1, 56, "管线1第2口井的桩号", false},
        {L"VEMKDm_Jd0", 1, 128, "管线1第2口井的集水坑深", false},
        {L"VEMKDm_Gx0", 0, 8, "管线1第1段管道的起点标高", true},
        {L"VEMKDm_Gx0", 0, 16, "管线1第1段管道的终点标高", true},
        {L"VEMKDm_Gx0", 0, 64, "管线1第1段管道的长度", true},
        {L"VEMKDm_Gx0", 0, 104, "管线1第1段管道的图幅起点桩号", true},
        {L"VEMKDm_Gx0", 0, 112, "管线1第1段管道的图幅终点桩号", true},
        {L"VEMKDm_Gx0", 0, 144, "管线1第1段管道的断面高(毫米)", false},
        {L"VEMKDm_Gx0", 0, 152, "管线1第1段管道的开挖偏移", false},
        {L"VEMKDm_Gx0", 0, 160, "管线1第1段管道的沟深/断面高", false},
        {L"VEMKDm_SubGd0_0", 1, 8, "管线1第1口井第2条支管的起点标高", true},
        {L"VEMKDm_SubGd0_0", 1, 16, "管线1第1口井第2条支管的终点标高", true},
        {L"VEMKDm_SubGd0_0", 1, 56, "管线1第1口井第2条支管的井处标高", true},
        {L"VEMKDm_Zh0_0", 1, 0, "管线1第1段管道第2个桩号点的桩号", false},
        {L"VEMKDm_Zh0_0", 1, 8, "管线1第1段管道第2个桩号点的道路桩号", false},
        {L"VEMKDm_GdLong0_0", 0, 0, "管线1第1段管道第1个长度点的位置", false},
        {L"VEMKDm_GdLong0_0", 0, 8, "管线1第1段管道第1个长度点的平面长度", false},
        {L"VEMKDm_NatureLine1", 0, 0, "自然地面线2第1点的桩号", false},
        {L"VEMKDm_NatureLine1", 0, 8, "自然地面线2第1点的标高", true},
        {L"VEMKDm_DesignLine0", 0, 0, "设计地面线1第1点的桩号", false},
        {L"VEMKDm_DesignLine0", 0, 8, "设计地面线1第1点的标高", true},
        {L"VemkDm_NatureCalc", 1, 0, "自然标高数据第2点的桩号", false},
        {L"VemkDm_NatureCalc", 1, 8, "自然标高数据第2点的标高", true},
        {L"VemkDm_DesignCalc", 0, 0, "设计标高数据第1点的桩号", false},
        {L"VemkDm_DesignCalc", 0, 8, "设计标高数据第1点的标高", true},
    };
    struct Stored {
        double value;
        const char* shown;
    };
    // Nan, both infinities and 1e308 lie outside every range; -5e8 is below -9999999 and counts as
    // a no-value mark.
    const Stored kStored[] = {{std::nan(""), "nan"}, {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"}, {1e308, "1e+308"},
                              {-5e8, "-5e+08"}};  // the last a no-value mark
    const std::string profile = "\n Quorvel提示: 纵断面#" + HandleOf(carrier) + "保存的";
    for (const Number& n : kNumbers) {
        for (const Stored& v : kStored) {
            SCOPED_TRACE(std::string(n.named) + " " + v.shown);
            // Each case starts from a fresh save, so only one number is damaged at a time.
            SaveAll(Profile(1));
            std::vector<std::string> chunks = StoredChunks(n.key);
            ASSERT_GT(chunks.size(), n.position);
            chunks[n.position].replace(n.offset, 8, D(v.value));
            Store(n.key, chunks);
            // A value is taken only for a field that may be empty, and only when it is finite and
            // below -9999999. For example, -5e8 in a well's natural ground elevation is taken; nan
            // never is.
            const bool taken = n.mayBeNone && std::isfinite(v.value) && v.value < -9999999;
            stuDmData loaded;
            cadhost::CapturedOutput output;
            EXPECT_EQ(DataStorage(carrier).LoadDmData(loaded), taken);
            if (!taken) {
                // Said once, with the range missed, and nothing else.
                const std::string said = profile + n.named + v.shown + "超出数值范围";
                EXPECT_THAT(output.text(), ::testing::AllOf(::testing::StartsWith(said), ::testing::EndsWith(", 不能使用!")));
                // No newline after the leading one, so exactly one message was printed.
                EXPECT_EQ(output.text().find("\n", 1), std::string::npos) << output.text();
                continue;
            }
            EXPECT_EQ(output.text(), "");
            // Saved again as the profile's own mark.
            ASSERT_TRUE(DataStorage(carrier).SaveDmData(&loaded));
            // The -5e8 read in is written back as -999999999.
            EXPECT_EQ(StoredChunks(n.key).at(n.position).substr(n.offset, 8), D(-999999999)) << n.named;
        }
    }
}

TEST_F(DataStorageTest, ACarrierOnALockedLayerIsNotSaved) {
    {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"Locked");
        layer->setIsLocked(true);
        AcDbObjectId layerId;
        ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
        layer->close();
        layers->close();
        AcDbObjectPointer<AcDbEntity> outline(carrier, AcDb::kForWrite);
        // With the carrier on a locked layer, writes to it fail.
        ASSERT_EQ(outline->setLayer(layerId), Acad::eOk);
    }
    const stuDmData data = Profile(1);
    const stuDmPubParam pub = PubParam();
    cadhost::CapturedOutput output;
    DataStorage storage(carrier);
    EXPECT_FALSE(storage.SaveDmData(&data));
    // Both the section save and the pipeline save report failure, in that order.
    EXPECT_EQ(output.text(), "\n保存断面数据失败\n保存管道数据失败");
    EXPECT_FALSE(storage.WritePubParam(&pub));

    output.clear();
    stuDmData loaded;
    // Loading from the locked carrier fails too, with one message.
    EXPECT_FALSE(storage.LoadDmData(loaded));
    EXPECT_EQ(output.text(), "\n读取断面数据失败");
}

TEST_F(DataStorageTest, AProfileWithoutPipelinesDoesNotLoad) {
    stuDmData data = Profile(0);
    // A profile with no pipelines saves but does not load.
    ASSERT_TRUE(DataStorage(carrier).SaveDmData(&data));
    cadhost::CapturedOutput output;
    stuDmData loaded;
    EXPECT_FALSE(DataStorage(carrier).LoadDmData(loaded));
    EXPECT_EQ(output.text(), "\n读取管线数据失败");
    // The reference chainage is read before the pipelines fail, so it stays in loaded.
    EXPECT_EQ(loaded.dRefZh, 120);
}

}  // namespace
