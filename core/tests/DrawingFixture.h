#pragma once
// A fresh drawing as the working database for one test.

#include <gtest/gtest.h>

#include "AcDbDatabase.h"

#include <memory>

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() : db(std::make_unique<AcDbDatabase>()) {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    ~DrawingTest() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    std::unique_ptr<AcDbDatabase> db;
};
