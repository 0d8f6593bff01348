// Opening a well of the plan by its id for the pipeline model.

#include "CableNetworkFixture.h"
#include "DmGx.h"

#include <initializer_list>
#include <memory>

using OpenWellByIdTest = CableNetworkTest;

// Checks that OpenWellById gives an open wrapper only for a live well; a trench, an erased well
// and a null id each give a null pointer.
TEST_F(OpenWellByIdTest, GivesAnOpenWellOnlyForAWell) {
    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0), L"TkWell");
    const AcDbObjectId erased = addWell(AcGePoint3d(50, 0, 0));
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)});
    {
        // The well is erased inside its own scope so that the pointer closes it before
        // OpenWellById is tried on it.
        AcDbObjectPointer<AcDbObject> object(erased, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }

    std::unique_ptr<CVemkWell> opened(OpenWellById(well));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->GetId(), well);
    EXPECT_EQ(opened->readBlockName(), L"TkWell");
    // If the wrapper kept the well open, opening it for write below would fail.
    opened.reset();  // closes it: the well opens for write again
    AcDbObjectPointer<AcDbObject> forWrite(well, AcDb::kForWrite);
    EXPECT_EQ(forWrite.openStatus(), Acad::eOk);

    for (const AcDbObjectId& id : {trench, erased, AcDbObjectId()}) {
        std::unique_ptr<CVemkWell> none(OpenWellById(id));
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(OpenWellByIdTest, PipelineFromPlanCopiesWellsAndRoutesInOrderAndClosesThem) {
    const AcDbObjectId w1 = addWell(AcGePoint3d(0, 0, 0));
    const AcDbObjectId w2 = addWell(AcGePoint3d(50, 0, 0));
    const AcDbObjectId w3 = addWell(AcGePoint3d(50, 40, 0));
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)});
    const AcDbObjectId ductBank = addDuctBank({AcGePoint3d(50, 0, 0), AcGePoint3d(50, 40, 0)});
    const auto ids = [](std::initializer_list<AcDbObjectId> list) {
        AcDbObjectIdArray array;
        for (const AcDbObjectId& id : list) array.append(id);
        return array;
    };

    CDmGx gx;
    // Here three wells are joined by two routes, the first trench running from w1 to w2 and the
    // duct bank from w2 to w3, and CreateFromPlan gives 1.
    ASSERT_EQ(gx.CreateFromPlan(ids({w1, w2, w3}), ids({trench, ductBank})), 1);
    EXPECT_EQ(gx.GetJdIds(), ids({w1, w2, w3}));
    EXPECT_EQ(gx.GetGdIds(), ids({trench, ductBank}));
    // The duct bank keeps its class in the model and is joined to the second and third wells by
    // address.
    EXPECT_TRUE(gx.vecGd[1].pEnt->IsKindOf(CVemkPg::GetThisClass()));
    EXPECT_EQ(gx.vecGd[1].GetStartJd(), &gx.vecJd[1]);
    EXPECT_EQ(gx.vecGd[1].GetEndJd(), &gx.vecJd[2]);
    // After building, every well and route opens for write, so CreateFromPlan closed each one it
    // opened.
    for (const AcDbObjectId& id : {w1, w2, w3, trench, ductBank}) {
        AcDbObjectPointer<AcDbObject> forWrite(id, AcDb::kForWrite);
        EXPECT_EQ(forWrite.openStatus(), Acad::eOk);
    }

    struct Case {
        const char* what;
        AcDbObjectIdArray wells, routes;
    };
    // Each case breaks the plan: too few routes, as many routes as wells, or an id of the wrong
    // kind in either list.
    const Case kCases[] = {
        {"one well", ids({w1}), ids({})},
        {"as many routes as wells", ids({w1, w2}), ids({trench, ductBank})},
        {"a route among the wells", ids({w1, trench, w3}), ids({trench, ductBank})},
        {"a well among the routes", ids({w1, w2, w3}), ids({trench, w2})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each failing call gives 0 and also empties the model that the successful call above
        // built.
        EXPECT_EQ(gx.CreateFromPlan(c.wells, c.routes), 0);
        EXPECT_TRUE(gx.vecGd.empty());
        EXPECT_TRUE(gx.vecJd.empty());
    }
}
