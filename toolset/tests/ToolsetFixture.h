#pragma once
// A cable network and a road in a fresh current drawing, with the core
// loaded as the host loads it and dialogs answered from the editor's input,
// for the toolset's well commands. Output scale 500: the well search window
// is 1.5 drawing units each way.

#include "CableNetworkFixture.h"
#include "RoadFixture.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "HostServices.h"
#include "InputSource.h"
#include "PluginHost.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "VemkEntPointer.h"

#include <string>
#include <vector>

class ToolsetTest : public RoadTestOn<CableNetworkTest> {
protected:
    static constexpr double kNone = -999999999;

    ToolsetTest() {
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
        std::wstring error;
        EXPECT_TRUE(cadhost::loadPlugin(cadhost::pluginPath(L"libVemkCore.so"), error));
        // Loading leaves no drawing current: this one is again.
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }
    ~ToolsetTest() override {
        cadhost::unloadAllPlugins();
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }

    // A duct bank with both end elevations.
    AcDbObjectId addDuctBank(std::initializer_list<AcGePoint3d> points, double startElev, double endElev) {
        const AcDbObjectId id = CableNetworkTest::addDuctBank(points, L"排管3×3");
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForWrite, false);
        EXPECT_TRUE(bank.object() && bank->isOpen());
        bank->writeStartElev(startElev);
        bank->writeEndElev(endElev);
        return id;
    }

    static AcDbObjectIdArray selectAll(resbuf* filter) {
        const CQvRbList owned(filter);
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(owned.data()) == 0) set.asArray(ids);
        return ids;
    }
    static AcDbObjectIdArray allRoutes() { return selectAll(Vemk::BulidXlSelFilter()); }
    static AcDbObjectIdArray allWells() { return selectAll(Vemk::BulidWellSelFilter()); }

    static AcGePoint3d startOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        if (curve.openStatus() == Acad::eOk) curve->getStartPoint(p);
        return p;
    }
    static AcGePoint3d endOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        if (curve.openStatus() == Acad::eOk) curve->getEndPoint(p);
        return p;
    }
    static std::wstring blockOf(AcDbObjectId well) { return static_cast<LPCTSTR>(Vemk::GetBlockName(well)); }
    static AcGePoint3d positionOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> ref(well, AcDb::kForRead);
        return ref.openStatus() == Acad::eOk ? ref->position() : AcGePoint3d(-1, -1, -1);
    }
    static double rotationOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> ref(well, AcDb::kForRead);
        return ref.openStatus() == Acad::eOk ? ref->rotation() : -1;
    }
    static int typeOf(AcDbObjectId well) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        return w.object() && w->isOpen() ? w->readType() : -1;
    }
    static bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }
    // The route starting at the point; null when none.
    static AcDbObjectId routeFrom(const AcGePoint3d& p) {
        for (const AcDbObjectId& id : allRoutes())
            if (startOf(id).isEqualTo(p, AcGeTol(1e-6, 1e-6))) return id;
        return AcDbObjectId();
    }
    static double startElevOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readStartElev() : kNone;
    }
    static double endElevOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readEndElev() : kNone;
    }
    static bool isDuctBank(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() && route->IsKindOf(&CVemkPg::classCVemkPg);
    }

    // The editor's answers, as a user types them.
    static void answer(std::vector<std::wstring> lines) { cadhost::editorInput().setScript(std::move(lines)); }
    // Every line read and none refused.
    static void expectAllRead() {
        EXPECT_FALSE(cadhost::editorInput().failed()) << cadhost::wideToUtf8(cadhost::editorInput().failedText());
        EXPECT_FALSE(cadhost::editorInput().hasPending());
    }
    static std::string utf8(const wchar_t* text) { return cadhost::wideToUtf8(text); }
    std::string said() { return output.text(); }

    ScratchFiles files;
    cadhost::CapturedOutput output;
};
