#pragma once
// Drawing files: DXF reading and writing of a database. AcDbDatabase's
// readDwgFile and saveAs come here (the module installs itself as the
// database's drawing-file reader and writer when the host library loads).
//
// Reading accepts R12 to R2018 files, ASCII or binary; a path "x.dwg" that does not exist reads
// the "x.dxf" beside it. A bad file gives a message naming its line
// ("DXF line 1234: group code expected") and leaves the database untouched.
// What can be mended is mended as the CAD host's audit would, each repair a
// warning with its line: records in the wrong place are skipped, references
// to objects the file lacks are dropped, table entries named but missing are
// made with default properties.
// Writing produces AC1027 (R2013) in UTF-8, through a temporary file, so a
// failed save never damages the file that was there, running out of memory
// included (eOutOfMemory, "out of memory"). A drawing that holds a
// number that is not finite (inf, nan) is not saved: the error names the
// first object or header variable that holds one. A drawing whose undo could
// not restore every object (UndoJournal::someNotRestored) replaces no file:
// it is saved only where nothing is, with a warning.

#include "AcDbDatabase.h"
#include "AcadErrorStatus.h"
#include "HostPath.h"

#include <string>
#include <vector>

namespace cadhost {

// Reads into db, which must be empty (AcDbDatabase(false, true)). How it
// takes a number that is not finite (nan, inf) and a block that a reference
// names but the file does not define: DrawingRead::kMend reads them as 0, and
// made empty, each with a warning; kAsWritten refuses the file as a number no
// real holds (1e999) refuses it, naming the line, since a library block would
// otherwise be other than the one its maker drew.
Acad::ErrorStatus readDxfFile(AcDbDatabase* db, PathArg path, DrawingRead how = DrawingRead::kMend);
Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, PathArg path);
// Whether the database could be saved as far as its numbers go: eOk, or
// eInvalidInput with lastDxfError naming the first header variable or object
// that holds a number that is not finite. Nothing is written; for a drawing
// read from a file before its objects are taken into another.
Acad::ErrorStatus checkDxfNumbers(AcDbDatabase* db);

// What the last read or write had to say: the error that stopped it, said for
// a person after the file's name ("DXF line 12: number expected", "a DWG
// file: save it as DXF and open that", "the folder /data/out does not
// exist"), and the warnings (repairs, objects that could not be saved).
const std::string& lastDxfError();
const std::vector<std::string>& lastDxfWarnings();

// The reader's check of itself, for the tests and the fuzz target: while on,
// each read accounts for every group of every record, which a field of the
// object took (its setter accepting the value), or which is kept as read (to
// be written back), or whose line a warning names (a warning that names a
// record's first line names all of its groups). The groups that went nowhere
// are listed after the read, one line each ("DXF line 14: group 62 ("1") of
// the LINE of line 9 went nowhere"). Off unless asked for: it costs a little
// on every group of a file.
void setDxfGroupAccounting(bool on);
const std::vector<std::string>& lastDxfUnaccountedGroups();

}  // namespace cadhost
