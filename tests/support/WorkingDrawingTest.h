#pragma once
// A fresh drawing as the working database for one test, and the way to fill
// its model space; each module's fixtures build on it.

#include <gtest/gtest.h>

#include <memory>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"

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

    // Registers the application unless the drawing has it.
    void registerApp(const ACHAR* name) {
        AcDbRegAppTable* table = nullptr;
        ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(name)) {
            auto* record = new AcDbRegAppTableRecord;
            record->setName(name);
            table->add(record);
            record->close();
        }
        table->close();
    }

    // A new text style of the drawing (none of that name yet).
    AcDbObjectId addTextStyle(const ACHAR* name, double widthFactor = 1.0) {
        AcDbTextStyleTable* table = nullptr;
        EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(name);
        style->setXScale(widthFactor);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, style), Acad::eOk);
        style->close();
        table->close();
        return id;
    }

    std::unique_ptr<AcDbDatabase> db;
};
