#include "DmEdit.h"

#include "AcApDocManager.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "DataStorage.h"
#include "DmCtData.h"
#include "DmCtDimEntManager.h"
#include "DmDraw.h"
#include "DmDrawCalc.h"

namespace {

// The current document locked for write while the scope lasts.
class CWriteLock {
public:
    CWriteLock() : m_pDoc(acDocManager->curDocument()) {
        if (m_pDoc && acDocManager->lockDocument(m_pDoc, AcAp::kWrite) != Acad::eOk) m_pDoc = nullptr;
    }
    ~CWriteLock() {
        if (m_pDoc) acDocManager->unlockDocument(m_pDoc);
    }
    CWriteLock(const CWriteLock&) = delete;
    CWriteLock& operator=(const CWriteLock&) = delete;

private:
    AcApDocument* m_pDoc;
};

}  // namespace

CDmEdit::CDmEdit() = default;

CDmEdit::~CDmEdit() { Unregister(); }

void CDmEdit::Unregister() {
    CDmCtData* ctx = GetDmCtData();
    if (m_pDataContext && ctx->GetDataContext() == m_pDataContext.get()) ctx->SetDataContext(nullptr);
    if (m_pCalc && ctx->GetCalculate() == m_pCalc.get()) ctx->SetCalculate(nullptr);
}

int CDmEdit::LoadData() {
    DataStorage storage(m_idBiaoChi);
    return storage.LoadDmData(m_stuDmData) && storage.ReadPubParam(m_stuPubParam, L"J") &&
                   storage.ReadCtParam(m_stuCtParam) && storage.ReadTableHead(m_stuTableHead) &&
                   storage.ReadDrawData(m_stuDrawData)
               ? 1
               : 0;
}

int CDmEdit::InitCalc() {
    CDmCtData* ctx = GetDmCtData();
    ctx->SetTableHead(m_stuTableHead);
    ctx->SetDrawData(m_stuDrawData);
    // The elements read scales, layers and text sizes from the context: the
    // profile's own, not those of the last profile drawn.
    ctx->SetPubParam(m_stuPubParam);
    ctx->SetCtParam(m_stuCtParam);

    Unregister();
    m_pCalc.reset();
    m_pDataContext = std::make_unique<CDmDrawData>(&m_stuDmData, &m_stuPubParam, &m_stuCtParam);
    m_pCalc = std::make_unique<CDmDrawCalc>(m_pDataContext.get());
    if (!m_pDataContext->IsOk() || !m_pCalc->IsOk()) return 0;
    ctx->SetDataContext(m_pDataContext.get());
    ctx->SetCalculate(m_pCalc.get());

    stuDmBzStyle styles;
    ReadBzStyle(styles);
    ctx->SetBzStyle(styles);
    return ctx->ReadPdDimXsw() ? 1 : 0;
}

int CDmEdit::SetGx(unsigned index, const CDmGx& gx) {
    if (index >= m_stuDmData.vecGx.size()) return 0;
    m_stuDmData.vecGx[index] = gx;  // assignment keeps the editable range
    return 1;
}

int CDmEdit::Redraw() {
    {
        AcDbObjectPointer<AcDbObject> ruler(m_idBiaoChi, AcDb::kForRead);
        if (ruler.openStatus() != Acad::eOk) return 0;
    }
    // Set up before anything is erased: a drawing that cannot follow would
    // leave the profile without its pipes and labels.
    if (!InitCalc()) {
        acutPrintf(L"\n初始纵断信息失败");
        return 0;
    }
    const CWriteLock lock;
    CDmCtDimEntManager drawn;
    if (drawn.Read(m_idBiaoChi)) drawn.EraseAll();
    CDmDraw draw(&m_stuDmData, &m_stuPubParam, &m_stuCtParam);
    draw.Redraw(m_stuTableHead, m_stuDrawData, m_idBiaoChi);
    return 1;
}
