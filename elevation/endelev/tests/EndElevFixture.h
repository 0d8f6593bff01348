#pragma once
// Duct banks with end elevations and the end-elevation labels drawn for
// them. EndElevTest: a fresh current drawing (output scale 500: one paper
// millimetre is 0.5 drawing units, texts 1.4 high) and a facade of the
// plug-in's sources, answered from a script.

#include "CableNetworkFixture.h"
#include "DimFacadeXdBg.h"
#include "DimManager.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "InputSource.h"

#include <initializer_list>
#include <string>
#include <vector>

// Both elevations; the colour says whether both are set.
inline void setElevations(AcDbObjectId id, double startElev, double endElev) {
    {
        CVemkEntPointer<CVemkPg> pg(id, AcDb::kForWrite, false);
        ASSERT_TRUE(pg.object() && pg->isOpen());
        pg->writeStartElev(startElev);
        pg->writeEndElev(endElev);
    }
    Vemk::SetPgElevStatus(id, !Vemk::IsInValidData(startElev) && !Vemk::IsInValidData(endElev));
}

// A duct bank through the points in target.
inline AcDbObjectId makeDuctBank(AcDbDatabase* target, std::initializer_list<AcGePoint3d> points, double startElev,
                                 double endElev) {
    auto* polyline = new AcDbPolyline;
    unsigned index = 0;
    for (const AcGePoint3d& p : points) polyline->addVertexAt(index++, AcGePoint2d(p.x, p.y));
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(target->modelSpaceId(), AcDb::kForWrite);
        EXPECT_EQ(space->appendAcDbEntity(id, polyline), Acad::eOk);
    }
    polyline->close();
    EXPECT_EQ(CVemkPg().GetTypeManager()->WriteType(id), 1);
    setElevations(id, startElev, endElev);
    return id;
}

// The labels' entities in the working drawing: texts and lines on
// "Kelvo-标注", in creation order.
struct Labels {
    std::vector<AcDbObjectId> texts;
    std::vector<AcDbObjectId> lines;
    std::vector<std::wstring> strings;
    std::vector<double> rotations;
};
inline Labels labels() {
    Labels found;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (CString(entity->layer()) == L"Kelvo-标注") {
            if (auto* text = AcDbText::cast(entity)) {
                found.texts.push_back(entity->objectId());
                found.strings.push_back(text->textString());
                found.rotations.push_back(text->rotation());
            } else {
                found.lines.push_back(entity->objectId());
            }
        }
        entity->close();
    }
    delete it;
    return found;
}

// Whether the duct bank keeps a label of the kind.
inline bool hasLabel(AcDbObjectId pg, const wchar_t* kind) {
    double elevation = 0;
    return CDimManager(pg).getDimDrawRec(kind, L"stuContext.dElevtAt", elevation) == Acad::eOk;
}

class EndElevTest : public CableNetworkTest {
protected:
    EndElevTest() { setOutputScale(500); }

    AcDbObjectId ductBank(std::initializer_list<AcGePoint3d> points, double startElev, double endElev) {
        return makeDuctBank(db.get(), points, startElev, endElev);
    }

    // The command as "(dim_xdbg)" runs it, on these answers.
    void runCommand(std::vector<std::wstring> answers) {
        cadhost::editorInput().setScript(std::move(answers));
        facade.go(nullptr);
    }

    CDimFacadeXdBg facade;
};
