/*
 * Keeps every open drawing in one process-wide record that is never freed: the documents it owns,
 * the current one, the manager's reactors, a stack of resource handles, a counter for new drawing
 * names, a change flag per document and the drawing saved at the end of the run. Opening and
 * making a drawing both go through addDocument, which makes it current, tells the reactors and
 * sends each loaded plug-in its load-drawing message before it starts watching the drawing for
 * changes. Closing runs in the reverse order and then picks a new current drawing.
 * AcApDocManager's methods check that a document is open before they act, then forward to these
 * functions.
 */
#include "AcApDocManager.h"
#include "HostDocuments.h"

#include "AcDbDatabase.h"
#include "DialogTemplate.h"
#include "DxfFile.h"
#include "Editor.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "InputSource.h"
#include "PluginHost.h"
#include "RegularFile.h"
#include "TextEncoding.h"

#include <algorithm>
#include <map>
#include <memory>

namespace cadhost {

namespace {

// Whether a drawing changed since it was read, made or saved: every change
// of its objects and header variables reaches the database's reactors.
class ChangeFlag : public AcDbDatabaseReactor {
public:
    // The reactor joins the database when it is built and leaves it when it is destroyed, so the
    // database must outlive the flag; copying is deleted so each flag is registered exactly once.
    explicit ChangeFlag(AcDbDatabase* db) : mDb(db) { mDb->addReactor(this); }
    ~ChangeFlag() override { mDb->removeReactor(this); }
    ChangeFlag(const ChangeFlag&) = delete;
    ChangeFlag& operator=(const ChangeFlag&) = delete;

    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
    void objectUnAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
    void objectReAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
    void objectModified(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
    void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) override { changed = true; }
    void headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) override { changed = true; }

    // Set by any callback below; only a successful save clears it.
    bool changed = false;

private:
    AcDbDatabase* mDb;
};

struct Documents {
    std::vector<std::unique_ptr<AcApDocument>> open;
    AcApDocument* current = nullptr;
    std::vector<AcApDocManagerReactor*> reactors;
    std::vector<HINSTANCE> resources;
    int newDrawings = 0;
    // Made only after the plug-ins got the drawing, so what they did on load does not count as a
    // change.
    std::map<const AcApDocument*, std::unique_ptr<ChangeFlag>> changes;
    AcApDocument* savedAtEnd = nullptr;
};

// Never destroyed: a plug-in's static reactors leave the document manager,
// and the drawings they watch, when the plug-in's library goes at exit, which
// may be after this module's statics (a run that ended short of memory, its
// plug-ins never unloaded).
Documents& documents() {
    // Allocated and never deleted, so reactors that leave late still find a live record.
    static Documents& all = *new Documents;
    return all;
}

// Null for a document that is not open.
ChangeFlag* changesOf(const AcApDocument* doc) {
    // A document with no entry here, closed or never opened, counts as unchanged in
    // drawingChanged.
    const auto flag = documents().changes.find(doc);
    return flag == documents().changes.end() ? nullptr : flag->second.get();
}

// Reactors may come and go while they are told.
template <class Call>
void tellReactors(Call call) {
    // The loop walks a copy so a reactor that removes itself or another does not disturb it; the
    // count check skips any reactor removed by an earlier call, and one added during the loop is
    // not told this time.
    const std::vector<AcApDocManagerReactor*> reactors = documents().reactors;
    for (AcApDocManagerReactor* reactor : reactors)
        if (std::count(documents().reactors.begin(), documents().reactors.end(), reactor)) call(reactor);
}

// The working database and the editor follow the current document. Plug-ins
// get their drawing messages with the drawing current, without the reactors
// hearing of it.
void workOn(AcApDocument* doc) {
    // Only the working database and the editor move; no reactor hears of it, which is why closing
    // and plug-in messages use this and not makeCurrent.
    documents().current = doc;
    AcDbDatabase* db = doc ? doc->database() : nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    setCurrentDocument(db);
}

void makeCurrent(AcApDocument* doc) {
    // Making the current drawing current again tells no reactor; a null document clears the
    // working database without any message.
    if (documents().current == doc) return;
    workOn(doc);
    if (!doc) return;
    // Reactors hear documentBecameCurrent before documentActivated, once each.
    tellReactors([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    tellReactors([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
}

bool isOpen(const AcApDocument* doc) {
    for (const auto& open : documents().open)
        if (open.get() == doc) return true;
    return false;
}

AcApDocument* addDocument(AcDbDatabase* db, std::wstring fileName) {
    auto& open = documents().open;
    // The document takes the database and deletes it when it is destroyed.
    AcApDocument* doc = open.emplace_back(std::make_unique<AcApDocument>(db, std::move(fileName))).get();
    acdbActiveDatabaseArray().append(db);
    // The drawing is current before reactors and plug-ins hear of it, so what they do lands in
    // this drawing.
    makeCurrent(doc);
    tellReactors([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
    for (const PluginModule* plugin : loadedPlugins()) sendToPlugin(*plugin, AcRx::kLoadDwgMsg, nullptr);
    // What the plug-ins did to the drawing on getting it is no change of the user's.
    documents().changes[doc] = std::make_unique<ChangeFlag>(db);
    return doc;
}

// What reading or saving a drawing had to repair or leave out, for the user.
void printDrawingFileWarnings() {
    // The warnings of the last read or save, one line each.
    for (const std::string& warning : lastDxfWarnings()) hostPrint(L"\n" + utf8ToWide(warning));
}

// What the drawing file module said went wrong, the status after it.
std::wstring failureReason(Acad::ErrorStatus es) {
    const std::wstring status = acadErrorStatusText(es);
    const std::string& reason = lastDxfError();
    // With a reason from the drawing file module this reads, for example, "bad group code (status
    // text)"; with none, only the status text.
    return reason.empty() ? status : utf8ToWide(reason) + L" (" + status + L")";
}

// The name a drawing read keeps: its file's own where the name given found it
// in another case, so that a QSAVE writes the file it was read from instead
// of making one of the name given.
std::wstring nameOfFileRead(const std::wstring& given) {
    const std::string read = resolvePath(given);
    // When the given name and the resolved file differ, the resolved file's name is kept, turned
    // from bytes into wide text.
    return read == targetPath(given) ? given : bytesToWide(read);
}

}  // namespace

// Checked in order: missing file, a file of another kind, a file that cannot be opened; an empty
// result means none of these stopped it.
std::wstring unreadableDrawing(std::wstring_view path) {
    const std::wstring name(path);
    const RegularFile file(name);
    if (file.missing()) return L"cannot find the drawing " + name;
    if (!file.kind().empty()) return L"cannot read the drawing " + name + L": " + utf8ToWide(file.kind()) + L", not a drawing";
    if (!file.isOpen()) return L"cannot read the drawing " + name + L": " + utf8ToWide(file.error());
    return std::wstring();
}

AcApDocument* openDocument(std::wstring_view path, std::wstring& error) {
    const std::wstring name(path);
    error = unreadableDrawing(name);
    if (!error.empty()) return nullptr;
    // Owned here until the read succeeds, so a failed read frees the database.
    auto db = std::make_unique<AcDbDatabase>(false);
    const Acad::ErrorStatus es = db->readDwgFile(name.c_str());
    if (es != Acad::eOk) {
        error = L"cannot read the drawing " + name + L": " + failureReason(es);
        return nullptr;
    }
    printDrawingFileWarnings();
    const std::wstring kept = nameOfFileRead(name);
    // The database and the document both keep the resolved name.
    db->setFileName(kept.c_str());
    return addDocument(db.release(), kept);
}

AcApDocument* newDocument() {
    // The counter only grows, so closing Drawing2.dwg never makes the next new drawing reuse that
    // name.
    const std::wstring name = L"Drawing" + std::to_wstring(++documents().newDrawings) + L".dwg";
    return addDocument(new AcDbDatabase(true), name);
}

bool saveDocument(AcApDocument* doc, std::wstring_view path, std::wstring& error) {
    const std::wstring name(path);
    // A document not in the open list is refused before its database is touched.
    if (!doc || !isOpen(doc)) {
        error = L"no drawing to save as " + name;
        return false;
    }
    const Acad::ErrorStatus es = doc->database()->saveAs(name.c_str());
    if (es != Acad::eOk) {
        error = L"cannot save the drawing as " + name + L": " + failureReason(es);
        return false;
    }
    printDrawingFileWarnings();
    doc->setFileName(name);
    // The name and the change flag change only after the save succeeded; a failed save leaves both
    // as they were.
    if (ChangeFlag* changes = changesOf(doc)) changes->changed = false;
    return true;
}

bool drawingChanged(const AcApDocument* doc) {
    const ChangeFlag* changes = changesOf(doc);
    return changes && changes->changed;
}

void setDrawingSavedAtEnd(AcApDocument* doc) { documents().savedAtEnd = doc; }

AcApDocument* drawingSavedAtEnd() { return documents().savedAtEnd; }

void closeDocument(AcApDocument* doc) {
    auto& open = documents().open;
    const auto at = std::find_if(open.begin(), open.end(), [&](const auto& d) { return d.get() == doc; });
    if (at == open.end()) return;
    // Plug-ins take their LISP functions out of the document while it is current.
    AcApDocument* previous = documents().current;
    // The closing drawing becomes the working one without reactors hearing it became current.
    workOn(doc);
    const std::vector<const PluginModule*> plugins = loadedPlugins();
    // Plug-ins get the message in the reverse of their load order.
    for (auto p = plugins.rbegin(); p != plugins.rend(); ++p) sendToPlugin(**p, AcRx::kUnloadDwgMsg, nullptr);
    tellReactors([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    documentClosed(doc->database());

    // The flag goes first so its reactor leaves the database while the database still exists.
    documents().changes.erase(doc);
    if (documents().savedAtEnd == doc) documents().savedAtEnd = nullptr;
    // Copied now: the document is destroyed before documentDestroyed is sent with this name.
    const std::wstring fileName = doc->fileName();
    const size_t index = static_cast<size_t>(at - open.begin());
    std::unique_ptr<AcApDocument> closing = std::move(*at);
    open.erase(at);
    // The drawing after the closed one takes its place, or the last when the last closed; with A,
    // B, C open, closing B leaves C current, closing C leaves B. Closing a drawing that was not
    // current only restores the previous working one.
    if (previous == doc) makeCurrent(open.empty() ? nullptr : open[std::min(index, open.size() - 1)].get());
    else workOn(previous);
    // The document and its database are deleted only after a new current drawing is chosen.
    closing.reset();
    tellReactors([&](AcApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
}

void closeAllDocuments() {
    while (!documents().open.empty()) closeDocument(documents().open.back().get());
}

std::vector<AcApDocument*> openDocuments() {
    std::vector<AcApDocument*> all;
    for (const auto& doc : documents().open) all.push_back(doc.get());
    return all;
}

void sendDrawingMessages(const PluginModule& plugin, int message) {
    AcApDocument* current = documents().current;
    for (AcApDocument* doc : openDocuments()) {
        // Each open drawing is the working one while the plug-in gets its message; afterwards the
        // former current one is restored, again without telling reactors.
        workOn(doc);
        sendToPlugin(plugin, static_cast<AcRx::AppMsgCode>(message), nullptr);
    }
    workOn(current);
}

}  // namespace cadhost

using cadhost::documents;

AcApDocument::AcApDocument(AcDbDatabase* database, std::wstring fileName) : mDatabase(database) {
    setFileName(std::move(fileName));
}

AcApDocument::~AcApDocument() { delete mDatabase; }

void AcApDocument::setFileName(std::wstring fileName) {
    mFileName = std::move(fileName);
    // The title is recomputed from the file name each time it is set.
    mTitle = cadhost::fileNameOf(mFileName);
}

AcAp::DocLockMode AcApDocument::lockMode(bool) const {
    // The strongest lock held, ignoring kNone entries: with no locks, or only kNone, the result is
    // kNotLocked; otherwise the highest numeric mode wins.
    int strongest = AcAp::kNotLocked;
    for (AcAp::DocLockMode mode : mLocks)
        if (mode != AcAp::kNone && (strongest == AcAp::kNotLocked || mode > strongest)) strongest = mode;
    return static_cast<AcAp::DocLockMode>(strongest);
}

CADHOST_RX_DEFINE(AcApDocManagerReactor, AcRxObject)
CADHOST_RX_DEFINE(AcApDocManager, AcRxObject)

AcApDocument* AcApDocManager::curDocument() const { return documents().current; }

// Null when no open document holds this database.
AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const {
    for (const auto& doc : documents().open)
        if (doc->database() == database) return doc.get();
    return nullptr;
}

int AcApDocManager::documentCount() const { return static_cast<int>(documents().open.size()); }

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() {
    class Iterator : public AcApDocumentIterator {
    public:
        // The iterator walks a snapshot of the open list taken when it was made; it is returned
        // with new.
        Iterator() : mDocs(cadhost::openDocuments()) {}
        bool done() override { return mAt >= mDocs.size(); }
        void step() override { ++mAt; }
        AcApDocument* document() override { return done() ? nullptr : mDocs[mAt]; }

    private:
        std::vector<AcApDocument*> mDocs;
        size_t mAt = 0;
    };
    return new Iterator;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool) {
    if (!cadhost::isOpen(doc)) return Acad::eInvalidInput;
    cadhost::makeCurrent(doc);
    // kNone makes the document current without a lock; any other mode also pushes a lock.
    return mode == AcAp::kNone ? Acad::eOk : lockDocument(doc, mode);
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool) { return setCurDocument(doc); }

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const ACHAR*, const ACHAR*,
                                               bool) {
    if (!cadhost::isOpen(doc)) return Acad::eInvalidInput;
    // Locks form a stack per document: each lock pushes one entry and unlockDocument pops the most
    // recent.
    doc->locks().push_back(mode);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
    // Unlocking with no locks held, or a document not open, returns eNotApplicable.
    if (!cadhost::isOpen(doc) || doc->locks().empty()) return Acad::eNotApplicable;
    doc->locks().pop_back();
    return Acad::eOk;
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
    auto& reactors = documents().reactors;
    // Null reactors and reactors already present are ignored, so each is told once per event.
    if (reactor && std::find(reactors.begin(), reactors.end(), reactor) == reactors.end()) reactors.push_back(reactor);
}

// Removes every occurrence; removing one that is absent does nothing.
void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) { std::erase(documents().reactors, reactor); }

// Dialogs find their templates under the handle at the top; null is the host's own.
void AcApDocManager::pushResourceHandle(HINSTANCE resources) {
    documents().resources.push_back(resources);
    cadhost::setCurrentResourceHandle(resources);
}

void AcApDocManager::pushAcadResourceHandle() { pushResourceHandle(nullptr); }

void AcApDocManager::popResourceHandle() {
    auto& stack = documents().resources;
    // Popping an empty stack is harmless, and an emptied stack falls back to the null handle.
    if (!stack.empty()) stack.pop_back();
    cadhost::setCurrentResourceHandle(stack.empty() ? nullptr : stack.back());
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate, bool,
                                                      bool) {
    if (!cadhost::isOpen(doc) || !text) return Acad::eInvalidInput;
    // The text is queued to the editor input after the document is made current, only when
    // activate is set.
    if (activate) cadhost::makeCurrent(doc);
    cadhost::editorInput().sendString(text);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const ACHAR*) {
    cadhost::newDocument();
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const ACHAR* fileName) {
    std::wstring error;
    // A null name is tried as an empty path; every failure, whatever its reason, reports
    // eFileNotFound and the error text is dropped.
    return cadhost::openDocument(fileName ? fileName : L"", error) ? Acad::eOk : Acad::eFileNotFound;
}

Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc) {
    if (!cadhost::isOpen(doc)) return Acad::eInvalidInput;
    cadhost::closeDocument(doc);
    return Acad::eOk;
}

AcApDocManager* acDocManagerPtr() {
    static AcApDocManager manager;
    return &manager;
}
