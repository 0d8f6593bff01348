#include "DmGround.h"

#include "AcDbPolyline.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmPrimitives.h"
#include "DmSymbols.h"
#include "VemkEntXdata.h"

#include <memory>

namespace {

const stuDmPubParam& pub() { return *GetDmCtData()->GetPubParam(); }

// Appends the line through the points with the width, on the layer, marked
// for the application; the open polyline, or null when model space refused
// it.
std::unique_ptr<AcDbPolyline> groundLine(const AcGePoint3dArray& points, double width, int addToList,
                                         const AcDbObjectId& layer, const wchar_t* app, AcDbObjectId& id) {
    auto line = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    line->setConstantWidth(width);
    id = AppendToModelSpace(line.get(), addToList);
    if (id.isNull()) return nullptr;
    if (!layer.isNull()) line->setLayer(layer);
    CVemkEntXdata::Set(line.get(), app, 1, 0);
    return line;
}

}  // namespace

std::unique_ptr<CNatureGround> CreateNatureGround() {
    auto ground = std::make_unique<CNatureGround>();
    ground->addToList = 1;
    return ground;
}

std::unique_ptr<CDesignGround> CreateDesignGround() {
    auto ground = std::make_unique<CDesignGround>();
    ground->addToList = 1;
    return ground;
}

AcDbObjectId CDesignGround::PrepareLayer() { return PrepareDmLayer(pub().stuDesignLayer); }

AcDbObjectId CDesignGround::PrepareLineType() { return PrepareDmLineType(L"DASHED", L"acadiso.lin", {0.7, -0.3}); }

int CDesignGround::DrawLine(const AcGePoint3dArray& points) {
    const stuDmLayer& record = pub().stuDesignLayer;
    const double width = record.bOn ? record.dLineWeight : 0;
    if (points.length() < 2) return 0;
    const AcDbObjectId layer = PrepareLayer();
    const AcDbObjectId linetype = PrepareLineType();
    AcDbObjectId id;
    std::unique_ptr<AcDbPolyline> line = groundLine(
        points, GetDmCtData()->GetCalculate()->PaperToDraw(width), addToList, layer, L"Dm_SJDMX", id);
    if (!line) return 1;
    if (!linetype.isNull()) line->setLinetype(linetype);
    line.release()->close();
    DrawGroundSymbols(id, addToList);
    return 1;
}

AcDbObjectId CNatureGround::PrepareLayer() { return PrepareDmLayer(pub().stuNatureLayer); }

int CNatureGround::DrawLine(const AcGePoint3dArray& points) {
    if (points.length() < 2) return 0;
    const stuDmLayer& record = pub().stuNatureLayer;
    const double width = record.bOn ? record.dLineWeight * pub().dDrawScale / 1000 : 0;
    AcDbObjectId id;
    if (std::unique_ptr<AcDbPolyline> line = groundLine(points, width, addToList, PrepareLayer(), L"Dm_ZRDMX", id))
        line.release()->close();
    return 1;
}
