#pragma once
// The working drawing as the editor's current document too, with an empty
// input, for tests of code that prompts, selects or runs host commands.

#include "AcDbObjectPointer.h"
#include "Editor.h"
#include "InputSource.h"
#include "WorkingDrawingTest.h"

class CurrentDrawingTest : public WorkingDrawingTest {
protected:
    CurrentDrawingTest() {
        cadhost::setCurrentDocument(db.get());
        cadhost::editorInput().clear();
    }
    ~CurrentDrawingTest() override {
        cadhost::editorInput().clear();
        cadhost::documentClosed(db.get());
    }
};
