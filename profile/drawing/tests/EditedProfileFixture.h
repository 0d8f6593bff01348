#pragma once
// A profile drawn by the engine and stored on its ruler over routes of the
// plan, for the tests of the profile edit and of the return to the plan.
//
// Wells 1 to 5 at chainages 0, 100, 200, 300 and 400 (the plan's x, y 0);
// between them a duct bank, a trench and two duct banks, the last one drawn
// in the plan from well 5 back to well 4. The plan keeps the duct banks'
// bottoms (18.0-18.5, 19.0-19.5, 19.2-19.8: a drop of 0.3 m in well 4); the
// profile keeps their tops, 0.4 m (the section height) higher. Natural
// ground rises from 20 at chainage 0 to 24 at 400. Drawing 1:1000,
// horizontal 1:1000, vertical 1:100: a metre of chainage is one drawing
// unit, a metre of elevation ten. The profile's table corner lies at
// (0, 1025.2), far above the plan.

#include "CableNetworkCommandFixture.h"
#include "CommandLineOutput.h"
#include "DataStorage.h"
#include "DmCtData.h"
#include "DmDraw.h"
#include "DmDrawCalc.h"
#include "DmPgFlag.h"
#include "DmXrecord.h"
#include "ProfilePipeline.h"
#include "RegisteredProfile.h"
#include "SpaceEntities.h"

#include <vector>

class EditedProfileTest : public CableNetworkCommandTest {
protected:
    static constexpr double kH = 0.4;  // the duct banks' section height

    EditedProfileTest() {
        routes = {addDuctBank({at(0, 0), at(100, 0)}, 18.0, 18.5), addTrench({at(100, 0), at(200, 0)}),
                  addDuctBank({at(200, 0), at(300, 0)}, 19.0, 19.5), addDuctBank({at(400, 0), at(300, 0)}, 19.8, 19.2)};
        p.data.setNature.vecLines = {{{0, 20}, {400, 24}}};
        p.data.vecNatureCalc = {{0, 20}, {400, 24}};
        CDmGx gx = MakePipeline({0, 100, 200, 300, 400}, {{true, 18.0, 18.5, L"", kH * 1000},
                                                          {false},
                                                          {true, 19.0, 19.5, L"", kH * 1000},
                                                          {true, 19.2, 19.8, L"", kH * 1000}});
        for (std::size_t i = 0; i < gx.vecJd.size(); ++i) gx.vecJd[i].pEnt->SetBh(static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < gx.vecGd.size(); ++i) {
            CDmGd& gd = gx.vecGd[i];
            gd.pEnt->SetId(routes[i]);
            gd.pEnt->SetLong(100);
            if (gd.nXlType == 2) gd.stuXlCompute.dParam4 = kH;
            gd.bSameDir = i == 3 ? 0 : 1;
        }
        p.data.vecGx = {gx};
    }

    // Draws and stores the profile of p (left as it is); the ruler outline.
    AcDbObjectId drawProfile(const AcGePoint3d& at = AcGePoint3d(0, 1000, 0)) {
        GetDmCtData()->SetPubParam(p.pub);
        stuDmData data = p.data;  // the engine raises its duct banks
        cadhost::CapturedOutput quiet;
        CDmDraw(&data, &p.pub, &p.ct).Draw(at);
        const AcDbObjectId ruler = GetDmCtData()->GetBiaoChiId();
        EXPECT_FALSE(ruler.isNull());
        return ruler;
    }

    // The model stored on the ruler now.
    static stuDmData storedModel(const AcDbObjectId& ruler) {
        stuDmData data;
        cadhost::CapturedOutput quiet;
        EXPECT_TRUE(DataStorage(ruler).LoadDmData(data));
        return data;
    }
    // The stored tops at node i of pipeline 0: (up, down).
    static std::pair<double, double> storedTops(const AcDbObjectId& ruler, int node) {
        const stuDmData data = storedModel(ruler);
        const CVemkWell& well = *data.vecGx.at(0).vecJd.at(node).pEnt;
        return {well.GetUpbg(), well.GetDownbg()};
    }

    // Where the top line of the profile's duct bank lies at the chainage,
    // by the calculator registered now (an edit's, after its InitCalc).
    static AcGePoint3d topAt(double zh, double top) {
        ICalculate* calc = GetDmCtData()->GetCalculate();
        return AcGePoint3d(calc->ZhToX(zh), calc->ElevToY(top), 0);
    }

    std::vector<AcDbObjectId> modelSpace() { return EntitiesIn(db->modelSpaceId()); }
    // The duct-bank lines of the profile of the ruler (all profiles for
    // none), in drawing order.
    std::vector<AcDbObjectId> profilePgLines(const AcDbObjectId& ruler = AcDbObjectId()) {
        std::vector<AcDbObjectId> lines;
        for (const AcDbObjectId& id : EntitiesIn<AcDbPolyline>(db->modelSpaceId())) {
            const AcDbObjectId linked = ReadBiaoChiXdata(id);
            if (HasPgFlag(id) && !linked.isNull() && (ruler.isNull() || linked == ruler)) lines.push_back(id);
        }
        return lines;
    }
    static std::wstring pick(const AcDbObjectId& id) {
        ACHAR handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle);
        return std::wstring(L"#") + handle;
    }

    TwoRowTableHeadScope twoRowHead;
    RegisteredProfile p;
    std::vector<AcDbObjectId> routes;
};
