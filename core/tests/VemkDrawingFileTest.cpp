// Type tags and attributes survive saving the drawing and reading it back.

#include <gtest/gtest.h>

#include "ScratchFiles.h"
#include "VemkEntPointer.h"
#include "VemkTestDrawing.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

class VemkDrawingFileTest : public VemkTestDrawing {
protected:
    // The id in the reloaded drawing of an object of the saved one.
    AcDbObjectId reloadedId(AcDbDatabase& reloaded, AcDbObjectId saved) {
        AcDbObjectId id;
        // Handles survive saving, so the saved object's handle finds its counterpart; false makes
        // a missing handle fail the EXPECT instead of creating an id.
        EXPECT_EQ(reloaded.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
        return id;
    }
};

}  // namespace

TEST_F(VemkDrawingFileTest, TagsAndAttributesSurviveTheFile) {
    const AcDbObjectId ductId = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0));
    tag(ductId, *CVemkPg().GetTypeManager());
    const AcDbObjectId wellId = addBlockReference(L"SiTong", AcGePoint3d(30, 40, 0));
    tag(wellId, *CVemkWell().GetTypeManager());
    {
        // Both pointers end with this scope, before the drawing is saved.
        CVemkEntPointer<CVemkXL> duct(ductId, AcDb::kForWrite, false);
        ASSERT_TRUE(duct.object() && duct->isOpen());
        duct->writeStartElev(101.25);
        duct->writeEndElev(100.5);
        duct->writeZxFt(0.8);
        duct->writeGg(L"4孔排管");
        duct->writeOld(1);
        CVemkEntPointer<CVemkWell> well(wellId, AcDb::kForWrite, false);
        ASSERT_TRUE(well.object() && well->isOpen());
        well->writeBh(40000);
        well->writeSjbg(102.0);
        well->writeType(6);
    }
    ScratchFiles files;
    const CString path = files.path("cable.dxf");
    ASSERT_EQ(db->saveAs(path), Acad::eOk);

    // A separate database with no default drawing and no document, so the reload starts from
    // nothing but the file.
    AcDbDatabase reloaded(false, true);
    ASSERT_EQ(reloaded.readDwgFile(path), Acad::eOk);
    CVemkEntPointer<CVemkEnt> duct(reloadedId(reloaded, ductId), AcDb::kForRead, false);
    ASSERT_NE(duct.object(), nullptr);
    // The static_cast below relies on this kind check.
    ASSERT_TRUE(duct->IsKindOf(&CVemkPg::classCVemkPg));
    auto* route = static_cast<CVemkXL*>(duct.object());
    EXPECT_DOUBLE_EQ(route->readStartElev(), 101.25);
    EXPECT_DOUBLE_EQ(route->readEndElev(), 100.5);
    EXPECT_DOUBLE_EQ(route->readZxFt(), 0.8);
    EXPECT_EQ(route->readGg(), L"4孔排管");
    EXPECT_EQ(route->readOld(), 1);
    EXPECT_EQ(route->GetTypeManager()->ReadExType(route->getObject()), L"电力排管");

    CVemkEntPointer<CVemkEnt> well(reloadedId(reloaded, wellId), AcDb::kForRead, false);
    ASSERT_NE(well.object(), nullptr);
    ASSERT_TRUE(well->IsKindOf(&CVemkWell::classCVemkWell));
    auto* reloadedWell = static_cast<CVemkWell*>(well.object());
    // Bh keeps 16 bits: the 40000 written reads back as 40000 - 65536 = -25536.
    EXPECT_EQ(reloadedWell->readBh(), -25536);
    EXPECT_DOUBLE_EQ(reloadedWell->readSjbg(), 102.0);
    EXPECT_EQ(reloadedWell->readType(), 6);
    // Zrbg was never written, so this checks the value read for a missing attribute.
    EXPECT_EQ(reloadedWell->readZrbg(), -999999999.0);
    // The type tag is stored as xdata under its own application name: group 1001 names it, and a
    // 1070 integer 1 sits between 1002 braces.
    EXPECT_EQ(dumpApp(reloadedWell->getObject(), L"Type__CVemkEnt_CVemkWell-井类"),
              L"(1001 Type__CVemkEnt_CVemkWell-井类)(1002 {)(1070 1)(1002 })");
}
