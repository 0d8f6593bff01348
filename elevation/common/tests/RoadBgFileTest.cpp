/*
 * Tests the per-road links to elevation files kept in the drawing. These cover reading, writing,
 * replacing and dialog choice with scripted answers, plus cancel. They also cover a missing file,
 * an entry that is no dictionary, and a record without a path. The last test checks RoadStationOf
 * against road R1 for chainage and unsigned offset.
 */
#include "RoadBgFile.h"
#include "RoadStation.h"

#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "CommandLineOutput.h"
#include "CurrentDrawingTest.h"
#include "HostServices.h"
#include "UiIo.h"
#include "InputSource.h"
#include "RoadFixture.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "Vemk.h"
#include "VemkStake.h"

#include <gtest/gtest.h>

namespace {

// Roads R1 (along the X axis, chainage 0 to 200) and R2 (along the Y axis
// from (0,50), its stored name wrapped in blanks), in the current drawing.
class RoadBgFileTest : public RoadTestOn<CurrentDrawingTest> {
protected:
    // Makes file dialogs read their answers from the editor script that choose sets. The
    // destructor drops that UI hook again.
    RoadBgFileTest() { cadhost::answerDialogsFromEditor(); }
    ~RoadBgFileTest() override { cadhost::setUiIo(nullptr); }

    void SetUp() override {
        RoadTestOn<CurrentDrawingTest>::SetUp();
        one = CVemkStake(addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true));
        // R2's stored name is wrapped in blanks, so the tests below show that links land under the
        // trimmed code "R2".
        two = CVemkStake(addPiece(polyline({{0, 50}, {0, 150}}), L"R2", 0, true, L" R2\t"));
    }

    // The entries of the named-object dictionary's sub-dictionary.
    int recordsIn(const CString& dictName) const {
        // Returns -1, not 0, when the sub-dictionary is missing or cannot be opened as a
        // dictionary. This tells "never created" apart from "empty".
        AcDbObjectId id;
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        if (named->getAt(dictName, id) != Acad::eOk) return -1;
        AcDbObjectPointer<AcDbDictionary> sub(id, AcDb::kForRead);
        return sub.openStatus() == Acad::eOk ? static_cast<int>(sub->numEntries()) : -1;
    }

    // ChooseRoadBgFile answered from the script; what it printed in out.
    bool choose(const CString& dictName, CVemkStake& stake, CString& path, const std::wstring& answer,
                std::string* out = nullptr) {
        // Output is captured and the script set before the call, so the dialog's printed title and
        // any "File not found." land in out.
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript({answer});
        const bool chosen = ChooseRoadBgFile(dictName, stake, path);
        if (out) *out = output.text();
        return chosen;
    }

    CVemkStake one, two;
    ScratchFiles files;
};

TEST_F(RoadBgFileTest, EachRoadKeepsOneLinkPerKindOfFile) {
    // Each path is built from its dictionary's name, so reading back the right path also shows no
    // dictionary's records leak into another's.
    const CString* const kDicts[] = {&Vemk::kQvSjBgFile, &Vemk::kQvZhBgFile, &Vemk::kQvZrBgFile};
    for (const CString* dict : kDicts) {
        EXPECT_EQ(GetRoadBgFile(*dict, one), CString());
        ASSERT_TRUE(SetRoadBgFile(*dict, L"R1", *dict + L"\\one"));
        ASSERT_TRUE(SetRoadBgFile(*dict, L"R2", *dict + L"\\two"));
    }
    for (const CString* dict : kDicts) {
        SCOPED_TRACE(cadhost::wideToUtf8(dict->GetString()));
        EXPECT_EQ(GetRoadBgFile(*dict, one), *dict + L"\\one");
        EXPECT_EQ(GetRoadBgFile(*dict, two), *dict + L"\\two");
        // One record per road: R1 and R2.
        EXPECT_EQ(recordsIn(*dict), 2);
    }
    // A new choice replaces the path in the same record.
    ASSERT_TRUE(SetRoadBgFile(Vemk::kQvSjBgFile, L"R1", L"new.bgs"));
    EXPECT_EQ(GetRoadBgFile(Vemk::kQvSjBgFile, one), CString(L"new.bgs"));
    // Still 2 records: the new path replaced R1's record instead of adding one.
    EXPECT_EQ(recordsIn(Vemk::kQvSjBgFile), 2);
    // The core reads the same records.
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvZrBgFile, L"R2"), Vemk::kQvZrBgFile + L"\\two");
}

TEST_F(RoadBgFileTest, TheDialogLinksTheChoiceUnderTheTrimmedCode) {
    const CString path = files.write("R2.gx", L"");
    CString chosen;
    std::string out;
    // The dialog's title carries the trimmed code R2, and the link is readable under the plain
    // code "R2".
    ASSERT_TRUE(choose(Vemk::kQvZhBgFile, two, chosen, path.GetString(), &out));
    EXPECT_EQ(chosen, path);
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvZhBgFile, L"R2"), path);
    EXPECT_NE(out.find("道路综合标高文件(桩号名:R2)"), std::string::npos) << out;

    struct Case {
        const CString& dict;
        const char* title;
    };
    const Case kCases[] = {{Vemk::kQvSjBgFile, "道路设计标高文件(桩号名:R1)"}, {Vemk::kQvZrBgFile, "自然标高文件(桩号名:R1)"}};
    const CString any = files.write("any.file", L"");
    for (const Case& c : kCases) {
        ASSERT_TRUE(choose(c.dict, one, chosen, any.GetString(), &out));
        EXPECT_NE(out.find(c.title), std::string::npos) << out;
        EXPECT_EQ(GetRoadBgFile(c.dict, one), chosen);
    }
}

TEST_F(RoadBgFileTest, CancelLeavesTheDrawingAsItWas) {
    CString chosen = L"before";
    // The "^C" answer cancels. The out path is emptied even though it held "before", and no
    // sub-dictionary is created.
    EXPECT_FALSE(choose(Vemk::kQvSjBgFile, one, chosen, L"^C"));
    EXPECT_EQ(chosen, CString());
    EXPECT_EQ(recordsIn(Vemk::kQvSjBgFile), -1);
}

TEST_F(RoadBgFileTest, ANonDictionaryEntryReadsAsNoLinkAndTakesNone) {
    {
        // Puts an xrecord where the sub-dictionary belongs. Reads then give no link, writes fail,
        // and a dialog choice cannot be linked.
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForWrite);
        auto* record = new AcDbXrecord;
        AcDbObjectId id;
        ASSERT_EQ(named->setAt(Vemk::kQvSjBgFile, record, id), Acad::eOk);
        record->close();
    }
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvSjBgFile, L"R1"), CString());
    EXPECT_FALSE(SetRoadBgFile(Vemk::kQvSjBgFile, L"R1", L"a.bgs"));
    CString chosen;
    EXPECT_FALSE(choose(Vemk::kQvSjBgFile, one, chosen, files.write("a.bgs", L"").GetString()));
}

// The file is read right after the dialog: a name that is no file is refused
// there, for every kind, and links nothing (a script stops at the answer).
TEST_F(RoadBgFileTest, AMissingFileIsRefusedAtTheDialog) {
    const CString* const kDicts[] = {&Vemk::kQvSjBgFile, &Vemk::kQvZhBgFile, &Vemk::kQvZrBgFile};
    for (const CString* dict : kDicts) {
        SCOPED_TRACE(cadhost::wideToUtf8(dict->GetString()));
        CString chosen;
        std::string out;
        // A path to no file is refused at the dialog. The script's answer then counts as failed,
        // so that state is cleared before the next kind.
        EXPECT_FALSE(choose(*dict, one, chosen, files.path("ROAD1.bgz_typo").GetString(), &out));
        EXPECT_NE(out.find("File not found."), std::string::npos) << out;
        EXPECT_TRUE(cadhost::editorInput().failed());
        EXPECT_EQ(chosen, CString());
        EXPECT_EQ(GetRoadBgFile(*dict, one), CString());
        cadhost::editorInput().clear();
    }
}

TEST_F(RoadBgFileTest, ARecordWithoutAPathIsNoLink) {
    ASSERT_TRUE(SetRoadBgFile(Vemk::kQvZrBgFile, L"R1", L"a.bgz"));
    AcDbObjectId subId, recordId;
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        ASSERT_EQ(named->getAt(Vemk::kQvZrBgFile, subId), Acad::eOk);
        AcDbObjectPointer<AcDbDictionary> sub(subId, AcDb::kForRead);
        ASSERT_EQ(sub->getAt(L"R1", recordId), Acad::eOk);
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    // Rewrites the record with group 1 instead of 1000, so it holds no path group and reads as
    // empty.
    resbuf* data = acutBuildList(1, L"a.bgz", 0);
    record->setFromRbChain(data);
    acutRelRb(data);
    record.close();
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvZrBgFile, L"R1"), CString());
}

TEST_F(RoadBgFileTest, RoadStationIsTheChainageAndTheUnsignedDistance) {
    struct Case {
        AcGePoint3d point;
        double zh, offset;
    };
    // R1 lies along the X axis, so (50,10) sits at chainage 50, 10 away. The sign of y and the z
    // value do not change the offset, since only x and y enter hypot.
    const Case kCases[] = {
        {{50, 10, 0}, 50, 10},
        {{50, -10, 3}, 50, 10},  // the other side, any height
        {{120, 0, 0}, 120, 0},
    };
    for (const Case& c : kCases) {
        double zh = -1, offset = -1;
        ASSERT_TRUE(RoadStationOf(one, c.point, zh, offset));
        EXPECT_NEAR(zh, c.zh, 1e-9);
        EXPECT_NEAR(offset, c.offset, 1e-9);
    }
    double zh = 0, offset = 0;
    // A default-made stake gives no chainage, so the call returns false.
    EXPECT_FALSE(RoadStationOf(CVemkStake(), AcGePoint3d(1, 1, 0), zh, offset));
}

}  // namespace
