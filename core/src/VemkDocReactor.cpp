/*
 * Keeps MODEMACRO showing the output scale of the working drawing. The document reactor holds two
 * parallel arrays, the database reactors and their drawings, aligned by index. watch adds to both
 * arrays, and documentToBeDestroyed removes from both. documentBecameCurrent shows the status and
 * also watches a drawing it has not seen before. Each database reactor rewrites the status when a
 * setup object changes in the working drawing.
 */
#include "VemkDocReactor.h"

#include "AcDbObjectPointer.h"
#include "QvAcadUiBase.h"
#include "RidizIvVarsDwgSetup.h"

// The factory lambdas build reactors that are not attached to anything.
CADHOST_RX_DEFINE_NAMED(CVemkDbReactor, AcDbDatabaseReactor, L"CVemkDbReactor",
                        []() -> AcRxObject* { return new CVemkDbReactor; }, nullptr, nullptr)
CADHOST_RX_DEFINE_NAMED(CVemkDocReactor, AcApDocManagerReactor, L"CVemkDocReactor",
                        []() -> AcRxObject* { return new CVemkDocReactor; }, nullptr, nullptr)

using Quorvel::CRidizIvVarsDwgSetup;

namespace {

void showCtblStatus(const CRidizIvVarsDwgSetup& setup) {
    CString text;
    // %.0f rounds to a whole number, so a used scale of 500.0 shows as 出图比例<500>.
    text.Format(L"出图比例<%.0f>", UsedOutputScale(setup.GetScale()));
    QvAcadUiBase::setSysVar(L"MODEMACRO", text);
}

}  // namespace

void VemkShowCtblStatus(AcDbDatabase* db) {
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db, 0), AcDb::kForRead);
    if (setup.openStatus() == Acad::eOk) showCtblStatus(*setup);
}

// ---- CVemkDbReactor ----

CVemkDbReactor::CVemkDbReactor(AcDbDatabase* db) { attach(db); }

CVemkDbReactor::~CVemkDbReactor() { detach(); }

void CVemkDbReactor::objectModified(const AcDbDatabase* db, const AcDbObject* object) {
    AcDbDatabaseReactor::objectModified(db, object);
    // Changes in background drawings are ignored, so the status line only ever reflects the
    // working drawing.
    if (db != acdbHostApplicationServices()->workingDatabase()) return;
    if (const CRidizIvVarsDwgSetup* setup = CRidizIvVarsDwgSetup::cast(object)) showCtblStatus(*setup);
}

// A drawing may go without its document's closing heard (the host ending
// short of memory); the reactor, deleted later with the plug-in, must not
// reach for it then.
void CVemkDbReactor::goodbye(const AcDbDatabase* db) {
    // Once the pointer is null, detach makes no removeReactor call on the dead drawing.
    if (db == m_pDb) m_pDb = nullptr;
}

void CVemkDbReactor::attach(AcDbDatabase* db) {
    // Detaching first means a reactor moved to another drawing leaves no registration on the
    // previous one.
    detach();
    m_pDb = db;
    if (m_pDb) m_pDb->addReactor(this);
}

void CVemkDbReactor::detach() {
    if (m_pDb) m_pDb->removeReactor(this);
    m_pDb = nullptr;
}

AcDbDatabase* CVemkDbReactor::database() const { return m_pDb; }

bool CVemkDbReactor::isAttached() const { return m_pDb != nullptr; }

// ---- CVemkDocReactor ----

CVemkDocReactor::CVemkDocReactor(bool autoAttach) {
    if (autoAttach) listenToDocManager();
}

CVemkDocReactor::~CVemkDocReactor() {
    removeDbReactors();
    detach();
}

void CVemkDocReactor::documentToBeDestroyed(AcApDocument* doc) {
    // A null document, or a drawing that is not watched, leaves everything as it is.
    const INT_PTR at = doc ? indexOf(doc->database()) : -1;
    if (at < 0) return;
    CVemkDbReactor* reactor = m_dbReactors[at];
    // Both arrays lose the same index so they stay aligned; the reactor is deleted last, and its
    // destructor detaches it from the drawing, which is still alive.
    m_dbReactors.RemoveAt(at);
    m_databases.RemoveAt(at);
    delete reactor;
}

void CVemkDocReactor::documentBecameCurrent(AcApDocument* doc) {
    if (!doc) return;
    VemkShowCtblStatus(doc->database());
    if (indexOf(doc->database()) < 0) watch(doc->database());
}

void CVemkDocReactor::attach() {
    detach();
    listenToDocManager();
    // A drawing already watched keeps its one reactor.
    const AcArray<AcDbDatabase*>& open = acdbActiveDatabaseArray();
    for (int i = 0; i < open.length(); ++i)
        if (indexOf(open[i]) < 0) watch(open[i]);
    VemkShowCtblStatus(acdbHostApplicationServices()->workingDatabase());
}

void CVemkDocReactor::listenToDocManager() {
    // Without a document manager, m_bAttached stays false, so detach will not try to remove the
    // reactor.
    if (!docManager()) return;
    docManager()->addReactor(this);
    m_bAttached = true;
}

void CVemkDocReactor::detach() {
    if (m_bAttached && docManager()) docManager()->removeReactor(this);
    m_bAttached = false;
}

AcApDocManager* CVemkDocReactor::docManager() const { return acDocManager; }

bool CVemkDocReactor::isAttached() const { return m_bAttached; }

void CVemkDocReactor::removeDbReactors() {
    // Deleting each reactor also detaches it from its drawing.
    for (INT_PTR i = 0; i < m_dbReactors.GetSize(); ++i) delete m_dbReactors[i];
    m_dbReactors.RemoveAll();
    m_databases.RemoveAll();
}

INT_PTR CVemkDocReactor::indexOf(const AcDbDatabase* db) const {
    for (INT_PTR i = 0; i < m_databases.GetSize(); ++i)
        if (m_databases[i] == db) return i;
    return -1;
}

void CVemkDocReactor::watch(AcDbDatabase* db) {
    // Both arrays are appended together, because indexOf finds the reactor's position through
    // m_databases.
    m_dbReactors.Add(new CVemkDbReactor(db));
    m_databases.Add(db);
}
