#include "HostFailures.h"

#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

namespace cadhost {

namespace {

// Enough for a command's messages, the end of its undo and the run's last
// lines; small beside what any command that runs out had taken.
constexpr std::size_t kReserveBytes = std::size_t{256} << 10;

std::atomic<bool> gWatching{false};
std::atomic<HostFailure> gFirst{HostFailure::kNone};
std::atomic<void*> gReserve{nullptr};

void releaseReserve() noexcept {
    if (void* reserve = gReserve.exchange(nullptr)) ::munmap(reserve, kReserveBytes);
}

// operator new calls it when the heap refuses: the refusal is the command's
// failure, whoever catches the std::bad_alloc that follows.
[[noreturn]] void memoryRefused() {
    recordHostFailure(HostFailure::kOutOfMemory);
    releaseReserve();
    throw std::bad_alloc();
}

const bool handlerInstalled = (std::set_new_handler(memoryRefused), true);

}  // namespace

void recordHostFailure(HostFailure failure) noexcept {
    if (!gWatching.load(std::memory_order_acquire)) return;
    HostFailure none = HostFailure::kNone;
    gFirst.compare_exchange_strong(none, failure, std::memory_order_acq_rel);
}

void throwOutOfMemory() {
    (void)handlerInstalled;
    memoryRefused();
}

bool recordIfOutOfMemory(int error) noexcept {
    if (error != ENOMEM) return false;
    recordHostFailure(HostFailure::kOutOfMemory);
    return true;
}

void watchHostFailures() noexcept {
    gFirst.store(HostFailure::kNone, std::memory_order_release);
    gWatching.store(true, std::memory_order_release);
}

HostFailure watchedHostFailure() noexcept { return gFirst.load(std::memory_order_acquire); }

void stopWatchingHostFailures() noexcept {
    gWatching.store(false, std::memory_order_release);
    gFirst.store(HostFailure::kNone, std::memory_order_release);
}

void keepMemoryReserve() noexcept {
    if (gReserve.load(std::memory_order_acquire)) return;
    // From the system, apart from the heap: taken from the heap again after
    // a cancel, it would fill the room the cancelled command gave back there
    // (a large free block is handed out before the system is asked), which
    // the save after it needs.
    void* reserve = ::mmap(nullptr, kReserveBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserve == MAP_FAILED) return;
    void* none = nullptr;
    if (!gReserve.compare_exchange_strong(none, reserve)) ::munmap(reserve, kReserveBytes);
}

}  // namespace cadhost
