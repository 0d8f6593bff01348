#include "DmToPm.h"

#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AdsCodes.h"
#include "ArxDbgRbList.h"
#include "DimManager.h"
#include "DmEdit.h"
#include "DmXrecord.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <memory>

namespace {

// "3-4" of the segment's wells; a side without a number stays empty.
CString SegmentName(const CDmGd& gd) {
    CString name;
    name.Format(L"%s-%s", static_cast<LPCTSTR>(gd.GetStartJd()->GetBhStr()),
                static_cast<LPCTSTR>(gd.GetEndJd()->GetBhStr()));
    return name;
}

// The segment's lower-line elevations written to its duct bank; false when
// the route is gone from the plan or does not open for write. Any other
// kind of route is left alone.
bool WriteBackSegment(const CDmGd& gd) {
    const AcDbObjectId id = gd.pEnt ? gd.pEnt->GetId() : AcDbObjectId();
    if (id.isNull() || !id.isValid()) return false;
    {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForWrite, false);
        if (!route.object() || !route->isOpen()) return false;
        if (!route->IsKindOf(&CVemkPg::classCVemkPg)) return true;
        const AcGePoint3d atStartWell = gd.bSameDir ? route->readStartPoint() : route->readEndPoint();
        const double h = gd.dPipeSize / 1000;
        route->writeElevs(atStartWell, gd.GetStartJd()->pEnt->GetDownbg() - h,
                          gd.GetEndJd()->pEnt->GetUpbg() - h);
    }
    Vemk::SetPgElevStatus(id, true);
    CDimManager::UpdateDim(id);
    return true;
}

}  // namespace

int LispDmToPm() {
    acedGetArgs();  // any arguments are ignored
    UpdatePlane();
    acedRetNil();
    return RTNORM;
}

void UpdatePlane() {
    const AcDbObjectId line = SelectUpdateEntity();
    if (line.isNull()) {
        acutPrintf(L"断面管道空选");
        return;
    }
    const AcDbObjectId ruler = ReadBiaoChiXdata(line);
    if (ruler.isNull()) {
        acutPrintf(L"读取纵断信息失败");
        return;
    }
    CDmEdit edit;
    edit.SetBiaoChiId(ruler);
    if (!edit.LoadData()) {
        acutPrintf(L"\n提取纵断信息失败");
        return;
    }
    const stuDmData& data = *edit.GetDmData();
    if (data.vecGx.empty() || data.vecGx.front().vecGd.empty()) {
        acutPrintf(L"纵断信息为空");
        return;
    }
    WriteBackElevs(edit);
    acutPrintf(L"返回平面成功");
}

AcDbObjectId SelectUpdateEntity() {
    const ArxDbgRbList filter(acutBuildList(RTDXF0, L"LWPOLYLINE", -3, 1001, L"VemkDm_BiaoChi", 0));
    CQvSelSet selection;
    AcDbObjectIdArray ids;
    if (selection.userSelect(L"选择需要更新的断面管道:", L"", filter.data()) == 0) selection.asArray(ids);
    return ids.isEmpty() ? AcDbObjectId() : ids.first();
}

void WriteBackElevs(CDmEdit& edit) {
    for (const CDmGx& gx : edit.GetDmData()->vecGx) {
        for (const CDmGd& gd : gx.vecGd) {
            if (!WriteBackSegment(gd)) acutPrintf(L"\n 管道%s修改标高失败", static_cast<LPCTSTR>(SegmentName(gd)));
        }
    }
    acutPrintf(L"\n 纵断返回平面成功");
}
