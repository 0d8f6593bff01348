#include "CurrentDrawingTest.h"
#include "QvSelSet.h"

#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbPoint.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "GeMath.h"
#include "TextEncoding.h"

namespace {

// Along the X axis: a line from 0 to 10, a point at 5,2, a circle at 30,0
// (radius 2); in paper space a second line.
class QvSelSetTest : public CurrentDrawingTest {
protected:
    QvSelSetTest() {
        line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        point = append(new AcDbPoint(AcGePoint3d(5, 2, 0)));
        circle = append(new AcDbCircle(AcGePoint3d(30, 0, 0), AcGeVector3d::kZAxis, 2));
        AcDbObjectPointer<AcDbBlockTableRecord> paper(db->paperSpaceId(), AcDb::kForWrite);
        auto* onPaper = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        EXPECT_EQ(paper->appendAcDbEntity(paperLine, onPaper), Acad::eOk);
        onPaper->close();
    }
    static AcDbObjectIdArray ids(const CQvSelSet& set) {
        AcDbObjectIdArray array;
        set.asArray(array);
        return array;
    }
    static AcDbObjectIdArray list(std::initializer_list<AcDbObjectId> items) {
        AcDbObjectIdArray array;
        for (const AcDbObjectId& id : items) array.append(id);
        return array;
    }

    AcDbObjectId line, point, circle, paperLine;
    cadhost::CapturedOutput out;
};

TEST_F(QvSelSetTest, WindowAndPolygonInARotatedUcsWithAFilter) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(30, 0, 0);
    ucs.rotation = cadhost::kHalfPi;  // UCS x along WCS y
    cadhost::setCurrentUcs(ucs);
    CQvSelSet set;
    // UCS (-1,-1)-(3,3) is WCS x 27..31, y -1..3: it crosses the circle only.
    EXPECT_EQ(set.crossingSelect(AcGePoint3d(-1, -1, 0), AcGePoint3d(3, 3, 0)), 0);
    EXPECT_EQ(ids(set), list({circle}));
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    EXPECT_EQ(set.crossingSelect(AcGePoint3d(-1, -1, 0), AcGePoint3d(3, 3, 0), lines), 1);
    EXPECT_EQ(set.length(), 0);

    // UCS (-1,24)...(3,35) is WCS x -5..6, y -1..3 (model space only).
    AcGePoint3dArray band;
    for (const AcGePoint3d& p : {AcGePoint3d(-1, 35, 0), AcGePoint3d(3, 35, 0), AcGePoint3d(3, 24, 0), AcGePoint3d(-1, 24, 0)})
        band.append(p);
    EXPECT_EQ(set.crossingPolygonSelect(band), 0);
    EXPECT_EQ(ids(set), list({line, point}));
    EXPECT_EQ(set.crossingPolygonSelect(band, lines), 0);
    EXPECT_EQ(ids(set), list({line}));
    acutRelRb(lines);
    cadhost::setCurrentUcs(cadhost::UcsState());
}

TEST_F(QvSelSetTest, AllSelectKeepsToModelSpaceFilterOnlySelectTakesEverything) {
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    CQvSelSet set;
    EXPECT_EQ(set.allSelect(lines), 0);
    EXPECT_EQ(ids(set), list({line}));
    EXPECT_EQ(set.filterOnlySelect(lines), 0);
    EXPECT_EQ(ids(set), list({line, paperLine}));
    acutRelRb(lines);

    // The host's groupings hold in every selection.
    resbuf* notLines = acutBuildList(-4, L"<NOT", RTDXF0, L"LINE", -4, L"NOT>", 0);
    EXPECT_EQ(set.allSelect(notLines), 0);
    EXPECT_EQ(ids(set), list({point, circle}));
    acutRelRb(notLines);
    resbuf* nothing = acutBuildList(8, L"NOSUCH", 0);
    EXPECT_EQ(set.allSelect(nothing), 1);
    EXPECT_EQ(set.filterOnlySelect(nothing), 1);
    EXPECT_TRUE(ids(set).isEmpty());
    acutRelRb(nothing);
}

TEST_F(QvSelSetTest, UserSelectAnswersSelectedNothingOrEsc) {
    cadhost::editorInput().setScript({L"5,2", L"5,0", L"", L"", L"^C", L"30,2", L""});
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    CQvSelSet set;
    EXPECT_EQ(set.userSelect(L"选择需要定义成排管的曲线：多选", nullptr, lines), 0);
    EXPECT_EQ(ids(set), list({line}));
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"选择需要定义成排管的曲线：多选: 5,2\n")), std::string::npos);
    EXPECT_EQ(out.text().find("Select objects"), std::string::npos);
    EXPECT_EQ(set.userSelect(L"\n选择排管:", nullptr, lines), 1);
    EXPECT_EQ(set.userSelect(L"\n选择排管:", nullptr, lines), 2);
    EXPECT_EQ(set.length(), 0);
    EXPECT_EQ(set.userSelect(), 0);  // the host's own prompt
    EXPECT_EQ(ids(set), list({circle}));
    EXPECT_NE(out.text().find("Select objects: 30,2\n"), std::string::npos);
    acutRelRb(lines);
}

TEST_F(QvSelSetTest, KeywordsCallBackAndTheSelectionGoesOn) {
    // A pick on the line beyond the pick box around the point above it (a
    // pick takes the topmost entity in the box, and the point was made later).
    cadhost::editorInput().setScript({L"0.5,0", L"s", L"30,2", L""});
    std::vector<CString> heard;
    CQvSelSet set;
    set.setKeyWords(L"S", [&](const CString& keyword) { heard.push_back(keyword); });
    EXPECT_EQ(set.userSelect(L"请选择临时过街排管 或[重新设置标高计算(S)]:"), 0);
    EXPECT_EQ(ids(set), list({line, circle}));
    EXPECT_EQ(heard, std::vector<CString>{CString(L"S")});
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"请选择临时过街排管 或[重新设置标高计算(S)]:s\n")),
              std::string::npos);
}

TEST_F(QvSelSetTest, FenceAndPointSelections) {
    AcGePoint3dArray fence;
    for (const AcGePoint3d& p : {AcGePoint3d(6, -1, 0), AcGePoint3d(6, 1, 0), AcGePoint3d(31, 1, 0)}) fence.append(p);
    CQvSelSet set;
    EXPECT_EQ(set.fenceSelect(fence), 0);  // crosses the line, then the circle; passes the point by
    EXPECT_EQ(ids(set), list({line, circle}));
    resbuf* circles = acutBuildList(RTDXF0, L"CIRCLE", 0);
    EXPECT_EQ(set.fenceSelect(fence, circles), 0);
    EXPECT_EQ(ids(set), list({circle}));

    EXPECT_EQ(set.pointSelect(AcGePoint3d(28, 0.1, 0)), 0);
    EXPECT_EQ(ids(set), list({circle}));
    EXPECT_EQ(set.pointSelect(AcGePoint3d(5, 0.1, 0), circles), 1);  // the line is there, the filter refuses it
    EXPECT_EQ(set.length(), 0);
    acutRelRb(circles);
}

}  // namespace
