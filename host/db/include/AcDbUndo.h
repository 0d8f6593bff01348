#pragma once
// The undo journal of a database. Each step holds, for every object changed
// in it, the object's state before its first change (a snapshot through its
// own filer), and which objects were created or erased. Going back restores
// those states: created objects are erased, erased ones come back, modified
// ones (xdata, xrecords, dictionaries included) get their old fields.
//
// The editor tells where each command typed at the prompt begins and ends
// (beginCommand, endCommand), and maps UNDO Mark/Back, BEgin/End and U onto
// mark, backToMark, beginGroup/endGroup and undoSteps.
//
// A command is one step, whatever it runs inside: host commands, marks and
// groups of its own. A mark set inside it splits it only for UNDO Back while
// it runs; once it ends, the mark stands where the command began, so that
// neither U nor UNDO Back ever takes back part of a command.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "AcDbObjectId.h"

class AcDbDatabase;
class AcDbObject;
struct AcDbStub;

namespace cadhost {
class UndoJournal {
public:
    explicit UndoJournal(AcDbDatabase* db);
    ~UndoJournal();
    UndoJournal(const UndoJournal&) = delete;
    UndoJournal& operator=(const UndoJournal&) = delete;

    // Ends the current step: later changes go into a new one. Inside a group
    // or a command all steps are one.
    void newStep();
    // Changes from here to the next newStep join the last step (what a save
    // adds to bring the drawing's pictures up to date goes with the changes
    // that called for it, and U takes both back); false when there is no
    // step to join.
    bool joinLastStep();
    // What changes from here to endCommand is one step (a group open
    // before it takes it in too, as a part of the group's step that is the
    // command's own), also when nothing changes.
    void beginCommand();
    void endCommand();
    // A mark before the next change (UNDO Mark).
    void mark();
    bool hasMark() const;
    void beginGroup();
    void endGroup();
    bool inGroup() const;
    // Undoes the last n steps (a group or a command counts as one; marks are
    // passed over and removed); returns how many were undone.
    int undoSteps(int n = 1);
    // Undoes the last step for good, as when the command of it failed: the
    // objects it made are freed (their ids then name nothing) and the journal
    // gives back the room it took, so that the memory the command used is
    // there again for what follows (a save). Nothing of it can be redone.
    int discardLastStep();
    // The same for what the last command begun changed: its step, or, when
    // a group open before it took it in, its own part of the group's step,
    // and the group ends there (what the group held before the command
    // stays: a series of commands that queue one another, cancelled at one
    // that failed, keeps the runs before it as one step).
    void discardCommand();
    // Undoes every change after the last mark and removes the mark (all
    // steps when there is none); returns how many parts were undone.
    int backToMark();
    // What changed since the last mark (every change journalled when there
    // is none): each object once, in the order of its first change, with
    // whether it was made meanwhile and whether it stood erased before.
    struct Change {
        AcDbObjectId id;
        bool created = false;
        bool erasedBefore = false;
    };
    std::vector<Change> changesSinceMark() const;
    // Runs look on the drawing as it was at the last mark, then puts every
    // change since back as it was: what look reads is the drawing before
    // them, and nothing of the journal changes. Nothing changed for the
    // reactors either: they are not told (the host's own watcher is, so that
    // selections find the objects where they stand). look must change
    // nothing and leave nothing open; the objects changed since the mark
    // must be closed.
    // False, look not run and nothing changed, when memory runs out first;
    // what look throws is caught and the changes put back all the same.
    bool lookAtMark(const std::function<void()>& look);

    // Steps that can be undone (a command that changed nothing counts, an
    // empty step between commands does not).
    int numSteps() const;
    void clear();
    bool isUndoing() const;
    // Whether an undo could not give some object back its state (memory ran
    // out while it was read back): the drawing may hold part of a step that
    // was taken back. It stays so for the life of the database, clear() too.
    bool someNotRestored() const;

    // Called by the database (not by plug-ins).
    void recordCreated(AcDbStub* stub);
    void recordErased(AcDbObject* object);
    void recordModified(AcDbObject* object);
    // A header variable about to change in the running command, kept as it
    // was before the command: a command discarded (discardLastStep) puts it
    // back, the view it zoomed to included.
    void recordVariable(const wchar_t* name);

private:
    // What recordVariable kept, set again (after a discarded step).
    void putVariablesBack();
    // Undoes for good the parts from `first` on (discardLastStep).
    void discardFrom(std::size_t first);

    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
}  // namespace cadhost
