/*
 * A test fixture on top of WorkingDrawingTest. It adds helpers that append a point or a layer to
 * db and return the new id. RbChain owns a resbuf list and frees it with acutRelRb when it goes
 * out of scope.
 */
#pragma once
// A fresh drawing as the working database, and small helpers to fill it.

#include <gtest/gtest.h>

#include <memory>

#include "AcDb.h"
#include "AcGeMatrix3d.h"
#include "WorkingDrawingTest.h"

class DbTest : public WorkingDrawingTest {
protected:
    AcDbObjectId addPoint(double x, double y) { return append(new AcDbPoint(AcGePoint3d(x, y, 0))); }

    // EXPECT is used rather than ASSERT so the helper can still return a value. On failure the
    // test goes on with whatever id add left.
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
};

// Owns a resbuf chain for the length of a test.
struct RbChain {
    explicit RbChain(resbuf* rb = nullptr) : head(rb) {}
    ~RbChain() { acutRelRb(head); }
    // Copying is deleted because two owners would both pass the same head to acutRelRb.
    RbChain(const RbChain&) = delete;
    RbChain& operator=(const RbChain&) = delete;
    resbuf* head;
    resbuf* get() const { return head; }
    int length() const {
        int n = 0;
        for (resbuf* rb = head; rb; rb = rb->rbnext) ++n;
        return n;
    }
    // at(i) follows i links and returns null once i goes past the end, for example at(9) on a
    // nine-node list.
    resbuf* at(int i) const {
        resbuf* rb = head;
        while (rb && i-- > 0) rb = rb->rbnext;
        return rb;
    }
};
