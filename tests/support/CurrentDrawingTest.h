#pragma once
// A fresh drawing that is the working database and the editor's current
// document, with an empty input, for tests of the outside libraries that
// prompt, select or run host commands.

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "Editor.h"
#include "InputSource.h"

#include <gtest/gtest.h>

class CurrentDrawingTest : public ::testing::Test {
protected:
    CurrentDrawingTest() {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        cadhost::setCurrentDocument(&db);
        cadhost::editorInput().clear();
    }
    ~CurrentDrawingTest() override {
        cadhost::editorInput().clear();
        cadhost::documentClosed(&db);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }

    // Appends the entity to model space and closes it.
    AcDbObjectId add(AcDbEntity* entity) {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }

    AcDbDatabase db;
};
