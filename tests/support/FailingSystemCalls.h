#pragma once
// System calls of the host that fail on cue as they fail short of memory:
// the test executable's own opendir and pthread_create stand in for the C
// library's (calls from the host library bind to the executable's first)
// and fail the nth call after arming, once. Off unless armed. A test
// executable that uses them adds FailingSystemCalls.cpp to its sources.
//
// - A folder that cannot be listed (opendir: ENOMEM, when the heap cannot
//   give it its buffer): the host lists a folder to find a name without
//   regard to case ("sys\VemkSet.ini" in the folder Sys), so a file read
//   there is cut short for memory.
// - A thread that cannot be made (pthread_create: EAGAIN, when its stack
//   cannot be mapped): LISP's command runs its commands on one.

#include <cstddef>

namespace cadhost::test {

enum class SystemCall { kFolderListing, kThreadStart };

// Arms for a scope: the nth such call from now on fails; disarmed when it ends.
class FailingSystemCall {
public:
    FailingSystemCall(SystemCall call, std::size_t n);
    ~FailingSystemCall();
    FailingSystemCall(const FailingSystemCall&) = delete;
    FailingSystemCall& operator=(const FailingSystemCall&) = delete;
    bool fired() const;

private:
    SystemCall mCall;
};

}  // namespace cadhost::test
