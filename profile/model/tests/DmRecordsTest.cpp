// What a drawn profile keeps in the drawing: records on its carrier, the
// list of entities drawn for it, and every entity's link to its ruler.

#include "WorkingDrawingTest.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "DmCtDimEntManager.h"
#include "DmXrecord.h"
#include "TextEncoding.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Key of the carrier's xrecord that holds the entity list. Write fills it, and storedChunks and
// storeChunks read and plant it directly.
const wchar_t kDimEnt[] = L"VemkDm_DimEnt";

// A carrier polyline (the ruler outline) and three lines drawn "for it".
class DmRecordsTest : public WorkingDrawingTest {
protected:
    // The carrier is a two-vertex polyline. The three lines run from (i,0) to (i,9) for i = 0, 1,
    // 2, and lines keeps their ids in that order.
    DmRecordsTest() {
        auto* outline = new AcDbPolyline;
        outline->addVertexAt(0, AcGePoint2d(0, 0));
        outline->addVertexAt(1, AcGePoint2d(0, 50));
        carrier = append(outline);
        for (int i = 0; i < 3; ++i) lines.push_back(append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 9, 0))));
    }

    // The open must succeed or the test stops here.
    void erase(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        object->erase();
    }

    // 17 characters hold up to 16 hex digits of the handle and the closing zero.
    static std::string handleOf(const AcDbObjectId& id) {
        ACHAR text[17];
        id.handle().getIntoAsciiBuffer(text, 17);
        return cadhost::wideToUtf8(text);
    }

    // The chunks of the carrier's entity list as (length, text up to the zero byte).
    std::vector<std::pair<int, std::string>> storedChunks() {
        std::vector<std::pair<int, std::string>> chunks;
        // The chain returned by ReadXrecordById is taken over by the list and freed with it.
        const ArxDbgRbList chain(ReadXrecordById(carrier, kDimEnt));
        for (const resbuf* node = chain.data(); node; node = node->rbnext) {
            // std::string(buf) stops at the first zero byte, so padding after the handle text is
            // left out while clen keeps the full chunk length.
            chunks.emplace_back(node->resval.rbinary.clen, std::string(node->resval.rbinary.buf));
        }
        return chunks;
    }

    // Stores chunks of the given bytes as the carrier's entity list.
    void storeChunks(const std::vector<std::string>& chunks) {
        ArxDbgRbList chain;
        // The size is cast to short to fit the chunk length type.
        for (const std::string& bytes : chunks) chain.addTail(NewBinaryChunk(bytes.data(), static_cast<short>(bytes.size())));
        ASSERT_EQ(WriteXrecordById(chain.data(), carrier, kDimEnt), 1);
    }

    AcDbObjectId carrier;
    std::vector<AcDbObjectId> lines;
};

// A second write under the same key replaces the first. A read returns a chain of its own, apart
// from the one written.
TEST_F(DmRecordsTest, XrecordsAreMadeReplacedAndReadAsCopies) {
    ArxDbgRbList first(acutBuildList(AcDb::kDxfText, L"one", 0));
    ArxDbgRbList second(acutBuildList(AcDb::kDxfReal, 2.5, AcDb::kDxfInt16, 3, 0));
    EXPECT_EQ(WriteXrecordById(first.data(), carrier, L"VemkDm_Test"), 1);
    EXPECT_EQ(WriteXrecordById(second.data(), carrier, L"VemkDm_Test"), 1);
    EXPECT_STREQ(first.data()->resval.rstring, L"one");  // still the caller's

    const ArxDbgRbList read(ReadXrecordById(carrier, L"VemkDm_Test"));
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read.data()->resval.rreal, 2.5);
    EXPECT_NE(read.data(), second.data());

    // Failures: a missing key, an object without an extension dictionary or a null id read as
    // nullptr. A null chain, an empty key or a null id make a write return 0.
    EXPECT_EQ(ReadXrecordById(carrier, L"VemkDm_None"), nullptr);
    EXPECT_EQ(ReadXrecordById(lines[0], L"VemkDm_Test"), nullptr);  // no extension dictionary
    EXPECT_EQ(ReadXrecordById(AcDbObjectId(), L"VemkDm_Test"), nullptr);
    EXPECT_EQ(WriteXrecordById(nullptr, carrier, L"VemkDm_Test"), 0);
    EXPECT_EQ(WriteXrecordById(first.data(), carrier, L""), 0);
    EXPECT_EQ(WriteXrecordById(first.data(), AcDbObjectId(), L"VemkDm_Test"), 0);
}

TEST_F(DmRecordsTest, EntityListRoundTripLeavesErasedEntitiesOut) {
    CDmCtDimEntManager list;
    // The null id is not kept: four Adds leave three ids.
    list.Add(AcDbObjectId());
    for (const AcDbObjectId& id : lines) list.Add(id);
    ASSERT_EQ(list.GetIds().size(), 3u);
    erase(lines[1]);
    // lines[1] is erased after being listed, so Write skips it: two chunks, not three.
    ASSERT_EQ(list.Write(carrier), 1);

    const auto chunks = storedChunks();
    ASSERT_EQ(chunks.size(), 2u);
    // Each chunk is 32 bytes long whatever the handle's length, with the handle text first.
    EXPECT_EQ(chunks[0], std::make_pair(32, handleOf(lines[0])));
    EXPECT_EQ(chunks[1], std::make_pair(32, handleOf(lines[2])));

    CDmCtDimEntManager read;
    // Read replaces what the list held: lines[1], added before, is gone afterwards.
    read.Add(lines[1]);
    EXPECT_NE(read.Read(carrier), 0);
    EXPECT_EQ(read.GetIds(), (std::vector<AcDbObjectId>{lines[0], lines[2]}));
}

TEST_F(DmRecordsTest, NothingToWriteKeepsTheOldRecord) {
    CDmCtDimEntManager list;
    list.Add(lines[0]);
    ASSERT_EQ(list.Write(carrier), 1);

    CDmCtDimEntManager erased;
    for (int i = 1; i < 3; ++i) {
        erased.Add(lines[static_cast<std::size_t>(i)]);
        erase(lines[static_cast<std::size_t>(i)]);
    }
    // With every listed entity erased, or nothing listed, or a null carrier, Write returns 0 and
    // the record from the first Write stays as it was.
    EXPECT_EQ(erased.Write(carrier), 0);
    EXPECT_EQ(CDmCtDimEntManager().Write(carrier), 0);
    EXPECT_EQ(list.Write(AcDbObjectId()), 0);
    ASSERT_EQ(storedChunks().size(), 1u);
    EXPECT_EQ(storedChunks()[0].second, handleOf(lines[0]));

    CDmCtDimEntManager none;
    // An object that has no record reads as 0, as a null id does.
    EXPECT_EQ(none.Read(lines[0]), 0);  // no record
    EXPECT_EQ(none.Read(AcDbObjectId()), 0);
}

TEST_F(DmRecordsTest, StaleAndBrokenChunksReadAsNullIdsInPlace) {
    // A 32-byte chunk of zeros with the handle copied to its start, the layout Write stores.
    std::string full(32, '\0');
    const std::string kept = handleOf(lines[2]);
    std::memcpy(full.data(), kept.data(), kept.size());
    std::string unterminated = handleOf(lines[0]);  // the chunk ends where its text does
    // The length arguments keep the embedded zeros. Chunks in order: a stale handle, an
    // unterminated one, an empty one, one starting with zero, and a padded one. Each chunk that
    // names no live entity reads as a null id in its own place, so the positions still match the
    // chunks.
    storeChunks({std::string("FFFF0\0", 6), unterminated, std::string(), std::string("\0AB", 3), full});

    cadhost::CapturedOutput out;
    CDmCtDimEntManager list;
    EXPECT_NE(list.Read(carrier), 0);
    EXPECT_EQ(list.GetIds(), (std::vector<AcDbObjectId>{AcDbObjectId(), lines[0], AcDbObjectId(), AcDbObjectId(), lines[2]}));
    // Only the stale handle is expected in the output, not the empty or zero-led chunks.
    EXPECT_NE(out.text().find("FFFF0"), std::string::npos);  // the stale handle is reported

    // EraseAll erases the listed live entities, passes over the null ids and empties the list. On
    // an empty list it returns 1 again.
    EXPECT_EQ(list.EraseAll(), 1);
    EXPECT_TRUE(list.GetIds().empty());
    EXPECT_TRUE(lines[0].isErased());
    EXPECT_TRUE(lines[2].isErased());
    // lines[1] was never in this list, so it is left standing.
    EXPECT_FALSE(lines[1].isErased());
    EXPECT_EQ(list.EraseAll(), 1);
}

// The link written on lines[0] reads back as the carrier. A null ruler writes no link and returns
// false.
TEST_F(DmRecordsTest, EntitiesLinkToTheirRuler) {
    ASSERT_TRUE(WriteBiaoChiXdata(carrier, lines[0]));
    EXPECT_EQ(ReadBiaoChiXdata(lines[0]), carrier);
    EXPECT_TRUE(ReadBiaoChiXdata(lines[1]).isNull());  // no link
    EXPECT_FALSE(WriteBiaoChiXdata(AcDbObjectId(), lines[1]));
    EXPECT_TRUE(ReadBiaoChiXdata(lines[1]).isNull());

    // A link to a handle the drawing no longer has reads as no ruler.
    AcDbObjectPointer<AcDbObject> line(lines[2], AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    registerApp(L"VemkDm_BiaoChi");
    ArxDbgRbList xdata(acutBuildList(AcDb::kDxfRegAppName, L"VemkDm_BiaoChi", AcDb::kDxfXdControlString, L"{",
                                     AcDb::kDxfXdAsciiString, L"FFFFFF", AcDb::kDxfXdControlString, L"}", 0));
    ASSERT_EQ(line->setXData(xdata.data()), Acad::eOk);
    // Closed before reading, so ReadBiaoChiXdata can open the line.
    line.close();
    EXPECT_TRUE(ReadBiaoChiXdata(lines[2]).isNull());
}

TEST_F(DmRecordsTest, ContextLinksAndListsOnlyWhatIsRegistered) {
    CDmCtData* context = GetDmCtData();
    // GetDmCtData returns one shared context, so the ruler and manager are reset here and the
    // ruler cleared at the end. With neither set, AddDimEnt lists nothing and SetBiaoChiXdata
    // writes no link.
    context->SetBiaoChiId(AcDbObjectId());
    context->ClearDimEntManager();
    EXPECT_EQ(context->AddDimEnt(lines[0]), 0);
    context->SetBiaoChiXdata(lines[0]);
    EXPECT_TRUE(ReadBiaoChiXdata(lines[0]).isNull());

    CDmCtDimEntManager list;
    context->SetDimEntManager(&list);
    context->SetBiaoChiId(carrier);
    // AddDimEnt returns 0 here too, though lines[0] is listed: its result does not tell whether
    // the id was taken.
    EXPECT_EQ(context->AddDimEnt(lines[0]), 0);
    EXPECT_EQ(context->AddDimEnt(AcDbObjectId()), 0);
    context->SetBiaoChiXdata(lines[0]);
    // ClearDimEntManager detaches the list without emptying it. lines[1] added after this is not
    // listed, while lines[0] stays.
    context->ClearDimEntManager();
    context->AddDimEnt(lines[1]);
    EXPECT_EQ(list.GetIds(), std::vector<AcDbObjectId>{lines[0]});
    EXPECT_EQ(ReadBiaoChiXdata(lines[0]), carrier);

    // A ruler that no longer opens links nothing.
    erase(carrier);
    context->SetBiaoChiXdata(lines[1]);
    EXPECT_TRUE(ReadBiaoChiXdata(lines[1]).isNull());
    context->SetBiaoChiId(AcDbObjectId());
}

}  // namespace
