#include <algorithm>

#include "AcDbFiler.h"
#include "DbInternal.h"

using cadhost::DbAccess;

namespace cadhost {

namespace {
struct Entry {
    AcDbStub* stub;
    std::uint32_t offset;  // snapshot bytes in the step's blob
    std::uint32_t length;
    bool created;
    bool erasedBefore;
};

struct Step {
    std::uint32_t serial;
    std::vector<Entry> entries;
    std::string blob;
};
}  // namespace

struct UndoJournal::Impl {
    AcDbDatabase* db;
    std::vector<Step> steps;
    std::vector<std::size_t> marks;  // number of steps when each mark was set
    std::uint32_t nextSerial = 1;
    bool stepOpen = false;
    int groupDepth = 0;
    bool undoing = false;

    Step& current() {
        if (!stepOpen) {
            steps.push_back(Step{nextSerial++, {}, {}});
            stepOpen = true;
        }
        return steps.back();
    }

    // The first touch of an object in the current step records its state.
    void touch(AcDbObject* o, bool created) {
        Step& step = current();
        std::uint32_t& seen = DbAccess::undoStep(o);
        if (seen == step.serial) return;
        seen = step.serial;
        Entry e{DbAccess::stub(o), static_cast<std::uint32_t>(step.blob.size()), 0, created, o->isErased()};
        if (!created) {
            MemoryDwgFiler filer(AcDb::kUndoFiler, db);
            filer.buffer().swap(step.blob);
            o->dwgOutFields(&filer);
            filer.buffer().swap(step.blob);
            e.length = static_cast<std::uint32_t>(step.blob.size() - e.offset);
        }
        step.entries.push_back(e);
    }

    void undoLast() {
        Step step = std::move(steps.back());
        steps.pop_back();
        undoing = true;
        for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) {
            AcDbObject* o = it->stub->object;
            if (!o) continue;
            if (it->created) {
                if (!o->isErased()) {
                    DbAccess::setErasedFlag(o, true);
                    DbAccess::notifyErased(o, true);
                }
                continue;
            }
            MemoryDwgFiler filer(AcDb::kUndoFiler, db);
            filer.buffer().assign(step.blob, it->offset, it->length);
            o->dwgInFields(&filer);
            const bool erasedChanged = o->isErased() != it->erasedBefore;
            DbAccess::setErasedFlag(o, it->erasedBefore);
            if (erasedChanged) DbAccess::notifyErased(o, it->erasedBefore);
            DbAccess::notifyModified(o);
        }
        undoing = false;
    }

    int undo(int n, std::size_t stopAt) {
        stepOpen = false;
        groupDepth = 0;
        int done = 0;
        while (done < n && steps.size() > stopAt) {
            undoLast();
            ++done;
        }
        while (!marks.empty() && marks.back() > steps.size()) marks.pop_back();
        return done;
    }
};

UndoJournal::UndoJournal(AcDbDatabase* db) : mImpl(std::make_unique<Impl>()) { mImpl->db = db; }
UndoJournal::~UndoJournal() = default;

void UndoJournal::newStep() {
    if (mImpl->groupDepth == 0) mImpl->stepOpen = false;
}

void UndoJournal::mark() {
    newStep();
    mImpl->marks.push_back(mImpl->steps.size());
}

bool UndoJournal::hasMark() const { return !mImpl->marks.empty(); }

void UndoJournal::beginGroup() {
    if (mImpl->groupDepth++ == 0) mImpl->stepOpen = false;
}

void UndoJournal::endGroup() {
    if (mImpl->groupDepth > 0 && --mImpl->groupDepth == 0) mImpl->stepOpen = false;
}

bool UndoJournal::inGroup() const { return mImpl->groupDepth > 0; }

int UndoJournal::undoSteps(int n) { return mImpl->undo(n, 0); }

int UndoJournal::backToMark() {
    const std::size_t stopAt = mImpl->marks.empty() ? 0 : mImpl->marks.back();
    const int done = mImpl->undo(static_cast<int>(mImpl->steps.size()), stopAt);
    if (!mImpl->marks.empty() && mImpl->marks.back() == mImpl->steps.size()) mImpl->marks.pop_back();
    return done;
}

int UndoJournal::numSteps() const { return static_cast<int>(mImpl->steps.size()); }

void UndoJournal::clear() {
    mImpl->steps.clear();
    mImpl->marks.clear();
    mImpl->stepOpen = false;
    mImpl->groupDepth = 0;
}

bool UndoJournal::isUndoing() const { return mImpl->undoing; }

void UndoJournal::recordCreated(AcDbStub* stub) {
    if (stub->object) mImpl->touch(stub->object, true);
}

void UndoJournal::recordErased(AcDbObject* object, bool) { mImpl->touch(object, false); }

void UndoJournal::recordModified(AcDbObject* object) { mImpl->touch(object, false); }

}  // namespace cadhost
