#include "ArxDbgSelSet.h"
#include "CurrentDrawingTest.h"

#include "AcDbLine.h"
#include "AcDbPoint.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"

namespace {

// Two lines and a point in the editor's current drawing.
class ArxDbgSelSetTest : public CurrentDrawingTest {
protected:
    ArxDbgSelSetTest() {
        first = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        second = append(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
        point = append(new AcDbPoint(AcGePoint3d(5, 2, 0)));
    }

    static AcDbObjectIdArray ids(const ArxDbgSelSet& set) {
        AcDbObjectIdArray array;
        set.asArray(array);
        return array;
    }

    AcDbObjectId first, second, point;
};

TEST_F(ArxDbgSelSetTest, CrossingAndAllWithAFilter) {
    ArxDbgSelSet set;
    EXPECT_EQ(set.crossingSelect(AcGePoint3d(4, -1, 0), AcGePoint3d(6, 3, 0)), ArxDbgSelSet::kSelected);
    AcDbObjectIdArray expected;
    expected.append(first);
    expected.append(point);
    EXPECT_EQ(ids(set), expected);

    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    EXPECT_EQ(set.allSelect(lines), ArxDbgSelSet::kSelected);
    EXPECT_EQ(set.length(), 2);
    EXPECT_EQ(set.crossingSelect(AcGePoint3d(20, 20, 0), AcGePoint3d(30, 30, 0), lines), ArxDbgSelSet::kNone);
    EXPECT_EQ(set.lastStatus(), ArxDbgSelSet::kNone);
    EXPECT_EQ(set.length(), 0);
    EXPECT_TRUE(ids(set).isEmpty());
    acutRelRb(lines);
}

TEST_F(ArxDbgSelSetTest, UserSelectionEndsWithEnterOrEsc) {
    cadhost::CapturedOutput out;
    cadhost::editorInput().setScript({L"2,5", L"5,2", L"", L"", L"5,0", L"^C"});
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    ArxDbgSelSet set;
    EXPECT_EQ(set.userSelect(L"\n选择管线: ", nullptr, lines), ArxDbgSelSet::kSelected);
    AcDbObjectIdArray expected;
    expected.append(second);
    EXPECT_EQ(ids(set), expected);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"\n选择管线: ")), std::string::npos);
    EXPECT_EQ(set.userSelect(nullptr, nullptr, lines), ArxDbgSelSet::kNone);
    EXPECT_EQ(set.userSelect(nullptr, nullptr, lines), ArxDbgSelSet::kCanceled);
    EXPECT_EQ(set.length(), 0);
    acutRelRb(lines);
}

}  // namespace
