// Searches through the index of where entities lie find what a walk over the
// whole space finds, in the same order: on drawings of every kind the index
// places, and after every kind of change, where an entity is found at its new
// place and no longer at its old one.

#include <functional>
#include <random>
#include <string>

#include "AcDb.h"
#include "AcDbLayoutManager.h"
#include "AcEdCommandStack.h"
#include "AcEdSelection.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "EntityPicking.h"
#include "ScratchFolder.h"

namespace {

using cadhost::AreaMode;
using cadhost::Search;
using Ids = std::vector<AcDbObjectId>;

// A plug-in's entity that draws from outside the drawing, as a label drawn
// at the drawing's scale does: a line moved by `shift`.
double shift = 0.0;
// A plug-in style entity whose drawn place comes from the global `shift`, not from any data it
// stores. Setting `shift` moves what it draws without the entity ever being opened or modified, so
// an index that only follows changes to entities would find it at its old place.
class ShiftedLine : public AcDbEntity {
    CADHOST_RX_DECLARE(ShiftedLine)
public:
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override {
        // With `shift` at 0 the line runs from (0,0) to (10,0); with `shift` at 50 it runs from
        // (50,0) to (60,0). The change cases therefore pick at (5,0) before and (55,0) after.
        const AcGePoint3d points[2] = {{shift, 0, 0}, {shift + 10, 0, 0}};
        mode->geometry().polyline(2, points);
        return true;
    }
};

}  // namespace

// Defines the runtime class with parent AcDbEntity under the name SHIFTEDLINE. The fixture's
// constructor calls `rxInit` before any test makes a ShiftedLine.
CADHOST_RX_DEFINE_CREATABLE(ShiftedLine, AcDbEntity, L"SHIFTEDLINE", nullptr)

namespace {

// Formats ids as their handles, space-separated inside brackets, for failure messages. An empty
// list gives "[]".
std::string handles(const Ids& ids) {
    std::string text = "[";
    for (const AcDbObjectId& id : ids) {
        ACHAR handle[32];
        id.handle().getIntoAsciiBuffer(handle);
        // A space goes in only once something follows the opening bracket, so the first handle has
        // no separator before it.
        if (text.size() > 1) text += ' ';
        text += cadhost::wideToUtf8(handle);
    }
    return text + "]";
}

// Fixture for comparing indexed searches with walks. It owns the current drawing through `db` and
// keeps the view height at 20, so every pick uses the same box.
class EntityIndex : public cadhost::test::DrawingTest {
protected:
    EntityIndex() {
        ShiftedLine::rxInit();  // as a plug-in registers its entities
        viewHeight(20);         // a pick box of 0.3
    }

    // Copies the current view, changes only its height and sets it back, so the centre and other
    // fields stay as they were.
    static void viewHeight(double height) {
        cadhost::ViewState view = cadhost::currentView();
        view.height = height;
        cadhost::setCurrentView(view);
    }

    // A new empty drawing as the current one.
    void freshDrawing(std::unique_ptr<AcDbDatabase> made = std::make_unique<AcDbDatabase>()) {
        // The host is told the old drawing is closed while it still exists. The move on the next
        // line destroys it.
        cadhost::documentClosed(db.get());
        db = std::move(made);
        // The new drawing becomes both the working database and the current document, so the
        // helpers, commands and searches all act on it.
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
        // The height is set again for the newly current drawing, so its pick box matches the one
        // the constructor set.
        viewHeight(20);
    }

    // Appends `entity` to the block record `space` on `layer`, creating the layer through
    // `addLayer`. The database takes ownership, so callers pass a new entity and must not delete
    // it. Failures are recorded with EXPECT and the test goes on.
    AcDbObjectId append(AcDbObjectId space, AcDbEntity* entity, const ACHAR* layer = L"0") {
        addLayer(layer);
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
        block->close();
        // The layer is set after the entity is in the database, while it is still open for write.
        // Closing it afterwards is required, because searches in later steps open it again.
        entity->setLayer(layer);
        entity->close();
        return id;
    }
    // Shorthand for appending to model space of the current drawing.
    AcDbObjectId append(AcDbEntity* entity, const ACHAR* layer = L"0") {
        return append(db->modelSpaceId(), entity, layer);
    }

    // A block of the entities, and a reference to it.
    AcDbObjectId defineBlock(const ACHAR* name, std::initializer_list<AcDbEntity*> entities) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        table->close();
        for (AcDbEntity* e : entities) {
            block->appendAcDbEntity(e);
            e->close();
        }
        block->close();
        return id;
    }
    // Places a reference to `block` at `at` and returns the reference's id. A null `space` means
    // model space, and the default scale is 1 on every axis.
    AcDbObjectId reference(AcDbObjectId block, const AcGePoint3d& at, double rotation = 0.0,
                           AcGeScale3d scale = AcGeScale3d(1.0), AcDbObjectId space = AcDbObjectId::kNull) {
        auto* ref = new AcDbBlockReference(at, block);
        ref->setRotation(rotation);
        ref->setScaleFactors(scale);
        return append(space.isNull() ? db->modelSpaceId() : space, ref);
    }

    // Builds a polyline from vertex and bulge pairs, appending each vertex at the end. A bulge
    // belongs to the segment from its vertex to the next one. For example, 1.0 from (0,60) to
    // (20,60) gives a half circle of radius 10. The caller owns the result until it is appended.
    static AcDbPolyline* polyline(std::initializer_list<std::pair<AcGePoint2d, double>> vertices, bool closed = false) {
        auto* p = new AcDbPolyline;
        for (const auto& [at, bulge] : vertices) p->addVertexAt(p->numVerts(), at, bulge);
        p->setClosed(closed);
        return p;
    }

    // Searches of every kind all over the drawing (`rounds` of each) and on
    // what it draws: the ones where the index finds otherwise than a walk;
    // `found` counts what the walks found.
    std::vector<std::string> disagreements(std::size_t* foundByWalks = nullptr, int rounds = 150) {
        // The drawing is taken once, so every lambda below searches the drawing that was current
        // when this call began.
        AcDbDatabase* current = db.get();
        std::vector<std::string> wrong;
        std::size_t found = 0;
        auto compare = [&](const std::string& what, const std::function<Ids(const Search&)>& search) {
            const Ids indexed = search(Search{}), walked = search(Search{nullptr, nullptr, true});
            found += walked.size();
            if (indexed != walked) wrong.push_back(what + ": " + handles(indexed) + " instead of " + handles(walked));
        };
        // The fixed seed makes every run ask the same searches, so a failing one repeats with the
        // same message. Places from -60 to 110 cover the entities, which lie between -50 and 100,
        // plus a margin, and sizes run from 0.2 to 60.
        std::mt19937 random(65);
        std::uniform_real_distribution<double> place(-60, 110), extent(0.2, 60);
        for (int i = 0; i < rounds; ++i) {
            const double x = place(random), y = place(random), w = extent(random), h = extent(random);
            // Names the search by corner and size, for example "10.000000,20.000000
            // 5.000000x3.000000", since to_string writes six decimals.
            const std::string at = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
            const auto window = cadhost::windowPolygon({x, y, 0}, {x + w, y + h, 0});
            // A right triangle with legs w and h, searched as a crossing polygon. The fence
            // zig-zags from the lower left to the upper right and back down to the lower right.
            const std::vector<AcGePoint2d> triangle = {{x, y}, {x + w, y}, {x, y + h}};
            const std::vector<AcGePoint2d> fence = {{x, y}, {x + w, y + h}, {x + w, y}};
            // Window and crossing use the same rectangle, so only the mode decides which entities
            // each keeps.
            compare("window " + at, [&](const Search& s) { return entitiesInArea(current, window, AreaMode::Window, s); });
            compare("crossing " + at, [&](const Search& s) { return entitiesInArea(current, window, AreaMode::Crossing, s); });
            compare("polygon " + at, [&](const Search& s) { return entitiesInArea(current, triangle, AreaMode::Crossing, s); });
            compare("fence " + at, [&](const Search& s) { return entitiesOnFence(current, fence, s); });
            compare("pick " + at, [&](const Search& s) { return entitiesAtPoint(current, {x, y, 0}, s); });
        }
        // Picks on and just beside every point an entity draws through.
        for (const AcDbObjectId& id : cadhost::layoutEntities(current, true)) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
            cadhost::worldOutline(entity, segments);
            entity->close();
            // Only every seventh segment start is tried, which keeps the number of picks bounded
            // on drawings with many segments.
            for (std::size_t i = 0; i < segments.size(); i += 7) {
                const AcGePoint3d wcs = segments[i].first;
                // The offsets 0.29 and 0.31 sit just inside and just outside the 0.3 pick box. A
                // search that rounds the box differently from the walk shows up here.
                for (const AcGeVector3d& off : {AcGeVector3d(0, 0, 0), AcGeVector3d(0.29, 0, 0), AcGeVector3d(0, -0.31, 0)}) {
                    // Picks take UCS points, so each world point is converted first. This matters
                    // in the case with a moved and turned UCS.
                    const AcGePoint3d ucs = cadhost::wcsToUcs(wcs + off);
                    compare("pick on " + handles({id}),
                            [&](const Search& s) { return entitiesAtPoint(current, ucs, s); });
                }
            }
        }
        // The count is written only when the caller asks for it.
        if (foundByWalks) *foundByWalks = found;
        return wrong;
    }
};

// Each drawing with entities in model space between -50 and 100.
TEST_F(EntityIndex, SearchesFindWhatAWalkFinds) {
    struct Case {
        const char* drawing;
        std::function<void()> make;
    } kCases[] = {
        {"lines, arcs, circles, bulged polylines, texts, points",
         [&] {
             append(new AcDbLine({0, 0, 0}, {40, 10, 0}));
             append(new AcDbArc({20, 20, 0}, 8, 0.3, 2.5));
             // The arc runs from 5.5 rad up to 0.7 rad, which is less than the start. Its sweep
             // therefore wraps through angle 0, below 2π ≈ 6.283.
             append(new AcDbArc({-10, 30, 0}, 5, 5.5, 0.7));  // across angle 0
             append(new AcDbCircle({50, 50, 0}, AcGeVector3d::kZAxis, 12));
             append(polyline({{{0, 60}, 1.0}, {{20, 60}, -0.5}, {{30, 80}, 0.0}, {{0, 90}, 0.0}}, true));
             append(new AcDbText({60, 0, 0}, L"井 W-12", AcDbObjectId::kNull, 3.5, 0.6));
             append(new AcDbPoint({70, 70, 0}));
             append(new AcDbAlignedDimension({-40, -40, 0}, {-10, -30, 0}, {-20, -20, 0}));
         }},
        {"nested blocks; rotated, scaled and mirrored references with attributes",
         [&] {
             const AcDbObjectId inner = defineBlock(L"INNER", {new AcDbArc({0, 0, 0}, 2, 0, 3), new AcDbLine({2, 0, 0}, {5, 0, 0})});
             auto* innerRef = new AcDbBlockReference({6, 6, 0}, inner);
             innerRef->setRotation(0.5);
             const AcDbObjectId outer = defineBlock(L"OUTER", {new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1), innerRef});
             reference(outer, {0, 0, 0});
             reference(outer, {40, 10, 0}, 0.8, AcGeScale3d(2.5));
             // The scale of -1 in x mirrors the reference, and the 3 in y stretches it, so the
             // block's bounds must be carried through a matrix that is not a rotation.
             reference(outer, {80, 40, 0}, 2.0, AcGeScale3d(-1.0, 3.0, 1.0));
             reference(inner, {-30, 70, 0}, -1.2, AcGeScale3d(0.5, 4.0, 1.0));
             const AcDbObjectId tagged = reference(outer, {20, -30, 0});
             AcDbBlockReference* ref = nullptr;
             ASSERT_EQ(acdbOpenObject(ref, tagged, AcDb::kForWrite), Acad::eOk);
             // The attribute at (30,-45) lies well away from the reference at (20,-30), so it must
             // be searched on its own place. The reference owns the attribute once it is appended.
             auto* number = new AcDbAttribute({30, -45, 0}, L"W12", L"BH", AcDbObjectId::kNull);
             number->setHeight(2.0);
             ref->appendAttribute(number);
             number->close();
             ref->close();
         }},
        {"entities on frozen, off and locked layers",
         [&] {
             append(new AcDbLine({0, 0, 0}, {30, 30, 0}), L"Frozen");
             append(new AcDbCircle({40, 40, 0}, AcGeVector3d::kZAxis, 5), L"Off");
             append(new AcDbLine({0, 50, 0}, {50, 0, 0}), L"Locked");
             // The three layers were made by `append`. Each name's first letter picks the one
             // state it gets: frozen, off or locked.
             for (const ACHAR* name : {L"Frozen", L"Off", L"Locked"}) {
                 AcDbLayerTable* layers = nullptr;
                 db->getLayerTable(layers, AcDb::kForRead);
                 AcDbLayerTableRecord* layer = nullptr;
                 ASSERT_EQ(layers->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
                 layers->close();
                 if (name[0] == L'F') layer->setIsFrozen(true);
                 if (name[0] == L'O') layer->setIsOff(true);
                 if (name[0] == L'L') layer->setIsLocked(true);
                 layer->close();
             }
         }},
        {"erased, un-erased and undone entities",
         [&] {
             const AcDbObjectId erased = append(new AcDbLine({0, 0, 0}, {30, 0, 0}));
             const AcDbObjectId back = append(new AcDbLine({0, 10, 0}, {30, 10, 0}));
             append(new AcDbLine({0, 20, 0}, {30, 20, 0}));
             // This search builds the index before the changes, and its result is not checked. The
             // changes that follow must then be tracked by the index rather than seen in a fresh
             // build.
             disagreements();  // the index made before the changes
             for (const AcDbObjectId& id : {erased, back}) {
                 AcDbEntity* e = nullptr;
                 ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
                 e->erase();
                 e->close();
             }
             AcDbEntity* e = nullptr;
             // An erased entity opens only with the open-erased flag true. Un-erasing `back`
             // brings it back to the drawing, while `erased` stays gone.
             ASSERT_EQ(acdbOpenAcDbEntity(e, back, AcDb::kForWrite, true), Acad::eOk);
             e->erase(false);
             e->close();
             // The crossing window from (-1,19) to (31,21) selects only the line at y=20. The move
             // by (5,5) and the new line both use these points.
             ads_point from = {0, 20, 0}, to = {5, 25, 0}, c1 = {-1, 19, 0}, c2 = {31, 21, 0};
             // The mark lets UNDO B below take back the move and the new line only; the erasures
             // and the un-erase before it stay.
             ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"M", RTNONE), RTNORM);
             ASSERT_EQ(acedCommand(RTSTR, L"MOVE", RTSTR, L"C", RTPOINT, c1, RTPOINT, c2, RTSTR, L"", RTPOINT, from,
                                   RTPOINT, to, RTNONE),
                       RTNORM);
             ASSERT_EQ(acedCommand(RTSTR, L"LINE", RTPOINT, from, RTPOINT, to, RTSTR, L"", RTNONE), RTNORM);
             // Searches here bring the index up to date after the move and the new line, so the
             // check after UNDO B tests that the index follows the undo.
             disagreements();
             ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"B", RTNONE), RTNORM);
         }},
        {"paper space, with the layout current and not",
         [&] {
             append(new AcDbLine({0, 0, 0}, {30, 30, 0}));
             append(db->paperSpaceId(), new AcDbLine({0, 30, 0}, {30, 0, 0}));
             append(db->paperSpaceId(), new AcDbCircle({10, 10, 0}, AcGeVector3d::kZAxis, 3));
             // The paper-space entities are checked once with model space current. The case then
             // switches to Layout1, so the loop's check runs with paper space current.
             EXPECT_TRUE(disagreements().empty()) << "model space current";
             ASSERT_EQ(acdbHostApplicationServices()->layoutManager()->setCurrentLayout(L"Layout1", db.get()), Acad::eOk);
             // The layout just made current has its own view, so the height is set again to keep
             // the pick box at 0.3.
             viewHeight(20);
         }},
        {"a UCS moved and turned",
         [&] {
             append(new AcDbLine({0, 0, 0}, {40, 10, 0}));
             append(polyline({{{0, 60}, 0.4}, {{20, 60}, 0.0}, {{30, 80}, 0.0}}));
             reference(defineBlock(L"B", {new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 4)}), {50, 20, 0}, 0.3);
             // The UCS origin (15,-5) and 0.6 rad turn make every search point differ from its
             // world point. The loop resets the UCS after the case.
             cadhost::UcsState ucs;
             ucs.origin.set(15, -5, 0);
             ucs.rotation = 0.6;
             cadhost::setCurrentUcs(ucs);
         }},
        {"a plug-in's entities, and entities far from the origin",
         [&] {
             append(new ShiftedLine);
             append(new cadhost::test::TestLine({30, 30, 0}, {40, 40, 0}));
             // A line millions of units out, where a grid or bounds built around the origin could
             // lose it.
             append(new AcDbLine({4e5, 3e6, 0}, {4e5 + 10, 3e6 + 10, 0}));
             // A diagonal across the whole range, which many of the random searches cross. This
             // helps the walks find more than 50 entities.
             append(new AcDbLine({-50, -50, 0}, {100, 100, 0}));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.drawing);
        freshDrawing();
        // Each case builds its drawing in a fresh one, so entities and indexes from earlier cases
        // cannot leak in.
        c.make();
        std::size_t found = 0;
        const auto wrong = disagreements(&found);
        // gtest evaluates the streamed message only when the expectation fails, that is when
        // `wrong` is not empty, so `front` is read only then.
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " searches differ, the first: " << wrong.front();
        EXPECT_GT(found, 50u) << "the searches should find things";
        // Back to the world UCS, so the next case and the next test start untransformed.
        cadhost::setCurrentUcs({});
    }
}

TEST_F(EntityIndex, ADrawingReadFromAFileIsSearchedAsAWalkSearchesIt) {
    // Twelve vertical polylines at x = 0, 8, …, 88 on layer PG, each ending under a WELL
    // reference. Bulges go 0, 0.2, 0.4 in turn, rotations step by 0.3, and the scale alternates
    // between 1 and 2.
    const AcDbObjectId block = defineBlock(L"WELL", {new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.5),
                                                     polyline({{{-2, -2}, 0.0}, {{2, -2}, 0.0}, {{2, 2}, 0.0}}, true)});
    for (int i = 0; i < 12; ++i) {
        append(polyline({{{i * 8.0, 0}, 0.0}, {{i * 8.0, 50}, i % 3 * 0.2}}), L"PG");
        reference(block, {i * 8.0, 50, 0}, i * 0.3, AcGeScale3d(1 + i % 2));
    }
    append(db->paperSpaceId(), new AcDbLine({0, 0, 0}, {30, 30, 0}));
    ScratchFolder scratch;
    const std::wstring path = scratch.wpath() + L"network.dxf";
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
    // The false argument makes an empty database without default contents, which readDwgFile then
    // fills from the saved file.
    auto loaded = std::make_unique<AcDbDatabase>(false);
    ASSERT_EQ(loaded->readDwgFile(path.c_str()), Acad::eOk);
    // The loaded drawing replaces the built one, so the index is made from what the file holds,
    // not from entities appended one by one.
    freshDrawing(std::move(loaded));
    std::size_t found = 0;
    const auto wrong = disagreements(&found, 50);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " searches differ, the first: " << wrong.front();
    EXPECT_GT(found, 50u) << "the searches should find things";
}

// One entity or block changed after a first search: found at its new place,
// not at its old one.
TEST_F(EntityIndex, AChangedEntityIsFoundWhereItIsNow) {
    // ASSERT inside this lambda returns only from the lambda, so a failed open stops the case's
    // step but not the test.
    auto open = [](AcDbObjectId id, auto*& object) {
        ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    };
    auto moveBy = [](AcDbEntity* e, double dx, double dy) { e->transformBy(AcGeMatrix3d::translation({dx, dy, 0})); };
    struct Case {
        const char* what;
        // A point with x of 1000 or more means "nowhere". At such a point the entity is expected
        // not to be found, as the checks below work it out.
        AcGePoint3d before, after;  // where the entity's drawing passes, before and after the change
        // Makes what the change is made on; the entity searched for.
        std::function<AcDbObjectId()> make;
        std::function<void(AcDbObjectId)> change;
    } kCases[] = {
        {"moved", {5, 0, 0}, {5, 20, 0},
         [&] { return append(new AcDbLine({0, 0, 0}, {10, 0, 0})); },
         [&](AcDbObjectId id) {
             AcDbEntity* e = nullptr;
             open(id, e);
             moveBy(e, 0, 20);
             e->close();
         }},
        {"an end set", {10, 0, 0}, {10, 30, 0},
         [&] { return append(new AcDbLine({0, 0, 0}, {10, 0, 0})); },
         [&](AcDbObjectId id) {
             AcDbLine* line = nullptr;
             open(id, line);
             line->setEndPoint({10, 30, 0});
             line->close();
         }},
        {"stretched by STRETCH", {10, 0, 0}, {10, 20, 0},
         [&] { return append(polyline({{{0, 0}, 0.0}, {{10, 0}, 0.0}})); },
         [&](AcDbObjectId) {
             ads_point c1 = {9, -1, 0}, c2 = {11, 1, 0}, from = {10, 0, 0}, to = {10, 20, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"STRETCH", RTSTR, L"C", RTPOINT, c1, RTPOINT, c2, RTSTR, L"", RTPOINT, from,
                                   RTPOINT, to, RTNONE),
                       RTNORM);
         }},
        {"a move undone", {5, 20, 0}, {5, 0, 0},
         [&] {
             // The move happens inside `make`, so the first search finds the line at y=20. U then
             // takes the move back to y=0.
             const AcDbObjectId id = append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
             ads_point c1 = {-1, -1, 0}, c2 = {11, 1, 0}, from = {0, 0, 0}, to = {0, 20, 0};
             EXPECT_EQ(acedCommand(RTSTR, L"MOVE", RTSTR, L"C", RTPOINT, c1, RTPOINT, c2, RTSTR, L"", RTPOINT, from,
                                   RTPOINT, to, RTNONE),
                       RTNORM);
             return id;
         },
         [&](AcDbObjectId) { ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM); }},
        {"made by a command, undone", {5, 5, 0}, {1000, 1000, 0},
         [&] {
             ads_point a = {0, 5, 0}, b = {10, 5, 0};
             EXPECT_EQ(acedCommand(RTSTR, L"LINE", RTPOINT, a, RTPOINT, b, RTSTR, L"", RTNONE), RTNORM);
             ads_name last;
             AcDbObjectId id;
             // The line was made by a command, so its id is taken from the last entity in the
             // drawing.
             acdbEntLast(last);
             acdbGetObjectId(id, last);
             return id;
         },
         [&](AcDbObjectId) { ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM); }},
        {"its block's entity moved", {5, 0, 0}, {5, 20, 0},
         [&] { return reference(defineBlock(L"B", {new AcDbLine({0, 0, 0}, {10, 0, 0})}), {0, 0, 0}); },
         [&](AcDbObjectId id) {
             // Only the block's content changes; the reference is opened for read and closed
             // before the block's line is moved. The index must see that the unchanged reference
             // now draws 20 higher.
             AcDbBlockReference* ref = nullptr;
             ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
             AcDbBlockTableRecord* block = nullptr;
             ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
             ref->close();
             AcDbBlockTableRecordIterator* it = nullptr;
             block->newIterator(it);
             AcDbEntity* e = nullptr;
             ASSERT_EQ(it->getEntity(e, AcDb::kForWrite), Acad::eOk);
             moveBy(e, 0, 20);
             e->close();
             delete it;
             block->close();
         }},
        {"its block's block given another entity", {5, 0, 0}, {5, 20, 0},
         [&] {
             // The model-space reference is to OUTER, which holds a reference to INNER. Changing
             // INNER must move what the model-space reference draws, two levels up.
             const AcDbObjectId inner = defineBlock(L"INNER", {new AcDbLine({0, 0, 0}, {10, 0, 0})});
             return reference(defineBlock(L"OUTER", {new AcDbBlockReference({0, 0, 0}, inner)}), {0, 0, 0});
         },
         [&](AcDbObjectId) {
             AcDbBlockTable* table = nullptr;
             db->getBlockTable(table, AcDb::kForRead);
             AcDbBlockTableRecord* inner = nullptr;
             ASSERT_EQ(table->getAt(L"INNER", inner, AcDb::kForWrite), Acad::eOk);
             table->close();
             AcDbBlockTableRecordIterator* it = nullptr;
             inner->newIterator(it);
             AcDbEntity* old = nullptr;
             ASSERT_EQ(it->getEntity(old, AcDb::kForWrite), Acad::eOk);
             delete it;
             old->erase();
             old->close();
             auto* line = new AcDbLine({0, 20, 0}, {10, 20, 0});
             inner->appendAcDbEntity(line);
             line->close();
             inner->close();
         }},
        {"its block's origin set", {5, 0, 0}, {5, -20, 0},
         [&] { return reference(defineBlock(L"B", {new AcDbLine({0, 0, 0}, {10, 0, 0})}), {0, 0, 0}); },
         [&](AcDbObjectId id) {
             AcDbBlockReference* ref = nullptr;
             ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
             AcDbBlockTableRecord* block = nullptr;
             open(ref->blockTableRecord(), block);
             ref->close();
             // A block's content is drawn relative to its origin, so the origin (0,20) puts the
             // line at y=0 of the block at y=-20 in the reference.
             block->setOrigin({0, 20, 0});
             block->close();
         }},
        {"its block filled again from another drawing", {5, 0, 0}, {5, 40, 0},
         [&] { return reference(defineBlock(L"B", {new AcDbLine({0, 0, 0}, {10, 0, 0})}), {0, 0, 0}); },
         [&](AcDbObjectId) {
             AcDbDatabase source;
             AcDbBlockTableRecord* ms = nullptr;
             ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
             auto* line = new AcDbLine({0, 40, 0}, {10, 40, 0});
             ms->appendAcDbEntity(line);
             line->close();
             ms->close();
             AcDbObjectId block;
             // Inserting the source drawing under the existing name B makes B draw the source's
             // line at y=40. The reference itself is not touched.
             ASSERT_EQ(db->insert(block, L"B", &source), Acad::eOk);
         }},
        {"its attribute moved", {29.5, 0, 0}, {29.5, 40, 0},
         [&] {
             const AcDbObjectId id = reference(defineBlock(L"B", {new AcDbPoint({0, 0, 0})}), {0, 0, 0});
             AcDbBlockReference* ref = nullptr;
             EXPECT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
             // The tag at (29,0) with height 2 is far from the block's point at the origin, so
             // (29.5,0) is found only through the attribute.
             auto* tag = new AcDbAttribute({29, 0, 0}, L"W1", L"BH", AcDbObjectId::kNull);
             tag->setHeight(2.0);
             ref->appendAttribute(tag);
             tag->close();
             ref->close();
             return id;
         },
         [&](AcDbObjectId id) {
             AcDbBlockReference* ref = nullptr;
             ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
             AcDbObjectIterator* it = ref->attributeIterator();
             AcDbEntity* tag = nullptr;
             ASSERT_EQ(acdbOpenAcDbEntity(tag, it->objectId(), AcDb::kForWrite), Acad::eOk);
             moveBy(tag, 0, 40);
             tag->close();
             delete it;
             ref->close();
         }},
        {"erased before the first search, un-erased", {1000, 1000, 0}, {5, 0, 0},
         [&] {
             const AcDbObjectId id = append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
             AcDbEntity* e = nullptr;
             EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
             e->erase();
             e->close();
             return id;
         },
         [&](AcDbObjectId id) {
             AcDbEntity* e = nullptr;
             // The entity was erased in `make` and opens only with the open-erased flag. The first
             // search must not find it, and the search after the un-erase must.
             ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite, true), Acad::eOk);
             e->erase(false);
             e->close();
         }},
        {"erased by ERASE before the first search, back by U", {1000, 1000, 0}, {5, 0, 0},
         [&] {
             const AcDbObjectId id = append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
             ads_point c1 = {-1, -1, 0}, c2 = {11, 1, 0};
             EXPECT_EQ(acedCommand(RTSTR, L"ERASE", RTSTR, L"C", RTPOINT, c1, RTPOINT, c2, RTSTR, L"", RTNONE), RTNORM);
             return id;
         },
         [&](AcDbObjectId) { ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM); }},
        {"a plug-in's entity drawn from outside the drawing", {5, 0, 0}, {55, 0, 0},
         [&] { return append(new ShiftedLine); },
         [&](AcDbObjectId) { shift = 50; }},
        {"its block's plug-in entity drawn from outside the drawing", {5, 0, 0}, {55, 0, 0},
         [&] {
             const AcDbObjectId inner = defineBlock(L"INNER", {new ShiftedLine});
             return reference(defineBlock(L"OUTER", {new AcDbBlockReference({0, 0, 0}, inner)}), {0, 0, 0});
         },
         [&](AcDbObjectId) { shift = 50; }},
        {"added, still open at a search, closed", {1000, 1000, 0}, {5, 0, 0},
         [&] {
             append(new AcDbLine({0, 50, 0}, {10, 50, 0}));
             // This search happens before the next entity is added, so the index already exists
             // when an entity is appended and left open for write.
             EXPECT_FALSE(cadhost::entitiesAtPoint(db.get(), {5, 50, 0}).empty());
             AcDbBlockTableRecord* ms = nullptr;
             EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
             AcDbObjectId id;
             EXPECT_EQ(ms->appendAcDbEntity(id, new AcDbLine({0, 0, 0}, {10, 0, 0})), Acad::eOk);
             ms->close();
             return id;
         },
         [&](AcDbObjectId id) {
             // The entity is still open for write from `make`, so it is reached through the id's
             // stub instead of being opened again. Closing it is the only change.
             AcDbEntity* e = AcDbEntity::cast(id.stub()->object);
             ASSERT_TRUE(e && e->isWriteEnabled());
             e->close();
         }},
        {"read for the first search while open for write, closed unchanged", {1000, 1000, 0}, {5, 0, 0},
         [&] {
             const AcDbObjectId id = append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
             AcDbEntity* e = nullptr;
             // The entity stays open for write through the first search, which must read it as it
             // is. The change closes it without altering it.
             EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
             return id;
         },
         [&](AcDbObjectId id) {
             AcDbEntity* e = AcDbEntity::cast(id.stub()->object);
             ASSERT_TRUE(e && e->isWriteEnabled());
             e->close();
         }},
    };
    // Checks that the index agrees with a walk for a pick at `at`, and for a 2 by 2 crossing box
    // around it. The pick and the box must agree on whether `id` is there, and the function
    // returns whether the pick found it.
    auto finds = [&](const AcGePoint3d& at, AcDbObjectId id) {
        const Ids indexed = cadhost::entitiesAtPoint(db.get(), at), walked = cadhost::entitiesAtPoint(db.get(), at, {nullptr, nullptr, true});
        EXPECT_EQ(indexed, walked);
        const auto window = cadhost::windowPolygon(at - AcGeVector3d(1, 1, 0), at + AcGeVector3d(1, 1, 0));
        const Ids crossing = cadhost::entitiesInArea(db.get(), window, AreaMode::Crossing);
        EXPECT_EQ(crossing, cadhost::entitiesInArea(db.get(), window, AreaMode::Crossing, {nullptr, nullptr, true}));
        const bool picked = std::find(indexed.begin(), indexed.end(), id) != indexed.end();
        EXPECT_EQ(picked, std::find(crossing.begin(), crossing.end(), id) != crossing.end());
        return picked;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        freshDrawing();
        // `shift` goes back to 0, since the ShiftedLine cases set it to 50 and every case builds
        // its entity with the line at the origin.
        shift = 0;
        // A fresh undo mark in the fresh drawing, before `make` runs its commands.
        ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"M", RTNONE), RTNORM);
        const AcDbObjectId id = c.make();
        // Expected found only where the case gives a place with x below 1000.
        EXPECT_EQ(finds(c.before, id), c.before.x < 1000) << "before";
        c.change(id);
        // The old place must never find the entity after the change, whatever the case.
        EXPECT_FALSE(finds(c.before, id)) << "at its old place";
        EXPECT_EQ(finds(c.after, id), c.after.x < 1000) << "at its new place";
        const auto wrong = disagreements(nullptr, 30);
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " searches differ, the first: " << wrong.front();
    }
    // `shift` is reset so tests run after this one draw ShiftedLine at the origin.
    shift = 0;
}

// A dimension style's change moves what every dimension of the style draws.
TEST_F(EntityIndex, AStyleChangeIsSeenByEveryEntityOfTheStyle) {
    // The dimension runs from (0,0) to (100,0), with its line at y=10 and its text near x=50.
    const AcDbObjectId dimension = append(new AcDbAlignedDimension({0, 0, 0}, {100, 0, 0}, {50, 10, 0}));
    // Above the dimension: crossed by its text only once that is ten times as high.
    const auto above = cadhost::windowPolygon({40, 15, 0}, {60, 100, 0});
    auto crossing = [&] {
        const Ids found = cadhost::entitiesInArea(db.get(), above, AreaMode::Crossing);
        EXPECT_EQ(found, cadhost::entitiesInArea(db.get(), above, AreaMode::Crossing, {nullptr, nullptr, true}));
        return found;
    };
    // This first search also builds the index before the style changes, and it must find nothing
    // above y=15.
    ASSERT_TRUE(crossing().empty());
    AcDbDimStyleTable* styles = nullptr;
    db->getDimStyleTable(styles, AcDb::kForRead);
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(styles->getAt(L"Standard", style, AcDb::kForWrite), Acad::eOk);
    styles->close();
    // A dimension scale of 10 enlarges what the dimension draws, including its text, into the
    // window above. The dimension itself is never opened.
    style->setDimscale(10);
    style->close();
    EXPECT_EQ(crossing(), Ids{dimension});
}

// A look back at the mark hides a block made since and what draws it, and
// brings them back: searches find what a walk finds, in the look and after,
// whether the reference to the block was made since or turned to it.
TEST_F(EntityIndex, ALookBackAtABlockMadeSinceFindsItsReferencesWhereTheyStand) {
    // Runs once with a new reference to the block made after the mark, and once with an existing
    // reference switched to it.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "a reference turned to it" : "a reference made");
        freshDrawing();
        const AcDbObjectId standing =
            reference(defineBlock(L"OLD", {new AcDbLine({-1, 0, 0}, {1, 0, 0})}), {60, 60, 0});
        // The index is built before the mark, from a drawing with only OLD and its reference at
        // (60,60).
        ASSERT_EQ(disagreements(nullptr, 20), std::vector<std::string>{});
        db->undoJournal().mark();
        const AcDbObjectId made = defineBlock(L"MADE", {new AcDbCircle({0, 0, 0}, {0, 0, 1}, 8)});
        if (turned) {
            AcDbBlockReference* ref = nullptr;
            ASSERT_EQ(acdbOpenObject(ref, standing, AcDb::kForWrite), Acad::eOk);
            // The existing reference now draws MADE's circle of radius 8 at (60,60) instead of
            // OLD's short line.
            ref->setBlockTableRecord(made);
            ref->close();
        } else {
            reference(made, {30, 30, 0});
        }
        EXPECT_EQ(disagreements(nullptr, 20), std::vector<std::string>{});
        // Inside the look the drawing is as at the mark, so MADE reads as erased. Searches there
        // must agree with a walk on what the references draw.
        ASSERT_TRUE(db->undoJournal().lookAtMark([&] {
            EXPECT_TRUE(made.isErased());
            EXPECT_EQ(disagreements(nullptr, 20), std::vector<std::string>{});
        }));
        // After the look, MADE and its reference are back, and searches must find them as a walk
        // does.
        EXPECT_EQ(disagreements(nullptr, 20), std::vector<std::string>{});
    }
}

}  // namespace
