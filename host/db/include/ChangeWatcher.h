#pragma once
// What the host keeps about a drawing beside it (the editor's index of where
// entities lie) learns of every change from the database: one watcher per
// database, told before any reactor runs, so that nothing a reactor does can
// meet it behind. Plug-ins have reactors; this is the host's own.

#include <memory>

class AcDbDatabase;
struct AcDbStub;

namespace cadhost {

class ChangeWatcher {
public:
    virtual ~ChangeWatcher() = default;
    // The object was added, closed after a change, erased or un-erased, or
    // set back by undo; also a block whose origin or contents were replaced.
    // An object added is told of once, while still open: it may change until
    // its first close without being told of again.
    virtual void objectChanged(AcDbStub* object) = 0;
    // A drawing was read into the database: anything may have changed.
    virtual void drawingReplaced() = 0;
};

// The database's watcher, made by `make` on the first call and owned by the
// database from then on.
ChangeWatcher& changeWatcher(AcDbDatabase* db, std::unique_ptr<ChangeWatcher> (*make)(AcDbDatabase*));

}  // namespace cadhost
