#include "CurrentDrawingTest.h"
#include "DUDIR.h"

#include "AcDbDictionary.h"
#include "AcDbDimension.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbSymbolTable.h"
#include "AcEdCommandStack.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(DUDIR, AnglesAndPointsFollowTheUcs) {
    EXPECT_EQ(QV::ucsAngleXZ(1.25), 1.25);
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(10, 0, 0);
    ucs.rotation = std::numbers::pi / 2;
    cadhost::setCurrentUcs(ucs);
    EXPECT_NEAR(QV::ucsAngleXZ(std::numbers::pi), std::numbers::pi / 2, 1e-12);
    const AcGePoint3d local = QV::wcs2ucsPt3(AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(local.x, 5, 1e-9);
    EXPECT_NEAR(local.y, 0, 1e-9);
    ads_point back;
    const ads_point in = {local.x, local.y, local.z};
    QV::ucs2wcsPt3(in, back);
    EXPECT_NEAR(back[0], 10, 1e-9);
    EXPECT_NEAR(back[1], 5, 1e-9);
    ads_point picked = {local.x, local.y, local.z};
    QV::ads_pt_u2w(picked, picked);
    EXPECT_NEAR(picked[0], 10, 1e-9);
    EXPECT_NEAR(picked[1], 5, 1e-9);
    cadhost::setCurrentUcs(cadhost::UcsState());
}

TEST(DUDIR, GetXRecordCopiesTheData) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    EXPECT_EQ(QV::GetXRecord(L"D", L"K"), nullptr);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary;
    AcDbObjectId dictId;
    named->setAt(L"D", dict, dictId);
    auto* record = new AcDbXrecord;
    resbuf* data = acutBuildList(40, 7.5, 0);
    record->setFromRbChain(data);
    acutRelRb(data);
    AcDbObjectId recordId;
    dict->setAt(L"K", record, recordId);
    record->close();
    dict->close();
    named->close();
    resbuf* copy = QV::GetXRecord(L"D", L"K");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->restype, 40);
    EXPECT_EQ(copy->resval.rreal, 7.5);
    acutRelRb(copy);
    EXPECT_EQ(QV::GetXRecord(L"D", L"other"), nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

using DUDIRCommands = CurrentDrawingTest;

TEST_F(DUDIRCommands, ZoomExtentsUndoMarkAndUndoGroupWithoutEcho) {
    auto addPoint = [&](double x, double y) { append(new AcDbPoint(AcGePoint3d(x, y, 0))); };
    auto entities = [&] {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) ++count;
        delete it;
        return count;
    };
    cadhost::CapturedOutput out;
    addPoint(0, 0);
    addPoint(320, 100);
    EXPECT_EQ(QV::ZoomE(), RTNORM);
    EXPECT_EQ(cadhost::currentView().center, AcGePoint3d(160, 50, 0));
    EXPECT_DOUBLE_EQ(cadhost::currentView().height, 200);

    EXPECT_EQ(QV::UndoM(), RTNORM);
    addPoint(5, 5);
    addPoint(6, 6);
    EXPECT_EQ(entities(), 4);
    EXPECT_EQ(out.text(), "");
    resbuf echo{};
    acedGetVar(L"CMDECHO", &echo);
    EXPECT_EQ(echo.resval.rint, 1);
    ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"Back", RTNONE), RTNORM);
    EXPECT_EQ(entities(), 2);

    // Nested marks: each Back takes back only what followed its own mark.
    EXPECT_EQ(QV::UndoM(), RTNORM);
    addPoint(7, 7);
    EXPECT_EQ(QV::UndoM(), RTNORM);
    addPoint(8, 8);
    EXPECT_EQ(QV::UndoB(), RTNORM);
    EXPECT_EQ(entities(), 3);
    EXPECT_EQ(QV::UndoB(), RTNORM);
    EXPECT_EQ(entities(), 2);

    // An undo group: one U takes back all that ran inside it.
    const size_t printed = out.text().size();
    EXPECT_EQ(QV::UndoMGS(), RTNORM);
    addPoint(7, 7);
    addPoint(8, 8);
    EXPECT_EQ(QV::UndoMGE(), RTNORM);
    EXPECT_EQ(out.text().size(), printed);
    EXPECT_EQ(entities(), 4);
    ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    EXPECT_EQ(entities(), 2);
}

TEST_F(DUDIRCommands, AppendAndEraseEntities) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    const AcDbObjectId id = QV::Append(line);
    ASSERT_FALSE(id.isNull());
    const AcDbObjectId second = QV::Append(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
    {
        AcDbObjectPointer<AcDbLine> closed(id, AcDb::kForWrite);
        EXPECT_EQ(closed.openStatus(), Acad::eOk);
    }
    EXPECT_TRUE(QV::Append(nullptr).isNull());

    AcDbObjectIdArray both;
    both.append(id);
    both.append(second);
    EXPECT_TRUE(QV::Erase(both));
    EXPECT_TRUE(id.isErased());
    EXPECT_TRUE(second.isErased());
    EXPECT_FALSE(QV::Erase(id));  // already erased

    const AcDbObjectId third = QV::Append(new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0)));
    AcDbObjectIdArray stops;
    stops.append(id);
    stops.append(third);
    EXPECT_FALSE(QV::Erase(stops));  // the first failure ends it
    EXPECT_FALSE(third.isErased());

    QV::FlushAcadGraphicsQueue();
    EXPECT_FALSE(third.isErased());
}

TEST_F(DUDIRCommands, AlignedDimensionsInTheCurrentSpace) {
    AcDbObjectId style;
    {
        AcDbObjectPointer<AcDbDimStyleTable> table(db->dimStyleTableId(), AcDb::kForWrite);
        auto* record = new AcDbDimStyleTableRecord;
        record->setName(L"ROADS");
        record->setDimdec(1);
        ASSERT_EQ(table->add(style, record), Acad::eOk);
        record->close();
    }
    struct Case {
        const char* what;
        const ACHAR* text;
        bool ownStyle;
        const wchar_t* shown;
        const wchar_t* styleName;
    } const kCases[] = {
        {"the measurement in a style", nullptr, true, L"5.0", L"ROADS"},
        {"a text around it in Standard", L"L=<>", false, L"L=5.00", L"Standard"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AcDbObjectId id;
        ASSERT_EQ(QV::CreateAlignedDim(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(-4, 3, 0), id, c.text,
                                       c.ownStyle ? style : AcDbObjectId::kNull),
                  Acad::eOk);
        AcDbObjectPointer<AcDbAlignedDimension> dim(id, AcDb::kForWrite);  // closed
        ASSERT_EQ(dim.openStatus(), Acad::eOk);
        EXPECT_EQ(dim->formattedText(), c.shown);
        EXPECT_EQ(dim->dimLinePoint(), AcGePoint3d(-4, 3, 0));
        AcDbObjectPointer<AcDbDimStyleTableRecord> record(dim->dimensionStyle(), AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        EXPECT_STREQ(record->name(), c.styleName);
    }
}

TEST(DUDIR, AnAlignedDimensionWithoutADrawingIsNotMade) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcDbObjectId id;
    EXPECT_NE(QV::CreateAlignedDim(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), id, nullptr,
                                   AcDbObjectId::kNull),
              Acad::eOk);
    EXPECT_TRUE(id.isNull());
}

TEST_F(DUDIRCommands, SystemVariablesSetInEachFormOrRefused) {
    EXPECT_TRUE(QV::SetCADVar(L"osmode", 0));
    EXPECT_TRUE(QV::SetCADVar(L"OSMODE", 37));
    double value = 0;
    ASSERT_TRUE(QV::GetCADVar(L"OSMODE", value));
    EXPECT_EQ(value, 37);
    EXPECT_TRUE(QV::SetCADVar(L"LTSCALE", 2.5));
    ASSERT_TRUE(QV::GetCADVar(L"LTSCALE", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(QV::SetCADVar(L"LTSCALE", 3));
    ASSERT_TRUE(QV::GetCADVar(L"LTSCALE", value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(QV::SetCADVar(L"TEXTSTYLE", L"Standard"));
    EXPECT_FALSE(QV::SetCADVar(L"TEXTSTYLE", L"NoSuchStyle"));
    EXPECT_EQ(QV::GetCADStrVar(L"TEXTSTYLE"), CString(L"Standard"));
    EXPECT_FALSE(QV::SetCADVar(L"NOSUCHVAR", 1));
    EXPECT_FALSE(QV::SetCADVar(L"OSMODE", L"1"));
    EXPECT_FALSE(QV::SetCADVar(L"TEXTSTYLE", static_cast<const ACHAR*>(nullptr)));
}

TEST_F(DUDIRCommands, TextWidthInTheCurrentStyle) {
    {
        AcDbObjectPointer<AcDbTextStyleTableRecord> standard(db->textstyle(), AcDb::kForWrite);
        standard->setXScale(0.8);
    }
    double width = 0;
    ASSERT_TRUE(QV::GetTextWidth(L"12.50", 1.5, width, -1));
    EXPECT_NEAR(width, 5 * 0.6 * 1.5 * 0.8, 1e-12);
    ASSERT_TRUE(QV::GetTextWidth(L"12.50", 1.5, width, 0.7));
    EXPECT_NEAR(width, 5 * 0.6 * 1.5 * 0.7, 1e-12);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(QV::GetTextWidth(L"12.50", 1.5, width, 0.7));
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

}  // namespace
