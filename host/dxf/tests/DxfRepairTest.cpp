// Drawings from other programs and converters with faults the reader mends,
// as the CAD host's audit would: each class of fault in a small hand-made
// file, the warning it gives, what the drawing keeps, and a saved file that
// reads back without a repair and audits clean in ezdxf.

#include "DxfFile.h"
#include "DxfTestSupport.h"

#include "AcDb2dPolyline.h"
#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCircle.h"
#include "AcDbDimension.h"
#include "AcDbGroup.h"
#include "AcDbLayout.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcDbWipeout.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

using dxftest::ezdxf;
using dxftest::read;
using dxftest::scratch;
using dxftest::writeBytes;

namespace {

// A file of the given sections, each a name and its groups (code, value, ...).
std::string dxf(const std::vector<std::pair<std::string, std::vector<std::string>>>& sections) {
    // Each section is framed by 0 SECTION, 2 and its name, and 0 ENDSEC, and the file closes with
    // 0 EOF. Every code and every value is a line of its own, unpadded. An empty value gives an
    // empty line, and a value holding a NUL keeps it, since the text is a std::string.
    std::string text;
    for (const auto& [name, groups] : sections) {
        text += "0\nSECTION\n2\n" + name + "\n";
        for (const std::string& line : groups) text += line + "\n";
        text += "0\nENDSEC\n";
    }
    return text + "0\nEOF\n";
}

// Joins the last read's warnings with a newline after each. A case's expected warnings, several
// joined by newlines, are then found as one substring, in the order the reader gives them. The
// result is empty when there are none.
std::string warningsOf() {
    std::string text;
    for (const std::string& warning : cadhost::lastDxfWarnings()) text += warning + "\n";
    return text;
}

// The object a dictionary holds under key, checked to name owner as its owner.
AcDbObjectId heldEntry(AcDbObjectId dictionary, const wchar_t* key, AcDbObjectId owner) {
    AcDbDictionary* held = nullptr;
    EXPECT_EQ(acdbOpenObject(held, dictionary, AcDb::kForRead), Acad::eOk);
    AcDbObjectId entry;
    // A dictionary that cannot be opened gives a null entry. A caller that passes it on to
    // heldEntry fails again there.
    if (!held) return entry;
    EXPECT_EQ(held->getAt(key, entry), Acad::eOk);
    held->close();
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, entry, AcDb::kForRead), Acad::eOk);
    // The entry is returned even when it cannot be opened, so a chain of lookups still reports
    // each step that fails.
    if (!object) return entry;
    EXPECT_EQ(object->ownerId(), owner) << "the owner of the entry " << key;
    object->close();
    return entry;
}

template <class T>
std::vector<T*> entitiesOf(AcDbDatabase* db, AcDbObjectId block) {
    // Collects the entities that cast to T, in the block's own order. A block that cannot be
    // opened gives an empty list, so a null id from blockNamed counts as a block with no entities.
    std::vector<T*> found;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return found;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        it->getEntity(entity, AcDb::kForRead);
        // The cast filters by kind: entitiesOf<AcDbEntity> takes every entity,
        // entitiesOf<AcDbPoint> only the points.
        if (auto* t = T::cast(entity)) found.push_back(t);
        if (entity) entity->close();
    }
    delete it;
    record->close();
    (void)db;
    return found;
}

std::wstring nameOf(AcDbObjectId recordId) {
    AcDbSymbolTableRecord* record = nullptr;
    // Empty when the record cannot be opened, so a null id compares as L"".
    if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) return L"";
    std::wstring name = record->name();
    record->close();
    return name;
}

AcDbObjectId blockNamed(AcDbDatabase* db, const ACHAR* name) {
    AcDbBlockTable* blocks = nullptr;
    AcDbObjectId id;
    // The id stays null when the table cannot be opened; the status of getAt is not checked.
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return id;
    blocks->getAt(name, id);
    blocks->close();
    return id;
}

// The layers of the model space's entities, in order.
std::string modelLayers(AcDbDatabase* db) {
    std::string layers;
    // Two entities on the layers ROAD and T give "ROAD;T;".
    for (AcDbEntity* e : entitiesOf<AcDbEntity>(db, db->modelSpaceId())) layers += cadhost::wideToUtf8(e->layer()) + ";";
    return layers;
}

// The text of the file db saves.
std::string savedText(AcDbDatabase* db) {
    // Every save overwrites the same scratch file, and the text is read back at once. A failed
    // save is reported together with the reader's last error.
    const std::string path = scratch("check.dxf");
    EXPECT_EQ(dxftest::save(db, path), Acad::eOk) << cadhost::lastDxfError();
    return dxftest::readBytes(path);
}

// The one entity of the kind in the model space; null (a failure) for none or more.
template <class T>
T* onlyOf(AcDbDatabase* db) {
    const std::vector<T*> found = entitiesOf<T>(db, db->modelSpaceId());
    // Fails the test for none or for several, and returns null so the caller's ASSERT_TRUE stops
    // that check.
    EXPECT_EQ(found.size(), 1u);
    return found.size() == 1 ? found[0] : nullptr;
}

// Whether a save of what db's save reads back as gives the same bytes.
bool savedAgainAlike(AcDbDatabase* db) {
    // The first save is written to a file of its own and read back. The save of what was read must
    // then match the first save byte for byte, so a second pass changes nothing. A read-back that
    // fails gives false.
    const std::string first = savedText(db);
    const std::string path = scratch("first_save.dxf");
    writeBytes(path, first);
    auto back = read(path);
    // savedText reuses its scratch file, which is why the first text was copied to a file of its
    // own before the read.
    return back && savedText(back.get()) == first;
}

// The group (with its handle) as a record of the OBJECTS section, and the
// root dictionary and group dictionary that hold it.
std::vector<std::string> groupObjects(const std::string& handle, const std::vector<std::string>& members) {
    // The root dictionary C holds ACAD_GROUP under D, and D holds the group under key G. The group
    // names D as its owner, has an empty description, and has one 340 per member, in the order
    // given.
    std::vector<std::string> groups = {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "ACAD_GROUP",
                                       "350", "D", "0", "DICTIONARY", "5", "D", "330", "C", "100", "AcDbDictionary",
                                       "3", "G", "350", handle, "0", "GROUP", "5", handle, "330", "D", "100", "AcDbGroup",
                                       "300", "", "70", "0", "71", "1"};
    for (const std::string& member : members) groups.insert(groups.end(), {"340", member});
    return groups;
}

// The groups the entity of the handle names among its reactors.
std::vector<AcDbObjectId> reactorsOf(AcDbDatabase* db, unsigned long long handle) {
    AcDbObjectId id;
    std::vector<AcDbObjectId> reactors;
    // Empty when no object has the handle or the object cannot be opened. Otherwise the persistent
    // reactors, in the order the object keeps them.
    if (db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) != Acad::eOk) return reactors;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return reactors;
    for (const AcDbObjectId& reactor : object->persistentReactorIds()) reactors.push_back(reactor);
    object->close();
    return reactors;
}

AcDbObjectId idOf(AcDbDatabase* db, unsigned long long handle) {
    // The status of the lookup is ignored: an unknown handle leaves the id null, which the cases
    // test with isNull.
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle));
    return id;
}

// A block B of one line, inserted with the groups given.
std::string insertOfB(const std::vector<std::string>& groups) {
    std::vector<std::string> insert = {"0", "INSERT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbBlockReference",
                                       "2", "B", "10", "5", "20", "5"};
    insert.insert(insert.end(), groups.begin(), groups.end());
    return dxf({{"BLOCKS", {"0", "BLOCK", "2", "B", "70", "0", "10", "0", "20", "0", "0", "LINE", "8", "0", "10", "0",
                            "20", "0", "11", "1", "21", "1", "0", "ENDBLK"}},
                {"ENTITIES", insert}});
}

// The scale factors of the drawing's one insertion, and that its save saves again alike.
std::function<void(AcDbDatabase*)> scaledAs(AcGeScale3d scale) {
    return [scale](AcDbDatabase* db) {
        const AcDbBlockReference* insert = onlyOf<AcDbBlockReference>(db);
        ASSERT_TRUE(insert);
        const AcGeScale3d s = insert->scaleFactors();
        // The three factors are compared as one point, so a single line reports all of them.
        EXPECT_EQ(AcGePoint3d(s.sx, s.sy, s.sz), AcGePoint3d(scale.sx, scale.sy, scale.sz));
        // The scale the reader settled on must survive a save and read back unchanged.
        EXPECT_TRUE(savedAgainAlike(db));
    };
}

// The codes of an xrecord's data, each reference's with the object it names
// ("340 none" for none, "340 AB" for handle AB).
std::vector<std::string> xrecordItems(AcDbDatabase* db, unsigned long long handle) {
    // Each datum gives its result-type code. A reference also gives its object's handle in
    // upper-case hex, or " none" when the id is null or names no live object. An xrecord that
    // cannot be opened gives an empty list.
    std::vector<std::string> items;
    AcDbObjectPointer<AcDbXrecord> xrecord(idOf(db, handle), AcDb::kForRead);
    resbuf* data = nullptr;
    if (xrecord.openStatus() != Acad::eOk || xrecord->rbChain(&data) != Acad::eOk) return items;
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        std::string item = std::to_string(rb->restype);
        // Only codes the host classes as names carry an object; strings and numbers give their
        // code alone.
        if (cadhost::valueKindOf(rb->restype) == cadhost::ValueKind::Name) {
            AcDbObjectId id;
            acdbGetObjectId(id, rb->resval.rlname);
            // Room for a blank, up to sixteen hex digits and the terminating NUL.
            char named[24] = " none";
            if (!id.isNull() && id.stub()->object) std::snprintf(named, sizeof named, " %llX", static_cast<unsigned long long>(id.handle().value()));
            item += named;
        }
        items.push_back(item);
    }
    acutRelRb(data);
    return items;
}

// Xrecord AA of the root dictionary, whose data names by the reference code
// the record of handle BB (by default an xrecord that names no owner), given
// in its section.
std::string xrecordNaming(const std::string& code, const std::string& section = "OBJECTS",
                          const std::vector<std::string>& named = {"0", "XRECORD", "5", "BB", "330", "0", "100",
                                                                   "AcDbXrecord", "280", "1", "1", "z"}) {
    // The root C holds xrecord AA under K. AA's data is the string "a", then the reference to BB
    // by the given code, then "b". A dropped reference therefore leaves {"1", "1"}, and a kept one
    // sits between the two strings.
    std::vector<std::string> objects = {"0",   "DICTIONARY", "5",   "C",           "330", "0", "100", "AcDbDictionary",
                                        "3",   "K",          "350", "AA",          "0",   "XRECORD", "5", "AA",
                                        "330", "C",          "100", "AcDbXrecord", "280", "1", "1", "a",
                                        code,  "BB",         "1",   "b"};
    // For OBJECTS, BB follows AA in the same section. Any other section is written before OBJECTS,
    // with BB alone in it.
    if (section == "OBJECTS") {
        objects.insert(objects.end(), named.begin(), named.end());
        return dxf({{"OBJECTS", objects}});
    }
    return dxf({{section, named}, {"OBJECTS", objects}});
}

struct Case {
    const char* what;
    std::string file;
    std::string warning;  // a warning the reader gives ("" for none)
    // Run on the drawing as read, and again on what its save reads back as; null runs no check.
    std::function<void(AcDbDatabase*)> check;
    bool compared = false;  // ezdxf finds in the saved file what it finds in the given one
};

// An ellipse, a spline, a hatch and a leader without subclass markers, in a
// file of the version: saved in the later form with the markers its readers
// need, where another reader finds the values the file gave.
Case laterKindsWithoutMarkers(const char* what, const char* version) {
    // The same four records under the version given in $ACADVER: the ellipse 2A, the spline 2B,
    // the hatch 2C and the leader 2D, none of them with a subclass marker.
    return {what,
            dxf({{"HEADER", {"9", "$ACADVER", "1", version}},
                 {"ENTITIES",
                  {"0", "ELLIPSE", "5", "2A", "8", "0", "10", "1", "20", "2", "30", "0", "11", "3", "21", "0", "31", "0",
                   "40", "0.5", "41", "0.1", "42", "3", "0", "SPLINE", "5", "2B", "8", "0", "70", "8", "71", "3", "72",
                   "8", "73", "4", "74", "0", "40", "0", "40", "0", "40", "0", "40", "0", "40", "1", "40", "1", "40",
                   "1", "40", "1", "10", "0", "20", "0", "30", "0", "10", "1", "20", "1", "30", "0", "10", "2", "20",
                   "0", "30", "0", "10", "3", "20", "1", "30", "0", "0", "HATCH", "5", "2C", "8", "0", "10", "0", "20",
                   "0", "30", "0", "210", "0", "220", "0", "230", "1", "2", "SOLID", "70", "1", "71", "0", "91", "1",
                   "92", "2", "72", "0", "73", "1", "93", "3", "10", "0", "20", "0", "10", "4", "20", "0", "10", "4",
                   "20", "3", "97", "0", "75", "0", "76", "1", "98", "0", "0", "LEADER", "5", "2D", "8", "0", "3",
                   "Standard", "71", "1", "72", "0", "73", "3", "74", "0", "75", "0", "40", "0", "41", "0", "76", "2",
                   "10", "0", "20", "0", "30", "0", "10", "5", "20", "5", "30", "0"}}}),
            "",
            [](AcDbDatabase* db) {
                const std::string saved = savedText(db);
                // The saved ellipse names its owner by a 330 just after its handle. The writer
                // pads each code to three places, which is why the search looks for "  5".
                EXPECT_NE(saved.find("ELLIPSE\n  5\n2A\n330\n"), std::string::npos);
                // Each marker must be followed by the kind's first own group where the file gave
                // one: the ellipse's centre x of 1, the spline's flags of 8.
                for (const char* marker : {"AcDbEllipse\n 10\n1", "AcDbSpline\n 70\n8", "AcDbHatch\n", "AcDbLeader\n"})
                    EXPECT_NE(saved.find(std::string("\n100\n") + marker), std::string::npos) << marker << saved;
                // Another reader finds the values where the markers say.
                const std::string path = scratch("later_kinds.dxf");
                ASSERT_EQ(dxftest::save(db, path), Acad::eOk);
                // ezdxf must find the ellipse's centre, major axis, ratio and parameters as the
                // file gave them.
                EXPECT_EQ(ezdxf("entity " + path + " 2A center major_axis ratio start_param end_param"),
                          "[1.0, 2.0, 0.0] [3.0, 0.0, 0.0] 0.5 0.1 3.0\n");
                // Degree 3 and four control points, as the 71 and 73 of the spline said.
                EXPECT_EQ(ezdxf("entity " + path + " 2B degree n_control_points"), "3 4\n");
                EXPECT_EQ(ezdxf("entity " + path + " 2C pattern_name solid_fill"), "SOLID 1\n");
                EXPECT_EQ(ezdxf("entity " + path + " 2D dimstyle"), "Standard\n");
                EXPECT_TRUE(savedAgainAlike(db));
            }};
}

// How many times the saved file gives a group of code 5 the value.
size_t savedHandles(AcDbDatabase* db, const std::string& handle) {
    const std::string text = savedText(db);
    // Only the padded code 5 followed by the handle matches, so a 105 or any other code ending in
    // 5 is not counted.
    const std::string group = "\n  5\n" + handle + "\n";
    size_t count = 0;
    // Each search starts one character past the last hit, so every occurrence is counted once.
    for (size_t at = text.find(group); at != std::string::npos; at = text.find(group, at + 1)) ++count;
    return count;
}

const Case kCases[] = {
    {"a second handle before an entity's own groups",
     dxf({{"ENTITIES", {"0", "LINE", "8", "0", "5", "70", "62", "1", "5", "71", "10", "0", "20", "0", "11", "1", "21", "1"}}}),
     "DXF line 13: a second handle in one record skipped",
     [](AcDbDatabase* db) {
         // The first handle, 70, is the line's. The second, 71, belongs to nothing: it is neither
         // found nor saved.
         EXPECT_FALSE(idOf(db, 0x70).isNull());
         EXPECT_TRUE(idOf(db, 0x71).isNull());
         EXPECT_EQ(savedHandles(db, "70"), 1u);
         EXPECT_EQ(savedHandles(db, "71"), 0u);
     }},
    {"a shape file a line type's shape comes from, a text style without a name",
     dxf({{"TABLES", {"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "5", "14", "2", "FENCE", "70", "0", "3", "", "72", "65",
                      "73", "2", "40", "0.35", "49", "0.25", "74", "0", "49", "-0.1", "74", "4", "75", "131", "340", "12",
                      "46", "0.1", "50", "0", "44", "0", "45", "0", "0", "ENDTAB", "0", "TABLE", "2", "STYLE", "0", "STYLE",
                      "5", "12", "2", "", "70", "1", "3", "ltypeshp.shx", "0", "ENDTAB"}}}),
     "",
     [](AcDbDatabase* db) {
         // FENCE's second element (index 1) is shape number 131, taken from the nameless style 12.
         AcDbObjectPointer<AcDbLinetypeTableRecord> fence(idOf(db, 0x14), AcDb::kForRead);
         ASSERT_EQ(fence.openStatus(), Acad::eOk);
         EXPECT_EQ(fence->shapeStyleAt(1), idOf(db, 0x12));
         EXPECT_EQ(fence->shapeNumberAt(1), 131);
         // Kept, and found by no name.
         AcDbTextStyleTable* styles = nullptr;
         ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForRead), Acad::eOk);
         AcDbObjectId unnamed;
         // The nameless style is kept but entered under no name: a lookup by the empty name finds
         // nothing.
         EXPECT_EQ(styles->getAt(L"", unnamed), Acad::eKeyNotFound);
         styles->close();
         AcDbObjectPointer<AcDbTextStyleTableRecord> shapes(idOf(db, 0x12), AcDb::kForRead);
         ASSERT_EQ(shapes.openStatus(), Acad::eOk);
         // Style 12 is found by its handle instead, and is the shape file the line type draws
         // from.
         EXPECT_TRUE(shapes->isShapeFile());
     }},
    {"values nearer zero than the geometry's tolerance: a block's origin, an attribute definition's alignment "
     "point, a line type's dash offset",
     dxf({{"TABLES", {"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "5", "14", "2", "FENCE", "70", "0", "3", "", "72", "65",
                      "73", "1", "40", "0.25", "49", "0.25", "74", "0", "75", "0", "46", "1", "50", "0", "44", "1e-300",
                      "45", "0", "0", "ENDTAB"}},
          {"BLOCKS", {"0", "BLOCK", "2", "B", "70", "0", "10", "1e-300", "20", "0", "0", "ATTDEF", "5", "2A", "10", "0",
                      "20", "0", "11", "1e-300", "21", "0", "40", "1", "1", "", "3", "P", "2", "T", "70", "0", "0",
                      "ENDBLK"}}}),
     "",
     [](AcDbDatabase* db) {
         // Each 1e-300 must come back exactly, not rounded to zero as if it were within the
         // geometry's tolerance. The check runs on the drawing as read and on its save read back,
         // and the loop below runs it once more.
         const auto check = [](AcDbDatabase* d) {
             AcDbObjectPointer<AcDbLinetypeTableRecord> fence(idOf(d, 0x14), AcDb::kForRead);
             ASSERT_EQ(fence.openStatus(), Acad::eOk);
             // The 44 group is the dash's x offset.
             EXPECT_EQ(fence->shapeOffsetAt(0).x, 1e-300);
             AcDbObjectPointer<AcDbAttributeDefinition> definition(idOf(d, 0x2A), AcDb::kForRead);
             ASSERT_EQ(definition.openStatus(), Acad::eOk);
             EXPECT_EQ(definition->ocsAlignmentPoint().x, 1e-300);
             AcDbObjectPointer<AcDbBlockTableRecord> block(definition->ownerId(), AcDb::kForRead);
             ASSERT_EQ(block.openStatus(), Acad::eOk);
             // The block's origin, from the BLOCK's own 10 group, is reached through the owner of
             // the attribute definition.
             EXPECT_EQ(block->origin().x, 1e-300);
         };
         check(db);
         const std::string path = scratch("near_zero.dxf");
         writeBytes(path, savedText(db));
         const auto back = read(path);
         ASSERT_TRUE(back);
         check(back.get());
     }},
    {"a text style without a name that is no shape file",
     dxf({{"TABLES", {"0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "", "70", "0", "3", "txt", "0", "ENDTAB"}}}),
     "DXF line 9: the STYLE table: a record without a name skipped", nullptr},
    {"a table record among the entities",
     dxf({{"ENTITIES", {"0", "LAYER", "2", "X", "70", "0", "0", "LINE", "8", "A", "10", "0", "20", "0", "11", "1", "21", "1"}}}),
     "DXF line 5: LAYER, which is no entity, skipped",
     [](AcDbDatabase* db) { EXPECT_EQ(modelLayers(db), "A;"); }},
    {"an object inside a block",
     dxf({{"BLOCKS", {"0", "BLOCK", "2", "B", "10", "0", "20", "0", "0", "GROUP", "5", "77", "0", "POINT", "10", "1", "20",
                      "2", "0", "ENDBLK"}}}),
     "DXF line 13: GROUP, which is no entity, skipped",
     [](AcDbDatabase* db) { EXPECT_EQ(entitiesOf<AcDbPoint>(db, blockNamed(db, L"B")).size(), 1u); }},
    {"objects inside a table",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "0", "DICTIONARY", "5", "AA", "0", "XRECORD", "5", "AB", "0", "LAYER",
                      "2", "ROAD", "70", "0", "62", "3", "0", "ENDTAB"}}}),
     "DXF line 9: record DICTIONARY in the LAYER table skipped",
     [](AcDbDatabase* db) {
         // The stray DICTIONARY and XRECORD are skipped, and ROAD, which comes after them, still
         // reaches the table.
         AcDbLayerTable* layers = nullptr;
         ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
         EXPECT_TRUE(layers->has(L"ROAD"));
         layers->close();
     }},
    {"vertices and attributes without their owner",
     dxf({{"ENTITIES", {"0", "VERTEX", "10", "0", "20", "0", "0", "SEQEND", "0", "ATTRIB", "2", "T", "1", "v", "0", "CIRCLE",
                        "10", "0", "20", "0", "40", "1"}}}),
     "DXF line 5: VERTEX out of place skipped",
     [](AcDbDatabase* db) { EXPECT_EQ(entitiesOf<AcDbEntity>(db, db->modelSpaceId()).size(), 1u); }},
    {"a record without a type",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "0", "", "5", "AA"}}}),
     "DXF line 13: a record without a type name skipped", nullptr},
    {"header variables without a name",
     dxf({{"HEADER", {"9", "", "1", "x", "9", "$", "1", "y", "9", "$TEXTSIZE", "40", "3.5"}}}),
     "DXF line 5: header variable without a $name skipped",
     [](AcDbDatabase* db) {
         // The nameless and $-only variables are skipped, and $TEXTSIZE after them is read.
         // getHeaderVar takes the name without its $.
         resbuf size{};
         ASSERT_EQ(db->getHeaderVar(L"TEXTSIZE", size), Acad::eOk);
         EXPECT_EQ(size.resval.rreal, 3.5);
     }},
    {"the first object no dictionary",
     dxf({{"OBJECTS", {"0", "XRECORD", "5", "AA", "330", "C", "100", "AcDbXrecord", "280", "1", "1", "x", "0", "DICTIONARY",
                       "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA"}}}),
     "the first object is no dictionary",
     [](AcDbDatabase* db) {
         // Though the xrecord comes first, the dictionary after it becomes the root and still
         // holds K.
         AcDbDictionary* root = nullptr;
         ASSERT_EQ(db->getNamedObjectsDictionary(root, AcDb::kForRead), Acad::eOk);
         EXPECT_TRUE(root->has(L"K"));
         root->close();
     }},
    {"a reference to an object the file lacks",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA", "3", "L",
                       "350", "FFFF", "0", "XRECORD", "5", "AA", "330", "C", "100", "AcDbXrecord", "280", "1", "1", "x"}}}),
     "DXF line 20: handle FFFF refers to no object: the reference is dropped",
     [](AcDbDatabase* db) {
         // Key L, whose FFFF names no object, is dropped. K beside it stays.
         AcDbDictionary* root = nullptr;
         ASSERT_EQ(db->getNamedObjectsDictionary(root, AcDb::kForRead), Acad::eOk);
         EXPECT_TRUE(root->has(L"K"));
         EXPECT_FALSE(root->has(L"L"));
         root->close();
     }},
    {"a brace that closes no group of an application among the groups of a record kept as read",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "Standard", "350", "2C",
                       "0", "MLEADERSTYLE", "5", "2C", "330", "C", "342", "29", "102", "}"}}}),
     "DXF line 26: group 102 (\"}\") of the MLEADERSTYLE skipped: it opens no group of an application",
     nullptr},
    {"an xrecord's reference to an object the file lacks",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA", "0",
                       "XRECORD", "5", "AA", "330", "C", "100", "AcDbXrecord", "280", "1", "340", "FFFF", "1", "x", "340",
                       "C", "340", "0"}}}),
     "DXF line 28: handle FFFF refers to no object: the reference is dropped",
     [](AcDbDatabase* db) {
         // Left out of the data as read, as the save leaves it out; a null
         // reference keeps its place.
         EXPECT_EQ(xrecordItems(db, 0xAA), (std::vector<std::string>{"1", "340 C", "340 none"}));
     }},
    {"an xrecord's reference to an object that belongs to nothing",
     xrecordNaming("340"),
     "xrecord AA refers to object BB, which belongs to nothing: the reference is dropped",
     [](AcDbDatabase* db) {
         // The save leaves the object out, and the reference with it.
         EXPECT_EQ(xrecordItems(db, 0xAA), (std::vector<std::string>{"1", "1"}));
     }},
    {"an object that names no owner, held by an xrecord's 360",
     xrecordNaming("360"),
     "object BB names no owner: owned by XRECORD AA, which holds it",
     [](AcDbDatabase* db) {
         // The 360 owns BB, so BB stays and is listed by its handle between the two strings.
         EXPECT_EQ(xrecordItems(db, 0xAA), (std::vector<std::string>{"1", "360 BB", "1"}));
         AcDbObjectPointer<AcDbXrecord> held(idOf(db, 0xBB), AcDb::kForRead);
         ASSERT_EQ(held.openStatus(), Acad::eOk);
         // BB, which named no owner, now names its holder AA.
         EXPECT_EQ(held->ownerId(), idOf(db, 0xAA));
     }},
    {"an xrecord's reference to an entity of a kind later versions do not have",
     xrecordNaming("340", "ENTITIES", {"0", "REPEAT", "5", "BB", "8", "0"}),
     "xrecord AA refers to object BB, which the save leaves out: the reference is dropped",
     [](AcDbDatabase* db) { EXPECT_EQ(xrecordItems(db, 0xAA), (std::vector<std::string>{"1", "1"})); }},
    {"an extension dictionary that is none",
     dxf({{"ENTITIES", {"0", "LINE", "5", "10", "102", "{ACAD_XDICTIONARY", "360", "AA", "102", "}", "10", "0", "20", "0"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "0", "XRECORD", "5", "AA", "330",
                       "10", "100", "AcDbXrecord", "280", "1"}}}),
     "extension dictionary AA is no dictionary: the reference is dropped",
     [](AcDbDatabase* db) {
         const auto lines = entitiesOf<AcDbEntity>(db, db->modelSpaceId());
         ASSERT_EQ(lines.size(), 1u);
         // The record named as the extension dictionary is an xrecord, so the line keeps no
         // extension dictionary.
         EXPECT_TRUE(lines[0]->extensionDictionary().isNull());
     }},
    {"R12: a block reference to a block defined later",
     dxf({{"BLOCKS", {"0", "BLOCK", "2", "OUTER", "70", "0", "10", "0", "20", "0", "0", "INSERT", "2", "INNER", "10", "1",
                      "20", "1", "0", "ENDBLK", "0", "BLOCK", "2", "INNER", "70", "0", "10", "0", "20", "0", "0", "CIRCLE",
                      "10", "0", "20", "0", "40", "1", "0", "ENDBLK"}},
          {"ENTITIES", {"0", "INSERT", "2", "OUTER", "10", "5", "20", "5"}}}),
     "",
     [](AcDbDatabase* db) {
         // The INSERT inside OUTER names INNER before INNER is defined, and it is bound to INNER
         // once the definition is read.
         const auto inner = entitiesOf<AcDbBlockReference>(db, blockNamed(db, L"OUTER"));
         ASSERT_EQ(inner.size(), 1u);
         EXPECT_EQ(nameOf(inner[0]->blockTableRecord()), L"INNER");
     }},
    {"no tables: layers, line types and styles named by entities",
     dxf({{"ENTITIES", {"0", "LINE", "8", "ROAD", "6", "DASHED", "10", "0", "20", "0", "11", "1", "21", "1", "0", "TEXT", "8",
                        "T", "7", "FANGSONG", "10", "0", "20", "0", "40", "2", "1", "hello"}}}),
     "DXF line 8: the LAYER table has no layer \"ROAD\": made with default properties",
     [](AcDbDatabase* db) {
         // With no tables at all, the layers ROAD and T, the line type DASHED and the text style
         // FANGSONG are made from the names the entities give.
         EXPECT_EQ(modelLayers(db), "ROAD;T;");
         const auto all = entitiesOf<AcDbEntity>(db, db->modelSpaceId());
         ASSERT_EQ(all.size(), 2u);
         // all[0] is the line, first in the file.
         EXPECT_EQ(std::wstring(all[0]->linetype()), L"DASHED");
         const auto texts = entitiesOf<AcDbText>(db, db->modelSpaceId());
         ASSERT_EQ(texts.size(), 1u);
         EXPECT_EQ(nameOf(texts[0]->textStyle()), L"FANGSONG");
     }},
    {"a layer named twice",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "ROAD", "70", "0", "62", "3", "0", "LAYER", "2", "road",
                      "70", "0", "62", "5", "0", "ENDTAB"}}}),
     "DXF line 17: a second layer named \"road\" skipped", nullptr},
    {"extended data of an application the file does not register",
     dxf({{"ENTITIES", {"0", "POINT", "10", "1", "20", "2", "1001", "OTHERAPP", "1000", "kept", "1070", "7"}}}),
     "the APPID table has no application \"OTHERAPP\": made with default properties",
     [](AcDbDatabase* db) {
         const auto points = entitiesOf<AcDbPoint>(db, db->modelSpaceId());
         ASSERT_EQ(points.size(), 1u);
         // xData gives the chain that starts with the application's name; the string "kept"
         // follows it.
         resbuf* xdata = points[0]->xData(L"OTHERAPP");
         ASSERT_NE(xdata, nullptr);
         ASSERT_NE(xdata->rbnext, nullptr);
         EXPECT_EQ(std::wstring(xdata->rbnext->resval.rstring), L"kept");
         acutRelRb(xdata);
     }},
    {"extended data of applications no record may be named after",
     dxf({{"ENTITIES", {"0", "POINT", "10", "1", "20", "2", "1001", "A:B", "1000", "kept", "1001", std::string("E\0F", 3),
                        "1070", "7"}}}),
     "the APPID table has no application \"E^@F\": made as \"E_F\" with default properties",
     [](AcDbDatabase* db) {
         const auto points = entitiesOf<AcDbPoint>(db, db->modelSpaceId());
         ASSERT_EQ(points.size(), 1u);
         // "A:B" and the name holding a NUL are each renamed, with an underscore in place of the
         // character no record may hold. Each chain's first item carries the new name.
         for (const ACHAR* app : {L"A_B", L"E_F"}) {
             resbuf* xdata = points[0]->xData(app);
             ASSERT_NE(xdata, nullptr) << cadhost::wideToUtf8(app);
             EXPECT_EQ(std::wstring(xdata->resval.rstring), app);
             acutRelRb(xdata);
         }
     }},
    {"a block that inserts itself twice",
     dxf({{"BLOCKS", {"0", "BLOCK", "2", "A", "70", "0", "10", "0", "20", "0", "0", "CIRCLE", "10", "0", "20", "0", "40", "1",
                      "0", "INSERT", "2", "A", "10", "1", "20", "1", "0", "INSERT", "2", "A", "10", "2", "20", "2", "0",
                      "ENDBLK"}},
          {"ENTITIES", {"0", "INSERT", "2", "A", "10", "5", "20", "5"}}}),
     "makes block \"A\" contain itself: removed",
     [](AcDbDatabase* db) {
         // Both self-insertions are removed from A, leaving only its circle.
         EXPECT_TRUE(entitiesOf<AcDbBlockReference>(db, blockNamed(db, L"A")).empty());
         const auto outer = entitiesOf<AcDbBlockReference>(db, db->modelSpaceId());
         ASSERT_EQ(outer.size(), 1u);
         AcDbExtents extents;
         EXPECT_EQ(outer[0]->getGeomExtents(extents), Acad::eOk);
         // The model's insertion of A at (5, 5) draws A's circle of radius 1 about the origin from
         // (4, 4) to (6, 6), so its lowest corner is (4, 4, 0).
         EXPECT_EQ(extents.minPoint(), AcGePoint3d(4, 4, 0));
     }},
    {"an end of file inside a section",
     "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nEOF\n0\nLINE\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n", "",
     [](AcDbDatabase* db) { EXPECT_EQ(entitiesOf<AcDbEntity>(db, db->modelSpaceId()).size(), 1u); }},
    {"a file cut short after a record",
     "0\nSECTION\n2\nENTITIES\n0\nPOINT\n5\n2A\n10\n1\n20\n1\n0\nLINE\n5\n2B\n10\n0\n20\n0\n11\n4\n21\n4\n",
     "DXF line 24: the file ends without EOF: read as far as it goes",
     [](AcDbDatabase* db) { EXPECT_EQ(entitiesOf<AcDbEntity>(db, db->modelSpaceId()).size(), 2u); }},
    {"a handle given to two objects",
     dxf({{"ENTITIES", {"0", "POINT", "5", "2A", "10", "1", "20", "1", "0", "POINT", "5", "2A", "10", "2", "20", "2"}}}),
     "DXF line 13: handle 2A used twice: this object gets handle 2D",
     [](AcDbDatabase* db) {
         // The second 2A gets a new handle. Both points keep their places in file order.
         const auto points = entitiesOf<AcDbPoint>(db, db->modelSpaceId());
         ASSERT_EQ(points.size(), 2u);
         EXPECT_EQ(points[0]->position(), AcGePoint3d(1, 1, 0));
         EXPECT_EQ(points[1]->position(), AcGePoint3d(2, 2, 0));
         EXPECT_NE(points[0]->objectId().handle(), points[1]->objectId().handle());
     }},
    {"an object that names no owner in a dictionary",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA", "0",
                       "XRECORD", "5", "AA", "100", "AcDbXrecord", "280", "1", "1", "x"}}}),
     "object AA names no owner: owned by dictionary C, which holds it",
     [](AcDbDatabase* db) { heldEntry(db->namedObjectsDictionaryId(), L"K", db->namedObjectsDictionaryId()); }},
    {"an object a dictionary holds that belongs to an object that belongs to nothing",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA", "0",
                       "OTHER_THING", "5", "BB", "330", "0", "100", "OtherThing", "0", "XRECORD", "5", "AA", "330", "BB",
                       "100", "AcDbXrecord", "280", "1", "1", "x"}}}),
     "object AA names owner BB, which belongs to nothing: owned by dictionary C, which holds it",
     [](AcDbDatabase* db) { heldEntry(db->namedObjectsDictionaryId(), L"K", db->namedObjectsDictionaryId()); }},
    {"an object held by a dictionary that belongs to the drawing only once it is repaired itself",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "L", "350", "D2", "0",
                       "DICTIONARY", "5", "D1", "100", "AcDbDictionary", "3", "E", "350", "AA", "0", "XRECORD", "5", "AA",
                       "330", "BB", "100", "AcDbXrecord", "280", "1", "1", "x", "0", "DICTIONARY", "5", "D2", "330", "C",
                       "100", "AcDbDictionary", "3", "M", "350", "D1"}}}),
     "object AA names owner BB, which belongs to nothing: owned by dictionary D1, which holds it",
     [](AcDbDatabase* db) {
         // The root holds D2, D2 holds D1 (which names no owner), D1 holds AA.
         const AcDbObjectId d2 = heldEntry(db->namedObjectsDictionaryId(), L"L", db->namedObjectsDictionaryId());
         // D1, which named no owner, is owned by D2, which holds it under M. AA, whose owner BB
         // belonged to nothing, is owned by D1 in turn.
         const AcDbObjectId d1 = heldEntry(d2, L"M", d2);
         heldEntry(d1, L"E", d1);
     }},
    {"an object that names no owner in a dictionary with a default, a kind the host keeps as read",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "ACAD_PLOTSTYLENAME", "350",
                       "E", "0", "ACDBDICTIONARYWDFLT", "5", "E", "330", "C", "100", "AcDbDictionary", "281", "1", "3",
                       "Normal", "350", "F", "100", "AcDbDictionaryWithDefault", "340", "F", "0", "ACDBPLACEHOLDER", "5",
                       "F"}}}),
     "object F names no owner: owned by dictionary E, which holds it",
     [](AcDbDatabase* db) {
         // The placeholder F, held by a dictionary with a default, names that dictionary E as its
         // owner.
         AcDbObject* placeholder = nullptr;
         ASSERT_EQ(acdbOpenObject(placeholder, idOf(db, 0xF), AcDb::kForRead), Acad::eOk);
         EXPECT_EQ(placeholder->ownerId(), idOf(db, 0xE));
         placeholder->close();
     }},
    {"a text alignment and a line weight no value of theirs",
     dxf({{"ENTITIES", {"0", "TEXT", "370", "9999", "10", "0", "20", "0", "40", "2", "1", "t", "72", "65", "73", "12"}}}),
     "DXF line 8: group 370 (\"9999\") of the TEXT refused: -1 kept\n"
     "DXF line 18: group 72 (\"65\") of the TEXT refused: 0 kept\n"
     "DXF line 20: group 73 (\"12\") of the TEXT refused: 0 kept",
     [](AcDbDatabase* db) {
         // Each refused value falls back to its default: left alignment, the baseline, and a line
         // weight by layer.
         const auto texts = entitiesOf<AcDbText>(db, db->modelSpaceId());
         ASSERT_EQ(texts.size(), 1u);
         EXPECT_EQ(texts[0]->horizontalMode(), AcDb::kTextLeft);
         EXPECT_EQ(texts[0]->verticalMode(), AcDb::kTextBase);
         EXPECT_EQ(texts[0]->lineWeight(), AcDb::kLnWtByLayer);
     }},
    {"palette colours out of range beside true colours",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "X", "70", "0", "62", "32767", "420", "663070", "0",
                      "ENDTAB"}},
          {"ENTITIES", {"0", "LINE", "8", "X", "62", "999", "420", "663070", "10", "0", "20", "0", "11", "1", "21", "1"}}}),
     "DXF line 16: group 62 (\"32767\") of the LAYER refused: 7 kept\n"
     "DXF line 32: group 62 (\"999\") of the LINE refused: 256 kept",
     [](AcDbDatabase* db) {
         // 663070 is 0x0A1E1E, that is 10 × 65536 + 30 × 256 + 30: red 10, green 30, blue 30. The
         // true colour stays where the out-of-range palette number beside it is refused.
         AcDbLayerTable* layers = nullptr;
         ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
         AcDbLayerTableRecord* layer = nullptr;
         EXPECT_EQ(layers->getAt(L"X", layer, AcDb::kForRead), Acad::eOk);
         layers->close();
         ASSERT_NE(layer, nullptr);
         EXPECT_TRUE(layer->color().isByColor());
         EXPECT_EQ(layer->color().red(), 10);
         EXPECT_EQ(layer->color().blue(), 30);
         layer->close();
         AcDbLine* line = onlyOf<AcDbLine>(db);
         ASSERT_NE(line, nullptr);
         EXPECT_TRUE(line->color().isByColor());
         // The line's own 62 of 999 is refused too, and its true colour kept.
         EXPECT_EQ(line->color().green(), 30);
     }},
    {"a wipeout without a frame",
     dxf({{"ENTITIES", {"0", "WIPEOUT", "100", "AcDbEntity", "8", "0", "100", "AcDbWipeout", "90", "0", "0", "POINT", "10",
                        "1", "20", "1"}}}),
     "DXF line 5: wipeout without a frame of three points skipped",
     [](AcDbDatabase* db) {
         // The frameless wipeout is skipped, and the point after it is the only entity.
         const auto all = entitiesOf<AcDbEntity>(db, db->modelSpaceId());
         ASSERT_EQ(all.size(), 1u);
         EXPECT_TRUE(AcDbPoint::cast(all[0]));
     }},
    {"extrusion directions too long to square, and none at all",
     dxf({{"ENTITIES", {"0", "POINT", "10", "1", "20", "1", "210", "1e308", "220", "0", "230", "0", "0", "POINT", "10", "2",
                        "20", "2", "210", "nan", "220", "0", "230", "1"}}}),
     "DXF line 24: group 210 (\"nan\") of the POINT is not finite: read as 0",
     [](AcDbDatabase* db) {
         // The first normal's length cannot be found by squaring within a double, since 1e308
         // squared overflows, yet it keeps the x axis. The NaN, read as 0, leaves the second
         // normal at (0, 0, 1).
         const auto points = entitiesOf<AcDbPoint>(db, db->modelSpaceId());
         ASSERT_EQ(points.size(), 2u);
         EXPECT_EQ(points[0]->normal(), AcGeVector3d::kXAxis);
         EXPECT_EQ(points[1]->normal(), AcGeVector3d::kZAxis);
     }},
    {"dictionary entries naming the root, a table and a dictionary that holds theirs",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "5", "2", "330", "0", "100", "AcDbSymbolTable", "70", "1", "0", "LAYER",
                      "5", "10", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord", "2", "0", "70",
                      "0", "62", "7", "6", "Continuous", "0", "ENDTAB"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "SELF", "350", "C", "3", "T",
                       "350", "2", "3", "D", "350", "D1", "0", "DICTIONARY", "5", "D1", "100", "AcDbDictionary", "3", "UP",
                       "350", "D2", "0", "DICTIONARY", "5", "D2", "100", "AcDbDictionary", "3", "DOWN", "350", "D1"}}}),
     "object D1 names no owner: owned by dictionary C, which holds it",
     [](AcDbDatabase* db) {
         // The owner an object names, or a null id when the object cannot be opened.
         const auto ownerOf = [](AcDbObjectId id) {
             AcDbObject* object = nullptr;
             EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
             const AcDbObjectId owner = object ? object->ownerId() : AcDbObjectId();
             if (object) object->close();
             return owner;
         };
         // The root holds itself under SELF and the layer table under T. Neither takes the root as
         // its owner: both keep a null one.
         EXPECT_TRUE(ownerOf(db->namedObjectsDictionaryId()).isNull());
         EXPECT_TRUE(ownerOf(db->layerTableId()).isNull());
         // D1 is held both by the root under D and by D2 under DOWN, and is owned by the root. D2
         // is owned by D1, which holds it under UP.
         const AcDbObjectId d1 = heldEntry(db->namedObjectsDictionaryId(), L"D", db->namedObjectsDictionaryId());
         heldEntry(d1, L"UP", d1);
     }},
    {"an object the host files itself among the entities",
     dxf({{"ENTITIES", {"0", "WIPEOUT", "100", "AcDbEntity", "8", "0", "100", "AcDbWipeout", "90", "0", "10", "0", "20", "0",
                        "11", "1", "21", "0", "12", "0", "22", "1", "71", "1", "91", "2", "14", "-0.5", "24", "-0.5", "14",
                        "0.5", "24", "0.5", "0", "WIPEOUTVARIABLES", "5", "4C", "70", "1"}}}),
     "DXF line 39: WIPEOUTVARIABLES, which is no entity, skipped",
     [](AcDbDatabase* db) {
         // The WIPEOUTVARIABLES record is skipped among the entities; the wipeout before it stays.
         const auto all = entitiesOf<AcDbEntity>(db, db->modelSpaceId());
         ASSERT_EQ(all.size(), 1u);
         EXPECT_TRUE(AcDbWipeout::cast(all[0]));
     }},
    {"a record type that reads as an escape",
     dxf({{"ENTITIES", {"0", "THING\\U+7535", "8", "0", "1", "x"}}}), "",
     [](AcDbDatabase* db) { EXPECT_NE(savedText(db).find("\nTHING\\U+7535\n"), std::string::npos); }},
    {"wipeout variables under another key, which the file does not describe",
     dxf({{"ENTITIES", {"0", "WIPEOUT", "100", "AcDbEntity", "8", "0", "100", "AcDbWipeout", "90", "0", "10", "0", "20", "0",
                        "11", "1", "21", "0", "12", "0", "22", "1", "71", "1", "91", "2", "14", "-0.5", "24", "-0.5", "14",
                        "0.5", "24", "0.5"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "OTHER_KEY", "350", "4C", "0",
                       "WIPEOUTVARIABLES", "5", "4C", "330", "C", "100", "AcDbWipeoutVariables", "70", "1"}}}),
     "",
     [](AcDbDatabase* db) {
         // The host's own under its key and the one under the other key: two of the class.
         // The application as byte values: it names a maker's product.
         EXPECT_NE(savedText(db).find("\n  1\nWIPEOUTVARIABLES\n  2\nAcDbWipeoutVariables\n  3\n"
                                      "\x4F\x62\x6A\x65\x63\x74\x44\x42\x58 Classes\n 90\n0\n 91\n2\n"),
                   std::string::npos);
     }},
    {"control characters in a class description",
     dxf({{"HEADER", {"9", "$ACADVER", "1", "AC1015"}},
          {"CLASSES", {"0", "CLASS", "1", "THING", "2", "AcDbThing", "3", std::string("V\x03\0App", 6), "90", "0", "281", "0"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "K", "350", "AA", "0", "THING",
                       "5", "AA", "330", "C", "100", "AcDbThing", "1", "x"}}}),
     "", [](AcDbDatabase* db) { EXPECT_NE(savedText(db).find("\nV^C^@App\n"), std::string::npos); }},
    {"numbers and handles with blanks beside them in a record kept as read",
     dxf({{"ENTITIES", {"0", "THING", "8", "0", "10", "\t5", "20", "6 ", "70", " 7\t", "40", "\t-1.5e3 ", "340", "\t0", "310",
                        "AB", "1", "\ta b\t"}}}),
     "",
     [](AcDbDatabase* db) {
         // The numbers without their blanks, a text with its tabs as control characters.
         EXPECT_NE(savedText(db).find("\n 10\n5\n 20\n6\n 70\n7\n 40\n-1.5e3\n340\n0\n310\nAB\n  1\n^Ia b^I\n"),
                   std::string::npos);
     }},
    {"a block named with a star whose record names a layout that is not written",
     dxf({{"TABLES", {"0", "TABLE", "2", "BLOCK_RECORD", "0", "BLOCK_RECORD", "2", "*X", "340", "1A", "0", "ENDTAB"}},
          {"OBJECTS", {"0", "LAYOUT", "5", "1A"}}}),
     "",
     [](AcDbDatabase* db) {
         // Without its layout the saved block is anonymous, as reading it back takes it.
         EXPECT_NE(savedText(db).find("\n  2\n*X\n 70\n1\n"), std::string::npos);
     }},
    {"a layout without subclass markers, whose page setup and own section give the same codes",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "ACAD_LAYOUT", "350", "D", "0",
                       "DICTIONARY", "5", "D", "330", "C", "100", "AcDbDictionary", "3", "Sheet", "350", "1A", "0", "LAYOUT",
                       "5", "1A", "330", "D", "1", "Setup", "70", "688", "76", "0", "1", "Sheet", "70", "1", "76", "2"}}}),
     "",
     [](AcDbDatabase* db) {
         // The first of each code is the page setup's, the second the layout's own.
         AcDbObjectPointer<AcDbLayout> layout(idOf(db, 0x1A), AcDb::kForRead);
         ASSERT_EQ(layout.openStatus(), Acad::eOk);
         EXPECT_EQ(std::wstring(layout->layoutName()), L"Sheet");
         const std::string saved = savedText(db);
         // The page setup's name and its flags of 688 are saved under AcDbPlotSettings. The
         // layout's own name and flags of 1 are saved under AcDbLayout.
         EXPECT_NE(saved.find("\n100\nAcDbPlotSettings\n  1\nSetup\n"), std::string::npos);
         EXPECT_NE(saved.find("\n 70\n688\n"), std::string::npos);
         EXPECT_NE(saved.find("\n100\nAcDbLayout\n  1\nSheet\n 70\n1\n"), std::string::npos);
     }},
    {"default records spelt in another case, named by what gives no name",
     dxf({{"TABLES", {"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "CONTINUOUS", "70", "0", "0", "ENDTAB", "0", "TABLE", "2",
                      "STYLE", "0", "STYLE", "2", "STANDARD", "70", "0", "40", "0", "0", "ENDTAB", "0", "TABLE", "2", "LAYER",
                      "0", "LAYER", "2", "A", "70", "0", "0", "ENDTAB"}},
          {"ENTITIES", {"0", "TEXT", "8", "A", "10", "0", "20", "0", "40", "1", "1", "x"}}}),
     "",
     [](AcDbDatabase* db) {
         // The layer without a line type and the text without a style name
         // the records as the file spells them.
         const std::string saved = savedText(db);
         // The layer, which gives no line type of its own, names CONTINUOUS as the file spells it,
         // and the text names STANDARD the same way.
         EXPECT_NE(saved.find("\n  2\nA\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"), std::string::npos);
         EXPECT_NE(saved.find("\n  1\nx\n 50\n0.0\n 41\n1.0\n 51\n0.0\n  7\nSTANDARD\n"), std::string::npos);
         // The host's own spelling of the line type appears nowhere in the save.
         EXPECT_EQ(saved.find("\nContinuous\n"), std::string::npos);
     }},
    {"a section the host does not know, whose first group is no group 0",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "10", "0", "20", "0", "11", "1", "21", "1"}},
          {"ACDSDATA", {"70", "2", "71", "6", "0", "ACDSSCHEMA", "90", "0", "1", "AcDb3DSolid_ASM_Data", "0", "ACDSRECORD",
                        "90", "0", "2", "AcDbDs::ID", "280", "10", "320", "2A", "2", "ASM_Data", "280", "15", "94", "2",
                        "310", "ABCD"}},
          {"THUMBNAILIMAGE", {"90", "2", "310", "BEEF"}}}),
     "",
     [](AcDbDatabase* db) {
         // Written back as read, each after the section it came after.
         const std::string saved = savedText(db);
         // The unknown section starts with its 70 and 71 rather than a group 0, and is written
         // back from that first group on.
         const size_t acds = saved.find("\n  0\nSECTION\n  2\nACDSDATA\n 70\n2\n 71\n6\n  0\nACDSSCHEMA\n");
         ASSERT_NE(acds, std::string::npos);
         // Searched from the ACDSDATA section on: its last groups are followed by THUMBNAILIMAGE
         // and then OBJECTS, each in the place it was read.
         EXPECT_NE(saved.find("\n320\n2A\n  2\nASM_Data\n280\n15\n 94\n2\n310\nABCD\n  0\nENDSEC\n  0\nSECTION\n  2\n"
                              "THUMBNAILIMAGE\n 90\n2\n310\nBEEF\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n",
                              acds),
                   std::string::npos);
     },
     true},
    {"a line whose groups come as early writers give them",
     dxf({{"ENTITIES", {"0", "LINE", "8", "0", "10", "1.5", "11", "4", "20", "2.5", "21", "6", "30", "0.5", "31", "1", "0",
                        "POINT", "20", "7", "30", "8", "10", "9"}}}),
     "",
     [](AcDbDatabase* db) {
         // The line's groups come as x, x, y, y, z, z and are sorted by code. The point's come as
         // y, z, x and give (9, 7, 8).
         const auto lines = entitiesOf<AcDbLine>(db, db->modelSpaceId());
         ASSERT_EQ(lines.size(), 1u);
         EXPECT_EQ(lines[0]->startPoint(), AcGePoint3d(1.5, 2.5, 0.5));
         EXPECT_EQ(lines[0]->endPoint(), AcGePoint3d(4, 6, 1));
         const auto points = entitiesOf<AcDbPoint>(db, db->modelSpaceId());
         ASSERT_EQ(points.size(), 1u);
         EXPECT_EQ(points[0]->position(), AcGePoint3d(9, 7, 8));
     }},
    {"a header variable after the header's end",
     "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n9\n$TEXTSIZE\n40\n3.5\n0\nSECTION\n2\nENTITIES\n"
     "0\nPOINT\n5\n30\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n",
     "DXF line 11: header variable $TEXTSIZE outside the HEADER section: kept",
     [](AcDbDatabase* db) {
         // The $TEXTSIZE stranded after the header's ENDSEC is still taken, and the entities after
         // it are still read.
         resbuf size{};
         ASSERT_EQ(db->getHeaderVar(L"TEXTSIZE", size), Acad::eOk);
         EXPECT_EQ(size.resval.rreal, 3.5);
         EXPECT_EQ(entitiesOf<AcDbPoint>(db, db->modelSpaceId()).size(), 1u);
     },
     true},
    {"groups between sections",
     "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n5\n2A\n0\nLINE\n8\nX\n0\nENDSEC\n0\nSECTION\n2\n"
     "ENTITIES\n0\nPOINT\n5\n30\n10\n1\n20\n2\n0\nENDSEC\n999\nnote\n0\nCIRCLE\n0\nEOF\n",
     "DXF line 11: groups outside a section skipped\nDXF line 35: groups outside a section skipped",
     // ezdxf refuses the given file (its stray ENDSEC).
     [](AcDbDatabase* db) { EXPECT_EQ(modelLayers(db), "0;"); }},
    {"a group whose members name no group among their reactors",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1", "0", "CIRCLE", "5", "2B",
                        "8", "0", "10", "0", "20", "0", "40", "1"}},
          {"OBJECTS", groupObjects("2C", {"2B", "2A"})}}),
     "",
     [](AcDbDatabase* db) {
         // Neither member named the group among its reactors. The reader links each member to the
         // group.
         const AcDbObjectId group = idOf(db, 0x2C);
         EXPECT_EQ(reactorsOf(db, 0x2A), std::vector<AcDbObjectId>{group});
         EXPECT_EQ(reactorsOf(db, 0x2B), std::vector<AcDbObjectId>{group});
         AcDbGroup* g = nullptr;
         ASSERT_EQ(acdbOpenObject(g, group, AcDb::kForRead), Acad::eOk);
         AcDbObjectIdArray members;
         g->allEntityIds(members);
         g->close();
         ASSERT_EQ(members.length(), 2);
         // The group keeps its members in the order the file listed them: 2B, then 2A.
         EXPECT_EQ(members[0], idOf(db, 0x2B));
         EXPECT_EQ(members[1], idOf(db, 0x2A));
         // The links are saved, and the members in the group's order.
         const std::string saved = savedText(db);
         // The saved line names the group among its reactors, right after its handle.
         EXPECT_NE(saved.find("\nLINE\n  5\n2A\n102\n{ACAD_REACTORS\n330\n2C\n102\n}\n"), std::string::npos);
         EXPECT_NE(saved.find("\n340\n2B\n340\n2A\n"), std::string::npos);
     },
     true},
    {"an entity that names a group which does not hold it",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "102", "{ACAD_REACTORS", "330", "2C", "102", "}", "8", "0", "10", "0", "20",
                        "0", "11", "1", "21", "1", "0", "CIRCLE", "5", "2B", "8", "0", "10", "0", "20", "0", "40", "1"}},
          {"OBJECTS", groupObjects("2C", {"2B"})}}),
     "DXF line 5: object 2A names group 2C, which does not hold it: the link is dropped",
     [](AcDbDatabase* db) {
         // The line's link to a group that does not hold it is dropped. The circle, which the
         // group does hold, gets one.
         EXPECT_TRUE(reactorsOf(db, 0x2A).empty());
         EXPECT_EQ(reactorsOf(db, 0x2B), std::vector<AcDbObjectId>{idOf(db, 0x2C)});
     }},
    {"handle groups that hold no handle: an owner, a handle, a member and an xrecord's reference",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "330", "MODEL", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1", "0",
                        "CIRCLE", "5", "XYZ", "8", "0", "10", "0", "20", "0", "40", "1"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "ACAD_GROUP", "350", "D", "3",
                       "NOTES", "350", "E", "0", "DICTIONARY", "5", "D", "330", "C", "100", "AcDbDictionary", "3", "G", "350",
                       "2C", "0", "GROUP", "5", "2C", "330", "D", "100", "AcDbGroup", "300", "", "70", "0", "71", "1", "340",
                       "2A", "340", "THE CIRCLE", "0", "XRECORD", "5", "E", "330", "C", "100", "AcDbXrecord", "280", "1",
                       "1", "before", "340", "  ", "1", "after"}}}),
     "DXF line 84: group 340 holds no handle (\"THE CIRCLE\"): no reference taken",
     [](AcDbDatabase* db) {
         // The line, owned by MODEL, and the circle, with handle XYZ, are both kept.
         EXPECT_EQ(entitiesOf<AcDbEntity>(db, db->modelSpaceId()).size(), 2u);
         AcDbObjectPointer<AcDbGroup> group(idOf(db, 0x2C), AcDb::kForRead);
         ASSERT_EQ(group.openStatus(), Acad::eOk);
         AcDbObjectIdArray members;
         group->allEntityIds(members);
         // Only 2A is a member: the 340 of "THE CIRCLE" is taken as no reference.
         EXPECT_EQ(members.length(), 1);
         // The reference that names nothing keeps its place among the data.
         AcDbObjectPointer<AcDbXrecord> notes(idOf(db, 0xE), AcDb::kForRead);
         ASSERT_EQ(notes.openStatus(), Acad::eOk);
         resbuf* data = nullptr;
         ASSERT_EQ(notes->rbChain(&data), Acad::eOk);
         int items = 0;
         for (const resbuf* rb = data; rb; rb = rb->rbnext) ++items;
         // "before", the blank reference and "after": three items, with the blank one in its
         // place.
         EXPECT_EQ(items, 3);
         acutRelRb(data);
     }},
    {"a SEQEND with the handle of an object",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1", "0", "POLYLINE", "5",
                        "2B", "8", "0", "66", "1", "70", "8", "0", "VERTEX", "5", "2C", "8", "0", "10", "0", "20", "0", "30",
                        "0", "70", "32", "0", "VERTEX", "5", "2D", "8", "0", "10", "1", "20", "1", "30", "1", "70", "32",
                        "0", "SEQEND", "5", "2A", "8", "0"}}}),
     "DXF line 57: handle 2A used twice: this SEQEND gets handle ",
     [](AcDbDatabase* db) {
         // The line keeps 2A and the SEQEND takes another handle, so 2A is saved once, on the
         // line.
         EXPECT_EQ(savedHandles(db, "2A"), 1u);
         EXPECT_NE(savedText(db).find("LINE\n  5\n2A\n"), std::string::npos);
     }},
    {"an R14 file without layouts or dimension styles whose last handle is a SEQEND's, below its seed",
     dxf({{"HEADER", {"9", "$ACADVER", "1", "AC1014", "9", "$HANDSEED", "5", "40"}},
          {"ENTITIES", {"0", "POLYLINE", "5", "20", "8", "0", "66", "1", "70", "8", "0", "VERTEX", "5", "21", "8", "0", "10",
                        "0", "20", "0", "30", "0", "70", "32", "0", "VERTEX", "5", "22", "8", "0", "10", "1", "20", "1",
                        "30", "1", "70", "32", "0", "SEQEND", "5", "3F", "8", "0"}}}),
     "",
     [](AcDbDatabase* db) {
         // What the host adds (tables, the "Standard" dimension style, the
         // layouts) takes handles after the file's and its seed.
         AcDbObjectIdArray ids;
         // Every handle must be one of the file's 0x20 to 0x22, or at least the seed 0x40. A
         // handle below 0x20, or from 0x23 to 0x3F, is reported in hex.
         db->getObjectIds(ids);
         for (const AcDbObjectId& id : ids) {
             const unsigned long long handle = id.handle().value();
             if (handle < 0x20 || (handle > 0x22 && handle < 0x40)) ADD_FAILURE() << std::hex << handle;
         }
         AcDbDictionary* layouts = nullptr;
         ASSERT_EQ(acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForRead), Acad::eOk);
         // The host made layouts that the R14 file lacked.
         EXPECT_GT(layouts->numEntries(), 0);
         layouts->close();
         // The SEQEND keeps its handle 3F.
         EXPECT_NE(savedText(db).find("SEQEND\n  5\n3F\n"), std::string::npos);
     }},
    {"a group of an application the host keeps none of",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "102", "{OTHER_APP", "1", "x", "102", "}", "8", "0", "10", "0", "20", "0",
                        "11", "1", "21", "1"}}}),
     "DXF line 10: group 102 (\"{OTHER_APP\") of the LINE skipped: the host keeps no such group of an application",
     [](AcDbDatabase* db) { EXPECT_EQ(savedText(db).find("OTHER_APP"), std::string::npos); }},
    {"an embedded object of a kind that keeps none",
     dxf({{"ENTITIES", {"0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1", "101", "Embedded Object", "70", "1"}}}),
     "DXF line 16: group 101 (\"Embedded Object\") of the LINE skipped: the host keeps no embedded object of a LINE",
     [](AcDbDatabase* db) { EXPECT_EQ(entitiesOf<AcDbLine>(db, db->modelSpaceId()).size(), 1u); }},
    {"a header variable with a group after its value",
     dxf({{"HEADER", {"9", "$TEXTSIZE", "40", "3.5", "70", "1"}}}),
     "DXF line 10: group 70 (\"1\") of the $TEXTSIZE skipped: a header variable has one value",
     [](AcDbDatabase* db) {
         resbuf size{};
         ASSERT_EQ(db->getHeaderVar(L"TEXTSIZE", size), Acad::eOk);
         // The $TEXTSIZE keeps its one value, 3.5, and the 70 after it is dropped.
         EXPECT_EQ(size.resval.rreal, 3.5);
     }},
    {"a light-weight polyline's bulge before its first vertex, and a vertex given a z and an identifier",
     dxf({{"ENTITIES", {"0", "LWPOLYLINE", "90", "2", "42", "1", "10", "0", "20", "0", "30", "5", "91", "7", "10", "1", "20",
                        "1"}}}),
     "DXF line 10: group 42 (\"1\") of the LWPOLYLINE skipped: it comes before the first vertex\n"
     "DXF line 16: group 30 (\"5\") of the LWPOLYLINE skipped: a vertex of a light-weight polyline has no z: its "
     "elevation is 38\n"
     "DXF line 18: group 91 (\"7\") of the LWPOLYLINE skipped: a vertex's identifier is not kept",
     [](AcDbDatabase* db) {
         // The bulge before the first vertex, the vertex's z and its identifier are all skipped.
         // Two vertices remain, and the elevation stays 0 instead of taking the z.
         const auto polylines = entitiesOf<AcDbPolyline>(db, db->modelSpaceId());
         ASSERT_EQ(polylines.size(), 1u);
         EXPECT_EQ(polylines[0]->numVerts(), 2u);
         EXPECT_EQ(polylines[0]->elevation(), 0.0);
     }},
    {"a header variable's point given twice",
     dxf({{"HEADER", {"9", "$INSBASE", "10", "1", "20", "2", "30", "3", "10", "4", "20", "5", "30", "6"}}}),
     "DXF line 14: group 10 (\"4\") of the $INSBASE skipped: a header variable has one value\n"
     "DXF line 16: group 20 (\"5\") of the $INSBASE skipped: a header variable has one value\n"
     "DXF line 18: group 30 (\"6\") of the $INSBASE skipped: a header variable has one value",
     [](AcDbDatabase* db) {
         resbuf base{};
         ASSERT_EQ(db->getHeaderVar(L"INSBASE", base), Acad::eOk);
         // The first point, (1, 2, 3), stays; each of the second's three groups is skipped.
         EXPECT_EQ(AcGePoint3d(base.resval.rpoint[0], base.resval.rpoint[1], base.resval.rpoint[2]), AcGePoint3d(1, 2, 3));
     }},
    {"a header variable that names a record given as a point",
     dxf({{"HEADER", {"9", "$CLAYER", "10", "0", "20", "5"}}}),
     "DXF line 10: group 20 (\"5\") of the $CLAYER skipped: a header variable has one value", nullptr},
    {"a table head with a group no table has",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "5", "2", "100", "AcDbSymbolTable", "70", "1", "62", "5", "0", "LAYER",
                      "2", "ROAD", "70", "0", "62", "3", "0", "ENDTAB"}}}),
     "DXF line 16: group 62 (\"5\") of the TABLE skipped: no table keeps it",
     [](AcDbDatabase* db) {
         AcDbLayerTable* layers = nullptr;
         ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
         // The 62 in the table head is skipped, and the table's records are still read.
         EXPECT_TRUE(layers->has(L"ROAD"));
         layers->close();
     }},
    {"a class with a group no class has",
     dxf({{"CLASSES", {"0", "CLASS", "1", "THING", "2", "AcDbThing", "3", "App", "90", "0", "91", "0", "280", "0", "281",
                       "0", "62", "1"}}}),
     "DXF line 22: group 62 (\"1\") of the CLASS skipped: no class has it", nullptr},
    {"a coordinate of a point the record does not give",
     dxf({{"ENTITIES", {"0", "TEXT", "10", "0", "20", "0", "40", "2", "1", "t", "21", "5"}}}),
     "DXF line 16: group 21 (\"5\") of the TEXT skipped: a coordinate without its point", nullptr},
    {"flags no host record keeps, and the corners of a viewport of a configuration of several",
     dxf({{"TABLES", {"0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*ACTIVE", "70", "0", "10", "0.5", "20", "0", "11", "1",
                      "21", "1", "12", "5", "22", "5", "40", "10", "41", "1", "0", "ENDTAB", "0", "TABLE", "2", "LTYPE", "0",
                      "LTYPE", "2", "DASHED", "70", "64", "3", "", "72", "65", "73", "0", "40", "0", "0", "ENDTAB"}}}),
     "",
     [](AcDbDatabase* db) {
         // Written back as the file gave them.
         const std::string saved = savedText(db);
         EXPECT_NE(saved.find("\n 10\n0.5\n 20\n0\n 11\n1.0\n 21\n1.0\n"), std::string::npos);
         // The line type's flags of 64 are saved as given, though no host record keeps them.
         EXPECT_NE(saved.find("\n  2\nDASHED\n 70\n64\n"), std::string::npos);
     }},
    laterKindsWithoutMarkers("an R12 file, without the subclass markers that file has none of", "AC1009"),
    laterKindsWithoutMarkers("an R2000 file, without the subclass markers it should have", "AC1015"),
    laterKindsWithoutMarkers("an R2004 file, without the subclass markers it should have", "AC1018"),
    {"id buffers a layer index holds that name no owner",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1"}},
          {"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "INDEX", "350", "20", "0",
                       "LAYER_INDEX", "5", "20", "330", "C", "100", "AcDbIndex", "40", "2451544.0", "100",
                       "AcDbLayerIndex", "8", "0", "360", "21", "90", "1", "0", "IDBUFFER", "5", "21", "330", "0", "100",
                       "AcDbIdBuffer", "330", "2A"}}}),
     "object 21 names no owner: owned by LAYER_INDEX 20, which holds it",
     [](AcDbDatabase* db) {
         // The id buffer gave an owner of 0, but the index holds it by a 360. It is owned by the
         // index and saved naming 20.
         AcDbObject* buffer = nullptr;
         ASSERT_EQ(acdbOpenObject(buffer, idOf(db, 0x21), AcDb::kForRead), Acad::eOk);
         EXPECT_EQ(buffer->ownerId(), idOf(db, 0x20));
         buffer->close();
         EXPECT_NE(savedText(db).find("IDBUFFER\n  5\n21\n330\n20\n"), std::string::npos);
     }},
    {"a reference kept as read to an object that belongs to nothing",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "INDEX", "350", "20", "0",
                       "LAYER_INDEX", "5", "20", "330", "C", "100", "AcDbIndex", "40", "2451544.0", "100",
                       "AcDbLayerIndex", "8", "0", "340", "21", "90", "1", "0", "XRECORD", "5", "21", "330", "0", "100",
                       "AcDbXrecord", "280", "1", "1", "x"}}}),
     "",
     [](AcDbDatabase* db) {
         // Not the index's, which names it softly: left out, and the reference with it.
         const std::string saved = savedText(db);
         // The reader may or may not warn about the unowned object. When it does, it must also
         // warn that the index's reference is left out.
         const std::string warnings = warningsOf();
         if (warnings.find("object 21 has no owner") != std::string::npos) {
             EXPECT_NE(warnings.find("the LAYER_INDEX 20 refers to object 21, which is not saved: the reference is left out"),
                       std::string::npos)
                 << warnings;
         }
         // Neither the xrecord nor the 340 that named it is saved; the index is.
         EXPECT_EQ(saved.find("XRECORD"), std::string::npos);
         EXPECT_EQ(saved.find("\n340\n21\n"), std::string::npos);
         EXPECT_NE(saved.find("LAYER_INDEX"), std::string::npos);
     }},
    {"a dictionary key apart from its object, and one without",
     dxf({{"OBJECTS", {"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "3", "ACAD_GROUP", "350", "D",
                       "3", "LOST", "3", "ACAD_MLINESTYLE", "280", "0", "350", "E", "0", "DICTIONARY", "5", "D", "330",
                       "C", "100", "AcDbDictionary", "0", "DICTIONARY", "5", "E", "330", "C", "100", "AcDbDictionary"}}}),
     "DXF line 24: the object of dictionary key \"ACAD_MLINESTYLE\" (line 20) comes after other groups: taken as its entry",
     [](AcDbDatabase* db) {
         // When the reader gives warnings, one must name the key LOST, which is followed by
         // another key rather than by an object.
         const std::string warnings = warningsOf();
         if (!warnings.empty()) {
             EXPECT_NE(warnings.find("DXF line 18: dictionary key \"LOST\" without its object skipped"), std::string::npos)
                 << warnings;
         }
         // ACAD_MLINESTYLE, whose 350 comes after a 280, still holds E in the root.
         EXPECT_EQ(heldEntry(db->namedObjectsDictionaryId(), L"ACAD_MLINESTYLE", idOf(db, 0xC)), idOf(db, 0xE));
         EXPECT_EQ(savedText(db).find("LOST"), std::string::npos);
     }},
    {"a reference to handle FFFFFFFFFFFFFFFF, the last there is",
     dxf({{"HEADER", {"9", "$HANDSEED", "5", "30"}},
          {"ENTITIES", {"0", "LINE", "5", "2A", "8", "0", "347", "FFFFFFFFFFFFFFFF", "10", "0", "20", "0", "11", "1", "21",
                        "1"}}}),
     "handle FFFFFFFFFFFFFFFF refers to no object: the reference is dropped",
     [](AcDbDatabase* db) {
         // The seed stays between 0x30 and 0x1000 instead of following the reference past the last
         // handle there is.
         EXPECT_GE(db->handseed().value(), 0x30u);
         EXPECT_LT(db->handseed().value(), 0x1000u) << std::hex << db->handseed().value();
         EXPECT_EQ(savedText(db).find("FFFFFFFFFFFFFFFF"), std::string::npos);
         // A new object takes the next handle.
         AcDbBlockTableRecord* model = nullptr;
         ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
         // A line added after the read takes its handle from the seed, so the handle falls between
         // 0x30 and 0x100.
         auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
         AcDbObjectId added;
         EXPECT_EQ(model->appendAcDbEntity(added, line), Acad::eOk);
         line->close();
         model->close();
         EXPECT_GE(added.handle().value(), 0x30u);
         EXPECT_LT(added.handle().value(), 0x100u);
     }},
    {"a circle's centre and radius and a text's string and height before their kind's marker",
     dxf({{"ENTITIES", {"0", "CIRCLE", "5", "2A", "100", "AcDbEntity", "8", "0", "10", "1", "20", "2", "30", "0",
                        "40", "3", "100", "AcDbCircle", "0", "TEXT", "5", "2B", "100", "AcDbEntity", "8", "0", "1",
                        "road", "40", "2.5", "100", "AcDbText", "10", "4", "20", "5", "30", "0", "100", "AcDbText"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbCircle* circle = onlyOf<AcDbCircle>(db);
         ASSERT_TRUE(circle);
         // The centre and radius given before AcDbCircle are still the circle's, as are the string
         // and height given before AcDbText.
         EXPECT_EQ(circle->center(), AcGePoint3d(1, 2, 0));
         EXPECT_EQ(circle->radius(), 3.0);
         const AcDbText* text = onlyOf<AcDbText>(db);
         ASSERT_TRUE(text);
         EXPECT_STREQ(text->textString(), L"road");
         EXPECT_EQ(text->height(), 2.5);
         EXPECT_EQ(text->position(), AcGePoint3d(4, 5, 0));
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a kind's own groups before a marker not its own: one no kind knows, another kind's, its later section's",
     dxf({{"ENTITIES", {"0", "LWPOLYLINE", "5", "2A", "100", "AcDbEntity", "8", "0", "43", "0.7", "100",
                        "AcDbCurve", "90", "2", "10", "0", "20", "0", "10", "1", "20", "0", "0", "POLYLINE", "5",
                        "2B", "100", "AcDbEntity", "8", "0", "40", "1.5", "100", "AcDb3dPolyline", "66", "1", "10",
                        "0", "20", "0", "30", "0", "0", "VERTEX", "5", "2C", "8", "0", "10", "0", "20", "0", "0",
                        "VERTEX", "5", "2D", "8", "0", "10", "1", "20", "0", "0", "SEQEND", "5", "2E", "8", "0",
                        "0", "DIMENSION", "5", "2F", "100", "AcDbEntity", "8", "0", "70", "161", "1", "<> m",
                        "100", "AcDbAlignedDimension", "13", "0", "23", "0", "14", "5", "24", "0"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbPolyline* light = onlyOf<AcDbPolyline>(db);
         ASSERT_TRUE(light);
         double width = 0;
         ASSERT_EQ(light->getConstantWidth(width), Acad::eOk);
         // The width given before AcDbCurve, a marker the light-weight polyline does not have, is
         // its constant width.
         EXPECT_EQ(width, 0.7);
         const AcDb2dPolyline* polyline = onlyOf<AcDb2dPolyline>(db);
         ASSERT_TRUE(polyline);
         // The POLYLINE's start width, given before its marker, becomes the default start width of
         // what the check finds as a 2D polyline.
         EXPECT_EQ(polyline->defaultStartWidth(), 1.5);
         // Without the marker of the dimension's common section, its text is the dimension's all the same.
         const AcDbAlignedDimension* dimension = onlyOf<AcDbAlignedDimension>(db);
         ASSERT_TRUE(dimension);
         EXPECT_STREQ(dimension->dimensionText(), L"<> m");
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a multi-line text's direction given again as none, beside a rotation",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "1", "20", "2",
                        "40", "2.5", "1", "A", "50", "45", "11", "0", "21", "1", "11", "0", "21", "0"}}}),
     "DXF line 26: group 11 (\"0\") of the MTEXT skipped: the point is given again on line 30, which is taken",
     [](AcDbDatabase* db) {
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // The second 11, of (0, 0), replaces the first. The rotation of 45 degrees is then taken
         // as pi/4.
         EXPECT_NEAR(text->rotation(), std::numbers::pi / 4, 1e-12);
         // The zero direction is saved as the file gave it.
         EXPECT_NE(savedText(db).find("\n 11\n0\n 21\n0\n"), std::string::npos);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"multi-line texts' direction and rotation beside their columns, whose place is an 11 as well",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "1", "20", "2",
                        "40", "2.5", "1", "A", "11", "0", "21", "1", "101", "Embedded Object", "70", "1", "10", "0",
                        "20", "1", "30", "0", "11", "1", "21", "2", "31", "0", "40", "0", "41", "0", "46", "0", "0",
                        "MTEXT", "5", "2B", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "1", "20", "2",
                        "40", "2.5", "1", "B", "50", "45", "101", "Embedded Object", "70", "1", "10", "0", "20", "1",
                        "30", "0", "11", "1", "21", "2", "31", "0", "40", "0", "41", "0", "46", "0"}}}),
     "",
     [](AcDbDatabase* db) {
         const std::vector<AcDbMText*> texts = entitiesOf<AcDbMText>(db, db->modelSpaceId());
         ASSERT_EQ(texts.size(), 2u);
         // The 11 inside the embedded object is the columns' place, not a direction. The first
         // text's direction (0, 1) gives a quarter turn, and the second text keeps its 45 degrees.
         EXPECT_NEAR(texts[0]->rotation(), std::numbers::pi / 2, 1e-12);
         EXPECT_NEAR(texts[1]->rotation(), std::numbers::pi / 4, 1e-12);
         EXPECT_NE(savedText(db).find("\n 11\n0\n 21\n1\n101\nEmbedded Object\n"), std::string::npos);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a multi-line text's normal given twice after its direction",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "1", "20", "2",
                        "40", "2.5", "1", "A", "11", "1", "21", "1", "210", "0", "220", "0", "230", "-1", "210", "0",
                        "220", "0", "230", "1"}}}),
     "DXF line 28: group 210 (\"0\") of the MTEXT skipped: the point is given again on line 34, which is taken",
     [](AcDbDatabase* db) {
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // The second normal, +z, is taken over the first. The direction (1, 1) gives a rotation
         // of pi/4.
         EXPECT_EQ(text->normal(), AcGeVector3d(0, 0, 1));
         EXPECT_NEAR(text->rotation(), std::numbers::pi / 4, 1e-12);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a line's start point whose groups stand on both sides of its marker",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "100", "AcDbEntity", "8", "0", "10", "1", "100", "AcDbLine", "20",
                        "2", "30", "0", "11", "5", "21", "6", "31", "0"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbLine* line = onlyOf<AcDbLine>(db);
         ASSERT_TRUE(line);
         // The x from before the marker and the y after it make one point, (1, 2, 0).
         EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 0));
         EXPECT_EQ(line->endPoint(), AcGePoint3d(5, 6, 0));
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a circle's radius before its marker and after it",
     dxf({{"ENTITIES", {"0", "CIRCLE", "5", "2A", "100", "AcDbEntity", "8", "0", "40", "7", "100", "AcDbCircle",
                        "10", "1", "20", "2", "30", "0", "40", "3"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbCircle* circle = onlyOf<AcDbCircle>(db);
         ASSERT_TRUE(circle);
         // The radius after the marker, 3, is taken over the 7 before it, and the case expects no
         // warning for it.
         EXPECT_EQ(circle->radius(), 3.0);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a kind's own groups before a marker no kind knows: a circle's radius, a light-weight polyline's width before its "
     "first vertex",
     dxf({{"ENTITIES", {"0", "CIRCLE", "5", "2A", "100", "AcDbEntity", "8", "0", "40", "3", "100", "0", "10", "1", "20",
                        "2", "0", "LWPOLYLINE", "5", "2B", "100", "AcDbEntity", "8", "0", "41", "0.2", "100", "0", "90",
                        "2", "10", "0", "20", "0", "10", "1", "20", "1"}}}),
     "DXF line 30: group 41 (\"0.2\") of the LWPOLYLINE skipped: it comes before the first vertex",
     [](AcDbDatabase* db) {
         // The marker "0" is one no kind knows. The radius before it still counts, and the centre
         // after it too.
         const AcDbCircle* circle = onlyOf<AcDbCircle>(db);
         ASSERT_TRUE(circle);
         EXPECT_EQ(circle->radius(), 3.0);
         EXPECT_EQ(circle->center(), AcGePoint3d(1, 2, 0));
         const AcDbPolyline* polyline = onlyOf<AcDbPolyline>(db);
         ASSERT_TRUE(polyline);
         EXPECT_EQ(polyline->numVerts(), 2u);
         // Both start at -1, so a call that filled in nothing would show.
         double start = -1.0, end = -1.0;
         polyline->getWidthsAt(0, start, end);
         // The width before the first vertex was skipped, so the end width is 0.
         EXPECT_EQ(end, 0.0);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a text's groups before an attribute definition's marker and after it, the record lacking the text's marker",
     dxf({{"ENTITIES", {"0", "ATTDEF", "5", "2A", "100", "AcDbEntity", "8", "0", "10", "1", "20", "2", "40", "2.5", "1",
                        "x", "100", "AcDbAttributeDefinition", "3", "Prompt", "2", "TAG", "70", "0", "50", "30"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbAttributeDefinition* definition = onlyOf<AcDbAttributeDefinition>(db);
         ASSERT_TRUE(definition);
         // Without an AcDbText marker, the text's groups on both sides of the definition's marker
         // all reach the definition.
         EXPECT_EQ(definition->position(), AcGePoint3d(1, 2, 0));
         EXPECT_EQ(definition->height(), 2.5);
         EXPECT_EQ(std::wstring(definition->textString()), L"x");
         EXPECT_EQ(std::wstring(definition->tag()), L"TAG");
         // The 50 of 30 degrees is pi/6.
         EXPECT_NEAR(definition->rotation(), 3.14159265358979 / 6, 1e-12);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a circle's thickness before a marker that is none of the kind's",
     dxf({{"ENTITIES", {"0", "CIRCLE", "5", "2A", "100", "AcDbEntity", "8", "0", "39", "5", "100", "AcDbCircleX",
                        "10", "1", "20", "2", "40", "3"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbCircle* circle = onlyOf<AcDbCircle>(db);
         ASSERT_TRUE(circle);
         // The thickness before the unknown marker AcDbCircleX is kept.
         EXPECT_EQ(circle->thickness(), 5.0);
         EXPECT_EQ(circle->radius(), 3.0);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a kind's groups before its marker given again after it at their defaults: a circle's thickness and normal, "
     "an MTEXT's lone coordinate",
     dxf({{"ENTITIES", {"0", "CIRCLE", "5", "2A", "100", "AcDbEntity", "8", "0", "39", "5", "210", "0", "220", "0",
                        "230", "-1", "100", "AcDbCircleX", "10", "1", "20", "2", "40", "3", "39", "0", "210", "0",
                        "220", "0", "230", "1", "0", "MTEXT", "5", "2B", "100", "AcDbEntity", "8", "0", "220", "0",
                        "100", "AcDbMText", "1", "x", "220", "0"}}}),
     "DXF line 16: group 210 (\"0\") of the CIRCLE skipped: the point is given again on line 32, which is taken\n"
     "DXF line 46: group 220 (\"0\") of the MTEXT skipped: a coordinate without its point\n"
     "DXF line 52: group 220 (\"0\") of the MTEXT skipped: a coordinate without its point\n",
     [](AcDbDatabase* db) {
         const AcDbCircle* circle = onlyOf<AcDbCircle>(db);
         ASSERT_TRUE(circle);
         // The defaults given after the marker are taken over the values before it: thickness 0
         // and normal +z.
         EXPECT_EQ(circle->thickness(), 0.0);
         EXPECT_EQ(circle->normal(), AcGeVector3d(0, 0, 1));
         EXPECT_EQ(circle->center(), AcGePoint3d(1, 2, 0));
         EXPECT_EQ(circle->radius(), 3.0);
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // Both lone 220s are skipped, so the MTEXT's normal stays at +z.
         EXPECT_EQ(text->normal(), AcGeVector3d(0, 0, 1));
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a block reference's attributes-follow flag on both sides of its marker, no attribute following",
     dxf({{"BLOCKS", {"0", "BLOCK", "2", "B", "70", "0", "10", "0", "20", "0", "0", "LINE", "8", "0", "10", "0", "20",
                      "0", "11", "1", "21", "1", "0", "ENDBLK"}},
          {"ENTITIES", {"0", "INSERT", "5", "2A", "100", "AcDbEntity", "8", "0", "66", "1", "100", "AcDbBlockReference",
                        "66", "1", "2", "B", "10", "5", "20", "5"}}}),
     "SEQEND missing before ENDSEC",
     [](AcDbDatabase* db) { EXPECT_TRUE(savedAgainAlike(db)); }},
    {"an MTEXT's chunks on both sides of its marker",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "3", "R = 5 \\U+212", "100",
                        "AcDbMText", "3", "6 and ", "1", "more"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // The escape \U+212 at the end of the first chunk is completed by the 6 of the next
         // chunk, giving U+2126 across both the marker and the chunks.
         EXPECT_STREQ(text->contents(), L"R = 5 \u2126 and more");
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a point's x given twice",
     dxf({{"ENTITIES", {"0", "LINE", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbLine", "10", "1", "10",
                        "2", "20", "3", "11", "5", "21", "6"}}}),
     "DXF line 16: group 10 (\"1\") of the LINE skipped: the point is given again on line 18, which is taken",
     [](AcDbDatabase* db) {
         const AcDbLine* line = onlyOf<AcDbLine>(db);
         ASSERT_TRUE(line);
         EXPECT_EQ(line->startPoint(), AcGePoint3d(2, 3, 0));
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"an arc's end angle just short of a full turn",
     dxf({{"ENTITIES", {"0", "ARC", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbCircle", "10", "0", "20",
                        "0", "40", "1", "100", "AcDbArc", "50", "90", "51", "359.9999999999739"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbArc* arc = onlyOf<AcDbArc>(db);
         ASSERT_TRUE(arc);
         // 359.9999999999739 degrees is just under 2π, about 6.2832 radians, and so above 6.28.
         EXPECT_GT(arc->endAngle(), 6.28);
         // The save keeps the angle's digits instead of writing a full 360.
         EXPECT_NE(savedText(db).find("\n 51\n359.9999999999"), std::string::npos);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a multi-line text whose escape is cut between a chunk and the rest",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "0", "20",
                        "0", "40", "2", "3", "R = 5 \\U+212", "1", "6 m"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // The escape cut between the 3 and the 1 group is joined into one character.
         EXPECT_STREQ(text->contents(), L"R = 5 \u2126 m");
     }},
    {"escapes of half a character, alone and in pairs",
     dxf({{"HEADER", {"9", "$ACADVER", "1", "AC1015"}},
          {"ENTITIES", {"0", "TEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbText", "10", "0", "20",
                        "0", "40", "2", "1", "a\\U+D800x\\U+DC7F \\U+D83D\\U+DE00"}}}),
     "DXF line 32: the escape \\U+D800 stands for half of a character, without its other half: read as U+FFFD",
     [](AcDbDatabase* db) {
         const AcDbText* text = onlyOf<AcDbText>(db);
         ASSERT_TRUE(text);
         // The lone halves D800 and DC7F each become U+FFFD. The pair D83D DE00 becomes one
         // character: 0x10000 + 0x3D × 0x400 + 0x200 = 0x1F600.
         EXPECT_EQ(std::wstring(text->textString()), std::wstring(L"a\uFFFDx\uFFFD ") + wchar_t(0x1F600));
     }},
    {"a block's end given a line type scale and made invisible",
     dxf({{"BLOCKS", {"0", "BLOCK", "2", "B", "70", "0", "10", "0", "20", "0", "0", "ENDBLK", "48", "2.5", "60",
                      "1"}}}),
     "DXF line 18: group 48 (\"2.5\") of the ENDBLK: saved as 1\n"
     "DXF line 20: group 60 (\"1\") of the ENDBLK: saved as 0",
     nullptr},
    {"table heads with a count and a list of records where no table keeps them, and one naming no record",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "70", "1", "71", "1", "340", "2C", "0", "LAYER", "2", "ROAD", "70",
                      "0", "62", "3", "0", "ENDTAB", "0", "TABLE", "2", "DIMSTYLE", "70", "1", "100",
                      "AcDbDimStyleTable", "71", "2", "340", "2D", "340", "2E", "0", "DIMSTYLE", "105", "2D", "2",
                      "Standard", "70", "0", "0", "ENDTAB"}}}),
     "DXF line 12: group 71 (\"1\") of the TABLE skipped: no table keeps it\n"
     "DXF line 14: group 340 (\"2C\") of the TABLE skipped: no table keeps it\n"
     "DXF line 38: group 340 (\"2E\") of the TABLE names no dimension style of the table: not saved",
     nullptr},
    {"header variables naming a text style the file lacks, a standard line type and no layer, and one without a value",
     dxf({{"HEADER", {"9", "$TEXTSTYLE", "7", "ROADS", "9", "$CLAYER", "8", "", "9", "$TEXTSIZE", "9", "$LTSCALE", "40",
                      "2", "9", "$CELTYPE", "6", "BYBLOCK"}}}),
     "DXF line 14: header variable $TEXTSIZE without a value skipped\n"
     "DXF line 12: $CLAYER names no layer: the drawing's default kept\n"
     "DXF line 8: the STYLE table has no text style \"ROADS\": made with default properties",
     [](AcDbDatabase* db) {
         EXPECT_EQ(nameOf(db->textstyle()), L"ROADS");
         EXPECT_EQ(nameOf(db->celtype()), L"ByBlock");
         resbuf scale{};
         ASSERT_EQ(db->getHeaderVar(L"LTSCALE", scale), Acad::eOk);
         // $LTSCALE, given after the variable without a value, is still read as 2.
         EXPECT_EQ(scale.resval.rreal, 2.0);
     }},
    {"a class that names no record type",
     dxf({{"CLASSES", {"0", "CLASS", "2", "AcDbThing", "3", "App", "90", "0", "91", "0", "280", "0", "281", "0", "0",
                       "DIMSTYLE5"}}}),
     "DXF line 5: a class that names no record type skipped\n"
     "DXF line 19: a class that names no record type skipped",
     nullptr},
    {"a layer's flags given twice",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "ROAD", "70", "257", "62", "3", "70", "0", "0",
                      "ENDTAB"}}}),
     "DXF line 14: group 70 (\"257\") of the LAYER skipped: the value is given again on line 18, which is taken",
     [](AcDbDatabase* db) {
         AcDbLayerTable* layers = nullptr;
         ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
         AcDbLayerTableRecord* layer = nullptr;
         const Acad::ErrorStatus found = layers->getAt(L"ROAD", layer, AcDb::kForRead);
         layers->close();
         ASSERT_EQ(found, Acad::eOk);
         // The later flags of 0 replace 257, so the layer is not frozen.
         EXPECT_FALSE(layer->isFrozen());
         layer->close();
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"an insertion's x scale given twice, the first one it cannot take",
     insertOfB({"41", "0", "41", "2"}),
     "DXF line 52: group 41 (\"0\") of the INSERT skipped: the value is given again on line 54, which is taken",
     scaledAs(AcGeScale3d(2, 1, 1))},
    {"an insertion's y scale given twice, the second one it cannot take",
     insertOfB({"42", "3", "42", "0"}),
     "DXF line 52: group 42 (\"3\") of the INSERT skipped: the value is given again on line 54, which is taken",
     scaledAs(AcGeScale3d(1, 1, 1))},
    {"an insertion's z scale given twice, the first no number",
     insertOfB({"43", "nan", "43", "0.5"}),
     "DXF line 52: group 43 (\"nan\") of the INSERT skipped: the value is given again on line 54, which is taken",
     scaledAs(AcGeScale3d(1, 1, 0.5))},
    {"a multi-line text's direction given twice as a vector",
     dxf({{"ENTITIES", {"0", "MTEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbMText", "10", "0", "20", "0",
                        "40", "2", "11", "1", "21", "0", "31", "0", "11", "0", "21", "1", "31", "0", "1", "x"}}}),
     "DXF line 22: group 11 (\"1\") of the MTEXT skipped: the point is given again on line 28, which is taken",
     [](AcDbDatabase* db) {
         const AcDbMText* text = onlyOf<AcDbMText>(db);
         ASSERT_TRUE(text);
         // The second direction, (0, 1, 0), replaces (1, 0, 0), which gives a quarter turn.
         EXPECT_NEAR(text->rotation(), M_PI / 2, 1e-15);
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"a viewport's corner given twice",
     dxf({{"TABLES", {"0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*ACTIVE", "70", "0", "10", "0.1", "20", "0.1",
                      "10", "0.25", "20", "0.5", "0", "ENDTAB"}}}),
     "DXF line 16: group 10 (\"0.1\") of the VPORT skipped: the point is given again on line 20, which is taken",
     [](AcDbDatabase* db) {
         const std::string saved = savedText(db);
         // The corner given last, (0.25, 0.5), is saved, and 0.1 appears nowhere in the save.
         EXPECT_NE(saved.find("\n 10\n0.25\n 20\n0.5\n"), std::string::npos) << saved;
         EXPECT_EQ(saved.find("\n0.1\n"), std::string::npos);
     }},
    {"a text at the left of its baseline given an alignment point",
     dxf({{"ENTITIES", {"0", "TEXT", "5", "2A", "100", "AcDbEntity", "8", "0", "100", "AcDbText", "10", "1", "20", "2",
                        "40", "2", "1", "x", "11", "10", "21", "0"}}}),
     "",
     [](AcDbDatabase* db) {
         const AcDbText* text = onlyOf<AcDbText>(db);
         ASSERT_TRUE(text);
         // A text left on its baseline keeps its alignment point, (10, 0, 0), apart from its
         // position, (1, 2, 0).
         EXPECT_TRUE(text->isDefaultAlignment());
         EXPECT_EQ(text->position(), AcGePoint3d(1, 2, 0));
         EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(10, 0, 0));
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    {"viewport configurations giving their width ratio before their height, of 10 and of 0, and after a height of 0 "
     "before another the record's section does not take",
     dxf({{"TABLES", {"0", "TABLE", "2", "VPORT", "0", "VPORT", "5", "2A", "2", "*Active", "70", "0", "41", "1.5", "40",
                      "10", "0", "VPORT", "5", "2B", "2", "*Active", "70", "0", "41", "0", "40", "0", "0", "VPORT", "5",
                      "2C", "2", "*Active", "100", "AcDbViewportTableRecord", "40", "0", "41", "2", "100",
                      "AcDbSymbolTableRecord", "40", "5", "0", "ENDTAB"}}}),
     "",
     [](AcDbDatabase* db) {
         // The width is the ratio times the height: 2A's 1.5 × 10 gives 15. 2B and 2C, of height
         // 0, are expected at width 1. 2C's 40 of 5, after the AcDbSymbolTableRecord marker, is
         // not taken as its height.
         for (const auto& [handle, height, width] :
              {std::tuple(0x2A, 10.0, 15.0), std::tuple(0x2B, 0.0, 1.0), std::tuple(0x2C, 0.0, 1.0)}) {
             AcDbObjectPointer<AcDbViewportTableRecord> view(idOf(db, handle), AcDb::kForRead);
             ASSERT_EQ(view.openStatus(), Acad::eOk);
             EXPECT_EQ(view->height(), height);
             EXPECT_EQ(view->width(), width);
         }
         EXPECT_TRUE(savedAgainAlike(db));
     }},
    // As an old library writes them: the text styles follow the layer
    // table's end without a table head of their own, ended by an ENDTAB.
    {"text style records after the layer table without a table head",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "70", "1", "0", "LAYER", "2", "0", "70", "0", "62", "7", "6",
                      "CONTINUOUS", "0", "ENDTAB", "0", "STYLE", "2", "Road", "70", "0", "40", "0", "41", "0.8", "3",
                      "txt", "0", "STYLE", "2", "Well", "70", "0", "40", "2.5", "41", "1", "3", "simplex", "0",
                      "ENDTAB"}},
          {"ENTITIES", {"0", "TEXT", "8", "0", "10", "1", "20", "2", "40", "2", "1", "K0+100", "7", "Well"}}}),
     "DXF line 23: STYLE record outside a table: taken into the STYLE table",
     [](AcDbDatabase* db) {
         // Once for the run of them.
         const std::vector<std::string>& warnings = cadhost::lastDxfWarnings();
         // The run of two style records gives at most one warning.
         EXPECT_LE(std::count_if(warnings.begin(), warnings.end(),
                                 [](const std::string& w) { return w.find("outside a table") != std::string::npos; }),
                   1);
         AcDbTextStyleTable* styles = nullptr;
         ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForRead), Acad::eOk);
         AcDbObjectId road, well;
         EXPECT_EQ(styles->getAt(L"Road", road), Acad::eOk);
         EXPECT_EQ(styles->getAt(L"Well", well), Acad::eOk);
         styles->close();
         const AcDbText* text = onlyOf<AcDbText>(db);
         ASSERT_TRUE(text);
         // The text names Well, one of the records taken into the table.
         EXPECT_EQ(text->textStyle(), well);
     }},
    {"a record of no table where a table was expected",
     dxf({{"TABLES", {"0", "TABLE", "2", "LAYER", "70", "1", "0", "LAYER", "2", "0", "70", "0", "62", "7", "6",
                      "CONTINUOUS", "0", "ENDTAB", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1"}},
          {"ENTITIES", {"0", "POINT", "8", "0", "10", "1", "20", "2"}}}),
     "DXF line 23: LINE where a TABLE was expected: skipped",
     [](AcDbDatabase* db) { EXPECT_TRUE(onlyOf<AcDbPoint>(db)); }},
    // The head lists the table's records; the save lists them as the table
    // holds them, where it gave an empty list.
    {"a dimension style table whose head lists its record",
     dxf({{"TABLES", {"0", "TABLE", "2", "DIMSTYLE", "5", "A", "100", "AcDbSymbolTable", "70", "1", "100",
                      "AcDbDimStyleTable", "71", "1", "340", "27", "0", "DIMSTYLE", "105", "27", "100",
                      "AcDbSymbolTableRecord", "100", "AcDbDimStyleTableRecord", "2", "Standard", "70", "0", "0",
                      "ENDTAB"}}}),
     "",
     [](AcDbDatabase* db) {
         const std::string saved = savedText(db);
         // The head's count and list survive, and the record after them keeps handle 27.
         EXPECT_NE(saved.find("AcDbDimStyleTable\n 71\n1\n340\n27\n  0\nDIMSTYLE\n105\n27\n"), std::string::npos)
             << saved.substr(saved.find("AcDbDimStyleTable"), 80);
     }},
    {"a block record with an embedded object",
     dxf({{"TABLES", {"0", "TABLE", "2", "BLOCK_RECORD", "0", "BLOCK_RECORD", "2", "*Model_Space", "101",
                      "AcDbBlockTableRecord", "5", "1F", "340", "22", "0", "ENDTAB"}}}),
     "DXF line 14: group 101 (\"AcDbBlockTableRecord\") of the BLOCK_RECORD skipped: the host keeps no embedded object "
     "of a BLOCK_RECORD",
     [](AcDbDatabase* db) {
         // The model space is made all the same, and the 340 after the skipped embedded object is
         // not saved.
         EXPECT_FALSE(db->modelSpaceId().isNull());
         EXPECT_EQ(savedText(db).find("\n340\n22\n"), std::string::npos);
     }},
};

TEST(DxfRepair, FaultsAreMendedWithAWarningAndTheSavedFileIsSound) {
    // Each case is read, checked, saved and read back. The read-back must need no repair, pass the
    // same check and audit without errors in ezdxf.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch("repair.dxf");
        writeBytes(path, c.file);
        auto db = read(path);
        ASSERT_TRUE(db);
        // An empty expected warning means the read gives none at all. Otherwise the expected text
        // must be found among the warnings.
        if (c.warning.empty()) EXPECT_EQ(warningsOf(), "");
        else EXPECT_NE(warningsOf().find(c.warning), std::string::npos) << warningsOf();
        if (c.check) c.check(db.get());

        const std::string saved = scratch("repaired.dxf");
        // A save that fails stops the case, reporting the reader's last error.
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk) << cadhost::lastDxfError();
        auto back = read(saved);
        ASSERT_TRUE(back);
        // The saved file reads back without a warning, so each repair was written into the file
        // rather than met again.
        EXPECT_EQ(warningsOf(), "");
        // The same check on the read-back shows that the repair survived the save.
        if (c.check) c.check(back.get());
        const std::string audit = ezdxf("audit " + saved);
        // ezdxf's audit must report an empty list of errors.
        EXPECT_NE(audit.find("\"errors\": []"), std::string::npos) << audit;
        if (c.compared) {
            // fidelity.py prints nothing when the given file and the saved file hold the same.
            EXPECT_EQ(dxftest::python("fidelity.py", "compare " + path + " " + saved), "");
        }
    }
}

// A drawing of the package's library is read as written or not at all:
// what a drawing opened is mended in (a number that is not finite read as 0,
// a block a reference names made empty) refuses it, naming the line, as a
// number no real holds does. Other repairs do not: they leave what it draws.
TEST(DxfRepair, ReadAsWrittenANumberNotFiniteOrABlockNotDefinedRefusesTheFile) {
    const std::vector<std::string> line = {"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1"};
    const auto with = [&line](std::vector<std::string> groups) {
        groups.insert(groups.begin(), line.begin(), line.end());
        return dxf({{"ENTITIES", groups}});
    };
    // A fault with the error that refuses it when read as written, and the warning that mends it
    // when the drawing is opened.
    struct Refused {
        const char* what;
        std::string file;
        std::string error;    // reading as written
        std::string warning;  // reading a drawing opened
    };
    const Refused kCases[] = {
        {"nan", with({"0", "CIRCLE", "8", "0", "10", "nan", "20", "0", "40", "1"}),
         "DXF line 22: group 10 (\"nan\") of the CIRCLE is not finite",
         "DXF line 22: group 10 (\"nan\") of the CIRCLE is not finite: read as 0"},
        {"-inf", with({"0", "CIRCLE", "8", "0", "10", "0", "20", "-inf", "40", "1"}),
         "DXF line 24: group 20 (\"-inf\") of the CIRCLE is not finite",
         "DXF line 24: group 20 (\"-inf\") of the CIRCLE is not finite: read as 0"},
        {"a reference to a block the file does not define", with({"0", "INSERT", "8", "0", "2", "NOPE", "10", "0", "20", "0"}),
         "DXF line 22: block \"NOPE\" is referred to, but the file does not define it",
         "DXF line 22: the BLOCK_RECORD table has no block \"NOPE\": made with default properties"},
    };
    for (const Refused& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch("library.dxf");
        writeBytes(path, c.file);
        AcDbDatabase asWritten(false, true);
        // Reading as written stops at the fault, and the error names its line.
        EXPECT_EQ(cadhost::readDxfFile(&asWritten, path, cadhost::DrawingRead::kAsWritten), Acad::eDxfReadAborted);
        EXPECT_EQ(cadhost::lastDxfError(), c.error);
        // A refused read leaves the database without a single object.
        EXPECT_EQ(asWritten.numObjects(), 0);
        auto opened = read(path);
        ASSERT_TRUE(opened);
        // Opened the usual way, the same file reads with exactly that one warning.
        EXPECT_EQ(warningsOf(), c.warning + "\n");
    }
    AcDbDatabase asWritten(false, true);
    const std::string path = scratch("library.dxf");
    writeBytes(path, with({"0", "LINE", "8", "WELLS", "10", "0", "20", "0", "11", "1", "21", "1"}));
    // A missing layer is mended even when reading as written: the file is read, with its warning.
    EXPECT_EQ(cadhost::readDxfFile(&asWritten, path, cadhost::DrawingRead::kAsWritten), Acad::eOk);
    EXPECT_NE(warningsOf().find("the LAYER table has no layer \"WELLS\""), std::string::npos) << warningsOf();
}

}  // namespace
