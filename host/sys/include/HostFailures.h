#pragma once
// Failures the host meets on behalf of a command: memory refused (an
// allocation, or a system call short of memory while a file is found or
// read) and a handle refused for a new object. Each is recorded where it
// happens, never where a caller chooses to pass it on, so that a command
// that answers one in its own words (a library drawing "not usable", a
// setting taken as missing, "未知原因" after an object it could not add) has
// failed all the same: the editor cancels it when it returns.
//
// Memory refused by operator new anywhere in the process is recorded by the
// new-handler this library installs when it loads; the host's own blocks
// taken from malloc are refused through throwOutOfMemory. Recording takes no
// memory and throws nothing: it happens where memory is gone.
//
//   watchHostFailures();                       // a command begins
//   ...                                        // its work, whatever it catches
//   if (watchedHostFailure() != HostFailure::kNone) cancel();
//   stopWatchingHostFailures();                // what follows is no command's

namespace cadhost {

enum class HostFailure : unsigned char { kNone, kOutOfMemory, kNoHandle };

// The first failure met while failures are watched is kept; others, and
// those met while nothing watches (a LISP expression's own), are not.
void recordHostFailure(HostFailure failure) noexcept;
// Running out of memory, recorded, as std::bad_alloc.
[[noreturn]] void throwOutOfMemory();
// Records running out of memory when a system call failed with the errno
// `error` for want of it (ENOMEM); whether it did.
bool recordIfOutOfMemory(int error) noexcept;

// Failures are recorded from now on, none so far.
void watchHostFailures() noexcept;
// The first failure recorded since watching began, kNone for none.
HostFailure watchedHostFailure() noexcept;
void stopWatchingHostFailures() noexcept;

// Memory set aside for when it runs out: at the first allocation refused it
// goes back to the heap, so that the command that ran out can still be
// cancelled, undone and named, and the run end with its line. Taken again
// (when it can be) here, between one command-line line and the next.
void keepMemoryReserve() noexcept;

}  // namespace cadhost
