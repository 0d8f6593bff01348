// A curve made a duct bank ("vemk_dypg") or a trench ("vemk_dyqg") whose
// end lies near the network: within a well's reach (1.5 at 1:500) its end
// goes onto the well, within the pick reach of a route onto the route, which
// is cut there, and a crossing beside that junction is made in it: one well,
// the routes ending in it, whatever the curve (line, arc, polyline) and
// whichever way it was drawn. Farther off it stands on its own.

#include "CurveDefPluginFixture.h"
#include "NetworkInvariants.h"

#include "AcDbArc.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using ::testing::IsEmpty;

namespace {

class CurveEnds : public CurveDefPluginTest {
protected:
    CurveEnds() : CurveDefPluginTest(L"libVemkDuctDef.so") {
        std::wstring error;
        EXPECT_TRUE(cadhost::loadPlugin(L"libVemkTrenchDef.so", error)) << cadhost::wideToUtf8(error);
        setOutputScale(500);
    }

    // The curve from a to b: a line, an arc bulging 2 to the right of a-b,
    // or a polyline bent 2 to the right at its middle.
    enum class Shape { kLine, kArc, kPolyline };
    AcDbObjectId curve(Shape shape, const AcGePoint3d& a, const AcGePoint3d& b) {
        const AcGeVector3d chord = b - a;
        const AcGeVector3d left = AcGeVector3d(-chord.y, chord.x, 0).normal();
        const AcGePoint3d middle = a + chord / 2;
        switch (shape) {
        case Shape::kLine: return addLine(a, b);
        case Shape::kPolyline: return addPolyline({a, middle - left * 2, b});
        case Shape::kArc: {
            const double half = chord.length() / 2, sagitta = 2;
            const double radius = (half * half + sagitta * sagitta) / (2 * sagitta);
            const AcGePoint3d centre = middle + left * (radius - sagitta);
            return append(new AcDbArc(centre, radius, std::atan2(a.y - centre.y, a.x - centre.x),
                                      std::atan2(b.y - centre.y, b.x - centre.x)));
        }
        }
        return AcDbObjectId();
    }

    static std::wstring handleOf(AcDbObjectId id) {
        wchar_t text[32];
        std::swprintf(text, 32, L"#%llX", static_cast<unsigned long long>(id.handle().value()));
        return text;
    }
    // The drawing emptied for the next case: the plug-ins' LISP functions
    // belong to its document.
    void emptyDrawing() {
        for (const AcDbObjectId& id : selectAll(nullptr)) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
    }
    static int wellsWithin(const AcGePoint3d& p, double reach) {
        int n = 0;
        for (const WellState& w : wells()) n += w.at.distanceTo(p) < reach ? 1 : 0;
        return n;
    }
    static bool routeEndsAt(const AcGePoint3d& p) {
        for (const RouteState& r : routes())
            if (r.start.distanceTo(p) < 1e-6 || r.end.distanceTo(p) < 1e-6) return true;
        return false;
    }
};

TEST_F(CurveEnds, AnEndWithinReachGoesOntoTheWellOrTheRouteThere) {
    // The network: a duct bank between two inspection wells.
    const AcGePoint3d well = at(40, 0), onRoute = at(20, 0);
    struct Target {
        const char* what;
        std::function<AcGePoint3d(double)> nearEnd;  // the curve's end d from it
        AcGePoint3d farEnd;
        AcGePoint3d junction;  // where an end within reach goes
    } const kTargets[] = {
        {"from the well", [&](double d) { return well + AcGeVector3d(1, 1, 0).normal() * d; }, at(70, 30), well},
        {"beside the duct bank", [&](double d) { return onRoute + AcGeVector3d(0, d, 0); }, at(20, 30), onRoute},
        // Across it a step from the end: the crossing is the same junction.
        {"beside the duct bank and across it", [&](double d) { return onRoute + AcGeVector3d(0, d, 0); },
         at(25, -30), onRoute},
    };
    struct Command {
        const wchar_t* call;
        const wchar_t* spec;
    } const kCommands[] = {{L"(vemk_dypg)", L"Spec=3×3"}, {L"(vemk_dyqg)", L"Spec=浅沟600×500"}};
    for (const Target& target : kTargets) {
        for (const double d : {0.0002, 0.1, 0.5, 1.0, 1.6}) {
            for (const Shape shape : {Shape::kLine, Shape::kArc, Shape::kPolyline}) {
                for (const Command& command : kCommands) {
                    for (const bool towards : {false, true}) {
                        SCOPED_TRACE(std::string(target.what) + " " + std::to_string(d) + ", shape " +
                                     std::to_string(static_cast<int>(shape)) + ", " +
                                     cadhost::wideToUtf8(command.call) + (towards ? ", drawn towards it" : ""));
                        emptyDrawing();
                        addWell(at(0, 0), L"TempJcqWell");
                        addWell(well, L"TempJcqWell");
                        addDuctBank({at(0, 0), well}, 10, 9.6);
                        const AcGePoint3d end = target.nearEnd(d);
                        const AcDbObjectId id = towards ? curve(shape, target.farEnd, end)
                                                        : curve(shape, end, target.farEnd);
                        call(command.call, {command.spec, L"OK", L"", handleOf(id), L""});
                        EXPECT_THAT(NetworkProblems(), IsEmpty());
                        if (d < 1.5) {
                            EXPECT_TRUE(routeEndsAt(target.junction));
                            EXPECT_EQ(wellsWithin(target.junction, 1e-6), 1);
                            EXPECT_EQ(wellsWithin(target.junction, 1.5), 1);
                        } else {
                            EXPECT_TRUE(routeEndsAt(end));
                            EXPECT_EQ(wellsWithin(end, 1e-6), 1);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
