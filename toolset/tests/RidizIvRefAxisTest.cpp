/*
 * Tests a reference-axis entity through its public interface. A default axis sits at the origin
 * and points along X, and every setter and constructor stores its direction as a unit vector. The
 * tests check the seven primitives `worldDraw` emits, the single grip and the snaps that find the
 * base point. They then file the axis to memory and to DXF and back, including a stream whose
 * version is one above the class's own: that stream is refused with `eMakeMeProxy`, or, in a
 * drawing file, kept unread and written back unchanged.
 */
#include "wells/RidizIvRefAxis.h"

#include "AcDbFiler.h"
#include "AcDbObjectPointer.h"
#include "DxfFile.h"
#include "GeMath.h"
#include "RecordingWorldDraw.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"
#include "WorkingDrawingTest.h"

#include <fstream>
#include <iterator>

namespace {

// Opened in binary mode so no newline translation happens; the DXF searches below match "\n"
// exactly as written.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class RefAxisTest : public WorkingDrawingTest {
protected:
    // Registers the class with the runtime class system before each test, ahead of the casts and
    // DXF reads by class name below.
    RefAxisTest() { CRidizIvRefAxis::rxInit(); }

    // Both getters must answer `eOk`; on a mismatch the components are printed, and comparison
    // uses `isEqualTo`'s default tolerance.
    static void expectAxis(const CRidizIvRefAxis& axis, const AcGePoint3d& base, const AcGeVector3d& direction) {
        AcGePoint3d p;
        AcGeVector3d d;
        EXPECT_EQ(axis.basePoint(p), Acad::eOk);
        EXPECT_EQ(axis.direction(d), Acad::eOk);
        EXPECT_TRUE(p.isEqualTo(base)) << p.x << "," << p.y << "," << p.z;
        EXPECT_TRUE(d.isEqualTo(direction)) << d.x << "," << d.y << "," << d.z;
    }

    // Each test gets its own folder for the DXF files the last test writes.
    ScratchFolder folder;
};

TEST_F(RefAxisTest, DirectionsAreStoredAsUnitVectors) {
    CRidizIvRefAxis axis;
    // A default-constructed axis: base point at the origin, direction along X.
    expectAxis(axis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
    // (3,4,0) has length 5, so the stored direction becomes (0.6,0.8,0).
    EXPECT_EQ(axis.setDirection(AcGeVector3d(3, 4, 0)), Acad::eOk);
    expectAxis(axis, AcGePoint3d::kOrigin, AcGeVector3d(0.6, 0.8, 0));
    // A quarter turn as an angle gives the Y axis as the stored direction.
    EXPECT_EQ(axis.setAngle(cadhost::kHalfPi), Acad::eOk);
    expectAxis(axis, AcGePoint3d::kOrigin, AcGeVector3d::kYAxis);
    EXPECT_EQ(axis.setBasePoint(AcGePoint3d(1, 2, 3)), Acad::eOk);
    // The constructor normalises too: (0,-5,0) of length 5 becomes (0,-1,0).
    expectAxis(CRidizIvRefAxis(AcGePoint3d(1, 2, 3), AcGeVector3d(0, -5, 0)), AcGePoint3d(1, 2, 3),
               -AcGeVector3d::kYAxis);
}

TEST_F(RefAxisTest, DrawsTheArmsArrowheadsAndLetters) {
    CRidizIvRefAxis axis;
    cadhost::RecordingWorldDraw recorded;
    EXPECT_TRUE(axis.worldDraw(&recorded));
    const auto& drawn = recorded.primitives();
    // Exactly seven primitives, in drawing order: the arm polyline, four arrowhead strokes, then
    // the two letters.
    ASSERT_EQ(drawn.size(), 7u);
    using Points = std::vector<AcGePoint3d>;
    // One three-point polyline draws both arms of length 20, with the corner at the base point.
    EXPECT_EQ(drawn[0].points, (Points{{20, 0, 0}, {0, 0, 0}, {0, 20, 0}}));
    // Each arrowhead stroke runs from 2 units back along the arm and 1 unit to one side, ending at
    // the arm's tip.
    EXPECT_EQ(drawn[1].points, (Points{{18, 1, 0}, {20, 0, 0}}));
    EXPECT_EQ(drawn[2].points, (Points{{18, -1, 0}, {20, 0, 0}}));
    EXPECT_EQ(drawn[3].points, (Points{{1, 18, 0}, {0, 20, 0}}));
    EXPECT_EQ(drawn[4].points, (Points{{-1, 18, 0}, {0, 20, 0}}));
    struct Letter { const wchar_t* text; AcGePoint3d at; };
    // The letters' texts as drawn, upper-case X and lower-case y, each 1 unit past its arm's tip.
    const Letter letters[] = {{L"X", {21, 0, 0}}, {L"y", {0, 21, 0}}};
    for (int i = 0; i < 2; ++i) {
        const cadhost::DrawnPrimitive& text = drawn[5 + i];
        SCOPED_TRACE(cadhost::wideToUtf8(letters[i].text));
        EXPECT_EQ(text.kind, cadhost::DrawnPrimitive::Text);
        EXPECT_EQ(text.text, letters[i].text);
        // Guards `points[0]` below; a failed ASSERT ends the whole test.
        ASSERT_FALSE(text.points.empty());
        EXPECT_EQ(text.points[0], letters[i].at);
        EXPECT_EQ(text.height, 2.0);
    }
}

TEST_F(RefAxisTest, OneGripMovesTheBasePointAndOddSnapsFindIt) {
    CRidizIvRefAxis axis(AcGePoint3d(5, 5, 0), AcGeVector3d::kYAxis);
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    EXPECT_EQ(axis.getGripPoints(grips, modes, ids), Acad::eOk);
    // One grip only, at the base point (5,5,0).
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0], AcGePoint3d(5, 5, 0));
    AcDbIntArray one;
    one.append(0);
    // Moving grip 0 by (1,2,0) shifts the base point to (6,7,0) and leaves the direction along Y.
    EXPECT_EQ(axis.moveGripPointsAt(one, AcGeVector3d(1, 2, 0)), Acad::eOk);
    expectAxis(axis, AcGePoint3d(6, 7, 0), AcGeVector3d::kYAxis);

    struct Case { AcDb::OsnapMode mode; int found; };
    // End, centre and insertion snaps each find the base point once; midpoint and nearest find
    // nothing.
    const Case cases[] = {{AcDb::kOsModeEnd, 1}, {AcDb::kOsModeCen, 1}, {AcDb::kOsModeIns, 1},
                          {AcDb::kOsModeMid, 0}, {AcDb::kOsModeNear, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AcGePoint3dArray snaps;
        AcDbIntArray geomIds;
        EXPECT_EQ(axis.getOsnapPoints(c.mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds),
                  Acad::eOk);
        // Exact count, asserted before `snaps[0]` is read.
        ASSERT_EQ(snaps.length(), c.found);
        if (c.found) {
            EXPECT_EQ(snaps[0], AcGePoint3d(6, 7, 0));
        }
    }
}

TEST_F(RefAxisTest, FiledInMemoryANewerVersionIsNotRead) {
    const CRidizIvRefAxis axis(AcGePoint3d(4, 5, 6), AcGeVector3d(0, 1, 0));
    cadhost::MemoryDwgFiler filer;
    ASSERT_EQ(axis.dwgOutFields(&filer), Acad::eOk);
    // Moves the read position back to the start so `dwgInFields` reads what was just written.
    filer.rewind();
    CRidizIvRefAxis copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectAxis(copy, AcGePoint3d(4, 5, 6), AcGeVector3d::kYAxis);

    cadhost::MemoryDwgFiler newer;
    // Only the base-class fields, then a version one above `kVersion` and a point, laid out the
    // way a newer build's stream would begin.
    axis.CRidizIvEntity::dwgOutFields(&newer);
    newer.writeUInt32(CRidizIvRefAxis::kVersion + 1);
    newer.writePoint3d(AcGePoint3d(9, 9, 9));
    newer.rewind();
    CRidizIvRefAxis unread;
    // A version above `kVersion` is refused with `eMakeMeProxy`, and the next line shows the axis
    // kept its defaults rather than reading (9,9,9).
    EXPECT_EQ(unread.dwgInFields(&newer), Acad::eMakeMeProxy);
    expectAxis(unread, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
}

TEST_F(RefAxisTest, KeptInADrawingFileAndANewerOneStaysAsItWas) {
    // Direction (1,1,0) is stored normalised, with components of about 0.7071.
    const AcDbObjectId id = append(new CRidizIvRefAxis(AcGePoint3d(7, 8, 0), AcGeVector3d(1, 1, 0)));
    const std::string path = folder.path() + "axis.dxf";
    ASSERT_EQ(cadhost::writeDxfFile(db.get(), cadhost::utf8ToWide(path)), Acad::eOk);
    {
        AcDbDatabase read(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
        ASSERT_EQ(cadhost::readDxfFile(&read, cadhost::utf8ToWide(path)), Acad::eOk);
        AcDbObjectId readId;
        // Handles survive the DXF file, so the entity is found in the read database by the handle
        // it had in `db`.
        ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
        AcDbObjectPointer<CRidizIvRefAxis> axis(readId, AcDb::kForRead);
        ASSERT_EQ(axis.openStatus(), Acad::eOk);
        expectAxis(*axis, AcGePoint3d(7, 8, 0), AcGeVector3d(1, 1, 0).normal());
    }

    // The same drawing as a newer build would file it: version 2.
    std::string text = readText(path);
    // The class name line followed by group code 90 and version value 1; the search starts at
    // ENTITIES so any earlier occurrence of the name is skipped.
    const std::string version = "CRidizIvRefAxis\n 90\n1\n";
    const std::size_t at = text.find(version, text.find("ENTITIES"));
    ASSERT_NE(at, std::string::npos) << "the axis's version groups";
    text.replace(at, version.size(), "CRidizIvRefAxis\n 90\n2\n");
    const std::string newer = folder.path() + "newer.dxf";
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // read.
    std::ofstream(newer, std::ios::binary) << text;

    AcDbDatabase read(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    ASSERT_EQ(cadhost::readDxfFile(&read, cadhost::utf8ToWide(newer)), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    {
        AcDbEntityPointer kept(readId, AcDb::kForRead);
        ASSERT_EQ(kept.openStatus(), Acad::eOk);
        // The entity opens, but it is not a `CRidizIvRefAxis`: its data was kept rather than
        // parsed.
        EXPECT_EQ(CRidizIvRefAxis::cast(kept.object()), nullptr);  // kept, not read
    }
    const std::string again = folder.path() + "again.dxf";
    ASSERT_EQ(cadhost::writeDxfFile(&read, cadhost::utf8ToWide(again)), Acad::eOk);
    const std::string written = readText(again);
    // Writing the drawing again must carry the version 2 groups through as they were read.
    const std::size_t keptAt = written.find("CRidizIvRefAxis\n 90\n2\n", written.find("ENTITIES"));
    ASSERT_NE(keptAt, std::string::npos);
    EXPECT_NE(written.find("RIDIZIVREFAXIS"), std::string::npos);
    // Group 11 with 0.7071 is the normalised direction's X component, written back from the kept
    // data.
    EXPECT_NE(written.find(" 11\n0.7071", keptAt), std::string::npos);  // the direction written back
}

}  // namespace
