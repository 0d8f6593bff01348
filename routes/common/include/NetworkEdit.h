#pragma once
// One edit of the network by a command, checked when it is done: the rules
// of NetworkRules.h over what the edit touched (the wells and routes it
// made, changed or erased, and those standing where they stand or stood),
// as the drawing's undo journal tells it. An edit that leaves a break the
// drawing did not have before is said, naming the place, and taken back to
// where it began; breaks the drawing had before are not the edit's. The
// cost follows what the edit touched, not the size of the drawing.
//
//   CNetworkEdit edit(L"QGEraseWell");   // a mark: the edit is what follows
//   if (!EraseWellJoiningItsRoutes(well)) return;   // not kept: taken back
//   if (!edit.Keep()) return;            // said, and nothing of it left
//
// An edit not kept is taken back when it goes: a command failing half-way
// leaves nothing of it. A kept edit's mark stays, so that a command's own
// step back ("回退(U)") takes the last edit back through the same journal,
// as the host's U does:
//
//   CNetworkEdit::TakeBackLast();

#include "CString.h"

class AcDbDatabase;

class CNetworkEdit {
public:
    // What the manual lets a command leave that the rules would call broken.
    enum Allowance {
        kNothing = 0,
        // The route of a well that had no other leaves its end open where the
        // well was erased.
        kOpenEndOfALoneRoute = 1,
    };

    // Marks where the edit begins in the working drawing's journal; command
    // names the edit in the message.
    explicit CNetworkEdit(const wchar_t* command, int allowed = kNothing);
    // Takes the edit back unless it was kept, or a failure on its way out
    // cancels the whole command (the host takes that back).
    ~CNetworkEdit();
    CNetworkEdit(const CNetworkEdit&) = delete;
    CNetworkEdit& operator=(const CNetworkEdit&) = delete;

    // True when the edit left no break that was not there before (beyond
    // what is allowed). Otherwise says "\n Quorvel提示: <command>在(x,y)处会使
    // <rule>, 已撤销!" for each, takes back everything since the mark (the
    // mark too) and gives false. Nothing may be open.
    bool Keep();

    // Takes back everything since the last mark, and the mark: the last kept
    // edit. False when the drawing keeps no journal.
    static bool TakeBackLast();

private:
    CString m_command;
    int m_allowed;
    AcDbDatabase* m_db;
    int m_unwinding;  // failures on their way out when it began
    bool m_done = false;
};
