#pragma once
// The handles of a block's BLOCK and ENDBLK records. The database keeps a block
// as one record, while a file gives its begin and end records handles of their
// own; they are kept here per block so that saving again writes the same ones.

#include "AcDbObjectId.h"

class AcDbDatabase;

namespace cadhost {

struct DxfBlockEnds {
    unsigned long long begin = 0;
    unsigned long long end = 0;
};

// The handles remembered from reading.
void rememberDxfBlockEnds(AcDbDatabase* db, AcDbObjectId block, DxfBlockEnds ends);
// The handles to write for a block: those remembered when still free, else new
// ones taken from the database's handle seed.
DxfBlockEnds dxfBlockEnds(AcDbDatabase* db, AcDbObjectId block);
// The handle of the SEQEND record after a block reference's attributes, kept
// the same way (as the end of the reference).
unsigned long long dxfSequenceEnd(AcDbDatabase* db, AcDbObjectId owner);
// Takes the handles of every block's ends and every sequence's end (a block
// reference's attributes, a polyline's vertices) that has none yet, in the
// order a save asks for them: so that ends a file gave no handles get theirs
// once, whatever is erased or given back before a save.
void takeDxfEndHandles(AcDbDatabase* db);
// Forgets everything about db (when it is read again or goes away).
void forgetDxfBlockEnds(AcDbDatabase* db);

}  // namespace cadhost
