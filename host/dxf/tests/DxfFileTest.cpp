#include "DxfFile.h"
#include "DxfTagReader.h"
#include "DxfTestSupport.h"
#include "FailingAllocation.h"
#include "LimitedRun.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbCircle.h"
#include "AcDbDictionary.h"
#include "AcDbDimension.h"
#include "AcDbGroup.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcDbRay.h"
#include "AcDbSolid.h"
#include "AcDbSortentsTable.h"
#include "AcDbText.h"
#include "AcDbUndo.h"
#include "AcDbViewport.h"
#include "AcDbWipeout.h"
#include "AcDbXline.h"
#include "AcGeMatrix3d.h"
#include "GeMath.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <map>

using dxftest::dump;
using dxftest::ezdxf;
using dxftest::read;
using dxftest::readBytes;
using dxftest::scratch;
using dxftest::writeBytes;

namespace {

// A plug-in's custom object that files its own groups.
class DxfTestSetup : public AcDbObject {
    CADHOST_RX_DECLARE(DxfTestSetup)
public:
    double scale = 1.0;
    std::wstring style = L"Standard";
    short dimRefDir = 0;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
        AcDbObject::dxfOutFields(filer);
        filer->writeItem(AcDb::kDxfSubclass, L"DxfTestSetup");
        filer->writeDouble(40, scale);
        filer->writeString(1, style);
        filer->writeInt16(70, dimRefDir);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
        AcDbObject::dxfInFields(filer);
        if (!filer->atSubclassData(L"DxfTestSetup")) return Acad::eBadDxfSequence;
        resbuf rb{};
        while (filer->readItem(&rb) == Acad::eOk) {
            if (rb.restype == 40) scale = rb.resval.rreal;
            if (rb.restype == 1) style = rb.resval.rstring;
            if (rb.restype == 70) dimRefDir = rb.resval.rint;
        }
        return Acad::eOk;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        f->writeDouble(scale);
        f->writeString(style);
        return f->writeInt16(dimRefDir);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        f->readDouble(&scale);
        f->readString(style);
        return f->readInt16(&dimRefDir);
    }
};
CADHOST_RX_DEFINE_CREATABLE(DxfTestSetup, AcDbObject, L"VEMK_TEST_SETUP", L"VemkTestApp")

// A class of another program: registered while the drawing is made, unknown
// when it is read back.
class DxfTestForeign : public DxfTestSetup {
    CADHOST_RX_DECLARE(DxfTestForeign)
};
CADHOST_RX_DEFINE_CREATABLE(DxfTestForeign, DxfTestSetup, L"OTHER_PROGRAM_THING", L"OtherApp")

template <class T>
T* open(AcDbObjectId id) {
    T* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    return object;
}

AcDbObjectId addToDictionary(AcDbObjectId dictId, const ACHAR* key, AcDbObject* entry) {
    auto* dict = open<AcDbDictionary>(dictId);
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, entry, id), Acad::eOk);
    entry->close();
    dict->close();
    return id;
}

// The entry of the drawing's named objects dictionary under key; null when none.
AcDbObjectId namedObject(AcDbDatabase* db, const ACHAR* key) {
    AcDbObjectId id;
    AcDbDictionary* root = nullptr;
    if (db->getNamedObjectsDictionary(root, AcDb::kForRead) != Acad::eOk) return id;
    root->getAt(key, id);
    root->close();
    return id;
}

class DxfFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        DxfTestSetup::rxInit();
        DxfTestForeign::rxInit();
    }

    // A drawing with the things the package keeps in its files.
    // Angles are given as a file gives them (degrees), so that reading does
    // not move texts placed by their alignment point.
    static double degrees(double value) { return value * 3.14159265358979323846 / 180.0; }

    std::unique_ptr<AcDbDatabase> makeDrawing() {
        auto db = std::make_unique<AcDbDatabase>();
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        for (const ACHAR* name : {L"ROAD", L"电缆－线\u3000A"}) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(name);
            AcCmColor color;
            color.setColorIndex(3);
            layer->setColor(color);
            layers->add(layer);
            layer->close();
        }
        layers->close();
        AcDbRegAppTable* apps = nullptr;
        EXPECT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        for (const ACHAR* name : {L"VEMK", L"QvMixedCase"}) {
            auto* app = new AcDbRegAppTableRecord;
            app->setName(name);
            apps->add(app);
            app->close();
        }
        apps->close();

        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        for (int i = 0; i < 3; ++i) {
            auto* point = new AcDbPoint(AcGePoint3d(i * 1.5, 0.1 * i, 0));
            model->appendAcDbEntity(point);
            point->setLayer(i == 1 ? L"电缆－线\u3000A" : L"ROAD");
            point->setColorIndex(static_cast<Adesk::UInt16>(i + 1));
            point->setLinetypeScale(0.3);
            if (i == 2) {
                resbuf* xdata = everyXDataGroup(db->layerZero());
                point->setXData(xdata);
                acutRelRb(xdata);
            }
            point->close();
        }
        addEveryKind(db.get(), model);
        addDrawingKinds(db.get(), model);
        model->close();

        const AcDbObjectId nod = db->namedObjectsDictionaryId();
        const AcDbObjectId data = addToDictionary(nod, L"QV_MQ_DATA_DICT", new AcDbDictionary);
        auto* record = new AcDbXrecord;
        std::string bytes(600, '\0');
        for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 13 + 1);
        ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
        const double at[3] = {1.25, -2.5, 0.0};
        resbuf* chain = acutBuildList(1, L"D:\\道路\\road.txt", 310, &chunk, 10, at, 40, 0.1, 70, 7, 90, 70000, 0);
        record->setFromRbChain(chain);
        acutRelRb(chain);
        addToDictionary(data, L"QVMQ_COORD_XY", record);
        auto* setup = new DxfTestSetup;
        setup->scale = 500;
        setup->style = L"仿宋";
        setup->dimRefDir = 2;
        addToDictionary(nod, L"VEMK_SETUP", setup);
        auto* foreign = new DxfTestForeign;
        foreign->scale = 7;
        addToDictionary(nod, L"OTHER_PROGRAM", foreign);
        return db;
    }

    // One entity of each kind the host keeps, with the details that must survive.
    static void addEveryKind(AcDbDatabase* db, AcDbBlockTableRecord* model) {
        const auto append = [model](AcDbEntity* entity) {
            model->appendAcDbEntity(entity);
            entity->close();
        };
        // A line with data of its own in its extension dictionary.
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10.5, 3.25, 0));
        model->appendAcDbEntity(line);
        line->createExtensionDictionary();
        auto* note = new AcDbXrecord;
        resbuf* noteData = acutBuildList(1, L"duct bank D3", 0);
        note->setFromRbChain(noteData);
        acutRelRb(noteData);
        addToDictionary(line->extensionDictionary(), L"VEMK_NOTE", note);
        line->close();
        append(new AcDbArc(AcGePoint3d(5, 5, 0), 2.5, degrees(30), degrees(115)));
        append(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 3.0));
        auto* lw = new AcDbPolyline;
        lw->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
        lw->addVertexAt(1, AcGePoint2d(4, 0), 0.0, 0.0, 0.0);
        lw->addVertexAt(2, AcGePoint2d(4, 3), -0.25, 0.0, 0.0);
        lw->setClosed(true);
        append(lw);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(0, 0, 0));
        points.append(AcGePoint3d(5, 1, 0));
        points.append(AcGePoint3d(6, 4, 0));
        auto* heavy = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, true);
        model->appendAcDbEntity(heavy);
        heavy->close();
        points[2].z = 7.5;
        auto* poly3d = new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
        model->appendAcDbEntity(poly3d);
        poly3d->close();
        auto* ray = new AcDbRay;
        ray->setBasePoint(AcGePoint3d(1, 1, 0));
        ray->setUnitDir(AcGeVector3d(0.6, 0.8, 0));
        append(ray);
        auto* xline = new AcDbXline;
        xline->setBasePoint(AcGePoint3d(2, 2, 0));
        xline->setUnitDir(AcGeVector3d(0, 1, 0));
        append(xline);
        for (int mode = 0; mode <= 5; ++mode) {
            auto* text = new AcDbText(AcGePoint3d(mode, 20, 0), L"井 W1 %%c", db->textstyle(), 2.5, degrees(17));
            text->setHorizontalMode(static_cast<AcDb::TextHorzMode>(mode));
            text->setVerticalMode(static_cast<AcDb::TextVertMode>(mode % 4));
            text->setAlignmentPoint(AcGePoint3d(mode + 3, 21, 0));
            text->setWidthFactor(0.8);
            text->setOblique(degrees(10));
            append(text);
        }

        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        auto* well = new AcDbBlockTableRecord;
        well->setName(L"TkWell");
        AcDbObjectId wellId;
        blocks->add(wellId, well);
        blocks->close();
        well->appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0));
        auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0, 1.5, 0), L"W?", L"NO", L"井号");
        definition->setHeight(0.5);
        well->appendAcDbEntity(definition);
        definition->close();
        well->close();
        auto* reference = new AcDbBlockReference(AcGePoint3d(20, 20, 0), wellId);
        reference->setRotation(degrees(30));
        reference->setScaleFactors(AcGeScale3d(2.0, 2.0, 1.0));
        model->appendAcDbEntity(reference);
        auto* attribute = new AcDbAttribute(AcGePoint3d(20, 23, 0), L"W7", L"NO");
        attribute->setHeight(1.0);
        reference->appendAttribute(attribute);
        attribute->close();
        reference->close();
    }

    // Multi-line text, solid, wipeout, a group, a draw order and a paper-space viewport.
    static void addDrawingKinds(AcDbDatabase* db, AcDbBlockTableRecord* model) {
        AcDbObjectIdArray members;
        const auto append = [&](AcDbEntity* entity) {
            AcDbObjectId id;
            model->appendAcDbEntity(id, entity);
            entity->close();
            members.append(id);
        };
        auto* mtext = new AcDbMText;
        std::wstring contents = L"{\\fSimSun;电缆沟}\\P";
        while (contents.size() < 600) contents += L"第一段 cable trench 0.8m ";
        mtext->setContents(contents.c_str());
        mtext->setLocation(AcGePoint3d(40, 10, 0));
        mtext->setTextHeight(2.5);
        mtext->setWidth(30);
        mtext->setRotation(degrees(15));
        mtext->setAttachment(AcDbMText::kMiddleCenter);
        append(mtext);
        append(new AcDbSolid(AcGePoint3d(0, 30, 0), AcGePoint3d(4, 30, 0), AcGePoint3d(0, 32, 0), AcGePoint3d(4, 32.5, 0)));
        auto* wipeout = new AcDbWipeout;
        AcGePoint3dArray frame;
        const double corners[][2] = {{10, 30}, {18, 30}, {18, 34.5}, {12, 36}};
        for (const auto& corner : corners) frame.append(AcGePoint3d(corner[0], corner[1], 0));
        EXPECT_EQ(wipeout->setFrom(frame), Acad::eOk);
        wipeout->setFrameVisible(false);
        append(wipeout);
        append(new AcDbAlignedDimension(AcGePoint3d(0, 40, 0), AcGePoint3d(12.5, 40, 0), AcGePoint3d(6, 44, 0),
                                        L"<> m"));

        AcDbDictionary* groups = nullptr;
        ASSERT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
        auto* group = new AcDbGroup(L"工井 W1 及其标注");
        AcDbObjectId groupId;
        ASSERT_EQ(groups->setAt(L"W1", group, groupId), Acad::eOk);
        groups->close();
        EXPECT_EQ(group->append(members), Acad::eOk);
        group->close();

        AcDbSortentsTable* order = nullptr;
        ASSERT_EQ(model->getSortentsTable(order, AcDb::kForWrite, true), Acad::eOk);
        AcDbObjectIdArray bottom;
        bottom.append(members[1]);
        EXPECT_EQ(order->moveToBottom(bottom), Acad::eOk);
        order->close();

        AcDbBlockTableRecord* paper = open<AcDbBlockTableRecord>(db->paperSpaceId());
        auto* viewport = new AcDbViewport;
        viewport->setCenterPoint(AcGePoint3d(150, 100, 0));
        viewport->setWidth(250);
        viewport->setHeight(160);
        viewport->setViewCenter(AcGePoint2d(500, 300));
        viewport->setViewHeight(640);
        viewport->setOn();
        viewport->setLocked();
        paper->appendAcDbEntity(viewport);
        viewport->close();
        paper->close();
    }

    static resbuf* everyXDataGroup(AcDbObjectId layer) {
        static char bytes[] = "\x01\x02\xFF\x00\x7F";
        ads_binary chunk{5, bytes};
        const double p[3] = {1, 2, 3};
        const double d[3] = {0.5, 0.25, 0};
        ACHAR handle[20];
        layer.handle().getIntoAsciiBuffer(handle);
        return acutBuildList(1001, L"VEMK", 1000, L"井%%c200 ａ", 1002, L"{", 1070, 40000, 1071, 123456, 1040, 0.1,
                             1041, 2.5, 1042, 0.75, 1010, p, 1011, p, 1012, d, 1013, d, 1004, &chunk, 1005, handle,
                             1003, L"ROAD", 1002, L"}", 1001, L"QvMixedCase", 1000, L"second", 0);
    }

    void TearDown() override {}
};

TEST_F(DxfFileTest, WriteReadWriteGivesTheSameFileAndTheSameDump) {
    const std::string first = scratch("roundtrip1.dxf");
    const std::string second = scratch("roundtrip2.dxf");
    std::string before;
    {
        auto db = makeDrawing();
        ASSERT_EQ(dxftest::save(db.get(), first), Acad::eOk) << cadhost::lastDxfError();
        // Saving gave the dimension the block that shows it.
        before = dump(db.get());
    }
    // Read back while the class of the other program is unknown: its object is kept as it was.
    deleteAcRxClass(DxfTestForeign::desc());
    auto db = read(first);
    ASSERT_TRUE(db);
    ASSERT_EQ(dxftest::save(db.get(), second), Acad::eOk) << cadhost::lastDxfError();
    EXPECT_EQ(readBytes(second), readBytes(first));
    std::string after = dump(db.get());
    // The only difference: the foreign object is now a kept proxy.
    const size_t at = before.find("DxfTestForeign");
    ASSERT_NE(at, std::string::npos);
    before.replace(at, std::strlen("DxfTestForeign"), "AcDbProxyObject");
    EXPECT_EQ(after, before);

    // The same drawing with CR-LF line ends reads the same.
    std::string crlf;
    for (const char c : readBytes(first)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeBytes(scratch("roundtrip_crlf.dxf"), crlf);
    auto fromCrlf = read(scratch("roundtrip_crlf.dxf"));
    ASSERT_TRUE(fromCrlf);
    EXPECT_EQ(dump(fromCrlf.get()), after);
    fromCrlf.reset();

    AcDbObjectId setupId;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
    EXPECT_EQ(nod->getAt(L"VEMK_SETUP", setupId), Acad::eOk);
    nod->close();
    DxfTestSetup* setup = nullptr;
    ASSERT_EQ(acdbOpenObject(setup, setupId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(setup->scale, 500);
    EXPECT_EQ(setup->style, L"仿宋");
    EXPECT_EQ(setup->dimRefDir, 2);
    setup->close();
    db.reset();
    DxfTestForeign::rxInit();
}

TEST_F(DxfFileTest, EzdxfReadsOurFileWithoutAuditErrorsAndSeesTheSameData) {
    const std::string path = scratch("for_ezdxf.dxf");
    auto db = makeDrawing();
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
    const std::string summary = ezdxf("audit " + path);
    EXPECT_NE(summary.find("\"errors\": []"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"ARC\": 1, \"CIRCLE\": 1, \"DIMENSION\": 1, \"INSERT\": 1, \"LINE\": 1, \"LWPOLYLINE\": 1, \"MTEXT\": 1, "
                           "\"POINT\": 3, \"POLYLINE\": 2, \"RAY\": 1, \"SOLID\": 1, \"TEXT\": 6, \"WIPEOUT\": 1, "
                           "\"XLINE\": 1"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"电缆－线\u3000A\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"QvMixedCase\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("[1000, \"井%%c200 ａ\"], [1002, \"{\"], [1070, -25536], [1071, 123456], [1040, 0.1]"),
              std::string::npos)
        << summary;
}

// Circles, arcs, texts, a block reference with its attribute and a solid in
// their own coordinate systems (the extrusion 0,0,-1 of a mirrored block and
// an oblique one), moved and turned: where the host has them in the world is
// where ezdxf, turning the saved numbers into world points itself, has them,
// and where the host has them after reading its save.
TEST_F(DxfFileTest, EntitiesInTheirOwnPlaneAreWhereEzdxfSeesThemAfterAnEdit) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* mark = new AcDbBlockTableRecord;
    mark->setName(L"OcsMark");
    AcDbObjectId markId;
    blocks->add(markId, mark);
    blocks->close();
    mark->appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    mark->close();

    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    std::vector<AcDbObjectId> ids;
    const auto append = [&](AcDbEntity* e, const AcGeVector3d& extrusion) {
        AcDbObjectId id;
        model->appendAcDbEntity(id, e);
        ids.push_back(id);
        if (auto* r = AcDbBlockReference::cast(e)) {
            auto* attribute = new AcDbAttribute;
            attribute->setNormal(extrusion);
            attribute->setOcsPosition(AcGePoint3d(-19, 22.5, 0));
            attribute->setTextString(L"W7");
            attribute->setTag(L"NO");
            attribute->setHeight(0.5);
            r->appendAttribute(attribute);
            attribute->close();
        }
        e->close();
    };
    for (const AcGeVector3d& extrusion : {AcGeVector3d(0, 0, -1), AcGeVector3d(0.3, -0.5, 0.8).normal()}) {
        auto* circle = new AcDbCircle;
        circle->setNormal(extrusion);
        circle->setOcsCenter(AcGePoint3d(-4, 2, 1));
        circle->setRadius(2.0);
        append(circle, extrusion);
        auto* arc = new AcDbArc;
        arc->setNormal(extrusion);
        arc->setOcsCenter(AcGePoint3d(-8, 5, 0));
        arc->setRadius(3.0);
        arc->setStartAngle(degrees(20));
        arc->setEndAngle(degrees(140));
        append(arc, extrusion);
        auto* text = new AcDbText;
        text->setNormal(extrusion);
        text->setOcsPosition(AcGePoint3d(-12, 7, 0));
        text->setTextString(L"KL-1");
        text->setHeight(1.0);
        text->setRotation(degrees(30));
        append(text, extrusion);
        auto* reference = new AcDbBlockReference;
        reference->setBlockTableRecord(markId);
        reference->setNormal(extrusion);
        reference->setOcsPosition(AcGePoint3d(-20, 21, 0));
        reference->setRotation(degrees(45));
        append(reference, extrusion);
        auto* solid = new AcDbSolid;
        solid->setNormal(extrusion);
        const AcGePoint3d corners[4] = {{0, 30, 0}, {4, 30, 0}, {0, 32, 0}, {4, 32.5, 0}};
        for (Adesk::UInt16 i = 0; i < 4; ++i) solid->setOcsPointAt(i, corners[i]);
        append(solid, extrusion);
    }
    model->close();
    const AcGeMatrix3d edits[] = {AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)),
                                  AcGeMatrix3d::rotation(degrees(90), AcGeVector3d::kZAxis, AcGePoint3d(3, 4, 0))};
    for (const AcDbObjectId id : ids) {
        auto* e = open<AcDbEntity>(id);
        for (const AcGeMatrix3d& edit : edits) EXPECT_EQ(e->transformBy(edit), Acad::eOk);
        e->close();
    }

    // The world points of each entity, by handle.
    const auto worldPoints = [](AcDbDatabase* drawing, const std::vector<AcDbObjectId>& of) {
        std::map<std::string, std::vector<AcGePoint3d>> points;
        for (const AcDbObjectId given : of) {
            AcDbObjectId id;
            if (drawing->getAcDbObjectId(id, false, given.handle()) != Acad::eOk) continue;
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR wide[20];
            e->objectId().handle().getIntoAsciiBuffer(wide);
            std::vector<AcGePoint3d>& p = points[std::string(wide, wide + std::wcslen(wide))];
            if (auto* c = AcDbCircle::cast(e)) p.push_back(c->center());
            if (auto* a = AcDbArc::cast(e)) {
                AcGePoint3d start, end;
                a->getStartPoint(start);
                a->getEndPoint(end);
                p.insert(p.end(), {a->center(), start, end});
            }
            if (auto* t = AcDbText::cast(e)) p.push_back(t->position());
            if (auto* r = AcDbBlockReference::cast(e)) {
                p.push_back(r->position());
                std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
                for (; !it->done(); it->step()) {
                    AcDbAttribute* attribute = nullptr;
                    if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
                    p.push_back(attribute->position());
                    attribute->close();
                }
            }
            if (auto* s = AcDbSolid::cast(e)) {
                for (Adesk::UInt16 i = 0; i < 4; ++i) {
                    AcGePoint3d corner;
                    s->getPointAt(i, corner);
                    p.push_back(corner);
                }
            }
            e->close();
        }
        return points;
    };
    const auto edited = worldPoints(db.get(), ids);
    ASSERT_EQ(edited.size(), ids.size());

    const std::string path = scratch("own_plane.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
    std::string json = "{";
    for (const auto& [handle, points] : edited) {
        json += (json.size() > 1 ? ", \"" : "\"") + handle + "\": [";
        for (size_t i = 0; i < points.size(); ++i) {
            char one[100];
            std::snprintf(one, sizeof one, "%s[%.17g, %.17g, %.17g]", i ? ", " : "", points[i].x, points[i].y, points[i].z);
            json += one;
        }
        json += "]";
    }
    writeBytes(scratch("own_plane_points.json"), json + "}");
    EXPECT_EQ(ezdxf("world " + path + " " + scratch("own_plane_points.json")), "");

    auto back = read(path);
    ASSERT_TRUE(back);
    const auto reread = worldPoints(back.get(), ids);
    ASSERT_EQ(reread.size(), edited.size());
    for (const auto& [handle, points] : edited) {
        const std::vector<AcGePoint3d>& again = reread.at(handle);
        ASSERT_EQ(again.size(), points.size()) << handle;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_LT(again[i].distanceTo(points[i]), 1e-9) << handle << " point " << i;
    }
}

// A dimension style with the variables the host keeps and an oblique arrow,
// and a dimension overriding its text height and decimal places, turned half
// a turn: ezdxf sees them all, and our own reader gives them back.
TEST_F(DxfFileTest, DimensionStylesAndOverridesReachOtherReaders) {
    const std::string path = scratch("dimensions.dxf");
    {
        auto db = std::make_unique<AcDbDatabase>();
        AcDbDimStyleTable* styles = nullptr;
        ASSERT_EQ(db->getDimStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbDimStyleTableRecord;
        style->setName(L"TICKS");
        AcDbObjectId styleId;
        ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
        styles->close();
        style->setDimasz(0.965);
        style->setDimexe(0.2);
        style->setDimexo(0.0);
        style->setDimdli(1.5);
        style->setDimtad(1);
        style->setDimtih(false);
        style->setDimtoh(false);
        style->setDimtxt(0.5);
        style->setDimgap(0.2);
        style->setDimtdec(3);
        style->setDimtix(true);
        style->setDimtofl(true);
        ASSERT_EQ(style->setDimblk(L"_OBLIQUE"), Acad::eOk);
        style->close();
        auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 0, 0), nullptr,
                                             styleId);
        auto* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        ASSERT_EQ(model->appendAcDbEntity(dim), Acad::eOk);
        model->close();
        EXPECT_EQ(dim->setDimtxt(0.7), Acad::eOk);
        EXPECT_EQ(dim->setDimdec(3), Acad::eOk);
        EXPECT_EQ(dim->setHorizontalRotation(degrees(180)), Acad::eOk);
        dim->close();
        ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
    }
    EXPECT_NE(ezdxf("audit " + path).find("\"errors\": []"), std::string::npos);
    const std::string seen = ezdxf("dimensions " + path);
    EXPECT_NE(seen.find("\"TICKS\": {\"dimasz\": 0.965, \"dimblk\": \"_OBLIQUE\", \"dimdec\": 2, \"dimdli\": 1.5, "
                        "\"dimexe\": 0.2, \"dimexo\": 0.0, \"dimgap\": 0.2, \"dimtad\": 1, \"dimtdec\": 3, "
                        "\"dimtih\": 0, \"dimtix\": 1, \"dimtofl\": 1, \"dimtoh\": 0, \"dimtxt\": 0.5}"),
              std::string::npos)
        << seen;
    // The block shows the text turned with the dimension, read from the right.
    EXPECT_NE(seen.find("\"dimstyle\": \"TICKS\", \"horizontal_direction\": 180.0, \"layer\": \"0\", "
                        "\"overrides\": {\"dimdec\": 3, \"dimtxt\": 0.7}, \"texts\": [[\"10.000\", 180.0]]"),
              std::string::npos)
        << seen;

    auto db = read(path);
    ASSERT_TRUE(db);
    AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    std::unique_ptr<AcDbBlockTableRecordIterator> owned(it);
    AcDbObjectId first;
    it->getEntityId(first);
    AcDbObjectPointer<AcDbAlignedDimension> dim(first, AcDb::kForRead);
    ASSERT_EQ(dim.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(dim->dimtxt(), 0.7);
    EXPECT_EQ(dim->dimdec(), 3);
    EXPECT_NEAR(dim->horizontalRotation(), degrees(180), 1e-12);
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(dim->dimensionStyle(), AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(style->dimdli(), 1.5);
    EXPECT_EQ(style->dimtdec(), 3);
    EXPECT_TRUE(style->dimtix());
    EXPECT_FALSE(style->dimtih());
    AcDbObjectPointer<AcDbBlockTableRecord> arrow(style->dimblk(), AcDb::kForRead);
    ASSERT_EQ(arrow.openStatus(), Acad::eOk);
    EXPECT_STREQ(arrow->name(), L"_OBLIQUE");
}

namespace {

// The colours of a dimension style's lines and text (176 to 178) as a saved
// file gives them; "-" for each left out.
std::string savedDimensionColours(const std::string& path, const std::string& name) {
    std::map<int, std::string> colours{{176, "-"}, {177, "-"}, {178, "-"}};
    cadhost::DxfTagReader reader(readBytes(path));
    bool inStyle = false, named = false;
    for (cadhost::DxfTag tag; reader.next(tag);) {
        if (tag.code == 0) {
            if (named) break;
            inStyle = tag.value == "DIMSTYLE";
        }
        if (inStyle && tag.code == 2) named = tag.value == name;
        if (named && colours.count(tag.code)) colours[tag.code] = std::string(tag.value);
    }
    return colours[176] + " " + colours[177] + " " + colours[178];
}

}  // namespace

// A dimension style that leaves out the colours of its lines and text, as
// programs leave out what is at the format's default, has them by block: the
// default the drawing's own header and other readers give them. Saved, they
// stay left out while the style is unchanged; changed, or made new, it is
// saved whole with them by block (0), never by layer (256).
TEST_F(DxfFileTest, ADimensionStyleThatLeavesOutItsColoursHasThemByBlock) {
    const std::string given = scratch("dimension_colours.dxf");
    writeBytes(given, "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n2\nPLAIN\n70\n0\n0\nENDTAB\n"
                      "0\nENDSEC\n0\nEOF\n");
    struct Case {
        const char* what;
        const ACHAR* style;  // the style looked at and saved
        bool changed;
        const char* saved;
    };
    const Case kCases[] = {
        {"as read", L"PLAIN", false, "- - -"},
        {"changed", L"PLAIN", true, "0 0 0"},
        {"made new", L"MADE", false, "0 0 0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto db = read(given);
        ASSERT_TRUE(db);
        AcDbDimStyleTable* styles = nullptr;
        ASSERT_EQ(db->getDimStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        if (!styles->has(c.style)) {
            auto* made = new AcDbDimStyleTableRecord;
            made->setName(c.style);
            ASSERT_EQ(styles->add(made), Acad::eOk);
            made->close();
        }
        AcDbDimStyleTableRecord* style = nullptr;
        ASSERT_EQ(styles->getAt(c.style, style, AcDb::kForWrite), Acad::eOk);
        styles->close();
        if (c.changed) style->setDimasz(3.0);
        for (const AcCmColor& colour : {style->dimclrd(), style->dimclre(), style->dimclrt()})
            EXPECT_TRUE(colour.isByBlock()) << colour.colorIndex();
        style->close();
        const std::string saved = scratch("dimension_colours_saved.dxf");
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
        EXPECT_EQ(savedDimensionColours(saved, cadhost::wideToUtf8(c.style)), c.saved);
    }
}

// Files other programs write come back through our writer with the same
// entities, layers and extended data, as ezdxf sees them.
TEST_F(DxfFileTest, ReadsWhatEzdxfWritesInR12R2000AndR2013) {
    const auto part = [](const std::string& summary, const char* key) {
        const size_t at = summary.find(key);
        return at == std::string::npos ? std::string() : summary.substr(at, summary.find('}', at) - at);
    };
    for (const char* version : {"R12", "R2000", "R2013"}) {
        const std::string theirs = scratch(std::string("ezdxf_") + version + ".dxf");
        const std::string ours = scratch(std::string("ours_from_") + version + ".dxf");
        ASSERT_EQ(ezdxf(std::string("make ") + version + " " + theirs), "");
        auto db = read(theirs);
        ASSERT_TRUE(db) << version;
        ASSERT_EQ(dxftest::save(db.get(), ours), Acad::eOk) << cadhost::lastDxfError();
        const std::string got = ezdxf("audit " + ours);
        EXPECT_NE(got.find("\"errors\": []"), std::string::npos) << version << ' ' << got;
        // Layer names written as \U+ escapes in the old file.
        EXPECT_NE(got.find("\"layers\": [\"0\", \"Defpoints\", \"ROAD\", \"电缆\"]"), std::string::npos) << version << got;
        const std::string expected = ezdxf("audit " + theirs);
        EXPECT_EQ(part(got, "\"entities\""), part(expected, "\"entities\"")) << version;
        EXPECT_NE(got.find("[1000, \"centre line\"], [1040, 2.5], [1070, 7]"), std::string::npos) << version << got;
    }
}

TEST_F(DxfFileTest, BadFilesGiveTheLineAndLeaveTheDatabaseEmpty) {
    const std::string good = scratch("good.dxf");
    {
        auto db = makeDrawing();
        ASSERT_EQ(dxftest::save(db.get(), good), Acad::eOk);
    }
    const std::string text = readBytes(good);
    const size_t entities = text.find("ENTITIES\n");
    const size_t point = text.find("POINT\n", entities);
    const size_t x = text.find(" 10\n", point);
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"truncated", text.substr(0, x + 4), "value expected (unexpected end of file)"},
        {"odd group code", text.substr(0, x) + "1x0\n" + text.substr(x + 4), "group code expected"},
        {"text for a number", text.substr(0, x + 4) + "east\n" + text.substr(text.find('\n', x + 4) + 1),
         "number expected"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch("bad.dxf");
        writeBytes(path, c.bytes);
        AcDbDatabase db(false, true);
        EXPECT_NE(cadhost::readDxfFile(&db, path), Acad::eOk) << c.what;
        EXPECT_NE(cadhost::lastDxfError().find("DXF line "), std::string::npos) << c.what << ": " << cadhost::lastDxfError();
        EXPECT_NE(cadhost::lastDxfError().find(c.message), std::string::npos) << c.what << ": " << cadhost::lastDxfError();
        EXPECT_EQ(db.numObjects(), 0) << c.what;
    }
}

TEST_F(DxfFileTest, LineNumbersCountFromTheFileStart) {
    const std::string path = scratch("line.dxf");
    writeBytes(path, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\nx\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    AcDbDatabase db(false, true);
    EXPECT_EQ(cadhost::readDxfFile(&db, path), Acad::eDxfReadAborted);
    EXPECT_NE(cadhost::lastDxfError().find("DXF line 8: number expected"), std::string::npos) << cadhost::lastDxfError();
}

// The reader keeps a record's values where it read them, in a window over
// the file: a record longer than the window, records across its refills and
// faults far into the file read as they would in one piece.
// A save sends the drawing's text to its file in pieces that the heap can
// hand out from memory it holds in pieces (below 128 KB, what the allocator
// takes from its own free blocks): a heap that a command cancelled short of
// memory left in pieces still makes the save it made before. (Its megabyte
// pieces come from the system apart from the heap, when it has one to give.)
TEST_F(DxfFileTest, ASaveTakesNoLargeBlockOfMemory) {
    const std::string path = scratch("pieces.dxf");
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    for (int i = 0; i < 3000; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.125, 3.5, 0));
        model->appendAcDbEntity(line);
        line->close();
    }
    model->close();
    cadhost::test::failAllocationsOver(128 << 10);
    const Acad::ErrorStatus saved = cadhost::writeDxfFile(db.get(), path);
    const bool refused = cadhost::test::allocationFailed();
    cadhost::test::failAllocationsOver(0);
    EXPECT_EQ(saved, Acad::eOk) << cadhost::lastDxfError();
    EXPECT_FALSE(refused);
    EXPECT_GT(readBytes(path).size(), std::size_t{128} << 10);
    EXPECT_TRUE(read(path));
}

// Where the system has no megabyte left to give (a memory cap the heap has
// grown to), the save is made all the same, in smaller pieces, and writes
// what it writes where it has one: a save is never refused for the speed it
// would have had.
TEST_F(DxfFileTest, ASaveUnderACapWithNoMegabyteLeftWritesTheSameFile) {
    const std::string free = scratch("free.dxf");
    const std::string capped = scratch("capped.dxf");
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    for (int i = 0; i < 12000; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.125, 3.5, 0));
        model->appendAcDbEntity(line);
        line->close();
    }
    model->close();
    ASSERT_EQ(cadhost::writeDxfFile(db.get(), free), Acad::eOk) << cadhost::lastDxfError();
    ASSERT_GT(readBytes(free).size(), std::size_t{1} << 20);
    // Half a megabyte more than the process holds (two, one and a half of
    // them taken): the heap's pieces fit, a megabyte apart from it does not.
    const std::optional<std::string> said = runLimited(
        [&] {
            if (::mmap(nullptr, std::size_t{3} << 19, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
                return std::string("no room to take");
            const Acad::ErrorStatus es = cadhost::writeDxfFile(db.get(), capped);
            return es == Acad::eOk ? std::string("saved") : cadhost::lastDxfError();
        },
        {10, 2});
    EXPECT_EQ(said, "saved");
    EXPECT_TRUE(readBytes(capped) == readBytes(free));
}

TEST_F(DxfFileTest, ALargeDrawingReadsWholeAndItsFaultsGiveTheirLines) {
    const std::string first = scratch("large1.dxf");
    const std::string second = scratch("large2.dxf");
    {
        auto db = std::make_unique<AcDbDatabase>();
        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        auto* lw = new AcDbPolyline;
        for (unsigned i = 0; i < 30000; ++i) lw->addVertexAt(i, AcGePoint2d(i * 0.5, (i % 7) * 1.25));
        model->appendAcDbEntity(lw);
        lw->close();
        for (int i = 0; i < 5000; ++i) {
            auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.125, 3.5, 0));
            model->appendAcDbEntity(line);
            line->close();
        }
        model->close();
        ASSERT_EQ(dxftest::save(db.get(), first), Acad::eOk) << cadhost::lastDxfError();
    }
    {
        auto db = read(first);
        ASSERT_TRUE(db);
        ASSERT_EQ(dxftest::save(db.get(), second), Acad::eOk) << cadhost::lastDxfError();
        EXPECT_TRUE(readBytes(second) == readBytes(first));
    }
    const std::string text = readBytes(first);
    const size_t last = text.rfind("LINE\n");
    const size_t x = text.find(" 10\n", last);
    const auto lineAt = [&text](size_t at) { return std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1); };
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"text for a number", text.substr(0, x + 4) + "east\n" + text.substr(text.find('\n', x + 4) + 1),
         "DXF line " + lineAt(x + 4) + ": number expected"},
        {"truncated", text.substr(0, x + 4), "DXF line " + lineAt(x + 4) + ": value expected (unexpected end of file)"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch("large_bad.dxf");
        writeBytes(path, c.bytes);
        AcDbDatabase db(false, true);
        EXPECT_NE(cadhost::readDxfFile(&db, path), Acad::eOk) << c.what;
        EXPECT_NE(cadhost::lastDxfError().find(c.message), std::string::npos) << c.what << ": " << cadhost::lastDxfError();
        EXPECT_EQ(db.numObjects(), 0) << c.what;
    }
}

TEST_F(DxfFileTest, LibraryDrawingNamedDwgReadsTheDxfBesideIt) {
    const std::string dxf = scratch("TkWellLib.DXF");
    {
        auto db = makeDrawing();
        ASSERT_EQ(dxftest::save(db.get(), dxf), Acad::eOk);
    }
    AcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile(cadhost::utf8ToWide(scratch("tkwelllib.dwg")).c_str()), Acad::eOk) << cadhost::lastDxfError();
    EXPECT_GT(db.numObjects(), 0);

    const std::string real = scratch("real.dwg");
    writeBytes(real, std::string("AC1027\0\0\0\0binary", 16));
    AcDbDatabase other(false, true);
    EXPECT_NE(other.readDwgFile(cadhost::utf8ToWide(real).c_str()), Acad::eOk);
    EXPECT_NE(cadhost::lastDxfError().find("DWG file"), std::string::npos) << cadhost::lastDxfError();
    EXPECT_NE(cadhost::lastDxfError().find("save it as DXF"), std::string::npos);
    EXPECT_EQ(other.numObjects(), 0);
}

TEST_F(DxfFileTest, SavingKeepsHandlesAndTheSeedAboveThem) {
    const std::string path = scratch("handles.dxf");
    auto db = makeDrawing();
    ASSERT_EQ(db->saveAs(cadhost::utf8ToWide(path).c_str()), Acad::eOk);
    auto back = read(path);
    ASSERT_TRUE(back);
    AcDbObjectIdArray ids;
    back->getObjectIds(ids);
    unsigned long long largest = 0;
    for (int i = 0; i < ids.length(); ++i) largest = std::max<unsigned long long>(largest, ids[i].handle().value());
    EXPECT_GT(back->handseed().value(), largest);
    EXPECT_GE(back->handseed().value(), db->handseed().value());
    EXPECT_EQ(back->namedObjectsDictionaryId().handle(), db->namedObjectsDictionaryId().handle());
    EXPECT_EQ(back->modelSpaceId().handle(), db->modelSpaceId().handle());
}

// What saving brings up to date (here the drawing's wipeout variables) is no
// step of its own: a U after saving takes back what was done before.
TEST_F(DxfFileTest, SavingIsNoStepToUndo) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* wipeout = new AcDbWipeout;
    AcGePoint3dArray frame;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 1, 0)}) frame.append(p);
    ASSERT_EQ(wipeout->setFrom(frame), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, wipeout), Acad::eOk);
    wipeout->close();
    model->close();
    cadhost::UndoJournal& journal = db->undoJournal();
    journal.newStep();
    const int steps = journal.numSteps();
    ASSERT_GT(steps, 0);
    ASSERT_EQ(db->saveAs(cadhost::utf8ToWide(scratch("undo.dxf")).c_str()), Acad::eOk);
    EXPECT_EQ(journal.numSteps(), steps);
    EXPECT_EQ(journal.undoSteps(1), 1);
    EXPECT_TRUE(id.isErased());
}

// The handles a save gives the records that are no objects (a block's BLOCK
// and ENDBLK, a sequence's SEQEND), where the file gives them none, are given
// as the drawing is read: a save after an object was added and taken back by
// U gives the plain save's, but for the next handle. A file without handles
// or blocks (the host adds the model and paper space), one with handles but
// without its spaces' blocks, and a polyline the file ends without SEQEND.
TEST_F(DxfFileTest, HandlesGivenAsADrawingIsReadStayWhateverIsUndone) {
    // A file of groups given one after the other, apart by blanks.
    const auto file = [](std::string groups) {
        std::replace(groups.begin(), groups.end(), ' ', '\n');
        return groups + "\n";
    };
    const struct {
        const char* what;
        std::string file;
    } kCases[] = {
        {"no handles, no blocks", file("0 SECTION 2 ENTITIES 0 LINE 8 0 10 0 20 0 11 1 21 1 0 ENDSEC 0 EOF")},
        {"handles, no blocks", file("0 SECTION 2 ENTITIES 0 LINE 5 2A 8 0 10 0 20 0 11 1 21 1 0 ENDSEC 0 EOF")},
        {"a polyline without its SEQEND",
         file("0 SECTION 2 BLOCKS "
              "0 BLOCK 5 20 8 0 2 $MODEL_SPACE 70 0 10 0 20 0 0 ENDBLK 5 21 8 0 "
              "0 BLOCK 5 22 8 0 2 $PAPER_SPACE 70 0 10 0 20 0 0 ENDBLK 5 23 8 0 0 ENDSEC "
              "0 SECTION 2 ENTITIES 0 POLYLINE 5 30 8 0 66 1 10 0 20 0 30 0 "
              "0 VERTEX 5 31 8 0 10 0 20 0 0 VERTEX 5 32 8 0 10 5 20 5 0 ENDSEC 0 EOF")},
    };
    // The saved file but for the next handle, which the one taken back has moved on.
    const auto savedOf = [](AcDbDatabase* db) {
        const std::string path = scratch("fixed_ends.dxf");
        EXPECT_EQ(dxftest::save(db, path), Acad::eOk);
        std::string text = readBytes(path);
        const size_t seed = text.find("$HANDSEED\n  5\n");
        if (seed != std::string::npos) text.erase(seed, text.find('\n', seed + 14) - seed);
        return text;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string given = scratch("fixed_ends_given.dxf");
        writeBytes(given, c.file);
        auto plain = read(given);
        ASSERT_TRUE(plain);
        auto edited = read(given);
        ASSERT_TRUE(edited);
        edited->disableUndoRecording(false);
        cadhost::UndoJournal& journal = edited->undoJournal();
        journal.newStep();
        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(edited->modelSpaceId());
        ASSERT_EQ(model->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0))), Acad::eOk);
        model->close();
        journal.newStep();
        ASSERT_EQ(journal.undoSteps(1), 1);
        EXPECT_EQ(savedOf(edited.get()), savedOf(plain.get()));
    }
}

// But for one short of a full turn that 12 digits would round to it (read
// back, 360 is an arc's 0): as many digits as read back as the angle held.
TEST_F(DxfFileTest, AnglesAreWrittenInDegreesOfTwelveDigits) {
    struct Case {
        double degrees;
        const char* text;
    };
    const Case kCases[] = {
        {15, "15.0"},           {-30, "-30.0"},        {0.5, "0.5"},           {359.999999999, "359.999999999"},
        {359.99999999999, "359.99999999999"}, {100.0 / 3.0, "33.3333333333"}, {1e-7, "1e-07"},
        {271.000000000001, "271.0"},
        {1.0 - 1e-13, "1.0"},   {123456.7, "123456.7"}, {-0.75, "-0.75"},
    };
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    for (const Case& c : kCases) {
        auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"A", db->textstyle(), 2.5, degrees(c.degrees));
        model->appendAcDbEntity(text);
        text->close();
    }
    model->close();
    const std::string path = scratch("angles.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
    cadhost::DxfTagReader reader(readBytes(path));
    std::vector<std::string> written;
    bool inText = false;
    for (cadhost::DxfTag tag; reader.next(tag);) {
        if (tag.code == 0) inText = tag.value == "TEXT";
        if (inText && tag.code == 50) written.emplace_back(tag.value);
    }
    ASSERT_EQ(written.size(), std::size(kCases));
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], kCases[i].text) << kCases[i].degrees;
}

namespace {

// The arcs of a block, in order, as the host measures them: the start and
// the span, in degrees.
std::vector<std::pair<double, double>> arcSpans(AcDbObjectId blockId) {
    std::vector<std::pair<double, double>> spans;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    AcDbBlockTableRecordIterator* made = nullptr;
    if (block.openStatus() != Acad::eOk || block->newIterator(made) != Acad::eOk) return spans;
    const std::unique_ptr<AcDbBlockTableRecordIterator> it(made);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        double start = 0.0, end = 0.0;
        if (auto* arc = AcDbArc::cast(e); arc && arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk)
            spans.emplace_back(start * 180 / cadhost::kPi, (end - start) * 180 / cadhost::kPi);
        e->close();
    }
    return spans;
}

// The start and end angles of each ARC of a file, as written.
std::vector<std::string> writtenArcAngles(const std::string& path) {
    std::vector<std::string> angles;
    cadhost::DxfTagReader reader(readBytes(path));
    bool inArc = false;
    for (cadhost::DxfTag tag; reader.next(tag);) {
        if (tag.code == 0) inArc = tag.value == "ARC";
        if (inArc && tag.code == 50) angles.emplace_back(tag.value);
        if (inArc && tag.code == 51) angles.back() += " " + std::string(tag.value);
    }
    return angles;
}

}  // namespace

// An arc keeps its span through a save, for the host and for every other
// reader (ezdxf reads the span of each, see dxftest::save). A full turn, the
// host's arc whose end is its start, however a file gives it (0 and 360, 90
// and 450, 33.3 and 393.3, which are a rounding apart once in radians, -90
// and 270, or the start twice as earlier saves wrote it), is saved as its
// start and a turn more: the start twice is no span to other readers. Other
// arcs, across 0 or just short of a full turn, as they were. In a block, as
// a symbol library holds them, as in the model space; a second save gives
// the first's bytes.
TEST_F(DxfFileTest, ArcsKeepTheirSpanForEveryReader) {
    struct Case {
        const char* start;
        const char* end;
        double span;
        const char* saved;
    };
    const Case kCases[] = {
        {"0", "360", 360, "0.0 360.0"},
        {"90", "450", 360, "90.0 450.0"},
        {"33.3", "393.3", 360, "33.3 393.3"},
        {"-90", "270", 360, "270.0 630.0"},
        {"90", "90", 360, "90.0 450.0"},
        {"270", "90", 180, "270.0 90.0"},
        {"0", "359.9999999999739", 359.9999999999739, "0.0 359.9999999999739"},
    };
    std::string arcs;
    for (const Case& c : kCases)
        arcs += std::string("0\nARC\n8\n0\n10\n1\n20\n2\n40\n3\n50\n") + c.start + "\n51\n" + c.end + "\n";
    const std::string given = scratch("full_turns.dxf");
    writeBytes(given, "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSYMBOL\n70\n0\n10\n0\n20\n0\n" + arcs +
                          "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + arcs + "0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbObjectId symbol;
    blocks->getAt(L"SYMBOL", symbol);
    blocks->close();
    const auto inBlock = arcSpans(symbol), inModel = arcSpans(db->modelSpaceId());
    ASSERT_EQ(inBlock.size(), std::size(kCases));
    ASSERT_EQ(inModel.size(), std::size(kCases));
    const std::string saved = scratch("full_turns_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    const std::vector<std::string> written = writtenArcAngles(saved);
    ASSERT_EQ(written.size(), 2 * std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        EXPECT_NEAR(inBlock[i].second, c.span, 1e-9);
        EXPECT_NEAR(inModel[i].second, c.span, 1e-9);
        EXPECT_EQ(written[i], c.saved);
        EXPECT_EQ(written[std::size(kCases) + i], c.saved);
    }
    auto back = read(saved);
    ASSERT_TRUE(back);
    const std::string again = scratch("full_turns_again.dxf");
    ASSERT_EQ(dxftest::save(back.get(), again), Acad::eOk);
    EXPECT_TRUE(readBytes(again) == readBytes(saved));
}

// An arc whose end its 12 digits would bring onto its start (100 and
// 100.00000000004 degrees, 7e-13 radians apart) is written with the digits
// that keep the end where it is, and reads back as the arc it was, not as a
// full turn. (Other readers take ends so near as one: not their oracle.)
TEST_F(DxfFileTest, AnArcEndIsWrittenApartFromItsStart) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, degrees(100), degrees(100.00000000004));
    model->appendAcDbEntity(arc);
    arc->close();
    model->close();
    const std::string path = scratch("arc_end_apart.dxf");
    ASSERT_EQ(db->saveAs(cadhost::utf8ToWide(path).c_str()), Acad::eOk);
    EXPECT_EQ(writtenArcAngles(path), std::vector<std::string>{"100.0 100.00000000004"});
    auto back = read(path);
    ASSERT_TRUE(back);
    const auto spans = arcSpans(back->modelSpaceId());
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].second, 4e-11, 1e-13);
}

TEST_F(DxfFileTest, ObjectsOfHandlesFarAboveTheRestAreSavedAndReferredTo) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    model->appendAcDbEntity(line);
    const AcDbObjectId lineId = line->objectId();
    line->close();
    model->close();
    const AcDbObjectId recordId = addToDictionary(db->namedObjectsDictionaryId(), L"FAR", new AcDbXrecord);
    const std::string first = scratch("far_handles_1.dxf");
    ASSERT_EQ(dxftest::save(db.get(), first), Acad::eOk);
    // The line and the xrecord get handles far above every other; the
    // dictionary's entry refers to the xrecord's.
    std::string text = readBytes(first);
    const auto replace = [&text](int code, AcDbObjectId id, const std::string& to) {
        char from[48];
        std::snprintf(from, sizeof from, "%3d\n%llX\n", code, static_cast<unsigned long long>(id.handle().value()));
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::strlen(from), to);
    };
    replace(5, lineId, "  5\nFFFFFFFFFFF0\n");
    replace(5, recordId, "  5\nFFFFFFFFFFF1\n");
    replace(350, recordId, "350\nFFFFFFFFFFF1\n");
    const std::string far = scratch("far_handles_2.dxf");
    writeBytes(far, text);
    auto back = read(far);
    ASSERT_TRUE(back);
    const std::string again = scratch("far_handles_3.dxf");
    ASSERT_EQ(dxftest::save(back.get(), again), Acad::eOk);
    const std::string saved = readBytes(again);
    EXPECT_NE(saved.find("LINE\n  5\nFFFFFFFFFFF0\n"), std::string::npos);
    EXPECT_NE(saved.find("XRECORD\n  5\nFFFFFFFFFFF1\n"), std::string::npos);
    EXPECT_NE(saved.find("  3\nFAR\n350\nFFFFFFFFFFF1\n"), std::string::npos);
    // The xrecord's owner is the dictionary, which the file holds.
    char owner[48];
    std::snprintf(owner, sizeof owner, "FFFFFFFFFFF1\n330\n%llX\n",
                  static_cast<unsigned long long>(back->namedObjectsDictionaryId().handle().value()));
    EXPECT_NE(saved.find(owner), std::string::npos) << saved.substr(saved.find("XRECORD\n  5\nFFFFFFFFFFF1"), 120);
}

// A file whose seed or whose own handles reach FFFFFFFFFFFFFFFF: objects are
// added while handles are left, then refused; the records a save gives
// handles of its own (a block's BLOCK and ENDBLK) take free ones. The saved
// file holds no handle twice, and reads again.
TEST_F(DxfFileTest, HandlesThatReachTheLastAreNeverGivenTwice) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    model->appendAcDbEntity(line);
    line->close();
    model->close();
    const std::string first = scratch("last_handles_1.dxf");
    ASSERT_EQ(dxftest::save(db.get(), first), Acad::eOk);
    struct Case {
        const char* label;
        std::string before;   // the groups before the handle changed
        std::string handle;
        int added;  // objects added before the first refused
    };
    const Case kCases[] = {
        {"a seed two below the last", "$HANDSEED\n  5\n", "FFFFFFFFFFFFFFFD", 3},
        {"a line with the last handle", "LINE\n  5\n", "FFFFFFFFFFFFFFFF", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        std::string text = readBytes(first);
        const size_t at = text.find(c.before);
        ASSERT_NE(at, std::string::npos);
        const size_t value = at + c.before.size();
        text.replace(value, text.find('\n', value) - value, c.handle);
        writeBytes(scratch("last_handles_2.dxf"), text);
        auto high = read(scratch("last_handles_2.dxf"));
        ASSERT_TRUE(high);
        int added = 0;
        AcDbBlockTable* blocks = open<AcDbBlockTable>(high->blockTableId());
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"B");
        AcDbObjectId blockId;
        if (blocks->add(blockId, block) == Acad::eOk) {
            ++added;
            auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
            if (block->appendAcDbEntity(point) == Acad::eOk) {
                ++added;
                point->close();
            } else {
                delete point;
            }
        }
        block->close();
        blocks->close();
        for (Acad::ErrorStatus es = Acad::eOk; es == Acad::eOk && added < 10;) {
            AcDbBlockTableRecord* space = open<AcDbBlockTableRecord>(high->modelSpaceId());
            auto* point = new AcDbPoint(AcGePoint3d(3, 4, 0));
            es = space->appendAcDbEntity(point);
            if (es == Acad::eOk) {
                ++added;
                point->close();
            } else {
                EXPECT_EQ(es, Acad::eOutOfRange);
                delete point;
            }
            space->close();
        }
        EXPECT_EQ(added, c.added);
        const std::string saved = scratch("last_handles_3.dxf");
        ASSERT_EQ(dxftest::save(high.get(), saved), Acad::eOk) << cadhost::lastDxfError();
        cadhost::DxfTagReader reader(readBytes(saved));
        std::vector<std::string> handles;
        for (cadhost::DxfTag tag; reader.next(tag);)
            if (tag.code == 5 || tag.code == 105) handles.emplace_back(tag.value);
        std::sort(handles.begin(), handles.end());
        const auto twice = std::adjacent_find(handles.begin(), handles.end());
        EXPECT_TRUE(twice == handles.end()) << "handle " << *twice << " given twice";
        EXPECT_TRUE(read(saved)) << cadhost::lastDxfError();
    }
}

// What the file must hold and the drawing lacks (the block that shows a
// dimension drawn since the last save, the wipeout settings) a save adds
// before it writes a byte, all of it or none: with too few handles left for
// it the save fails, says why, adds nothing to the drawing and leaves the
// file that was there as it was. With just enough, each dimension of the
// file names its block, which ezdxf finds holding the dimension's text.
TEST_F(DxfFileTest, ASaveWithTooFewHandlesForWhatItMustAddFailsWhole) {
    constexpr std::uint64_t kLast = ~std::uint64_t(0);
    // An aligned dimension's block: the block, 3 lines (the dimension line
    // and two extension lines) and the text.
    constexpr std::uint64_t kPerBlock = 5;
    struct Case {
        const char* what;
        int dimensions;
        bool wipeout;
        std::uint64_t left;   // handles left when it is saved
        const char* refused;  // why, or null when it is saved
    };
    const Case kCases[] = {
        {"a dimension, no handle left", 1, false, 0,
         "the blocks that show 1 dimension need 5 new objects, and the drawing has no handle left"},
        {"two dimensions, one handle short", 2, false, 2 * kPerBlock - 1,
         "the blocks that show 2 dimensions need 10 new objects, and the drawing has only 9 handles left"},
        {"a wipeout without the settings, no handle left", 0, true, 0,
         "the wipeout settings need 1 new object, and the drawing has no handle left"},
        {"both, one handle short", 1, true, kPerBlock,
         "the blocks that show 1 dimension and the wipeout settings need 6 new objects, and the drawing has only 5 "
         "handles left"},
        {"two dimensions, just enough", 2, false, 2 * kPerBlock, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto db = std::make_unique<AcDbDatabase>();
        const std::string path = scratch("last_handles_save.dxf");
        writeBytes(path, "the file that was there\n");
        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        for (int i = 0; i < c.dimensions; ++i) {
            const double y = 10.0 * i;
            auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, y, 0), AcGePoint3d(10 + i, y, 0),
                                                 AcGePoint3d(5, y + 3, 0), nullptr);
            ASSERT_EQ(model->appendAcDbEntity(dim), Acad::eOk);
            dim->close();
        }
        if (c.wipeout) {
            auto* wipeout = new AcDbWipeout;
            AcGePoint3dArray frame;
            for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)})
                frame.append(corner);
            ASSERT_EQ(wipeout->setFrom(frame), Acad::eOk);
            ASSERT_EQ(model->appendAcDbEntity(wipeout), Acad::eOk);
            wipeout->close();
        }
        if (c.left > 0) {
            ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(kLast - (c.left - 1))), Acad::eOk);
        } else {
            // The last handle taken, by an object of no save's.
            ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(kLast)), Acad::eOk);
            auto* point = new AcDbPoint(AcGePoint3d(-1, -1, 0));
            ASSERT_EQ(model->appendAcDbEntity(point), Acad::eOk);
            point->close();
        }
        model->close();
        const int objects = db->numObjects();
        const Acad::ErrorStatus es = dxftest::save(db.get(), path);
        if (c.refused) {
            EXPECT_EQ(es, Acad::eOutOfRange);
            EXPECT_EQ(cadhost::lastDxfError(), c.refused);
            EXPECT_EQ(db->numObjects(), objects) << "the save added objects to the drawing";
            EXPECT_EQ(readBytes(path), "the file that was there\n");
            continue;
        }
        ASSERT_EQ(es, Acad::eOk) << cadhost::lastDxfError();
        EXPECT_EQ(db->handseed().value(), 0u) << "the save took other handles than the blocks' objects";
        const std::string seen = ezdxf("dimensions " + path);
        EXPECT_NE(seen.find("\"texts\": [[\"10.00\", 0.0]]"), std::string::npos) << seen;
        EXPECT_NE(seen.find("\"texts\": [[\"11.00\", 0.0]]"), std::string::npos) << seen;
    }
}

TEST_F(DxfFileTest, ObjectsWithoutOwnerAreLeftOutWithAWarning) {
    auto db = makeDrawing();
    auto* loose = new AcDbXrecord;
    AcDbObjectId looseId;
    ASSERT_EQ(db->addAcDbObject(looseId, loose), Acad::eOk);
    loose->close();
    const std::string path = scratch("loose.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
    ASSERT_EQ(cadhost::lastDxfWarnings().size(), 1u);
    EXPECT_NE(cadhost::lastDxfWarnings()[0].find("has no owner"), std::string::npos);
    char handle[24];
    std::snprintf(handle, sizeof handle, "\n  5\n%llX\n", static_cast<unsigned long long>(looseId.handle().value()));
    EXPECT_EQ(readBytes(path).find(handle), std::string::npos);
}

// As reading does: the first hundred messages, then how many more there are.
TEST_F(DxfFileTest, MessagesOfASaveAreTheFirstHundredAndACount) {
    auto db = makeDrawing();
    for (int i = 0; i < 150; ++i) {
        auto* loose = new AcDbXrecord;
        AcDbObjectId looseId;
        ASSERT_EQ(db->addAcDbObject(looseId, loose), Acad::eOk);
        loose->close();
    }
    ASSERT_EQ(dxftest::save(db.get(), scratch("many_loose.dxf")), Acad::eOk);
    const std::vector<std::string>& warnings = cadhost::lastDxfWarnings();
    ASSERT_EQ(warnings.size(), 101u);
    EXPECT_NE(warnings[99].find("has no owner"), std::string::npos) << warnings[99];
    EXPECT_EQ(warnings[100], "... and 50 more");
}

TEST_F(DxfFileTest, AFailedSaveReportsItAndLeavesNoFile) {
    auto db = makeDrawing();
    const std::string path = scratch("no_such_folder/drawing.dxf");
    EXPECT_EQ(dxftest::save(db.get(), path), Acad::eFileAccessErr);
    EXPECT_NE(cadhost::lastDxfError().find("the folder " + scratch("no_such_folder") + " does not exist"), std::string::npos)
        << cadhost::lastDxfError();
    EXPECT_EQ(readBytes(path), "");
}

// No reader takes "inf" or "nan": a drawing holding one is not saved, the
// message names what holds it, and the file saved before stays as it was.
TEST_F(DxfFileTest, ANumberThatIsNotFiniteFailsTheSaveAndKeepsTheOldFile) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<AcDbEntity*()> make;
        const char* named;
    };
    const Case cases[] = {
        {"a point", [&] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(inf, 1, 0)); }, "the LINE "},
        {"a real", [&] { return new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, nan); }, "the CIRCLE "},
        {"an xdata real",
         [&] {
             auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
             resbuf* xdata = acutBuildList(1001, L"VEMK", 1040, -inf, 0);
             point->setXData(xdata);
             acutRelRb(xdata);
             return point;
         },
         "the POINT "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto db = makeDrawing();
        const std::string path = scratch("not_finite.dxf");
        ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
        const std::string before = readBytes(path);
        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        AcDbEntity* entity = c.make();
        AcDbObjectId id;
        ASSERT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        model->close();
        EXPECT_NE(cadhost::writeDxfFile(db.get(), path), Acad::eOk);
        char handle[24];
        std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(id.handle().value()));
        const std::string said = c.named + std::string(handle) + " holds a number that is not finite (inf or nan)";
        EXPECT_EQ(cadhost::lastDxfError(), said);
        EXPECT_TRUE(readBytes(path) == before);
        // The same check, without a file.
        EXPECT_EQ(cadhost::checkDxfNumbers(db.get()), Acad::eInvalidInput);
        EXPECT_EQ(cadhost::lastDxfError(), said);
    }
    auto db = makeDrawing();
    EXPECT_EQ(cadhost::checkDxfNumbers(db.get()), Acad::eOk);
    EXPECT_EQ(cadhost::lastDxfError(), "");
    resbuf value{};
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = nan;
    ASSERT_EQ(db->setHeaderVar(L"EXTMIN", value), Acad::eOk);
    EXPECT_NE(cadhost::writeDxfFile(db.get(), scratch("not_finite_header.dxf")), Acad::eOk);
    EXPECT_EQ(cadhost::lastDxfError(), "the header variable $EXTMIN holds a number that is not finite (inf or nan)");
    EXPECT_EQ(readBytes(scratch("not_finite_header.dxf")), "");
}

TEST_F(DxfFileTest, OldFilesAreDecodedWithTheirCodePage) {
    const std::string theirs = scratch("ezdxf_gbk_source.dxf");
    ASSERT_EQ(ezdxf("make R2000 " + theirs), "");
    std::string text = readBytes(theirs);
    // As a Chinese CAD program writes it: GBK bytes under ANSI_936.
    const auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replaceAll("ANSI_1252", "ANSI_936");
    replaceAll("\\U+7535\\U+7f06", "\xB5\xE7\xC0\xC2");
    const std::string path = scratch("gbk.dxf");
    writeBytes(path, text);
    auto db = read(path);
    ASSERT_TRUE(db);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers), Acad::eOk);
    EXPECT_TRUE(layers->has(L"电缆"));
    layers->close();
}

// A wipeout is filed relative to its bounding box: going through the
// database's points must not move the last digit of what is written again.
TEST_F(DxfFileTest, WipeoutsWithAnyCoordinatesWriteTheSameFileAgain) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    for (int k = 0; k < 20; ++k) {
        auto* wipeout = new AcDbWipeout;
        AcGePoint3dArray frame;
        frame.append(AcGePoint3d(0.1 * k + 0.3, 0.2, 0));
        frame.append(AcGePoint3d(1.3 + k / 7.0, 0.2 + k / 3.0, 0));
        frame.append(AcGePoint3d(1.7, 2.7 + k * 0.37, 0));
        ASSERT_EQ(wipeout->setFrom(frame), Acad::eOk);
        model->appendAcDbEntity(wipeout);
        wipeout->close();
    }
    model->close();
    const std::string first = scratch("wipeouts1.dxf");
    const std::string second = scratch("wipeouts2.dxf");
    ASSERT_EQ(dxftest::save(db.get(), first), Acad::eOk);
    auto back = read(first);
    ASSERT_TRUE(back);
    ASSERT_EQ(dxftest::save(back.get(), second), Acad::eOk);
    EXPECT_TRUE(readBytes(second) == readBytes(first));
}

}  // namespace

// The drawing's "frames hidden" setting reaches wipeouts on a locked layer too,
// so saving the drawing again keeps it.
TEST_F(DxfFileTest, HiddenWipeoutFramesStayHiddenOnALockedLayer) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* locked = new AcDbLayerTableRecord;
    locked->setName(L"Locked");
    locked->setIsLocked(true);
    layers->add(locked);
    locked->close();
    layers->close();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* wipeout = new AcDbWipeout;
    AcGePoint3dArray frame;
    for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)})
        frame.append(corner);
    ASSERT_EQ(wipeout->setFrom(frame), Acad::eOk);
    wipeout->setFrameVisible(false);
    wipeout->setLayer(L"Locked");
    AcDbObjectId id;
    model->appendAcDbEntity(id, wipeout);
    wipeout->close();
    model->close();
    const std::string path = scratch("locked_wipeout.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);

    auto back = read(path);
    ASSERT_TRUE(back);
    AcDbObjectId again;
    ASSERT_EQ(back->getAcDbObjectId(again, false, id.handle()), Acad::eOk);
    AcDbWipeout* loaded = nullptr;
    ASSERT_EQ(acdbOpenObject(loaded, again, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(loaded->isFrameVisible());
    loaded->close();
}

// Xrecords hold any group, extended-data codes included (the core keeps a
// road's file choices as 1000 groups): all of them come back after a save.
TEST_F(DxfFileTest, XrecordsKeepEveryGroupCodeAfterSaveAndReopen) {
    auto db = std::make_unique<AcDbDatabase>();
    const double at[3] = {1.5, -2.0, 3.25};
    char bytes[] = "\x01\x00\xFF";
    ads_binary chunk{3, bytes};
    resbuf* chain = acutBuildList(1, L"text", 10, at, 40, 0.5, 70, -12, 90, 123456, 160, 1LL << 40, 280, 3, 290, 1,
                                  300, L"more", 310, &chunk, 1000, L"D:\\道路\\road.bgs", 1002, L"{", 1003, L"0",
                                  1004, &chunk, 1005, L"1F", 1010, at, 1011, at, 1040, 2.5, 1041, 7.0, 1042, 0.5,
                                  1070, 7, 1071, 70000, 1002, L"}", 0);
    auto* record = new AcDbXrecord;
    record->setFromRbChain(chain);
    addToDictionary(db->namedObjectsDictionaryId(), L"VEMK_ROAD_FILES", record);
    const std::string path = scratch("xrecord_codes.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);

    auto back = read(path);
    ASSERT_TRUE(back);
    const AcDbObjectId id = namedObject(back.get(), L"VEMK_ROAD_FILES");
    ASSERT_FALSE(id.isNull());
    AcDbXrecord* again = nullptr;
    ASSERT_EQ(acdbOpenObject(again, id, AcDb::kForRead), Acad::eOk);
    resbuf* read = nullptr;
    again->rbChain(&read);
    again->close();
    std::vector<int> codes;
    for (const resbuf* rb = read; rb; rb = rb->rbnext) codes.push_back(rb->restype);
    std::vector<int> expected;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) expected.push_back(rb->restype);
    EXPECT_EQ(codes, expected);
    ASSERT_GE(codes.size(), 12u);
    const resbuf* road = read;
    while (road && road->restype != 1000) road = road->rbnext;
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(std::wstring(road->resval.rstring), L"D:\\道路\\road.bgs");
    acutRelRb(read);
    acutRelRb(chain);
}

// A road file the drawing names in a folder copied from Windows (道路 in GBK)
// keeps its bytes through the drawing, in its records and in a text, and the
// file stays UTF-8: each byte goes as the code unit standing for it.
TEST_F(DxfFileTest, AFileNameKeepsItsBytesThroughTheDrawing) {
    const std::wstring road = cadhost::bytesToWide("/data/\xB5\xC0\xC2\xB7/road.bgs");
    auto db = std::make_unique<AcDbDatabase>();
    resbuf* chain = acutBuildList(1, road.c_str(), 1000, road.c_str(), 0);
    auto* record = new AcDbXrecord;
    record->setFromRbChain(chain);
    acutRelRb(chain);
    addToDictionary(db->namedObjectsDictionaryId(), L"VEMK_ROAD_FILES", record);
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* text = new AcDbText(AcGePoint3d::kOrigin, road.c_str());
    model->appendAcDbEntity(text);
    text->close();
    model->close();
    const auto texts = [](AcDbDatabase* drawing) {
        std::vector<std::wstring> found;
        AcDbXrecord* kept = nullptr;
        EXPECT_EQ(acdbOpenObject(kept, namedObject(drawing, L"VEMK_ROAD_FILES"), AcDb::kForRead), Acad::eOk);
        resbuf* groups = nullptr;
        kept->rbChain(&groups);
        kept->close();
        for (const resbuf* rb = groups; rb; rb = rb->rbnext) found.emplace_back(rb->resval.rstring);
        acutRelRb(groups);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, drawing->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            it->getEntity(entity, AcDb::kForRead);
            if (auto* t = AcDbText::cast(entity)) found.emplace_back(t->textString());
            entity->close();
        }
        delete it;
        space->close();
        return found;
    };
    const std::vector<std::wstring> expected(3, road);
    EXPECT_EQ(texts(db.get()), expected);

    const std::string path = scratch("gbk_road_name.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
    const std::string bytes = readBytes(path);
    EXPECT_TRUE(cadhost::isValidUtf8(bytes));
    // C2 B7 happens to be UTF-8 (a middle dot) and goes as it is.
    EXPECT_NE(bytes.find("/data/\\U+DCB5\\U+DCC0\xC2\xB7/road.bgs"), std::string::npos);
    auto back = read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(texts(back.get()), expected);
}

// Every name the writer puts in an entity or a record names a record the
// file holds: a text made without a style, a layer made without a line type,
// an entity whose layer was erased.
TEST_F(DxfFileTest, SavedNamesNameRecordsTheFileHolds) {
    auto db = std::make_unique<AcDbDatabase>();
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* plain = new AcDbLayerTableRecord;
    plain->setName(L"NEW");
    AcDbObjectId plainId;
    layers->add(plainId, plain);
    plain->close();
    auto* gone = new AcDbLayerTableRecord;
    gone->setName(L"GONE");
    AcDbObjectId goneId;
    layers->add(goneId, gone);
    gone->close();
    layers->close();
    AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
    auto* text = new AcDbText(AcGePoint3d(0, 0, 0), L"W1", AcDbObjectId(), 2.5);
    model->appendAcDbEntity(text);
    text->close();
    auto* point = new AcDbPoint(AcGePoint3d(1, 1, 0));
    model->appendAcDbEntity(point);
    point->setLayer(goneId);
    point->close();
    model->close();
    auto* erased = open<AcDbLayerTableRecord>(goneId);
    ASSERT_EQ(erased->erase(), Acad::eOk);
    erased->close();

    const std::string path = scratch("saved_names.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
    const std::string summary = ezdxf("audit " + path);
    EXPECT_NE(summary.find("\"errors\": []"), std::string::npos) << summary;
    // No empty name among the records and entities (plot settings have empty fields of their own).
    const std::string file = readBytes(path);
    const std::string recordsAndEntities = file.substr(0, file.find("\nOBJECTS\n"));
    for (const char* emptyName : {"\n  6\n\n", "\n  7\n\n", "\n  8\n\n"})
        EXPECT_EQ(recordsAndEntities.find(emptyName), std::string::npos) << emptyName;
    auto back = read(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(cadhost::lastDxfWarnings().empty()) << cadhost::lastDxfWarnings()[0];
    AcDbLayerTableRecord* layer = nullptr;
    AcDbLayerTable* backLayers = nullptr;
    ASSERT_EQ(back->getLayerTable(backLayers, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(backLayers->getAt(L"NEW", layer, AcDb::kForRead), Acad::eOk);
    backLayers->close();
    AcDbLinetypeTableRecord* linetype = nullptr;
    ASSERT_EQ(acdbOpenObject(linetype, layer->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(linetype->name()), L"Continuous");
    linetype->close();
    layer->close();
}

namespace {

AcDbObjectId byHandle(AcDbDatabase* db, unsigned long long handle) {
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle));
    return id;
}

}  // namespace

// A section the host does not know is written back with what it names. A
// record in it (ACDSDATA holds the data of each solid in one, as a
// recent version writes it) goes with its object: left out quietly with an
// erased solid, with a warning when the drawing holds no such object (a
// stale preview's record), the others kept. Own groups of a section before
// its records that name an object not saved leave the whole section out.
TEST_F(DxfFileTest, KeptSectionsGoWithTheObjectsTheyName) {
    const std::string solid = "100\nAcDbEntity\n8\n0\n100\nAcDbModelerGeometry\n70\n1\n100\nAcDb3dSolid\n";
    const auto record = [](const char* handle, const char* data) {
        return std::string("0\nACDSRECORD\n90\n1\n2\nAcDbDs::ID\n280\n10\n320\n") + handle +
               "\n2\nASM_Data\n280\n15\n94\n2\n310\n" + data + "\n";
    };
    const std::string given = scratch("kept_section.dxf");
    writeBytes(given, "0\nSECTION\n2\nENTITIES\n0\n3DSOLID\n5\n2A\n" + solid + "0\n3DSOLID\n5\n2B\n" + solid +
                          "0\nENDSEC\n0\nSECTION\n2\nACDSDATA\n70\n2\n71\n6\n"
                          "0\nACDSSCHEMA\n90\n0\n1\nAcDb3DSolid_ASM_Data\n2\nAcDbDs::ID\n280\n10\n91\n8\n" +
                          record("EEFAA", "AAAA") + record("2A", "2A2A") + record("2B", "2B2B") +
                          "0\nENDSEC\n0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n4\n330\n2A\n310\nDEADBEEF\n0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    const std::string stale =
        "section ACDSDATA: the ACDSRECORD of object EEFAA, which the drawing does not hold, was not saved";
    const std::string preview = "section THUMBNAILIMAGE refers to object 2A, which is not saved: it was not saved";
    const struct {
        unsigned long long erased;  // 0: none
        std::vector<std::string> warnings;
        std::vector<const char*> kept, left;
    } kCases[] = {
        {0, {stale}, {"\nAcDb3DSolid_ASM_Data\n", "\n310\n2A2A\n", "\n310\n2B2B\n", "\nDEADBEEF\n"}, {"\nAAAA\n"}},
        {0x2A, {stale, preview}, {"\nAcDb3DSolid_ASM_Data\n", "\n310\n2B2B\n"}, {"\nAAAA\n", "\n2A2A\n", "DEADBEEF"}},
    };
    const std::string saved = scratch("kept_section_saved.dxf");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.erased);
        if (c.erased) {
            AcDbEntityPointer erased(byHandle(db.get(), c.erased), AcDb::kForWrite);
            ASSERT_EQ(erased.openStatus(), Acad::eOk);
            erased->erase();
        }
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
        EXPECT_EQ(cadhost::lastDxfWarnings(), c.warnings);
        const std::string text = readBytes(saved);
        for (const char* kept : c.kept) EXPECT_NE(text.find(kept), std::string::npos) << kept;
        for (const char* left : c.left) EXPECT_EQ(text.find(left), std::string::npos) << left;
        auto back = read(saved);
        ASSERT_TRUE(back);
        EXPECT_TRUE(cadhost::lastDxfWarnings().empty());
        const std::string again = scratch("kept_section_again.dxf");
        ASSERT_EQ(dxftest::save(back.get(), again), Acad::eOk);
        EXPECT_TRUE(cadhost::lastDxfWarnings().empty());
        EXPECT_EQ(readBytes(again), text);
    }
}

// The draw order of a space, bottom first, as the handles of its entities.
std::string drawOrder(AcDbDatabase* db) {
    AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* table = nullptr;
    if (model.openStatus() != Acad::eOk || model->getSortentsTable(table, AcDb::kForRead, false) != Acad::eOk)
        return "(no table)";
    AcDbObjectIdArray ids;
    table->getFullDrawOrder(ids);
    table->close();
    std::string order;
    for (const AcDbObjectId& id : ids) {
        char handle[20];
        std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(id.handle().value()));
        order.append(order.empty() ? "" : " ").append(handle);
    }
    return order;
}

// A draw-order table lists the entities whose place was changed, each with
// the handle it sorts by; every other entity sorts by its own handle, an
// entity and one it sorts with in the order the space holds them. The host
// keeps that order and saves a table that gives it.
TEST_F(DxfFileTest, DrawOrderTablesSortTheEntitiesTheyDoNotListByTheirOwnHandles) {
    const struct {
        const char* what;
        const char* listed;  // the table's 331 and 5 groups
        const char* order;
    } kCases[] = {
        {"2D sent back under 2B", "331\n2D\n5\n2B\n331\n2B\n5\n2C\n331\n2C\n5\n2D\n", "2A 2D 2B 2C 2E"},
        {"2B brought to the front", "331\n2B\n5\n2E\n331\n2C\n5\n2B\n331\n2D\n5\n2C\n331\n2E\n5\n2D\n",
         "2A 2C 2D 2E 2B"},
        {"2E sorting with 2B, which is not listed", "331\n2E\n5\n2B\n", "2A 2B 2E 2C 2D"},
    };
    std::string lines;
    for (const char* handle : {"2A", "2B", "2C", "2D", "2E"})
        lines += std::string("0\nLINE\n5\n") + handle +
                 "\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n0\n11\n1\n21\n0\n";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string given = scratch("draw_order.dxf");
        writeBytes(given, "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n100\nAcDbSymbolTable\n"
                          "0\nBLOCK_RECORD\n5\n1F\n102\n{ACAD_XDICTIONARY\n360\n30\n102\n}\n330\n1\n"
                          "100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Model_Space\n0\nENDTAB\n0\nENDSEC\n"
                          "0\nSECTION\n2\nENTITIES\n" + lines + "0\nENDSEC\n"
                          "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n"
                          "0\nDICTIONARY\n5\n30\n330\n1F\n100\nAcDbDictionary\n3\nACAD_SORTENTS\n360\n31\n"
                          "0\nSORTENTSTABLE\n5\n31\n330\n30\n100\nAcDbSortentsTable\n330\n1F\n" + std::string(c.listed) +
                          "0\nENDSEC\n0\nEOF\n");
        auto db = read(given);
        ASSERT_TRUE(db);
        EXPECT_EQ(drawOrder(db.get()), c.order);
        const std::string saved = scratch("draw_order_saved.dxf");
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
        auto back = read(saved);
        ASSERT_TRUE(back);
        EXPECT_EQ(drawOrder(back.get()), c.order);
    }
}

// The values of the first groups of the codes in the record with a handle, as a saved file gives them.
std::string groupValues(const std::string& path, const std::string& handle, std::initializer_list<int> codes) {
    std::map<int, std::string> values;
    bool inRecord = false;
    cadhost::DxfTagReader reader(readBytes(path));
    for (cadhost::DxfTag tag; reader.next(tag);) {
        if (tag.code == 0) inRecord = false;
        if (tag.code == 5) inRecord = tag.value == handle;
        if (inRecord) values.emplace(tag.code, std::string(tag.value));
    }
    std::string text;
    for (const int code : codes) text.append(text.empty() ? "" : " ").append(values.count(code) ? values[code] : "-");
    return text;
}

// A viewport keeps its number, stacking order and flags when the host
// changes it: other programs take number 1 for the sheet itself, and the
// flags hold the grid and the UCS icon. Turned off, it is stacked 0 and
// flagged off; locked, flagged locked.
TEST_F(DxfFileTest, ViewportsKeepTheirNumberStackingAndFlagsWhenMoved) {
    const auto viewport = [](const char* handle, const char* status, const char* number, const char* flags) {
        return std::string("0\nVIEWPORT\n5\n") + handle + "\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbViewport\n"
               "10\n100\n20\n100\n30\n0\n40\n200\n41\n150\n68\n" + status + "\n69\n" + number +
               "\n12\n0\n22\n0\n45\n150\n90\n" + flags + "\n";
    };
    const std::string given = scratch("viewports.dxf");
    writeBytes(given, "0\nSECTION\n2\nENTITIES\n" + viewport("2A", "1", "1", "32864") +
                          viewport("2B", "2", "2", "16992") + viewport("2C", "3", "3", "512") +
                          "0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    const struct {
        const char* handle;
        bool off;
        const char* saved;  // 68 69 90
    } kCases[] = {
        {"2A", false, "1 1 32864"},   // the sheet: UCS icon on, grid follows limits
        {"2B", false, "2 2 16992"},   // locked, grid and UCS icon on
        {"2C", true, "0 3 131584"},   // turned off as it is moved
    };
    for (const auto& c : kCases) {
        AcDbObjectPointer<AcDbViewport> moved(byHandle(db.get(), std::stoull(c.handle, nullptr, 16)), AcDb::kForWrite);
        ASSERT_EQ(moved.openStatus(), Acad::eOk);
        ASSERT_EQ(moved->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 5, 0))), Acad::eOk);
        if (c.off) moved->setOff();
    }
    const std::string saved = scratch("viewports_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(groupValues(saved, c.handle, {68, 69, 90}), c.saved);
        EXPECT_EQ(groupValues(saved, c.handle, {10, 20}), "110.0 105.0");
    }
}

// A colour index a file gives beside a true colour (62 beside 420) goes
// with that true colour, whatever else is done to its entity or layer: a
// line moved keeps it; given another true colour, it has none of the
// file's. A layer's index turns negative as the layer is turned off, as the
// format says off, and positive as it is turned on.
TEST_F(DxfFileTest, AColourIndexBesideATrueColourGoesWithThatColour) {
    const std::string given = scratch("colours_given_twice.dxf");
    writeBytes(given,
               "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
               "0\nLAYER\n5\n20\n2\nX\n70\n0\n62\n5\n420\n1056816\n6\nCONTINUOUS\n"
               "0\nLAYER\n5\n21\n2\nY\n70\n0\n62\n-6\n420\n2109504\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
               "0\nSECTION\n2\nENTITIES\n"
               "0\nLINE\n5\n2A\n8\nX\n62\n3\n420\n1056816\n10\n0\n20\n0\n11\n1\n21\n1\n"
               "0\nLINE\n5\n2B\n8\nX\n62\n3\n420\n1056816\n10\n0\n20\n0\n11\n1\n21\n1\n"
               "0\nLINE\n5\n2C\n8\nX\n62\n3\n420\n1056816\n10\n0\n20\n0\n11\n1\n21\n1\n"
               "0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    const auto edit = [&](unsigned long long handle, const std::function<void(AcDbObject&)>& change) {
        AcDbObjectPointer<AcDbObject> object(byHandle(db.get(), handle), AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        change(*object.object());
    };
    edit(0x2A, [](AcDbObject& o) { AcDbEntity::cast(&o)->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))); });
    edit(0x2B, [](AcDbObject& o) {
        AcCmColor other;
        other.setRGB(1, 2, 3);
        AcDbEntity::cast(&o)->setColor(other);
    });
    edit(0x20, [](AcDbObject& o) { AcDbLayerTableRecord::cast(&o)->setIsOff(true); });
    edit(0x21, [](AcDbObject& o) { AcDbLayerTableRecord::cast(&o)->setIsOff(false); });
    const std::string saved = scratch("colours_given_twice_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    const struct {
        const char* handle;
        const char* colours;  // 62 420
    } kCases[] = {
        {"2A", "3 1056816"},   // moved
        {"2B", "- 66051"},     // another true colour
        {"2C", "3 1056816"},   // as read
        {"20", "-5 1056816"},  // turned off
        {"21", "6 2109504"},   // turned on
    };
    for (const auto& c : kCases) EXPECT_EQ(groupValues(saved, c.handle, {62, 420}), c.colours) << c.handle;
}

// An aligned dimension keeps the measurement (42) its file gives while it is
// unchanged; changed, it is measured again in its plane, where its points at
// two heights (a survey's) lie 1504.679477 apart, not the 1504.679809 of space.
TEST_F(DxfFileTest, DimensionsKeepTheirMeasurementUntilChangedThenMeasureInTheirPlane) {
    const std::string given = scratch("measured_dimension.dxf");
    writeBytes(given,
               "0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbDimension\n10\n0\n20\n5\n"
               "11\n750\n21\n5\n70\n33\n42\n1504.6795\n3\nStandard\n100\nAcDbAlignedDimension\n13\n0\n23\n0\n33\n0\n"
               "14\n1504.679477\n24\n0\n34\n1\n0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    const auto measurement = [](const std::string& path) {
        const std::string text = readBytes(path);
        const size_t at = text.find("\n 42\n", text.find("\nDIMENSION\n"));
        return at == std::string::npos ? std::string() : text.substr(at + 5, text.find('\n', at + 5) - at - 5);
    };
    const std::string saved = scratch("measured_dimension_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    EXPECT_EQ(measurement(saved), "1504.6795");
    {
        AcDbEntityPointer dimension(byHandle(db.get(), 0x2A), AcDb::kForWrite);
        ASSERT_EQ(dimension.openStatus(), Acad::eOk);
        ASSERT_EQ(dimension->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 10, 0))), Acad::eOk);
    }
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    EXPECT_NEAR(std::stod(measurement(saved)), 1504.679477, 1e-9);
}

// A dictionary that owns its entries hard stays one when it is changed: its
// flag before its entries, each entry named as a hard owner (360), the one
// added as well.
TEST_F(DxfFileTest, HardOwnersStayHardThroughChanges) {
    const std::string given = scratch("hard_owner.dxf");
    writeBytes(given,
               "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nCABLES\n350\nD\n"
               "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n280\n1\n281\n1\n3\nROUTE\n360\nE\n"
               "0\nXRECORD\n5\nE\n330\nD\n100\nAcDbXrecord\n280\n1\n1\nfirst\n0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    {
        AcDbObjectPointer<AcDbDictionary> cables(byHandle(db.get(), 0xD), AcDb::kForWrite);
        ASSERT_EQ(cables.openStatus(), Acad::eOk);
        EXPECT_TRUE(cables->isTreatElementsAsHard());
        auto* record = new AcDbXrecord;
        AcDbObjectId added;
        ASSERT_EQ(cables->setAt(L"WELLS", record, added), Acad::eOk);
        record->close();
    }
    const std::string saved = scratch("hard_owner_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    const std::string text = readBytes(saved);
    const std::string cables = text.substr(text.find("\n  5\nD\n"));
    EXPECT_NE(cables.find("\n100\nAcDbDictionary\n280\n1\n281\n1\n  3\nROUTE\n360\nE\n  3\nWELLS\n360\n"), std::string::npos)
        << cables.substr(0, 200);
}

// What the host's classes have no place for stays with the object when the
// host changes it: a point's angle, a text's line spacing, a wipeout's
// clipping mode; and a block reference's columns, which the reference holds
// itself (written as numbers once it changed).
TEST_F(DxfFileTest, GroupsTheKindsDoNotTakeStayWithTheObjectThroughChanges) {
    const std::string given = scratch("spare_groups.dxf");
    writeBytes(given,
               "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n4\nabout B\n0\nENDBLK\n0\nENDSEC\n"
               "0\nSECTION\n2\nENTITIES\n"
               "0\nPOINT\n5\n2A\n100\nAcDbEntity\n8\n0\n440\n33554560\n100\nAcDbPoint\n10\n1\n20\n2\n50\n30\n"
               "0\nINSERT\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nB\n10\n0\n20\n0\n70\n2\n71\n3\n44\n4\n45\n5\n"
               "0\nMTEXT\n5\n2C\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n40\n2\n1\nx\n73\n2\n44\n1.5\n"
               "0\nWIPEOUT\n5\n2D\n100\nAcDbEntity\n8\n0\n100\nAcDbWipeout\n90\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
               "12\n0\n22\n1\n71\n2\n91\n3\n14\n-0.5\n24\n-0.5\n14\n0.5\n24\n-0.5\n14\n0.5\n24\n0.5\n290\n1\n"
               "0\nENDSEC\n0\nEOF\n");
    auto db = read(given);
    ASSERT_TRUE(db);
    for (const unsigned long long handle : {0x2A, 0x2B, 0x2C, 0x2D}) {
        AcDbEntityPointer entity(byHandle(db.get(), handle), AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        ASSERT_EQ(entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    }
    const std::string saved = scratch("spare_groups_saved.dxf");
    ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk);
    const std::string text = readBytes(saved);
    for (const char* kept : {"\n  4\nabout B\n", "\n440\n33554560\n100\nAcDbPoint\n", "\n 50\n30\n",
                             "\n 70\n2\n 71\n3\n 44\n4.0\n 45\n5.0\n", "\n 73\n2\n 44\n1.5\n", "\n 24\n-0.5\n290\n1\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    auto back = read(saved);
    ASSERT_TRUE(back);
    EXPECT_TRUE(cadhost::lastDxfWarnings().empty());
    const std::string again = scratch("spare_groups_again.dxf");
    ASSERT_EQ(dxftest::save(back.get(), again), Acad::eOk);
    EXPECT_EQ(readBytes(again), text);
}

// References go out only to objects the file holds: a reference to handle 0,
// which some readers refuse, is left out. Only what belongs to nothing (the
// tables, the root dictionary) names owner 0, as the format has it.
TEST_F(DxfFileTest, NoReferenceNamesHandleZero) {
    auto db = makeDrawing();
    AcDbObjectId gone;
    {
        AcDbBlockTableRecord* model = open<AcDbBlockTableRecord>(db->modelSpaceId());
        auto* point = new AcDbPoint(AcGePoint3d(9, 9, 0));
        model->appendAcDbEntity(gone, point);
        point->close();
        auto* wipeout = new AcDbWipeout;
        AcGePoint3dArray frame;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 1, 0)}) frame.append(p);
        EXPECT_EQ(wipeout->setFrom(frame), Acad::eOk);
        model->appendAcDbEntity(wipeout);
        wipeout->close();
        model->close();
    }
    // A record that names an entity, which is erased then.
    auto* record = new AcDbXrecord;
    ads_name name;
    acdbGetAdsName(name, gone);
    resbuf* chain = acutBuildList(1, L"labels", 330, name, 0);
    record->setFromRbChain(chain);
    acutRelRb(chain);
    addToDictionary(db->namedObjectsDictionaryId(), L"NAMES_AN_ERASED_ENTITY", record);
    {
        AcDbEntityPointer point(gone, AcDb::kForWrite);
        point->erase();
    }
    const std::string path = scratch("no_handle_zero.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk);
    // The file's groups, with the type of the record each is in.
    const std::string text = readBytes(path);
    std::string type;
    bool rootDictionarySeen = false;
    for (size_t at = 0; at < text.size();) {
        const size_t codeEnd = text.find('\n', at);
        const size_t valueEnd = text.find('\n', codeEnd + 1);
        ASSERT_NE(valueEnd, std::string::npos);
        const int code = std::stoi(text.substr(at, codeEnd - at));
        const std::string value = text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
        at = valueEnd + 1;
        if (code == 0) {
            type = value;
            continue;
        }
        const bool handleCode = (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 5 || code == 105;
        if (!handleCode || value != "0") continue;
        const bool ownerOfNone = code == 330 && (type == "TABLE" || (type == "DICTIONARY" && !rootDictionarySeen));
        EXPECT_TRUE(ownerOfNone) << "group " << code << " of a " << type << " names handle 0";
        if (type == "DICTIONARY" && code == 330) rootDictionarySeen = true;
    }
    const std::string needle = "\n  1\nlabels\n";
    EXPECT_NE(text.find(needle + "  0\n"), std::string::npos) << "the reference to the erased entity is left out";
}
