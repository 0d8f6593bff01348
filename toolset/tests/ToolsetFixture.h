#pragma once
// A cable network and a road in a fresh current drawing, with the core
// loaded as the host loads it and dialogs answered from the editor's input,
// for the toolset's well commands. Output scale 500: the well search window
// is 1.5 drawing units each way.

#include "CableNetworkCommandFixture.h"

#include "AcDbDictionary.h"
#include "AcDbGroup.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbSortentsTable.h"
#include "AcDbWipeout.h"
#include "AfxWinApp.h"
#include "SpaceEntities.h"
#include "CommandLineOutput.h"
#include "HostServices.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "UiIo.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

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

    // A mask as masking leaves it: a square wipeout of side 2 centred on the
    // well (or the frame given), and a group "tmcl_<n>" (or the name given)
    // of wipeout and well. The group's id.
    AcDbObjectId addMask(AcDbObjectId well, const wchar_t* name = nullptr, std::vector<AcGePoint3d> given = {}) {
        const AcGePoint3d c = positionOf(well);
        AcGePoint3dArray frame;
        for (const AcGePoint3d& p : given) frame.append(p);
        if (given.empty())
            for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
                frame.append(c + AcGeVector3d(dx, dy, 0));
        auto* wipeout = new AcDbWipeout;
        EXPECT_EQ(wipeout->setFrom(frame), Acad::eOk);
        const AcDbObjectId wipeoutId = append(wipeout);
        AcDbDictionary* groups = nullptr;
        EXPECT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
        auto* group = new AcDbGroup;
        AcDbObjectId id;
        const std::wstring key = name ? std::wstring(name) : L"tmcl_" + std::to_wstring(masks++);
        EXPECT_EQ(groups->setAt(key.c_str(), group, id), Acad::eOk);
        groups->close();
        group->append(wipeoutId);
        group->append(well);
        group->close();
        return id;
    }
    // The centre of each live wipeout of the drawing, in creation order.
    std::vector<AcGePoint3d> wipeoutCentres() {
        std::vector<AcGePoint3d> centres;
        for (const AcDbObjectId& id : EntitiesIn<AcDbWipeout>(db->modelSpaceId())) {
            AcDbObjectPointer<AcDbWipeout> wipeout(id, AcDb::kForRead);
            AcDbExtents box;
            if (wipeout.openStatus() == Acad::eOk && wipeout->getGeomExtents(box) == Acad::eOk)
                centres.push_back(box.minPoint() + (box.maxPoint() - box.minPoint()) / 2);
        }
        return centres;
    }
    // The frame of each live wipeout of the drawing, in creation order,
    // without the closing point.
    std::vector<std::vector<AcGePoint3d>> wipeoutFrames() {
        std::vector<std::vector<AcGePoint3d>> frames;
        for (const AcDbObjectId& id : EntitiesIn<AcDbWipeout>(db->modelSpaceId())) {
            AcDbObjectPointer<AcDbWipeout> wipeout(id, AcDb::kForRead);
            AcGePoint3dArray vertices;
            if (wipeout.openStatus() != Acad::eOk || wipeout->getVertices(vertices) != Acad::eOk) continue;
            frames.emplace_back(vertices.begin(), vertices.end() - 1);
        }
        return frames;
    }
    // The frame of a mask that fits the well's symbol as it stands: the
    // outline of its block from the shipped outline table, written out here
    // (rectangles E × G, the "TempWell" a circle of radius 1.5 drawn every
    // 0.1 along it), about its insertion point, at its scale and turn.
    static std::vector<AcGePoint3d> symbolFrame(AcDbObjectId well) {
        static const std::map<std::wstring, std::pair<double, double>> kRectangles = {
            {L"TkWell", {4, 2.4}},      {L"QjWell", {4, 2.4}},      {L"PgJcjWell", {4, 2.4}},
            {L"TempJcqWell", {4, 2.4}}, {L"SanTongWell", {6, 6}}, {L"SiTongWell", {6, 6}}};
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return {};
        const AcGePoint3d c = reference->position();
        const double turn = reference->rotation(), sx = reference->scaleFactors().sx, sy = reference->scaleFactors().sy;
        reference.close();
        std::vector<std::pair<double, double>> outline;
        const auto rectangle = kRectangles.find(blockOf(well));
        if (rectangle != kRectangles.end()) {
            const auto [e, g] = rectangle->second;
            for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
                outline.emplace_back(dx * e / 2, dy * g / 2);
        } else {
            for (int i = 0; i * 0.1 < 2 * std::numbers::pi * 1.5; ++i)
                outline.emplace_back(1.5 * std::cos(i * 0.1 / 1.5), 1.5 * std::sin(i * 0.1 / 1.5));
        }
        std::vector<AcGePoint3d> frame;
        for (const auto& [x, y] : outline)
            frame.push_back(c + AcGeVector3d(x * sx * std::cos(turn) - y * sy * std::sin(turn),
                                             x * sx * std::sin(turn) + y * sy * std::cos(turn), 0));
        return frame;
    }
    // The masks ("tmcl" groups) whose wipeout does not fit their well's
    // symbol as it stands, one line each naming the well's place.
    std::vector<std::string> maskProblems() {
        std::vector<std::string> problems;
        AcDbDictionary* groups = nullptr;
        if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return problems;
        std::vector<AcDbObjectId> ids;
        AcDbDictionaryIterator* it = groups->newIterator();
        for (; !it->done(); it->next())
            if (std::wstring(it->name()).find(L"tmcl") != std::wstring::npos) ids.push_back(it->objectId());
        delete it;
        groups->close();
        for (const AcDbObjectId& id : ids) {
            AcDbObjectIdArray members;
            {
                AcDbObjectPointer<AcDbGroup> group(id, AcDb::kForRead);
                if (group.openStatus() != Acad::eOk) continue;
                group->allEntityIds(members);
            }
            AcDbObjectId well;
            std::vector<AcDbObjectId> wipeouts;
            for (const AcDbObjectId& member : members) {
                AcDbObjectPointer<AcDbEntity> entity(member, AcDb::kForRead);
                if (entity.openStatus() != Acad::eOk) continue;
                if (AcDbWipeout::cast(entity.object())) wipeouts.push_back(member);
                if (AcDbBlockReference::cast(entity.object())) well = member;
            }
            if (well.isNull()) continue;
            const std::vector<AcGePoint3d> expected = symbolFrame(well);
            for (const AcDbObjectId& wipeoutId : wipeouts) {
                AcDbObjectPointer<AcDbWipeout> wipeout(wipeoutId, AcDb::kForRead);
                AcGePoint3dArray vertices;
                wipeout->getVertices(vertices);
                bool fits = vertices.length() == static_cast<int>(expected.size()) + 1;
                for (std::size_t i = 0; fits && i < expected.size(); ++i)
                    fits = vertices[static_cast<int>(i)].isEqualTo(expected[i], AcGeTol(1e-6, 1e-6));
                const AcGePoint3d p = positionOf(well);
                if (!fits)
                    problems.push_back("the mask of the " + cadhost::wideToUtf8(blockOf(well)) + " at (" +
                                       std::to_string(p.x) + "," + std::to_string(p.y) + ") does not fit it");
            }
        }
        return problems;
    }
    // The frame a mask fitting a symbol of extents e × g (at scale 1) has
    // about the point, turned by the angle: the corners (e/2, g/2),
    // (-e/2, g/2), (-e/2, -g/2), (e/2, -g/2) turned, worked out here.
    static std::vector<AcGePoint3d> turnedRectangle(const AcGePoint3d& c, double e, double g, double angle) {
        std::vector<AcGePoint3d> corners;
        for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
            const double x = sx * e / 2, y = sy * g / 2;
            corners.push_back(c + AcGeVector3d(x * std::cos(angle) - y * std::sin(angle),
                                               x * std::sin(angle) + y * std::cos(angle), 0));
        }
        return corners;
    }
    // The entity drawn over everything else, as masking leaves a masked well.
    void putOnTop(AcDbObjectId id) {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        AcDbSortentsTable* order = nullptr;
        ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite, true), Acad::eOk);
        AcDbObjectIdArray ids;
        ids.append(id);
        order->moveToTop(ids);
        order->close();
    }
    // Whether the entities lie in the model space's draw order from below as listed.
    bool drawnInOrder(std::initializer_list<AcDbObjectId> fromBelow) {
        AcDbObjectIdArray ids;
        for (const AcDbObjectId& id : fromBelow) ids.append(id);
        const AcDbObjectIdArray given = ids;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        AcDbSortentsTable* order = nullptr;
        if (space.openStatus() != Acad::eOk || space->getSortentsTable(order, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool sorted = order->getRelativeDrawOrder(ids) == Acad::eOk;
        order->close();
        return sorted && ids == given;
    }
    // The names of the live groups of the drawing.
    std::vector<std::wstring> groupNames() {
        std::vector<std::wstring> names;
        AcDbDictionary* groups = nullptr;
        if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return names;
        AcDbDictionaryIterator* it = groups->newIterator();
        for (; !it->done(); it->next()) names.push_back(it->name());
        delete it;
        groups->close();
        return names;
    }
    int masks = 0;

    ScratchFiles files;
    cadhost::CapturedOutput output;
};
