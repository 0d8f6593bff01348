#pragma once
// The cable network of the core's tests with what route drawing looks at: a
// duct bank with end elevations, and a route's or well's state read back as
// one value that a test compares whole.

#include "CableNetworkFixture.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "RouteParams.h"
#include "VemkEntPointer.h"

#include <ostream>
#include <string>

// A route as the drawing holds it.
struct RouteState {
    std::wstring kind;  // "Qg", "Pg" or "none"
    AcGePoint3d start, end;
    std::wstring gg;
    double cover = 0;
    double startElev = 0, endElev = 0;
    int old = 0;

    bool operator==(const RouteState& o) const {
        return kind == o.kind && start.isEqualTo(o.start, AcGeTol(1e-6, 1e-6)) &&
               end.isEqualTo(o.end, AcGeTol(1e-6, 1e-6)) && gg == o.gg && std::abs(cover - o.cover) < 1e-9 &&
               std::abs(startElev - o.startElev) < 1e-6 && std::abs(endElev - o.endElev) < 1e-6 && old == o.old;
    }
};

inline std::ostream& operator<<(std::ostream& os, const RouteState& r) {
    auto narrow = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    return os << narrow(r.kind) << " (" << r.start.x << "," << r.start.y << ")-(" << r.end.x << "," << r.end.y
              << ") gg[" << r.gg.size() << "] cover " << r.cover << " elev " << r.startElev << "->" << r.endElev
              << " old " << r.old;
}

class RouteNetworkTest : public CableNetworkTest {
protected:
    static constexpr double kNone = -999999999;

    AcDbObjectId addDuctBank(std::initializer_list<AcGePoint3d> points, double startElev, double endElev,
                             const wchar_t* gg = L"3×3", double cover = 0.9) {
        const AcDbObjectId id = CableNetworkTest::addDuctBank(points, gg);
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForWrite, false);
        EXPECT_TRUE(bank.object() && bank->isOpen());
        if (startElev != kNone) bank->writeStartElev(startElev);
        if (endElev != kNone) bank->writeEndElev(endElev);
        bank->writeZxFt(cover);
        return id;
    }

    static RouteState route(AcDbObjectId id) {
        RouteState state;
        CVemkEntPointer<CVemkXL> xl(id, AcDb::kForRead, false);
        if (!xl.object() || !xl->isOpen()) {
            state.kind = L"none";
            return state;
        }
        state.kind = xl->IsKindOf(&CVemkPg::classCVemkPg) ? L"Pg" : L"Qg";
        state.start = xl->readStartPoint();
        state.end = xl->readEndPoint();
        state.gg = static_cast<LPCTSTR>(xl->readGg());
        state.cover = xl->readZxFt();
        state.startElev = xl->readStartElev();
        state.endElev = xl->readEndElev();
        state.old = xl->readOld();
        return state;
    }

    static bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }

    static std::wstring blockOf(AcDbObjectId well) { return static_cast<LPCTSTR>(Vemk::GetBlockName(well)); }

    static double rotationOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> ref(well, AcDb::kForRead);
        return ref.openStatus() == Acad::eOk ? ref->rotation() : -1;
    }

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }

    static RouteParams trenchParams(const wchar_t* gg = L"浅沟600×500") {
        RouteParams p;
        p.kind = Vemk::QgXl;
        p.specification = gg;
        return p;
    }
    static RouteParams ductBankParams(const wchar_t* gg = L"2×3", double cover = 0.7) {
        RouteParams p;
        p.kind = Vemk::PgXl;
        p.specification = gg;
        p.cover = cover;
        return p;
    }
};
