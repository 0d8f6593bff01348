/*
 * Checks Vemk entity helpers on an editor-backed drawing: inserting library blocks, refusals that
 * print the file name and leave nothing defined, converting curves to lightweight polylines,
 * finding end and insert points, drawing and clearing flag marks, and the temporary duct-bank
 * mark. Entities are opened through AcDbObjectPointer in their own scopes, so they are closed
 * before the helpers reopen them. The flag test also relies on CVemkData holding the flag ids
 * between DrawFlag and ClearFlag.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkData.h"
#include "VemkPrivateAccess.h"
#include "VemkTestDrawing.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbEntityList.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "EzdxfAudit.h"
#include "Editor.h"
#include "InputSource.h"
#include "TextEncoding.h"
#include "ScratchFiles.h"
#include "VIDora.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class VemkEntities : public EditorDrawingTest {
protected:
    // Closes the block table before returning so later inserts can open it for write.
    bool hasBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForRead);
        const bool has = table->has(name);
        table->close();
        return has;
    }


    // Opens with the open-erased flag set, so an erased entity can still be opened; a failed open
    // counts as not erased.
    bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }

    cadhost::CapturedOutput out;
};

// The block is defined in the database beforehand, so InsertBlk uses it even though the path does
// not exist. Each definition becomes an attribute with empty text on the requested layer.
TEST_F(VemkEntities, InsertBlkUsesADefinedBlockAndPlacesAttributesWithTheTransform) {
    const AcGePoint3d definitionPos(3, 1, 0);
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"TestWell");
        AcDbObjectId blockId;
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        auto* definition = new AcDbAttributeDefinition;
        definition->setTag(L"BH");
        definition->setPosition(definitionPos);
        definition->setHeight(1.8);
        block->appendAcDbEntity(definition);
        definition->close();
        block->close();
        table->close();
    }
    // The block is defined already: no file is read.
    AcDbObjectId id;
    ASSERT_EQ(Vemk::InsertBlk(L"/no/such/TestWell.dwg", L"TestWell", AcGePoint3d(10, 20, 0), kPi / 2, 2, id, L"井"), 1);
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    ASSERT_EQ(ref.openStatus(), Acad::eOk);
    EXPECT_STREQ(ref->layer(), L"井");
    // The iterator is owned by unique_ptr, so it is deleted at the end of the test.
    std::unique_ptr<AcDbObjectIterator> attributes(ref->attributeIterator());
    ASSERT_FALSE(attributes->done());
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    EXPECT_STREQ(attribute->tag(), L"BH");
    EXPECT_STREQ(attribute->textString(), L"");
    // Scaled by 2 and turned a quarter: (x, y) goes to (-2y, 2x).
    EXPECT_NEAR(attribute->position().x, 10 - 2 * definitionPos.y, 1e-9);
    // With the definition at (3, 1): (−2, 6) plus the insertion point (10, 20) gives (8, 26).
    EXPECT_NEAR(attribute->position().y, 20 + 2 * definitionPos.x, 1e-9);
}

// A file that does not exist returns 0 and defines no block; an empty path or an empty name also
// returns 0, while each shipped library name inserts with 1.
TEST_F(VemkEntities, InsertBlkOfAMissingFileLeavesNoBlockBehind) {
    AcDbObjectId id;
    EXPECT_EQ(Vemk::InsertBlk(blockFile(L"NoSuchWell"), L"NoSuchWell", AcGePoint3d(), 0, 1, id, nullptr), 0);
    EXPECT_FALSE(hasBlock(L"NoSuchWell"));
    EXPECT_EQ(Vemk::InsertBlk(L"", L"TkWell", AcGePoint3d(), 0, 1, id, nullptr), 0);
    EXPECT_EQ(Vemk::InsertBlk(blockFile(L"TkWell"), L"", AcGePoint3d(), 0, 1, id, nullptr), 0);
    for (const wchar_t* name : {L"QjWell", L"PgJcjWell", L"TempJcqWell", L"SanTongWell", L"SiTongWell", L"TempWell",
                                L"pd-arrow"}) {
        EXPECT_EQ(Vemk::InsertBlk(blockFile(name), name, AcGePoint3d(), 0, 1, id, nullptr), 1) << cadhost::wideToUtf8(name);
    }
}

// A library drawing that cannot be a block is refused, naming its file, and
// defines nothing: an empty one made invisible wells without their "BH"
// number, one holding a block of its own name a block containing itself,
// which no reader takes without a repair, and one that needs a repair to be
// read a block other than its maker drew, in silence.
TEST_F(VemkEntities, LibraryDrawingsThatCannotBeABlockAreRefusedNamingTheFile) {
    // The .keep files are written first so that the "good" and "self" folders exist for the saveAs
    // calls below.
    ScratchFiles files;
    for (const char* folder : {"good", "self"}) files.write(std::string(folder) + "/.keep", L"");
    // A copy of the shipped well block, and one that also defines a block of
    // its name and holds a reference to it.
    AcDbDatabase shipped(false, true);
    // Read into a separate database that has no default drawing, then saved as DXF into "good".
    ASSERT_EQ(shipped.readDwgFile(blockFile(L"PgJcjWell")), Acad::eOk);
    ASSERT_EQ(shipped.saveAs(files.path("good/PgJcjWell.dxf")), Acad::eOk);
    {
        AcDbDatabase selfHolding;
        auto* block = new AcDbBlockTableRecord;
        // Lower case: the refusal still names PgJcjWell, so the same-name check expects the case
        // to be ignored.
        block->setName(L"pgjcjwell");
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(selfHolding.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId blockId;
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
        line->close();
        block->close();
        // A reference in the file's own model space, so the file uses the block that carries the
        // inserted name.
        appendTo(&selfHolding, new AcDbBlockReference(AcGePoint3d(), blockId));
        ASSERT_EQ(selfHolding.saveAs(files.path("self/PgJcjWell.dxf")), Acad::eOk);
    }
    // A DXF with only an empty ENTITIES section.
    files.write("empty/PgJcjWell.dxf", L"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    // What a drawing opened is mended in, in silence here: a number that is
    // not finite, a reference to a block the drawing does not define.
    const auto entities = [&files](const char* folder, const wchar_t* groups) {
        // Wraps the given entity groups in a minimal DXF, one group code or value per line.
        files.write(std::string(folder) + "/PgJcjWell.dxf",
                    std::wstring(L"0\nSECTION\n2\nENTITIES\n") + groups + L"0\nENDSEC\n0\nEOF\n");
    };
    entities("nan", L"0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n");
    entities("inf", L"0\nLINE\n8\n0\n10\n0\n20\n-inf\n11\n1\n21\n1\n");
    entities("undefined", L"0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nINSERT\n8\n0\n2\nNOPE\n10\n0\n20\n0\n");

    struct Case {
        const char* folder;
        const char* shown;  // the file named, under the folder
        const wchar_t* why;
    };
    // Nothing is written to "missing", so its message names the .dwg. Every other case asks for a
    // .dwg and the message names the .dxf beside it.
    const Case kCases[] = {
        {"missing", "PgJcjWell.dwg", L"文件不存在"},
        {"empty", "PgJcjWell.dxf", L"图中没有实体"},
        {"self", "PgJcjWell.dxf", L"图中有同名图块PgJcjWell, 插入后图块将包含自身"},
        {"nan", "PgJcjWell.dxf", L"DXF line 10: group 10 (\"nan\") of the LINE is not finite"},
        {"inf", "PgJcjWell.dxf", L"DXF line 12: group 20 (\"-inf\") of the LINE is not finite"},
        {"undefined", "PgJcjWell.dxf", L"DXF line 22: block \"NOPE\" is referred to, but the file does not define it"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.folder);
        const CString path = files.path(std::string(c.folder) + "/PgJcjWell.dwg");
        // Captures only what this one insert prints.
        cadhost::CapturedOutput said;
        AcDbObjectId id;
        EXPECT_EQ(Vemk::InsertBlk(path, L"PgJcjWell", AcGePoint3d(), 0, 1, id, nullptr), 0);
        EXPECT_EQ(cadhost::utf8ToWide(said.text()),
                  L"\n图块文件" + std::wstring(files.path(std::string(c.folder) + "/" + c.shown)) + L"不能使用(" +
                      c.why + L")!");
        EXPECT_FALSE(hasBlock(L"PgJcjWell"));
        // Model space must stay empty, so a refused insert leaves no reference behind.
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(space->newIterator(it), Acad::eOk);
        EXPECT_TRUE(it->done());
        delete it;
        space->close();
    }

    // The good copy serves, and the drawing saved with it reads without a
    // repair (ezdxf's auditor, a reader that shares nothing with the host).
    AcDbObjectId id;
    // The good copy inserts. The saved drawing is then audited by ezdxf, and the result must
    // contain an empty error list.
    ASSERT_EQ(Vemk::InsertBlk(files.path("good/PgJcjWell.dwg"), L"PgJcjWell", AcGePoint3d(), 0, 1, id, nullptr), 1);
    ASSERT_EQ(db->saveAs(files.path("saved.dxf")), Acad::eOk);
    // The cast to LPCTSTR takes the wide string out of the CString for the conversion.
    const std::string audit = EzdxfAudit(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
    EXPECT_NE(audit.find("\"errors\": []"), std::string::npos) << audit;
}

// Each curve becomes a new lightweight polyline with its xdata, its closed flag and its first
// bulge kept, and the source is erased. The quarter arc gives bulge tan(π/8) ≈ 0.414, a quarter of
// its 90° angle.
TEST_F(VemkEntities, CurveToLWPLOfEachCurveKind) {
    // setXData accepts only a registered app, so the app is registered first.
    acdbRegApp(L"DLZH_路");
    auto withXdata = [](AcDbEntity* entity) {
        resbuf* xdata = acutBuildList(1001, L"DLZH_路", 1000, L"k", 0);
        entity->setXData(xdata);
        // setXData keeps its own copy, so the built chain is released here.
        acutRelRb(xdata);
        return entity;
    };
    struct Case { const char* name; AcDbEntity* curve; unsigned vertices; bool closed; double bulge0; };
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 5));
    points.append(AcGePoint3d(10, 0, 6));
    points.append(AcGePoint3d(10, 10, 7));
    AcGeDoubleArray bulges;
    bulges.append(0.5);
    bulges.append(0);
    bulges.append(0);
    const Case cases[] = {
        {"line", new AcDbLine(AcGePoint3d(0, 0, 3), AcGePoint3d(5, 5, 3)), 2, false, 0},
        {"arc", new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, kPi / 2), 2, false, std::tan(kPi / 8)},
        {"3d", new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kTrue), 3, true, 0},
        {"2d", new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0, Adesk::kTrue, 0, 0, &bulges), 3, true, 0.5},
    };
    for (const Case& c : cases) {
        const AcDbObjectId source = append(withXdata(c.curve));
        const AcDbObjectId made = VemkPrivateAccess::CurveToLWPL(source);
        ASSERT_FALSE(made.isNull()) << c.name;
        EXPECT_TRUE(isErased(source)) << c.name;
        AcDbObjectPointer<AcDbPolyline> polyline(made, AcDb::kForRead);
        EXPECT_EQ(polyline->numVerts(), c.vertices) << c.name;
        EXPECT_EQ(polyline->isClosed(), c.closed) << c.name;
        double bulge = 0;
        polyline->getBulgeAt(0, bulge);
        EXPECT_NEAR(bulge, c.bulge0, 1e-12) << c.name;
        AcGePoint3d first;
        polyline->getPointAt(0, first);
        // Every result lies at z 0, even though the line sits at z 3 and the polylines start at z
        // 5.
        EXPECT_EQ(first.z, 0) << c.name;
        resbuf* xdata = polyline->xData(L"DLZH_路");
        EXPECT_NE(xdata, nullptr) << c.name;
        acutRelRb(xdata);
    }
    // A lightweight polyline is not converted: the result is a null id and the source is not
    // erased.
    auto* light = new AcDbPolyline;
    light->addVertexAt(0, AcGePoint2d(0, 0));
    light->addVertexAt(1, AcGePoint2d(1, 0));
    const AcDbObjectId lightId = append(light);
    EXPECT_TRUE(VemkPrivateAccess::CurveToLWPL(lightId).isNull());
    EXPECT_FALSE(isErased(lightId));
}

TEST_F(VemkEntities, FarEndAndInsertPoint) {
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcGePoint3d other;
    // From the midpoint, both ends are 5 away and the start comes back; from (1, 3, 9) the far end
    // (10, 0, 0) does.
    ASSERT_TRUE(Vemk::GetAnotherPoint(line, AcGePoint3d(5, 0, 0), other));
    EXPECT_EQ(other, AcGePoint3d(0, 0, 0));
    ASSERT_TRUE(Vemk::GetAnotherPoint(line, AcGePoint3d(1, 3, 9), other));
    EXPECT_EQ(other, AcGePoint3d(10, 0, 0));
    // A line has no insert point, and a null id finds no other end.
    EXPECT_FALSE(Vemk::GetBlkInsertPoint(line, other));
    EXPECT_FALSE(Vemk::GetAnotherPoint(AcDbObjectId(), AcGePoint3d(), other));
}

TEST_F(VemkEntities, FlagsAreDrawnOnJcjcAndCleared) {
    // Each flag is drawn as an open 37-vertex polyline on layer jcjc, and its id is recorded in
    // CVemkData.
    Vemk::DrawFlag(AcGePoint3d(5, 5, 9), 0);
    Vemk::DrawFlag(AcGePoint3d(50, 5, 0), 4);
    AcDbObjectIdArray flags = CVemkData::Instance().GetFlagEntIdArray();
    ASSERT_EQ(flags.length(), 2);
    {
        AcDbObjectPointer<AcDbPolyline> mark(flags[0], AcDb::kForRead);
        EXPECT_EQ(mark->numVerts(), 37u);
        EXPECT_FALSE(mark->isClosed());
        EXPECT_STREQ(mark->layer(), L"jcjc");
        AcGePoint3d centre;
        AcGePoint3d onCircle;
        mark->getPointAt(1, centre);
        mark->getPointAt(2, onCircle);
        // Vertex 1 is the given point with z dropped, and vertex 2 lies 18 away from it.
        EXPECT_EQ(centre, AcGePoint3d(5, 5, 0));
        EXPECT_NEAR(centre.distanceTo(onCircle), 18, 1e-9);
    }
    {
        // Erased and closed within this scope, before ClearFlag runs.
        AcDbObjectPointer<AcDbEntity> erasedByUser(flags[0], AcDb::kForWrite);
        erasedByUser->erase();
    }
    // ClearFlag empties the list and erases the flags still there, even though one of them was
    // already erased.
    Vemk::ClearFlag();
    EXPECT_TRUE(CVemkData::Instance().GetFlagEntIdArray().isEmpty());
    EXPECT_TRUE(isErased(flags[1]));
}

TEST_F(VemkEntities, TemporaryDuctBankMark) {
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(1, 0));
    const AcDbObjectId id = append(polyline);
    Vemk::WriteTempPgFlag(id);
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    // An attribute like every other: the value 1 as a 16-bit integer.
    EXPECT_EQ(dumpApp(entity.object(), L"VemkTempPg"), L"(1001 VemkTempPg)(1002 {)(1070 1)(1002 })");
}

}  // namespace
