#pragma once
// A profile being drawn into a fresh drawing, for the tests of the drawing
// elements: a registered profile (RegisteredProfile: 1:1000 drawing scale, so
// a paper millimetre is a drawing unit; horizontal 1:1000, vertical 1:100),
// a registered drawn-entity list, and readers of what model space holds.
// The test fills p.data and calls p.Place() before drawing.

#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "DmCtDimEntManager.h"
#include "DrawingFixture.h"
#include "RegisteredProfile.h"
#include "SpaceEntities.h"

#include <string>
#include <vector>

class DrawnProfileTest : public EditorDrawingTest {
protected:
    DrawnProfileTest() { GetDmCtData()->SetDimEntManager(&list); }
    ~DrawnProfileTest() override { GetDmCtData()->ClearDimEntManager(); }

    struct Text {
        std::wstring text;
        double x, y, height, rotation;
        int horizontal, vertical;
    };
    // The texts of model space, in drawing order.
    std::vector<Text> texts() {
        std::vector<Text> out;
        for (const AcDbObjectId& id : modelSpace()) {
            AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
            if (text.openStatus() != Acad::eOk) continue;
            out.push_back({text->textString(), text->alignmentPoint().x, text->alignmentPoint().y, text->height(),
                           text->rotation(), text->horizontalMode(), text->verticalMode()});
        }
        return out;
    }
    // Only the strings.
    std::vector<std::wstring> textStrings() {
        std::vector<std::wstring> out;
        for (const Text& t : texts()) out.push_back(t.text);
        return out;
    }
    // The polylines of model space as their vertices.
    std::vector<std::vector<AcGePoint2d>> polylines() {
        std::vector<std::vector<AcGePoint2d>> out;
        for (const AcDbObjectId& id : polylineIds()) {
            AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
            std::vector<AcGePoint2d> points(line->numVerts());
            for (unsigned i = 0; i < points.size(); ++i) line->getPointAt(i, points[i]);
            out.push_back(points);
        }
        return out;
    }
    std::vector<AcDbObjectId> polylineIds() {
        std::vector<AcDbObjectId> out;
        for (const AcDbObjectId& id : modelSpace()) {
            AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
            if (line.openStatus() == Acad::eOk) out.push_back(id);
        }
        return out;
    }
    // Erases everything drawn and empties the list, for the next case.
    void clearModelSpace() {
        for (const AcDbObjectId& id : modelSpace()) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            entity->erase();
        }
        list = CDmCtDimEntManager();
    }
    std::vector<AcDbObjectId> modelSpace() {
        return EntitiesIn(db->modelSpaceId());
    }

    RegisteredProfile p;
    CDmCtDimEntManager list;
};
