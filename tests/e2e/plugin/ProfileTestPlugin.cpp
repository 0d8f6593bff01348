// The profile plug-in's test plug-in: it links VemkProfile, as the profile's
// commands use the profile model, and calls it the way a drawing of a
// profile does. The profile cases load it after VemkCore and VemkProfile.

#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "ArxDbgUtils.h"
#include "DmCtData.h"
#include "DmCtDimEntManager.h"

#include <array>

namespace {

AcDbObjectId appendToModelSpace(AcDbEntity* entity) {
    AcDbObjectId id;
    if (ArxDbgUtils::addToCurrentSpace(entity) != Acad::eOk) {
        delete entity;  // never added
        return id;
    }
    id = entity->objectId();
    entity->close();
    return id;
}

CString handleOf(const AcDbObjectId& id) {
    CString text;
    ArxDbgUtils::objIdToHandleStr(id, text);
    return text;
}

// (profiletest_dimlist): draws a ruler outline and three lines "for" it,
// as a drawing of a profile does (each line listed and linked to the
// ruler), erases the second line and stores the list on the outline.
int profileTestDimList() {
    auto* outline = new AcDbPolyline;
    outline->addVertexAt(0, AcGePoint2d(0, 0));
    outline->addVertexAt(1, AcGePoint2d(0, 80));
    const AcDbObjectId ruler = appendToModelSpace(outline);

    CDmCtData* context = GetDmCtData();
    CDmCtDimEntManager list;
    context->SetDimEntManager(&list);
    context->SetBiaoChiId(ruler);
    std::array<AcDbObjectId, 3> lines;
    for (int i = 0; i < 3; ++i) {
        lines[i] = appendToModelSpace(new AcDbLine(AcGePoint3d(10 * i, 0, 0), AcGePoint3d(10 * i, 50, 0)));
        context->AddDimEnt(lines[i]);
        context->SetBiaoChiXdata(lines[i]);
    }
    context->ClearDimEntManager();
    context->SetBiaoChiId(AcDbObjectId());
    {
        AcDbObjectPointer<AcDbLine> second(lines[1], AcDb::kForWrite);
        if (second.openStatus() == Acad::eOk) second->erase();
    }
    acutPrintf(L"\nruler %s, lines %s %s %s (the second erased)", static_cast<LPCTSTR>(handleOf(ruler)),
               static_cast<LPCTSTR>(handleOf(lines[0])), static_cast<LPCTSTR>(handleOf(lines[1])),
               static_cast<LPCTSTR>(handleOf(lines[2])));
    acutPrintf(L"\nlist written: %d", list.Write(ruler));
    return acedRetVoid();
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"profiletest_dimlist", &profileTestDimList},
};

class ProfileTestApp : public AcRxArxApp {
public:
    ProfileTestApp() : AcRxArxApp({}, kLispFunctions) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(ProfileTestApp)
