// Edits of entities kept in their own coordinate system: whatever the
// extrusion, the world points after an edit are the edit applied to the world
// points before, read from the numbers the entity stores (those a file holds)
// through a model of the arbitrary-axis rule of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AcDb2dPolyline.h"
#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbCircle.h"
#include "AcDbDimension.h"
#include "AcDbExtents.h"
#include "AcDbLine.h"
#include "AcDbObjectIterator.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcDbSolid.h"
#include "AcDbText.h"
#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "GeMath.h"
#include "OcsModel.h"

namespace {

using cadhost::kHalfPi;
using ocsmodel::toWorld;

constexpr double kTol = 1e-9;

// What an entity stores, turned into world points: points that must follow
// the edit one by one (the first on the entity, or within its extents), and
// points it may give back in either order (the ends of an arc a mirror
// reverses).
struct Shape {
    std::vector<AcGePoint3d> ordered;
    std::vector<AcGePoint3d> unordered;
    AcGeVector3d normal;
};

struct Kind {
    const char* name;
    std::function<AcDbEntity*(const AcGeVector3d& extrusion)> make;
    std::function<Shape(const AcDbEntity&)> shape;
    // A point of the entity's outline before the edit, which must lie on the
    // outline after it; none where the shape's points say it all.
    std::function<bool(const AcDbEntity&, const AcGePoint3d&)> holds;
    // Whether a mirror turns the plane over (the normal of its edited X and
    // Y axes, as another reader edits it): a text reads as the mirror shows
    // it, not turned round. Else the normal faces where the old one does.
    bool turnsOver = false;
};

AcGePoint3d onArcAt(const AcDbArc& a, double angle) {
    return ocsmodel::onCircle(a.normal(), a.ocsCenter(), a.radius(), angle);
}

template <class T>
Shape textShape(const AcDbEntity& e) {
    const auto& t = static_cast<const T&>(e);
    const AcGePoint3d at = toWorld(t.normal(), t.ocsPosition());
    const AcGeVector3d along =
        toWorld(t.normal(), AcGeVector3d(std::cos(t.rotation()), std::sin(t.rotation()), 0.0)) * t.height();
    return {{at, toWorld(t.normal(), t.ocsAlignmentPoint()), at + along}, {}, t.normal()};
}

template <class T>
AcDbEntity* makeText(const AcGeVector3d& extrusion) {
    auto* t = new T;
    t->setNormal(extrusion);
    t->setOcsPosition(AcGePoint3d(2, 3, 0.5));
    t->setOcsAlignmentPoint(AcGePoint3d(6, 4, 0.5));
    t->setRotation(0.4);
    t->setHeight(1.5);
    t->setTextString(L"KL-1");
    return t;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"circle",
         [](const AcGeVector3d& n) {
             auto* c = new AcDbCircle;
             c->setNormal(n);
             c->setOcsCenter(AcGePoint3d(4, -2, 1.5));
             c->setRadius(2.5);
             return c;
         },
         [](const AcDbEntity& e) {
             const auto& c = static_cast<const AcDbCircle&>(e);
             return Shape{{toWorld(c.normal(), c.ocsCenter())}, {}, c.normal()};
         },
         [](const AcDbEntity& e, const AcGePoint3d& p) {
             const auto& c = static_cast<const AcDbCircle&>(e);
             const AcGePoint3d center = toWorld(c.normal(), c.ocsCenter());
             return std::fabs(p.distanceTo(center) - c.radius()) < kTol &&
                    std::fabs((p - center).dotProduct(c.normal())) < kTol;
         }},
        {"arc",
         [](const AcGeVector3d& n) {
             auto* a = new AcDbArc;
             a->setNormal(n);
             a->setOcsCenter(AcGePoint3d(4, -2, 1.5));
             a->setRadius(2.5);
             a->setStartAngle(0.3);
             a->setEndAngle(2.2);
             return a;
         },
         [](const AcDbEntity& e) {
             const auto& a = static_cast<const AcDbArc&>(e);
             double sweep = a.endAngle() - a.startAngle();
             if (sweep <= 0.0) sweep += cadhost::kTwoPi;
             return Shape{{onArcAt(a, a.startAngle() + sweep / 2), toWorld(a.normal(), a.ocsCenter())},
                          {onArcAt(a, a.startAngle()), onArcAt(a, a.endAngle())},
                          a.normal()};
         },
         nullptr},
        {"text", makeText<AcDbText>, textShape<AcDbText>, nullptr, true},
        {"attribute", makeText<AcDbAttribute>, textShape<AcDbAttribute>, nullptr, true},
        {"block reference",
         [](const AcGeVector3d& n) {
             auto* r = new AcDbBlockReference;
             r->setNormal(n);
             r->setOcsPosition(AcGePoint3d(5, 1, 2));
             r->setScaleFactors(AcGeScale3d(1.5, 2, -1));
             r->setRotation(0.7);
             return r;
         },
         [](const AcDbEntity& e) {
             // A block point q goes to position + rotation(scale(q)) in the
             // reference's plane; the block's origin here is 0,0,0.
             const auto& r = static_cast<const AcDbBlockReference&>(e);
             const AcGeScale3d s = r.scaleFactors();
             const double c = std::cos(r.rotation()), sn = std::sin(r.rotation());
             const AcGePoint3d p = r.ocsPosition();
             Shape shape{{}, {}, r.normal()};
             for (const AcGeVector3d& q : {AcGeVector3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0),
                                           AcGeVector3d(0, 0, 1)}) {
                 const double x = q.x * s.sx, y = q.y * s.sy;
                 shape.ordered.push_back(
                     toWorld(r.normal(), AcGePoint3d(p.x + c * x - sn * y, p.y + sn * x + c * y, p.z + q.z * s.sz)));
             }
             return shape;
         },
         nullptr},
        {"solid",
         [](const AcGeVector3d& n) {
             auto* s = new AcDbSolid;
             s->setNormal(n);
             const AcGePoint3d corners[4] = {{0, 0, 1}, {3, 0, 1}, {0, 2, 1}, {3, 2.5, 1}};
             for (Adesk::UInt16 i = 0; i < 4; ++i) s->setOcsPointAt(i, corners[i]);
             return s;
         },
         [](const AcDbEntity& e) {
             const auto& s = static_cast<const AcDbSolid&>(e);
             Shape shape{{}, {}, s.normal()};
             for (Adesk::UInt16 i = 0; i < 4; ++i) {
                 AcGePoint3d p;
                 s.ocsPointAt(i, p);
                 shape.ordered.push_back(toWorld(s.normal(), p));
             }
             return shape;
         },
         nullptr, true},
        {"aligned dimension",
         [](const AcGeVector3d& n) {
             // Its measured points are world points; only the text's is kept
             // in the plane of the normal.
             auto* d = new AcDbAlignedDimension(AcGePoint3d(1, 2, 3), AcGePoint3d(6, 2, 3), AcGePoint3d(3, 5, 3));
             d->setNormal(n);
             d->setOcsTextPosition(AcGePoint3d(-3, 5, 2));
             return d;
         },
         [](const AcDbEntity& e) {
             const auto& d = static_cast<const AcDbAlignedDimension&>(e);
             return Shape{{d.xLine1Point(), d.xLine2Point(), d.dimLinePoint(), toWorld(d.normal(), d.ocsTextPosition())},
                          {},
                          d.normal()};
         },
         nullptr},
        {"2-D polyline",
         [](const AcGeVector3d& n) {
             AcGePoint3dArray vertices;
             for (const AcGePoint3d& v : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 1, 0), AcGePoint3d(5, 6, 0)})
                 vertices.append(v);
             auto* p = new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 1.25);
             p->setNormal(n);
             return p;
         },
         [](const AcDbEntity& e) {
             const auto& p = static_cast<const AcDb2dPolyline&>(e);
             Shape shape{{}, {}, p.normal()};
             std::unique_ptr<AcDbObjectIterator> it(p.vertexIterator());
             for (; !it->done(); it->step()) {
                 const AcGePoint3d v = static_cast<const AcDb2dVertex*>(it->entity())->position();
                 shape.ordered.push_back(toWorld(p.normal(), AcGePoint3d(v.x, v.y, p.elevation())));
             }
             return shape;
         },
         nullptr},
        {"light-weight polyline",
         [](const AcGeVector3d& n) {
             auto* p = new AcDbPolyline;
             p->setNormal(n);
             p->setElevation(1.25);
             p->addVertexAt(0, AcGePoint2d(0, 0));
             p->addVertexAt(1, AcGePoint2d(4, 1));
             p->addVertexAt(2, AcGePoint2d(5, 6));
             return p;
         },
         [](const AcDbEntity& e) {
             const auto& p = static_cast<const AcDbPolyline&>(e);
             Shape shape{{}, {}, p.normal()};
             for (unsigned int i = 0; i < p.numVerts(); ++i) {
                 AcGePoint2d v;
                 p.getPointAt(i, v);
                 shape.ordered.push_back(toWorld(p.normal(), AcGePoint3d(v.x, v.y, p.elevation())));
             }
             return shape;
         },
         nullptr},
    };
    return all;
}

struct Edit {
    const char* name;
    AcGeMatrix3d xform;
    bool copy;  // a copy is made moved, the original stays
};

const std::vector<Edit>& edits() {
    static const std::vector<Edit> all = {
        {"move", AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)), false},
        {"copy", AcGeMatrix3d::translation(AcGeVector3d(-7, 3, 0)), true},
        {"rotate", AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis, AcGePoint3d(3, 4, 0)), false},
        {"scale", AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, -2, 0)), false},
        {"mirror", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(5, 0, 0), AcGeVector3d::kXAxis)), false},
    };
    return all;
}

const std::vector<AcGeVector3d>& extrusions() {
    static const std::vector<AcGeVector3d> all = {{0, 0, 1}, {0, 0, -1}, AcGeVector3d(0.3, -0.5, 0.8).normal()};
    return all;
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, const std::string& what) {
    EXPECT_LT(actual.distanceTo(expected), kTol) << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") where (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ") was due";
}

}  // namespace

TEST(OcsEdit, WorldPointsFollowTheEditForEveryKindAndExtrusion) {
    for (const Kind& kind : kinds()) {
        for (const AcGeVector3d& extrusion : extrusions()) {
            for (const Edit& edit : edits()) {
                const std::string row = std::string(kind.name) + " (" + std::to_string(extrusion.x) + ", " +
                                        std::to_string(extrusion.y) + ", " + std::to_string(extrusion.z) + ") " +
                                        edit.name;
                std::unique_ptr<AcDbEntity> entity(kind.make(extrusion));
                const Shape before = kind.shape(*entity);
                ASSERT_FALSE(before.ordered.empty()) << row;
                AcDbEntity* edited = entity.get();
                std::unique_ptr<AcDbEntity> copy;
                if (edit.copy) {
                    AcDbEntity* made = nullptr;
                    ASSERT_EQ(entity->getTransformedCopy(edit.xform, made), Acad::eOk) << row;
                    copy.reset(made);
                    edited = made;
                } else {
                    ASSERT_EQ(entity->transformBy(edit.xform), Acad::eOk) << row;
                }
                const Shape after = kind.shape(*edited);
                ASSERT_EQ(after.ordered.size(), before.ordered.size()) << row;
                for (size_t i = 0; i < before.ordered.size(); ++i)
                    expectPoint(after.ordered[i], edit.xform * before.ordered[i], row + " point " + std::to_string(i));
                if (!before.unordered.empty()) {
                    const AcGePoint3d a = edit.xform * before.unordered[0], b = edit.xform * before.unordered[1];
                    const bool same = after.unordered[0].distanceTo(a) < kTol && after.unordered[1].distanceTo(b) < kTol;
                    const bool swapped = after.unordered[0].distanceTo(b) < kTol && after.unordered[1].distanceTo(a) < kTol;
                    EXPECT_TRUE(same || swapped) << row << ": the ends are not the edited ends";
                }
                if (kind.holds) {
                    for (double angle : {0.0, 1.1, 2.9}) {
                        const AcGePoint3d on = ocsmodel::onCircle(before.normal, AcGePoint3d(4, -2, 1.5), 2.5, angle);
                        EXPECT_TRUE(kind.holds(*edited, edit.xform * on)) << row << " outline at " << angle;
                    }
                }
                // Measures take the world points: the extents hold the first.
                AcDbExtents extents;
                ASSERT_EQ(edited->getGeomExtents(extents), Acad::eOk) << row;
                const AcGePoint3d first = after.ordered.front(), lo = extents.minPoint(), hi = extents.maxPoint();
                EXPECT_TRUE(first.x >= lo.x - kTol && first.y >= lo.y - kTol && first.z >= lo.z - kTol &&
                            first.x <= hi.x + kTol && first.y <= hi.y + kTol && first.z <= hi.z + kTol)
                    << row << ": extents";
                // The extrusion goes where the edit takes the old one: a
                // moved entity keeps it.
                AcGeVector3d normal = (edit.xform * before.normal).normal();
                const double handedness = (edit.xform * AcGeVector3d::kXAxis)
                                              .crossProduct(edit.xform * AcGeVector3d::kYAxis)
                                              .dotProduct(edit.xform * AcGeVector3d::kZAxis);
                if (kind.turnsOver && handedness < 0) normal.negate();
                EXPECT_LT((after.normal - normal).length(), kTol) << row << ": extrusion";
                if (edit.copy) {
                    const Shape original = kind.shape(*entity);
                    for (size_t i = 0; i < before.ordered.size(); ++i)
                        expectPoint(original.ordered[i], before.ordered[i], row + " original point " + std::to_string(i));
                }
            }
        }
    }
}

// A mirrored block of a floor plan (extrusion 0,0,-1, Z scale -1): MOVE by
// 10,10 and back puts it where it was with the numbers it had; ROTATE 90
// turns it a quarter counter-clockwise in the world.
TEST(OcsEdit, MirroredBlockReferenceMovedAndBackKeepsItsNumbers) {
    AcDbBlockReference r;
    r.setNormal(AcGeVector3d(0, 0, -1));
    r.setOcsPosition(AcGePoint3d(-120.5, 48.25, 0));
    r.setScaleFactors(AcGeScale3d(1, 1, -1));
    r.setRotation(4.0);
    const AcGePoint3d world = r.position();
    EXPECT_EQ(world.x, 120.5);  // the plane's X axis is the world's -X

    ASSERT_EQ(r.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0))), Acad::eOk);
    expectPoint(r.position(), world + AcGeVector3d(10, 10, 0), "moved");
    ASSERT_EQ(r.transformBy(AcGeMatrix3d::translation(AcGeVector3d(-10, -10, 0))), Acad::eOk);
    EXPECT_EQ(r.ocsPosition(), AcGePoint3d(-120.5, 48.25, 0));
    EXPECT_EQ(r.normal(), AcGeVector3d(0, 0, -1));
    EXPECT_EQ(r.rotation(), 4.0);
    EXPECT_EQ(r.scaleFactors().sx, 1.0);
    EXPECT_EQ(r.scaleFactors().sy, 1.0);
    EXPECT_EQ(r.scaleFactors().sz, -1.0);

    const AcGeVector3d xBefore = r.blockTransform() * AcGeVector3d::kXAxis;
    ASSERT_EQ(r.transformBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis, world)), Acad::eOk);
    const AcGeVector3d xAfter = r.blockTransform() * AcGeVector3d::kXAxis;
    EXPECT_NEAR(xBefore.angleTo(xAfter, AcGeVector3d::kZAxis), kHalfPi, 1e-12);
    expectPoint(r.position(), world, "turned about its own point");
    EXPECT_EQ(r.normal(), AcGeVector3d(0, 0, -1));
    EXPECT_DOUBLE_EQ(r.scaleFactors().sx, 1.0);
    EXPECT_DOUBLE_EQ(r.scaleFactors().sz, -1.0);
}

// A mirror negates the X scale and keeps the normal of a reference in the
// world's plane; the block's Y axis keeps its side.
TEST(OcsEdit, MirroredReferenceNegatesItsXScale) {
    struct Case {
        const char* name;
        AcGeVector3d mirrorNormal;
        double rotation;
    };
    for (const Case& c : {Case{"across Y", AcGeVector3d::kXAxis, 0.0}, Case{"across X", AcGeVector3d::kYAxis, cadhost::kPi}}) {
        AcDbBlockReference r;
        ASSERT_EQ(r.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, c.mirrorNormal))), Acad::eOk);
        EXPECT_EQ(r.normal(), AcGeVector3d::kZAxis) << c.name;
        EXPECT_NEAR(r.scaleFactors().sx, -1.0, 1e-12) << c.name;
        EXPECT_NEAR(r.scaleFactors().sy, 1.0, 1e-12) << c.name;
        EXPECT_NEAR(cadhost::normalizeAngle(r.rotation() + 1e-9), c.rotation + 1e-9, 1e-9) << c.name;
    }
}

namespace {

// Where an entity's wall stands: its extrusion times its thickness.
template <class T>
AcGeVector3d wallOf(const AcDbEntity& e) {
    const auto& t = static_cast<const T&>(e);
    return t.normal() * t.thickness();
}

// An uneven scale, as a reference scaled 2, 0.5, 1.25 and turned 30
// degrees places its block, and an even one for comparison.
AcGeMatrix3d unevenScale() {
    AcGeMatrix3d scale;
    scale.entry[0][0] = 2.0;
    scale.entry[1][1] = 0.5;
    scale.entry[2][2] = 1.25;
    return AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
           AcGeMatrix3d::rotation(0.5235987755982988, AcGeVector3d::kZAxis) * scale;
}

}  // namespace

// An uneven scale (an exploded reference's) is taken exactly or refused
// with eCannotScaleNonUniformly, the entity left as it was. A line's and a
// point's extrusion need be square to nothing: their walls go where the
// scale takes them, as vectors. A wall of an entity of a plane stands
// square to it, so a scale that would lean it off (an oblique plane's) is
// refused; so are a circle the scale would make an ellipse, an MTEXT, whose
// lines have no slant or width factor, and a polyline's widths, whose band
// it would slant. The even scale takes them all.
TEST(OcsEdit, UnevenScalesAreTakenExactlyOrRefused) {
    const AcGeVector3d oblique = AcGeVector3d(0.3, -0.4, 0.866).normal();
    const AcGeVector3d upright = AcGeVector3d::kZAxis;
    const auto line = [](const AcGeVector3d& n) {
        auto* e = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0));
        e->setNormal(n);
        e->setThickness(1.5);
        return static_cast<AcDbEntity*>(e);
    };
    const auto point = [](const AcGeVector3d& n) {
        auto* e = new AcDbPoint(AcGePoint3d(1, 1, 0));
        e->setNormal(n);
        e->setThickness(1.5);
        return static_cast<AcDbEntity*>(e);
    };
    const auto circle = [](const AcGeVector3d& n) {
        auto* e = new AcDbCircle(AcGePoint3d(1, 1, 0), n, 1.0);
        e->setThickness(1.5);
        return static_cast<AcDbEntity*>(e);
    };
    const auto solid = [](const AcGeVector3d& n) {
        auto* e = new AcDbSolid;
        e->setNormal(n);
        const AcGePoint3d corners[4] = {{0, 0, 1}, {3, 0, 1}, {0, 2, 1}, {3, 2.5, 1}};
        for (Adesk::UInt16 i = 0; i < 4; ++i) e->setOcsPointAt(i, corners[i]);
        e->setThickness(1.5);
        return static_cast<AcDbEntity*>(e);
    };
    const auto text = [](const AcGeVector3d& n) {
        AcDbEntity* e = makeText<AcDbText>(n);
        static_cast<AcDbText*>(e)->setThickness(1.5);
        return e;
    };
    const auto light = [](double width) {
        return [width](const AcGeVector3d& n) {
            auto* e = new AcDbPolyline;
            e->setNormal(n);
            e->addVertexAt(0, AcGePoint2d(0, 0), 0.0, width, width);
            e->addVertexAt(1, AcGePoint2d(4, 1), 0.0, width, width);
            e->setThickness(width == 0.0 ? 1.5 : 0.0);
            return static_cast<AcDbEntity*>(e);
        };
    };
    const auto flat = [](double width) {
        return [width](const AcGeVector3d& n) {
            AcGePoint3dArray vertices;
            vertices.append(AcGePoint3d(0, 0, 0));
            vertices.append(AcGePoint3d(4, 1, 0));
            auto* e = new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 0.5, false, width, width);
            e->setNormal(n);
            e->setThickness(width == 0.0 ? 1.5 : 0.0);
            return static_cast<AcDbEntity*>(e);
        };
    };
    const auto mtext = [](const AcGeVector3d& n) {
        auto* e = new AcDbMText;
        e->setNormal(n);
        e->setContents(L"two\\Plines");
        e->setTextHeight(1.0);
        e->setWidth(5.0);
        return static_cast<AcDbEntity*>(e);
    };
    using Make = std::function<AcDbEntity*(const AcGeVector3d&)>;
    using Wall = std::function<AcGeVector3d(const AcDbEntity&)>;
    const auto none = [](const AcDbEntity&) { return AcGeVector3d(); };
    const struct {
        const char* name;
        Make make;
        AcGeVector3d extrusion;
        Wall wall;
        Acad::ErrorStatus uneven;
    } kCases[] = {
        {"line, oblique", line, oblique, wallOf<AcDbLine>, Acad::eOk},
        {"point, oblique", point, oblique, wallOf<AcDbPoint>, Acad::eOk},
        {"circle", circle, upright, wallOf<AcDbCircle>, Acad::eCannotScaleNonUniformly},
        {"solid", solid, upright, wallOf<AcDbSolid>, Acad::eOk},
        {"solid, oblique", solid, oblique, wallOf<AcDbSolid>, Acad::eCannotScaleNonUniformly},
        {"text", text, upright, wallOf<AcDbText>, Acad::eOk},
        {"text, oblique", text, oblique, wallOf<AcDbText>, Acad::eCannotScaleNonUniformly},
        {"light-weight polyline", light(0.0), upright, wallOf<AcDbPolyline>, Acad::eOk},
        {"light-weight polyline, oblique", light(0.0), oblique, wallOf<AcDbPolyline>, Acad::eCannotScaleNonUniformly},
        {"light-weight polyline with widths", light(0.2), upright, none, Acad::eCannotScaleNonUniformly},
        {"2-D polyline", flat(0.0), upright, wallOf<AcDb2dPolyline>, Acad::eOk},
        {"2-D polyline, oblique", flat(0.0), oblique, wallOf<AcDb2dPolyline>, Acad::eCannotScaleNonUniformly},
        {"2-D polyline with widths", flat(0.2), upright, none, Acad::eCannotScaleNonUniformly},
        {"mtext", mtext, upright, none, Acad::eCannotScaleNonUniformly},
    };
    const struct {
        const char* name;
        AcGeMatrix3d xform;
        bool uneven;
    } kScales[] = {
        {"uneven", unevenScale(), true},
        {"even", AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(1.5), false},
    };
    for (const auto& c : kCases) {
        for (const auto& scale : kScales) {
            SCOPED_TRACE(std::string(c.name) + ", " + scale.name);
            std::unique_ptr<AcDbEntity> entity(c.make(c.extrusion));
            const AcGeVector3d wall = c.wall(*entity);
            AcDbExtents before;
            ASSERT_EQ(entity->getGeomExtents(before), Acad::eOk);
            const Acad::ErrorStatus expected = scale.uneven ? c.uneven : Acad::eOk;
            const Acad::ErrorStatus edited = entity->transformBy(scale.xform);
            EXPECT_EQ(edited, expected);
            if (edited != expected) continue;
            if (expected == Acad::eOk) {
                EXPECT_LT((c.wall(*entity) - scale.xform * wall).length(), kTol) << "the wall";
                continue;
            }
            AcDbExtents after;
            ASSERT_EQ(entity->getGeomExtents(after), Acad::eOk);
            expectPoint(after.minPoint(), before.minPoint(), "left as it was");
            expectPoint(after.maxPoint(), before.maxPoint(), "left as it was");
            EXPECT_LT((c.wall(*entity) - wall).length(), kTol) << "its wall left as it was";
        }
    }
}
