/*
 * Gives each test a new database set as the host's working database, plus helpers that draw road
 * centre-line pieces into its model space. addPiece registers the road's xdata application name
 * and makes sure layer AXIS exists. It then tags the curve with the road name, start chainage and
 * first-piece flag, and passes it to append, which adds it to model space and closes it. SetUp
 * must run before any helper is called.
 */
#pragma once
// A fresh working drawing with road centre lines drawn in code.

#include <gtest/gtest.h>

#include <memory>

#include "AcDb.h"
#include "AdsResBuf.h"

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    // The working database is cleared before the database is freed, so the host never points at a
    // deleted database.
    void TearDown() override {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
    }

    // Appends a centre-line piece of the road on layer "AXIS"; `first` marks
    // the piece that begins the road.
    AcDbObjectId addPiece(AcDbCurve* curve, const wchar_t* road, double startZh, bool first = false) {
        // The application name is DLZH_ followed by the road name in upper case, so road g1 gives
        // DLZH_G1. It must be registered before xdata under that name can be set.
        std::wstring app = L"DLZH_";
        app += road;
        for (auto& c : app) c = static_cast<wchar_t>(towupper(c));
        registerApp(app.c_str());
        addAxisLayer();
        curve->setLayer(L"AXIS");
        resbuf* xdata = acutBuildList(1001, app.c_str(), 1000, road, 1040, startZh, 1070, first ? 1 : 0, 0);
        curve->setXData(xdata);
        acutRelRb(xdata);
        return append(curve);
    }

    // Uses EXPECT rather than ASSERT because gtest allows ASSERT only in functions returning void.
    // The entity is closed here, so callers must not use its pointer afterwards.
    AcDbObjectId append(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    static AcDbPolyline* polyline(std::initializer_list<AcGePoint2d> points) {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const auto& p : points) pl->addVertexAt(i++, p);
        return pl;
    }

    // Adds the layer only when it is missing, so repeated addPiece calls share one AXIS layer.
    void addAxisLayer() {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(L"AXIS")) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(L"AXIS");
            table->add(layer);
            layer->close();
        }
        table->close();
    }

    void registerApp(const wchar_t* name) {
        AcDbRegAppTable* table = nullptr;
        ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(name)) {
            auto* rec = new AcDbRegAppTableRecord;
            rec->setName(name);
            table->add(rec);
            rec->close();
        }
        table->close();
    }

    std::unique_ptr<AcDbDatabase> db;
};
