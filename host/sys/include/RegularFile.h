#pragma once
// A file opened to be read, only when it is a regular file. What the path
// names is decided on the descriptor opened, never by a look at the path
// before, so nothing put there in between is read: a FIFO is opened without
// waiting for a writer and refused, a device is refused before a byte of it
// is read. A pipe a shell made (`<(...)`, a pipe on stdin named /dev/stdin)
// is opened only when asked for: it had its writer from the start, where a
// FIFO may wait for one for ever.
//
//   RegularFile file(path);
//   if (!file.isOpen()) return fail(file.missing() ? "cannot find " : "cannot read ...: " + file.error());
//   ::read(file.descriptor(), ...);

#include "HostPath.h"

#include <string>

namespace cadhost {

// What else than a regular file is opened.
enum class AlsoOpen { kNothing, kPipe };

class RegularFile {
public:
    explicit RegularFile(PathArg path, AlsoOpen also = AlsoOpen::kNothing);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Open for reading, blocking; closed with the object.
    int descriptor() const { return fd_; }
    // Open, and a pipe (asked for with AlsoOpen::kPipe): its size is not known.
    bool isPipe() const { return pipe_; }

    // Nothing is there (nor, it may be, a folder on the way).
    bool missing() const { return missing_; }
    // What stands there instead of a regular file: "a directory", "a FIFO
    // (named pipe)", "a device", "a socket"; empty otherwise.
    const std::string& kind() const { return kind_; }
    // Why it is not open, for a person: "no such file", the kind, "a loop of
    // symbolic links", "no permission to read it" ...
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool pipe_ = false;
    bool missing_ = false;
    std::string kind_;
    std::string error_;
};

// True when nothing is there to read, as RegularFile finds it (missing()): a
// path that names a folder, a FIFO or a loop of symbolic links names
// something, which a reader refuses saying what it is; a file that may be
// left out (an optional road file) is left out only when it is missing.
bool isMissing(PathArg path);

}  // namespace cadhost
