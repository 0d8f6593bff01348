#pragma once
// Road centre lines drawn in code, in a fresh working drawing: pieces on
// layer "AXIS" carrying the road's "DLZH_" xdata, as the road chainage reads
// them. RoadTest builds on the plain working drawing; RoadTestOn<Base> adds
// the same to another fixture (a cable network, say).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "AcDb.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "WorkingDrawingTest.h"

template <class Base>
class RoadTestOn : public Base {
protected:
    // Appends a centre-line piece of the road on layer "AXIS"; `first` marks
    // the piece that begins the road; storedName, when given, is the name the
    // xdata holds in place of the road's.
    AcDbObjectId addPiece(AcDbCurve* curve, const wchar_t* road, double startZh, bool first = false,
                          const wchar_t* storedName = nullptr) {
        const std::wstring app = cadhost::upperCase(std::wstring(L"DLZH_") + road);
        this->registerApp(app.c_str());
        addAxisLayer();
        curve->setLayer(L"AXIS");
        resbuf* xdata = acutBuildList(1001, app.c_str(), 1000, storedName ? storedName : road, 1040, startZh, 1070,
                                      first ? 1 : 0, 0);
        curve->setXData(xdata);
        acutRelRb(xdata);
        return this->append(curve);
    }

    static AcDbPolyline* polyline(std::initializer_list<AcGePoint2d> points) {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const auto& p : points) pl->addVertexAt(i++, p);
        return pl;
    }

    void addAxisLayer() {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(this->db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(L"AXIS")) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(L"AXIS");
            table->add(layer);
            layer->close();
        }
        table->close();
    }
};

using RoadTest = RoadTestOn<WorkingDrawingTest>;
