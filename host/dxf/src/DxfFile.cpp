#include "DxfFile.h"

#include "DxfBinary.h"
#include "DxfReader.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfWriter.h"

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "AtomicFile.h"
#include "DrawingFile.h"
#include "HostFailures.h"
#include "RegularFile.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace cadhost {

namespace {

struct LastResult {
    std::string error;
    std::vector<std::string> warnings;
    std::vector<std::string> unaccounted;
};

bool& accounting() {
    static bool on = false;
    return on;
}

LastResult& last() {
    static LastResult result;
    return result;
}

Acad::ErrorStatus failWith(Acad::ErrorStatus es, std::string message) {
    last().error = std::move(message);
    return es;
}

// Up to count bytes of the file from its start (all of them with count npos);
// false on a read error.
bool bytesFromStart(int fd, std::string& bytes, size_t count = std::string::npos) {
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < count) {
        const size_t wanted = std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::pread(fd, buffer, wanted, static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            recordIfOutOfMemory(errno);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

Acad::ErrorStatus readHook(AcDbDatabase* db, const ACHAR* fileName, DrawingRead how) {
    return readDxfFile(db, fileName, how);
}
Acad::ErrorStatus writeHook(AcDbDatabase* db, const ACHAR* fileName) { return writeDxfFile(db, fileName); }

// The database reads and writes drawings through this module from the moment
// the host library is loaded.
const bool installed = (setDrawingFileIo(readHook, writeHook), true);

}  // namespace

const std::string& lastDxfError() { return last().error; }
const std::vector<std::string>& lastDxfWarnings() { return last().warnings; }

void setDxfGroupAccounting(bool on) { accounting() = on; }
const std::vector<std::string>& lastDxfUnaccountedGroups() { return last().unaccounted; }

Acad::ErrorStatus readDxfFile(AcDbDatabase* db, PathArg path, DrawingRead how) {
    (void)installed;
    last() = LastResult();
    if (!db || db->numObjects() > 0)
        return failWith(Acad::eInvalidInput, "a drawing is read into an empty database only");
    const std::string file = resolveDrawingPath(path);
    // Opened once: what was found to be a regular file is the file read.
    const RegularFile opened(file);
    if (opened.missing()) return failWith(Acad::eFileNotFound, "no such file");
    if (!opened.kind().empty()) return failWith(Acad::eFileAccessErr, opened.kind() + ", not a drawing");
    if (!opened.isOpen()) return failWith(Acad::eFileAccessErr, opened.error());
    std::string start;
    if (!bytesFromStart(opened.descriptor(), start, 32))
        return failWith(Acad::eFileAccessErr, "cannot read " + file + ": " + std::strerror(errno));
    if (isDwgSignature(start))
        return failWith(Acad::eInvalidDwgVersion, "a DWG file: save it as DXF and open that");
    // A binary file is read as the ASCII file it stands for (its messages
    // count the lines of that).
    std::string error;
    std::string binaryAsText;
    if (isBinaryDxf(start)) {
        std::string bytes;
        if (!bytesFromStart(opened.descriptor(), bytes))
            return failWith(Acad::eFileAccessErr, "cannot read " + file + ": " + std::strerror(errno));
        if (!binaryDxfToText(bytes, binaryAsText, error)) return failWith(Acad::eDxfReadAborted, error);
    }
    const auto open = [&]() {
        return isBinaryDxf(start) ? std::make_unique<DxfTagReader>(binaryAsText)
                                  : DxfTagReader::readFromStart(opened.descriptor(), file, &error);
    };
    auto reader = open();
    if (!reader) return failWith(Acad::eFileAccessErr, error);
    if (readDxfDatabase(*reader, db, error, last().warnings, accounting() ? &last().unaccounted : nullptr, how)) {
        // What the reading needed is freed by now, left between the objects
        // read: its whole pages go back to the system, which the process
        // would hold for good otherwise (a megabyte for 200,000 entities).
        reader.reset();
        binaryAsText = std::string();
        ::malloc_trim(0);
        return Acad::eOk;
    }
    reader.reset();
    last().unaccounted.clear();  // a refused file leaves nothing read

    // A bad file: the reason is the first fault of the file as a whole (a
    // stream of groups, its sections, its end), else what the reading found.
    auto checker = open();
    if (!checker) return failWith(Acad::eFileAccessErr, error);
    const DxfStreamCheck check = checkDxfStream(*checker);
    if (check.error.empty()) return failWith(Acad::eDxfReadAborted, error);
    last().warnings.clear();
    if (check.opensSection) return failWith(Acad::eDxfReadAborted, check.error);
    if (start.empty()) return failWith(Acad::eDxfReadAborted, "not a DXF file: it is empty");
    return failWith(Acad::eDxfReadAborted, "not a DXF file (" + check.error + ")");
}

namespace {

// A drawing that an undo could not restore whole may hold part of a command
// that failed: it never replaces a file, and is saved under a new name only
// with a word.
constexpr const char* kNotRestored = "it may hold part of a command that failed and could not all be undone";

Acad::ErrorStatus writeThroughTemporaryFile(AcDbDatabase* db, PathArg path) {
    if (db->undoJournal().someNotRestored()) {
        struct stat there {};
        if (::lstat(targetPath(path).c_str(), &there) == 0)
            return failWith(Acad::eInvalidInput, std::string(kNotRestored) + ": save it under a new name");
        last().warnings.push_back(std::string("the drawing is saved, but ") + kNotRestored);
    }
    AtomicFile file;
    if (!file.open(path)) return failWith(Acad::eFileAccessErr, file.error());
    DxfTagWriter writer([&file](std::string_view piece) { return file.write(piece); });
    std::string refused;
    // The temporary file is dropped: the file that was there stays as it was.
    if (const Acad::ErrorStatus es = writeDxfDatabase(db, writer, last().warnings, refused); es != Acad::eOk)
        return failWith(es, refused);
    if (!writer.finish() || !file.commit()) return failWith(Acad::eFileAccessErr, file.error());
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, PathArg path) {
    (void)installed;
    last() = LastResult();
    if (!db) return failWith(Acad::eInvalidInput, "no drawing to save");
    try {
        return writeThroughTemporaryFile(db, path);
    } catch (const std::bad_alloc&) {
        // The temporary file went with the writing; the file that was there stays.
        last().warnings.clear();
        return failWith(Acad::eOutOfMemory, "out of memory");
    }
}

Acad::ErrorStatus checkDxfNumbers(AcDbDatabase* db) {
    (void)installed;
    last() = LastResult();
    if (!db) return failWith(Acad::eInvalidInput, "no drawing");
    DxfTagWriter writer([](std::string_view) { return true; });
    std::string refused;
    const Acad::ErrorStatus es = writeDxfDatabase(db, writer, last().warnings, refused);
    return es == Acad::eOk ? es : failWith(es, refused);
}

}  // namespace cadhost
