#pragma once
// A cable network and a road in a fresh current drawing, with the core
// loaded as the host loads it and dialogs answered from the editor's input,
// for the toolset's well commands. Output scale 500: the well search window
// is 1.5 drawing units each way.

#include "CableNetworkCommandFixture.h"

#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "HostServices.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "UiIo.h"

#include <string>

class ToolsetTest : public CableNetworkCommandTest {
protected:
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

    static int typeOf(AcDbObjectId well) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        return w.object() && w->isOpen() ? w->readType() : -1;
    }
    static int numberOf(AcDbObjectId well) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        return w.object() && w->isOpen() ? w->readBh() : -1;
    }
    static constexpr int kNoNumber = -999999999;
    // A well of the block with its stored type and number.
    AcDbObjectId addWell(const AcGePoint3d& p, const wchar_t* block, Vemk::WellType type, int number) {
        const AcDbObjectId id = addWell(p, block);
        CVemkEntPointer<CVemkWell> w(id, AcDb::kForWrite, false);
        w->writeType(type);
        if (number != kNoNumber) w->writeBh(number);
        return id;
    }
    using CableNetworkCommandTest::addWell;
    // The route starting at the point; null when none.
    static AcDbObjectId routeFrom(const AcGePoint3d& p) {
        for (const AcDbObjectId& id : allRoutes())
            if (startOf(id).isEqualTo(p, AcGeTol(1e-6, 1e-6))) return id;
        return AcDbObjectId();
    }
    static bool isDuctBank(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() && route->IsKindOf(&CVemkPg::classCVemkPg);
    }
    std::string said() { return output.text(); }

    ScratchFiles files;
    cadhost::CapturedOutput output;
};
