#pragma once
// The cable network of the route tests with what the curve definitions
// ("vemk_dypg", "vemk_dyqg") leave behind read back whole: every route, every
// well and every problem mark of the drawing, in creation order.

#include "RouteNetworkFixture.h"

#include "AcDbArc.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "AcDbText.h"
#include "ArxDbgRbList.h"
#include "QvSelSet.h"

#include <cmath>
#include <string>
#include <vector>

// A well as the drawing holds it.
struct WellState {
    std::wstring block;
    AcGePoint3d at;
    double rotation = 0;
};

// A mark on layer "jcjc": its text and where the text stands.
struct MarkState {
    std::wstring text;
    AcGePoint3d at;
};

class CurveDefTest : public RouteNetworkTest {
protected:
    AcDbObjectId addLine(const AcGePoint3d& a, const AcGePoint3d& b) { return append(new AcDbLine(a, b)); }
    // An arc about centre from startDeg to endDeg (counter-clockwise).
    AcDbObjectId addArc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg) {
        return append(new AcDbArc(centre, radius, startDeg * M_PI / 180, endDeg * M_PI / 180));
    }

    static AcDbObjectIdArray selectAll(resbuf* filter) {
        const ArxDbgRbList owned(filter);
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(owned.data()) == 0) set.asArray(ids);
        return ids;
    }

    static std::vector<RouteState> routes() {
        std::vector<RouteState> all;
        for (const AcDbObjectId& id : selectAll(Vemk::BulidXlSelFilter())) all.push_back(route(id));
        return all;
    }
    static AcDbObjectIdArray routeIds() { return selectAll(Vemk::BulidXlSelFilter()); }

    static std::vector<WellState> wells() {
        std::vector<WellState> all;
        for (const AcDbObjectId& id : selectAll(Vemk::BulidWellSelFilter())) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            if (ref.openStatus() != Acad::eOk) continue;
            all.push_back({blockOf(id), ref->position(), ref->rotation()});
        }
        return all;
    }

    static std::vector<MarkState> marks() {
        std::vector<MarkState> all;
        for (const AcDbObjectId& id : selectAll(acutBuildList(RTDXF0, L"TEXT", 8, L"jcjc", 0))) {
            AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
            if (text.openStatus() == Acad::eOk) all.push_back({text->textString(), text->position()});
        }
        return all;
    }
    static std::vector<std::wstring> markTexts() {
        std::vector<std::wstring> texts;
        for (const MarkState& m : marks()) texts.push_back(m.text);
        return texts;
    }
};
