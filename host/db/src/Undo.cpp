#include <algorithm>

#include "AcDbFiler.h"
#include "DbInternal.h"

using cadhost::DbAccess;

namespace cadhost {

namespace {
// The state of one object before its first change in a step. Erasing alone
// needs no snapshot: only the erased flag changes.
struct Entry {
    AcDbStub* stub;
    std::uint32_t offset;  // snapshot bytes in the journal's blob
    std::uint32_t length;
    bool created;
    bool erasedBefore;
    bool hasSnapshot;
};

// A part of a step: a step is split where a mark was set inside it, so that
// UNDO Back can stop there; its parts share the step's number.
struct Part {
    std::size_t firstEntry;
    std::size_t blobStart;
    int step;
};
}  // namespace

struct UndoJournal::Impl {
    AcDbDatabase* db;
    std::vector<Entry> entries;  // of every part, in order
    std::string blob;
    std::vector<Part> parts;
    std::vector<std::size_t> marks;  // number of parts when each mark was set
    bool partOpen = false;  // the next change goes into the last part
    bool stepOpen = false;  // a new part belongs to the last part's step
    int stepCount = 0;
    int groupDepth = 0;
    bool inCommand = false;
    std::size_t commandStart = 0;  // parts before the running command
    bool undoing = false;

    bool joining() const { return groupDepth > 0 || inCommand; }

    void endStep() {
        partOpen = false;
        stepOpen = false;
    }

    // The object's entry in the current part, made on its first touch.
    Entry& entryFor(AcDbObject* o, bool created) {
        if (!partOpen) {
            const int step = stepOpen && !parts.empty() ? parts.back().step : ++stepCount;
            parts.push_back(Part{entries.size(), blob.size(), step});
            partOpen = true;
            stepOpen = true;
        }
        std::uint32_t& index = DbAccess::undoEntry(o);
        AcDbStub* stub = DbAccess::stub(o);
        if (index < entries.size() && index >= parts.back().firstEntry && entries[index].stub == stub)
            return entries[index];
        index = static_cast<std::uint32_t>(entries.size());
        entries.push_back(Entry{stub, 0, 0, created, o->isErased(), false});
        return entries.back();
    }

    void snapshot(AcDbObject* o, Entry& e) {
        if (e.created || e.hasSnapshot) return;
        e.offset = static_cast<std::uint32_t>(blob.size());
        MemoryDwgFiler filer(AcDb::kUndoFiler, db);
        filer.buffer().swap(blob);
        o->dwgOutFields(&filer);
        filer.buffer().swap(blob);
        e.length = static_cast<std::uint32_t>(blob.size() - e.offset);
        e.hasSnapshot = true;
    }

    void undoLast() {
        const Part part = parts.back();
        parts.pop_back();
        undoing = true;
        for (std::size_t i = entries.size(); i-- > part.firstEntry;) {
            const Entry& e = entries[i];
            AcDbObject* o = e.stub->object;
            if (!o) continue;
            if (e.created) {
                if (!o->isErased()) {
                    DbAccess::setErasedFlag(o, true);
                    DbAccess::notifyErased(o, true);
                }
                continue;
            }
            if (e.hasSnapshot) {
                MemoryDwgFiler filer(AcDb::kUndoFiler, db);
                filer.buffer().assign(blob, e.offset, e.length);
                o->dwgInFields(&filer);
            }
            const bool erasedChanged = o->isErased() != e.erasedBefore;
            DbAccess::setErasedFlag(o, e.erasedBefore);
            if (erasedChanged) DbAccess::notifyErased(o, e.erasedBefore);
            if (e.hasSnapshot) DbAccess::notifyModified(o);
        }
        entries.resize(part.firstEntry);
        blob.resize(part.blobStart);
        undoing = false;
    }

    // After undoing: later changes join the running command's step only
    // while some of it is left.
    void afterUndo() {
        groupDepth = 0;
        partOpen = false;
        commandStart = std::min(commandStart, parts.size());
        stepOpen = inCommand && parts.size() > commandStart;
        while (!marks.empty() && marks.back() > parts.size()) marks.pop_back();
    }
};

UndoJournal::UndoJournal(AcDbDatabase* db) : mImpl(std::make_unique<Impl>()) { mImpl->db = db; }
UndoJournal::~UndoJournal() = default;

void UndoJournal::newStep() {
    if (!mImpl->joining()) mImpl->endStep();
}

void UndoJournal::beginCommand() {
    Impl& j = *mImpl;
    newStep();
    j.inCommand = true;
    j.commandStart = j.parts.size();
    if (j.groupDepth > 0 || !j.db->undoRecording()) return;
    // A step even when it changes nothing: a U after it takes back nothing,
    // not the command before.
    j.parts.push_back(Part{j.entries.size(), j.blob.size(), ++j.stepCount});
    j.partOpen = true;
    j.stepOpen = true;
}

void UndoJournal::endCommand() {
    Impl& j = *mImpl;
    if (!j.inCommand) return;
    j.inCommand = false;
    // The marks set inside it become one where it began.
    const auto inside = std::find_if(j.marks.begin(), j.marks.end(), [&](std::size_t m) { return m > j.commandStart; });
    if (inside != j.marks.end()) {
        j.marks.erase(inside, j.marks.end());
        j.marks.push_back(j.commandStart);
    }
    newStep();
}

void UndoJournal::mark() {
    // Inside a command or a group the step goes on, in a new part.
    mImpl->partOpen = false;
    newStep();
    mImpl->marks.push_back(mImpl->parts.size());
}

bool UndoJournal::hasMark() const { return !mImpl->marks.empty(); }

void UndoJournal::beginGroup() {
    if (mImpl->groupDepth++ == 0 && !mImpl->inCommand) mImpl->endStep();
}

void UndoJournal::endGroup() {
    if (mImpl->groupDepth > 0 && --mImpl->groupDepth == 0 && !mImpl->inCommand) mImpl->endStep();
}

bool UndoJournal::inGroup() const { return mImpl->groupDepth > 0; }

int UndoJournal::undoSteps(int n) {
    Impl& j = *mImpl;
    int done = 0;
    for (; done < n && !j.parts.empty(); ++done) {
        const int step = j.parts.back().step;
        while (!j.parts.empty() && j.parts.back().step == step) j.undoLast();
    }
    j.afterUndo();
    return done;
}

int UndoJournal::backToMark() {
    Impl& j = *mImpl;
    const std::size_t stopAt = j.marks.empty() ? 0 : j.marks.back();
    int done = 0;
    for (; j.parts.size() > stopAt; ++done) j.undoLast();
    j.afterUndo();
    if (!j.marks.empty() && j.marks.back() == j.parts.size()) j.marks.pop_back();
    return done;
}

int UndoJournal::numSteps() const {
    int steps = 0;
    for (std::size_t i = 0; i < mImpl->parts.size(); ++i)
        if (i == 0 || mImpl->parts[i].step != mImpl->parts[i - 1].step) ++steps;
    return steps;
}

void UndoJournal::clear() {
    Impl& j = *mImpl;
    j.parts.clear();
    j.entries.clear();
    j.blob.clear();
    j.marks.clear();
    j.endStep();
    j.groupDepth = 0;
    j.commandStart = 0;
}

bool UndoJournal::isUndoing() const { return mImpl->undoing; }

void UndoJournal::recordCreated(AcDbStub* stub) {
    if (stub->object) mImpl->entryFor(stub->object, true);
}

void UndoJournal::recordErased(AcDbObject* object) { mImpl->entryFor(object, false); }

void UndoJournal::recordModified(AcDbObject* object) { mImpl->snapshot(object, mImpl->entryFor(object, false)); }

}  // namespace cadhost
