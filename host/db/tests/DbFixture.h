#pragma once
// A fresh drawing as the working database, and small helpers to fill it.

#include <gtest/gtest.h>

#include <memory>

#include "AcDb.h"
#include "AcGeMatrix3d.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    void TearDown() override {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
    }

    // Appends the entity to model space and closes it.
    AcDbObjectId append(AcDbEntity* entity) { return appendTo(db.get(), entity); }

    static AcDbObjectId appendTo(AcDbDatabase* target, AcDbEntity* entity) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        ms->close();
        return id;
    }

    AcDbObjectId addPoint(double x, double y) { return append(new AcDbPoint(AcGePoint3d(x, y, 0))); }

    AcDbObjectId addLayer(const ACHAR* name, bool locked = false) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setIsLocked(locked);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }

    void regApp(const ACHAR* name) {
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

// Owns a resbuf chain for the length of a test.
struct RbChain {
    explicit RbChain(resbuf* rb = nullptr) : head(rb) {}
    ~RbChain() { acutRelRb(head); }
    RbChain(const RbChain&) = delete;
    RbChain& operator=(const RbChain&) = delete;
    resbuf* head;
    resbuf* get() const { return head; }
    int length() const {
        int n = 0;
        for (resbuf* rb = head; rb; rb = rb->rbnext) ++n;
        return n;
    }
    resbuf* at(int i) const {
        resbuf* rb = head;
        while (rb && i-- > 0) rb = rb->rbnext;
        return rb;
    }
};
