/*
 * Replaces opendir and pthread_create in the test executable, each checking its own cue before
 * passing the call on to the next definition that dlsym(RTLD_NEXT) finds. FailingSystemCall arms
 * the cue of its call when made and disarms it when destroyed. Both cues are globals that every
 * thread counts down.
 */
#include "FailingSystemCalls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

// One call failing on cue: the nth after arming, once.
struct Cue {
    std::atomic<std::size_t> countdown{0};
    std::atomic<bool> fired{false};

    void arm(std::size_t n) {
        fired.store(false);
        countdown.store(n);
    }
    bool strikes() {
        std::size_t left = countdown.load();
        // Takes one off a nonzero countdown atomically, so only one caller sees 1: after arm(3)
        // the calls see 3, 2 and 1, only the third strikes, and the countdown then stays 0.
        while (left > 0 && !countdown.compare_exchange_weak(left, left - 1)) {
        }
        if (left != 1) return false;
        fired.store(true);
        return true;
    }
};

Cue gListing;
Cue gThread;

Cue& cueOf(cadhost::test::SystemCall call) {
    // Any call that is not kFolderListing uses the thread cue.
    return call == cadhost::test::SystemCall::kFolderListing ? gListing : gThread;
}

}  // namespace

namespace cadhost::test {
FailingSystemCall::FailingSystemCall(SystemCall call, std::size_t n) : mCall(call) { cueOf(call).arm(n); }
FailingSystemCall::~FailingSystemCall() { cueOf(mCall).arm(0); }
bool FailingSystemCall::fired() const { return cueOf(mCall).fired.load(); }
}  // namespace cadhost::test

extern "C" DIR* opendir(const char* name) {
    using Opendir = DIR* (*)(const char*);
    // Looked up once; RTLD_NEXT skips this definition to reach the C library's opendir.
    static const auto next = reinterpret_cast<Opendir>(::dlsym(RTLD_NEXT, "opendir"));
    if (gListing.strikes()) {
        errno = ENOMEM;
        return nullptr;
    }
    return next(name);
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    // pthread_create reports its error as the return value rather than in errno.
    if (gThread.strikes()) return EAGAIN;
    return next(thread, attributes, start, argument);
}
