// VemkToolset as a plug-in of the host: its entry point, its application
// object and the tables of its commands, classes and label kinds.

#include "plugin/VemkToolsetApp.h"

#include "DimManager.h"
#include "DimUpdateServ.h"
#include "DwgSetupCommand.h"
#include "wells/RidizIvRefAxis.h"
#include "plugin/ToolsetCommands.h"
#include "labels/WellDim.h"
#include "wells/WellNumbering.h"
#include "wells/WellPlaceByChainage.h"
#include "labels/XlDimPlacement.h"

#include <vector>

namespace {

// The toolset is registered with the host by CVemkToolsetApp, which hands the command table and
// this class list to AcRxArxApp. At init it also sets the well-placement defaults, adds the
// drawing-setup command when no other plug-in has it, and registers each label kind's facade. It
// records just what it added itself, so unload removes only those and leaves other owners'
// registrations alone. IMPLEMENT_ARX_ENTRYPOINT makes this app the module's entry object.
const AcRxArxClass kClasses[] = {
    ACRX_ARX_CLASS(CRidizIvRefAxis),
};

class CVemkToolsetApp : public AcRxArxApp {
public:
    CVemkToolsetApp() : AcRxArxApp(toolsetCommands(), {}, kClasses) {}

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        // Base init runs first so the tables are in place before the defaults and facades, and its
        // result is returned whatever the later steps do.
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        // These defaults are set again at every load.
        WellPlaceSnapsToWholeMetres() = true;
        WellNumberingMode() = 1;
        // The labels need a drawing-setup object; no other plug-in offers
        // the base library's setup command.
        m_ownSetupCommand = !acedRegCmds->lookupGlobalCmd(Quorvel::kDwgSetupCommand) &&
                            Quorvel::RegisterDwgSetupCommand();
        CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
        for (const ToolsetLabelKind& kind : toolsetLabelKinds()) {
            const CDimFacade* before = registry->getAt(kind.name);
            kind.registerFacade();
            // A facade registered before the toolset loaded stays its owner's.
            const CDimFacade* after = registry->getAt(kind.name);
            // Facades are compared by pointer: when registration left the same facade or none, the
            // name is not recorded, so unload never logs out a facade this app did not add.
            if (after && after != before) m_ownFacades.push_back(kind.name);
        }
        return result;
    }

    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(pkt);
        // The flag is true only when init found no global setup command and this app's
        // registration succeeded.
        if (m_ownSetupCommand) Quorvel::RemoveDwgSetupCommand();
        m_ownSetupCommand = false;
        CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
        // The stored names point into the static kinds array, which stays alive while the module
        // is loaded.
        for (const ACHAR* name : m_ownFacades) registry->logout(name);
        m_ownFacades.clear();
        return result;
    }

private:
    bool m_ownSetupCommand = false;
    // These are the names of the facades this app registered, logged out in reverse of nothing but
    // in table order at unload.
    std::vector<const ACHAR*> m_ownFacades;
};

}  // namespace

namespace {

const AcRxArxCommand kToolsetCommands[] = {
    {kToolsetGroup, L"QGSetPipeToEarthUp", L"QGSetPipeToEarthUp", ACRX_CMD_MODAL, &QGSetPipeToEarthUp},
    {kToolsetGroup, L"QGSetPipeSlope", L"QGSetPipeSlope", ACRX_CMD_MODAL, &QGSetPipeSlope},
    {kToolsetGroup, L"QGSetPipeElev", L"QGSetPipeElev", ACRX_CMD_MODAL, &QGSetPipeElev},
    {kToolsetGroup, L"QGDimAlignDist", L"QGDimAlignDist", ACRX_CMD_MODAL, &QGDimAlignDist},
    {kToolsetGroup, L"QGCreateWell", L"QGCreateWell", ACRX_CMD_MODAL, &QGCreateWell},
    {kToolsetGroup, L"QGEraseWell", L"QGEraseWell", ACRX_CMD_MODAL, &QGEraseWell},
    {kToolsetGroup, L"QGMoveWell", L"QGMoveWell", ACRX_CMD_MODAL, &QGMoveWell},
    {kToolsetGroup, L"QGNumberWell", L"QGNumberWell", ACRX_CMD_MODAL, &QGNumberWell},
    {kToolsetGroup, L"QGDimWell", L"QGDimWell", ACRX_CMD_MODAL, &QGDimWell},
    {kToolsetGroup, L"QGDimCorner", L"QGDimCorner", ACRX_CMD_MODAL, &QGDimCorner},
    {kToolsetGroup, L"QGDimAlign", L"QGDimAlign", ACRX_CMD_MODAL, &QGDimAlign},
    {kToolsetGroup, L"QgDyGG", L"QgDyGG", ACRX_CMD_MODAL, &QgDyGG},
    {kToolsetGroup, L"BzDmObj", L"BzDmObj", ACRX_CMD_MODAL, &BzDmObj},
};

}  // namespace

// The span covers a namespace-scope array, so it stays valid for as long as the module is loaded.
std::span<const AcRxArxCommand> toolsetCommands() { return kToolsetCommands; }

std::span<const ToolsetLabelKind> toolsetLabelKinds() {
    // Made at first use: the names are the label service's.
    static const ToolsetLabelKind kinds[] = {
        {CDimManager::kXzDimName, &RegisterXlDimFacade},
        {CDimManager::kWellDimName, &RegisterWellDimFacadeKind},
    };
    // The span refers to a function-local static, so callers may keep it after the call returns.
    return kinds;
}

// The host calls into the module through this entry point, which routes its messages to the app's
// handlers.
IMPLEMENT_ARX_ENTRYPOINT(CVemkToolsetApp)
