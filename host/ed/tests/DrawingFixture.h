#pragma once
// A small drawing as the current document, with entities of test classes
// that draw as segments (TESTLINE, TESTPOLYLINE) besides the host's points.

#include <memory>
#include <string>

#include "AcDb.h"
#include "EditorTestUtil.h"

namespace cadhost::test {

class TestLine : public AcDbEntity {
    CADHOST_RX_DECLARE(TestLine)
public:
    TestLine() = default;
    TestLine(const AcGePoint3d& a, const AcGePoint3d& b) : mA(a), mB(b) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d mA, mB;
};

class TestPolyline : public TestLine {
    CADHOST_RX_DECLARE(TestPolyline)
public:
    using TestLine::TestLine;
};

class DrawingTest : public EditorTest {
public:
    DrawingTest();
    ~DrawingTest() override;

    // Appends to model space on a layer, with a colour and the xdata applications given.
    AcDbObjectId add(AcDbEntity* entity, const ACHAR* layer = L"0", int color = 256,
                     std::initializer_list<const ACHAR*> apps = {});
    AcDbObjectId addLine(double x0, double y0, double x1, double y1, const ACHAR* layer = L"0");
    void addLayer(const ACHAR* name);
    void registerApp(const ACHAR* name);
    // Entities of the drawing (model and paper space).
    std::size_t entityCount() const;
    // The drawing of a DXF file as the current document (its changes
    // journalled for undo, as an opened drawing's are), in place of the fixture's.
    void openDrawing(const std::string& path);

    std::unique_ptr<AcDbDatabase> db;
};

// The ids of a selection set, in order.
std::vector<AcDbObjectId> members(const ads_name ss);

}  // namespace cadhost::test
