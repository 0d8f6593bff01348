#pragma once
// A small drawing in memory for the core's tests: model space, layers, a
// well block, and routes as lines or polylines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AdsResBuf.h"
#include "VemkTypeManage.h"

class VemkTestDrawing : public ::testing::Test {
protected:
    std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>(true, true);

    // Appends the entity to model space and closes it.
    AcDbObjectId append(AcDbEntity* entity) {
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        blocks->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    AcDbObjectId addLine(const AcGePoint3d& start, const AcGePoint3d& end) { return append(new AcDbLine(start, end)); }

    AcDbObjectId addLayer(const wchar_t* name, bool locked = false) {
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setIsLocked(locked);
        AcDbObjectId id;
        EXPECT_EQ(layers->add(id, layer), Acad::eOk);
        layer->close();
        layers->close();
        return id;
    }

    void setLayerOf(AcDbObjectId id, const wchar_t* layer) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
    }

    // A block definition named name with one line, and a reference to it.
    AcDbObjectId addBlockReference(const wchar_t* name, const AcGePoint3d& position) {
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId blockId;
        if (blocks->getAt(name, blockId) != Acad::eOk) {
            auto* block = new AcDbBlockTableRecord;
            block->setName(name);
            EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
            block->appendAcDbEntity(new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)));
            block->close();
        }
        blocks->close();
        auto* reference = new AcDbBlockReference(position, blockId);
        return append(reference);
    }

    // Writes the type tag of the manager's class on the entity.
    void tag(AcDbObjectId id, const CVemkTypeManage& manager) { ASSERT_EQ(manager.WriteType(id), 1); }

    // Adds an application with the given tag name and (1070 1), as an older
    // or foreign writer would.
    void addRawTag(AcDbObjectId id, const wchar_t* name) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
        registerApp(name);
        resbuf* rb = acutBuildList(1001, name, 1002, L"{", 1070, 1, 1002, L"}", 0);
        EXPECT_EQ(object->setXData(rb), Acad::eOk);
        acutRelRb(rb);
        object->close();
    }

    bool isRegistered(const wchar_t* name) {
        AcDbRegAppTable* apps = nullptr;
        EXPECT_EQ(db->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
        const bool registered = apps && apps->has(name);
        if (apps) apps->close();
        return registered;
    }

    void registerApp(const wchar_t* name) {
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        if (!apps->has(name)) {
            auto* app = new AcDbRegAppTableRecord;
            app->setName(name);
            EXPECT_EQ(apps->add(app), Acad::eOk);
            app->close();
        }
        apps->close();
    }
};

// The application names of an object's xdata, in order.
inline std::vector<std::wstring> xdataApps(const AcDbObject* object) {
    std::vector<std::wstring> apps;
    resbuf* all = object->xData();
    for (const resbuf* p = all; p; p = p->rbnext)
        if (p->restype == 1001) apps.emplace_back(p->resval.rstring);
    acutRelRb(all);
    return apps;
}

// A chain as text, e.g. "(1001 ZxFt)(1002 {)(1040 0.8)(1002 })".
inline std::wstring dumpChain(const resbuf* chain) {
    std::wstring out;
    for (const resbuf* p = chain; p; p = p->rbnext) {
        out += L"(" + std::to_wstring(p->restype) + L" ";
        switch (p->restype) {
        case 1000:
        case 1001:
        case 1002:
            out += p->resval.rstring ? p->resval.rstring : L"<null>";
            break;
        case 1040: {
            wchar_t text[32];
            swprintf(text, 32, L"%g", p->resval.rreal);
            out += text;
            break;
        }
        case 1070:
            out += std::to_wstring(p->resval.rint);
            break;
        default:
            out += L"?";
        }
        out += L")";
    }
    return out;
}

// One application's xdata on the object as text ("" when it has none).
inline std::wstring dumpApp(const AcDbObject* object, const wchar_t* app) {
    resbuf* list = object->xData(app);
    std::wstring text = dumpChain(list);
    acutRelRb(list);
    return text;
}
