#pragma once
// A fresh drawing as the working database for one test.

#include <gtest/gtest.h>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "CString.h"
#include "Editor.h"
#include "InputSource.h"
#include "VIDora.h"

#include <memory>

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() : db(std::make_unique<AcDbDatabase>()) {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    ~DrawingTest() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Appends the entity to model space and closes it.
    AcDbObjectId append(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    std::unique_ptr<AcDbDatabase> db;
};

// The fresh drawing as the editor's current document, with an empty input
// queue, for tests that prompt or select.
class EditorDrawingTest : public DrawingTest {
protected:
    EditorDrawingTest() {
        cadhost::setCurrentDocument(db.get());
        cadhost::editorInput().clear();
    }
    ~EditorDrawingTest() override {
        cadhost::editorInput().clear();
        cadhost::documentClosed(db.get());
    }

    // A library block drawing as the package names it.
    static CString blockFile(const wchar_t* name) {
        CString path;
        path.Format(L"%sdwg\\%s.dwg", static_cast<LPCTSTR>(QV::GetInstallDir()), name);
        return path;
    }
};
