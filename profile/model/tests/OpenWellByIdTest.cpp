// Opening a well of the plan by its id for the pipeline model.

#include "CableNetworkFixture.h"
#include "DmGx.h"

#include <memory>

using OpenWellByIdTest = CableNetworkTest;

TEST_F(OpenWellByIdTest, GivesAnOpenWellOnlyForAWell) {
    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
    const AcDbObjectId erased = addWell(AcGePoint3d(50, 0, 0));
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)});
    {
        AcDbObjectPointer<AcDbObject> object(erased, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }

    std::unique_ptr<CVemkWell> opened(OpenWellById(well));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->GetId(), well);
    EXPECT_EQ(opened->readBlockName(), L"TkWell");
    opened.reset();  // closes it: the well opens for write again
    AcDbObjectPointer<AcDbObject> forWrite(well, AcDb::kForWrite);
    EXPECT_EQ(forWrite.openStatus(), Acad::eOk);

    for (const AcDbObjectId& id : {trench, erased, AcDbObjectId()}) {
        std::unique_ptr<CVemkWell> none(OpenWellById(id));
        EXPECT_EQ(none, nullptr);
    }
}
