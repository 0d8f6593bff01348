#include <cmath>
#include <cwchar>

#include "DbFixture.h"

class Texts : public DbTest {};

TEST_F(Texts, WidthModel) {
    EXPECT_DOUBLE_EQ(cadhost::textWidth(L"AB", 2.0, 1.0), 2.4);
    EXPECT_DOUBLE_EQ(cadhost::textWidth(L"井1", 2.0, 0.5), (1.0 + 0.6) * 2.0 * 0.5);
    EXPECT_DOUBLE_EQ(cadhost::textWidth(L"", 2.0, 1.0), 0.0);
    AcDbObjectId style;
    {
        AcDbTextStyleTable* table = nullptr;
        db->getTextStyleTable(table, AcDb::kForWrite);
        auto* rec = new AcDbTextStyleTableRecord;
        rec->setName(L"NARROW");
        rec->setXScale(0.7);
        table->add(style, rec);
        rec->close();
        table->close();
    }
    EXPECT_DOUBLE_EQ(cadhost::textWidth(L"AB", 1.0, -1.0, style), 1.2 * 0.7);
    EXPECT_DOUBLE_EQ(cadhost::textWidth(L"AB", 1.0, -1.0), 1.2);
}

namespace {
struct AlignCase {
    AcDb::TextHorzMode horz;
    AcDb::TextVertMode vert;
    double dx;  // position - alignment point, text "ABCD" (width 4 * 0.6 * 2 = 4.8), height 2, rotation 0
    double dy;
};
const AlignCase kAlign[] = {
    {AcDb::kTextCenter, AcDb::kTextBase, -2.4, 0},  {AcDb::kTextRight, AcDb::kTextBase, -4.8, 0},
    {AcDb::kTextMid, AcDb::kTextBase, -2.4, -1},    {AcDb::kTextLeft, AcDb::kTextTop, 0, -2},
    {AcDb::kTextCenter, AcDb::kTextVertMid, -2.4, -1}, {AcDb::kTextRight, AcDb::kTextBottom, -4.8, 0},
};
}  // namespace

TEST_F(Texts, PositionFollowsAlignmentPointOnClose) {
    for (const AlignCase& c : kAlign) {
        SCOPED_TRACE(testing::Message() << c.horz << "/" << c.vert);
        auto* text = new AcDbText(AcGePoint3d(100, 100, 0), L"ABCD", AcDbObjectId::kNull, 2.0);
        text->setHorizontalMode(c.horz);
        text->setVerticalMode(c.vert);
        text->setAlignmentPoint(AcGePoint3d(10, 20, 0));
        AcDbObjectId id = append(text);
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
        EXPECT_NEAR(t->position().x, 10 + c.dx, 1e-9);
        EXPECT_NEAR(t->position().y, 20 + c.dy, 1e-9);
    }
}

TEST_F(Texts, RotatedRightAlignedAndAlignMode) {
    auto* text = new AcDbText(AcGePoint3d(), L"AB", AcDbObjectId::kNull, 1.0, M_PI / 2);
    text->setHorizontalMode(AcDb::kTextRight);
    text->setAlignmentPoint(AcGePoint3d(0, 0, 0));
    AcDbObjectId id = append(text);
    {
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
        EXPECT_NEAR(t->position().x, 0, 1e-9);
        EXPECT_NEAR(t->position().y, -1.2, 1e-9);
    }
    auto* aligned = new AcDbText(AcGePoint3d(0, 0, 0), L"AB", AcDbObjectId::kNull, 1.0);
    aligned->setHorizontalMode(AcDb::kTextAlign);
    aligned->setAlignmentPoint(AcGePoint3d(0, 2.4, 0));
    AcDbObjectPointer<AcDbText> a(append(aligned), AcDb::kForRead);
    EXPECT_NEAR(a->height(), 2.0, 1e-9);
    EXPECT_NEAR(a->rotation(), M_PI / 2, 1e-9);
}

TEST_F(Texts, DefaultsExtentsAndTransform) {
    auto* text = new AcDbText(AcGePoint3d(1, 1, 0), L"浅沟A");
    AcDbObjectId id = append(text);
    AcDbObjectPointer<AcDbText> t(id, AcDb::kForWrite);
    EXPECT_EQ(t->textStyle(), db->textstyle());
    EXPECT_DOUBLE_EQ(t->height(), db->textsize());
    EXPECT_STREQ(t->textString(), L"浅沟A");
    t->setHeight(1.0);
    AcDbExtents ext;
    ASSERT_EQ(t->getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.maxPoint().x, 1 + 2.6, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 2, 1e-9);
    // A half turn about the origin.
    ASSERT_EQ(t->transformBy(AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kZAxis)), Acad::eOk);
    EXPECT_NEAR(t->position().x, -1, 1e-9);
    EXPECT_NEAR(std::fabs(t->rotation()), M_PI, 1e-9);
    ASSERT_EQ(t->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    EXPECT_NEAR(t->height(), 2.0, 1e-9);
    EXPECT_NEAR(t->widthFactor(), 1.0, 1e-9);
}

// Texts and tags of up to three characters are kept in place, longer ones on
// the heap: every length round the edge, set from the object's own text too,
// and copied with the object.
TEST_F(Texts, TextsOfEveryLengthKeptWhole) {
    for (const ACHAR* value : {L"", L"W", L"T-2", L"TYPE", L"W12345", L"Cable 12345 电缆"}) {
        SCOPED_TRACE(std::wcslen(value));
        auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), value, L"NO");
        ASSERT_EQ(attribute->setTextString(attribute->textString()), Acad::eOk);
        EXPECT_STREQ(attribute->textString(), value);
        if (*value) {
            ASSERT_EQ(attribute->setTag(value), Acad::eOk);
            ASSERT_EQ(attribute->setTag(attribute->tag()), Acad::eOk);
        }
        auto* copy = AcDbAttribute::cast(attribute->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->textString(), value);
        EXPECT_STREQ(copy->tag(), attribute->tag());
        copy->close();
        attribute->close();
    }
}
