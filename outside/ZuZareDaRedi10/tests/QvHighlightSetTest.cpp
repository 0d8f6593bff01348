/*
 * Checks that the highlight set highlights entities as they are added and holds each id once. It
 * also checks that the set refuses a null id, unhighlights an entity on removal and reports a
 * second removal as false. Whatever is still held is unhighlighted when the set is destroyed.
 */
#include "CurrentDrawingTest.h"
#include "QvHighlightSet.h"

#include "AcDbLine.h"

namespace {

using QvHighlightSetTest = CurrentDrawingTest;

TEST_F(QvHighlightSetTest, WhatIsLeftIsUnhighlightedWhenTheSetGoes) {
    const AcDbObjectId first = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId second = append(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
    // An entity that fails to open counts as not highlighted.
    auto highlighted = [](AcDbObjectId id) {
        AcDbEntityPointer entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk && entity->isHighlighted();
    };
    {
        CQvHighlightSet shown;
        EXPECT_TRUE(shown.add(first));
        EXPECT_TRUE(shown.add(second));
        EXPECT_TRUE(shown.add(second));  // held once
        EXPECT_EQ(shown.length(), 2);
        EXPECT_FALSE(shown.add(AcDbObjectId()));
        EXPECT_TRUE(highlighted(first));
        EXPECT_TRUE(highlighted(second));
        EXPECT_TRUE(shown.remove(first));
        EXPECT_FALSE(shown.remove(first));
        EXPECT_FALSE(highlighted(first));
        EXPECT_TRUE(highlighted(second));
    }
    EXPECT_FALSE(highlighted(second));
}

}  // namespace
