#pragma once
// A fresh drawing as the working database for one test, and the way to fill
// its model space; each module's fixtures build on it.

#include <gtest/gtest.h>

#include <memory>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"

class WorkingDrawingTest : public ::testing::Test {
protected:
    WorkingDrawingTest() : db(std::make_unique<AcDbDatabase>()) {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    ~WorkingDrawingTest() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Appends the entity to model space and closes it.
    AcDbObjectId append(AcDbEntity* entity) { return appendTo(db.get(), entity); }

    static AcDbObjectId appendTo(AcDbDatabase* target, AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    std::unique_ptr<AcDbDatabase> db;
};
