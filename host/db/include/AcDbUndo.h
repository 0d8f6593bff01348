#pragma once
// The undo journal of a database. Each step holds, for every object changed
// in it, the object's state before its first change (a snapshot through its
// own filer), and which objects were created or erased. Going back restores
// those states: created objects are erased, erased ones come back, modified
// ones (xdata, xrecords, dictionaries included) get their old fields.
//
// The editor opens a step per command (newStep), and maps UNDO Mark/Back,
// BEgin/End and U onto mark, backToMark, beginGroup/endGroup and undoSteps.

#include <memory>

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
    // all steps are one.
    void newStep();
    // A mark before the next step (UNDO Mark).
    void mark();
    bool hasMark() const;
    void beginGroup();
    void endGroup();
    bool inGroup() const;
    // Undoes the last n steps (a group counts as one; marks are passed over and
    // removed); returns how many were undone.
    int undoSteps(int n = 1);
    // Undoes every step after the last mark and removes the mark (all steps
    // when there is none); returns how many were undone.
    int backToMark();
    // Steps that can be undone (an empty current step does not count).
    int numSteps() const;
    void clear();
    bool isUndoing() const;

    // Called by the database (not by plug-ins).
    void recordCreated(AcDbStub* stub);
    void recordErased(AcDbObject* object);
    void recordModified(AcDbObject* object);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
}  // namespace cadhost
