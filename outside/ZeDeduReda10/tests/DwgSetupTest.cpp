/*
 * Tests the per-drawing setup object and the application object. GetSetupId with 0 only looks for
 * the setup, while with 1 it makes the setup when none exists. The setup's setters, getters and
 * named integer variables are checked through a memory DWG filer, and its precision and scale are
 * checked through a DXF write and read. The application must report an install directory ending in
 * a slash and a non-empty version.
 */
#include "QvAcadBase.h"
#include "RidizIvVarsDwgSetup.h"

#include "AcDbDatabase.h"
#include "AcDbFiler.h"
#include "AcDbObjectPointer.h"
#include "DxfFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::CRidizIvVarsDwgSetup;

TEST(DwgSetup, FoundOnlyOnceMadeAndKeptThroughTheFiler) {
    AcDbDatabase db;
    // With no setup yet, 0 returns a null id; with a null database, even 1 returns a null id.
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(&db, 0).isNull());
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(nullptr, 1).isNull());
    const AcDbObjectId id = CRidizIvVarsDwgSetup::GetSetupId(&db, 1);
    ASSERT_FALSE(id.isNull());
    // A second call with 1 returns the id already made instead of adding another object, and 0 now
    // finds that same object.
    EXPECT_EQ(CRidizIvVarsDwgSetup::GetSetupId(&db, 1), id);
    EXPECT_EQ(CRidizIvVarsDwgSetup::GetSetupId(&db, 0), id);

    cadhost::MemoryDwgFiler filer;
    {
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(id, AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        EXPECT_EQ(setup->GetScale(), 500);
        EXPECT_EQ(setup->GetPrecision(), 3);
        setup->SetPrecision(9);  // more places than labels take: refused
        EXPECT_EQ(setup->GetPrecision(), 3);
        setup->SetPrecision(1);
        EXPECT_EQ(setup->GetTextStyleId(), db.textstyle());
        // An integer variable that was never set reads as the default argument, so Other gives -1;
        // DimRefDir gives 0 when no default is passed.
        EXPECT_EQ(setup->GetIntVar(L"DimRefDir"), 0);
        EXPECT_EQ(setup->GetIntVar(L"Other", -1), -1);
        setup->SetScale(1000);
        setup->SetTextHeight(3.5);
        setup->SetIntVar(L"DimRefDir", 1);
        // Names of integer variables match without regard to case: DimRefDir is set, then read
        // back as dimrefdir here and as DIMREFDIR from the copy.
        EXPECT_EQ(setup->GetIntVar(L"dimrefdir"), 1);
        ASSERT_EQ(setup->dwgOutFields(&filer), Acad::eOk);
    }
    CRidizIvVarsDwgSetup copy;
    // Rewinding is needed so the copy reads the fields from the first one written.
    filer.rewind();
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.GetScale(), 1000);
    EXPECT_EQ(copy.GetTextHeight(), 3.5);
    EXPECT_EQ(copy.GetIntVar(L"DIMREFDIR"), 1);
    EXPECT_EQ(copy.GetPrecision(), 1);
    EXPECT_EQ(copy.GetTextStyleId(), db.textstyle());
}

TEST(DwgSetup, ApplicationKnowsTheInstallation) {
    const CString dir = QvApplication::Instance().GetInstallDir();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(dir[dir.GetLength() - 1], L'/');
    EXPECT_FALSE(QvApplication::Instance().GetVersion().IsEmpty());
}

TEST(DwgSetup, PrecisionSurvivesTheDrawingFile) {
    ScratchFolder folder;
    const std::wstring path = folder.wpath() + L"setup.dxf";
    {
        AcDbDatabase db;
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(&db, 1), AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->SetPrecision(0);
        setup->SetScale(1000);
        setup.close();
        ASSERT_EQ(cadhost::writeDxfFile(&db, path), Acad::eOk);
    }
    // The drawing that reads the file is built without a default drawing. Flag 0 then can only
    // find a setup that came from the file.
    AcDbDatabase read(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    ASSERT_EQ(cadhost::readDxfFile(&read, path), Acad::eOk);
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(&read, 0), AcDb::kForRead);
    ASSERT_EQ(setup.openStatus(), Acad::eOk);
    EXPECT_EQ(setup->GetPrecision(), 0);
    EXPECT_EQ(setup->GetScale(), 1000);
}

}  // namespace
