#include "genome/BusErrorGuard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace tallowby {

namespace {

struct Slot {
    std::atomic<uintptr_t> begin{0}, end{0};  // end 0: the slot is free
    std::atomic<bool> cut{false};
};

constexpr int kSlotsPerThread = 8;

// The ranges guarded by this thread; a bus error is raised in the thread that touched the page, so
// its handler looks here only. Constant-initialised, so reading it inside the handler runs no code.
thread_local Slot t_slots[kSlotsPerThread];

uintptr_t g_pageSize = 0;
struct sigaction g_before {};

bool Contains(const Slot& slot, uintptr_t at) { return at >= slot.begin.load() && at < slot.end.load(); }

// A bus error that is none of ours goes where it went before this handler was installed.
void PassOn(int signal, siginfo_t* info, void* context) {
    if ((g_before.sa_flags & SA_SIGINFO) && g_before.sa_sigaction) {
        g_before.sa_sigaction(signal, info, context);
        return;
    }
    const bool sent = info == nullptr || info->si_code <= 0;  // by kill() and the like, not by a fault
    if (g_before.sa_handler == SIG_IGN && sent) return;
    if (g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN) {
        g_before.sa_handler(signal);
        return;
    }
    // The default: restored, it ends the program when the faulting access is made again on return
    // (or, for a sent signal, when the signal raised again is unblocked on return).
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    ::sigaction(signal, &defaults, nullptr);
    if (sent) ::raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (info != nullptr && info->si_code > 0) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
        for (Slot& slot : t_slots) {
            if (!Contains(slot, at)) continue;
            // Zeros from the faulting page to the range's end; the access is made again on return.
            const uintptr_t page = at / g_pageSize * g_pageSize;
            void* zeros = ::mmap(reinterpret_cast<void*>(page), slot.end.load() - page, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED) break;
            slot.cut.store(true);
            errno = savedErrno;
            return;
        }
    }
    errno = savedErrno;
    PassOn(signal, info, context);
}

bool InstallHandler() {
    g_pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &g_before) == 0;
}

bool HandlerInstalled() {
    static const bool installed = InstallHandler();
    return installed;
}

}  // namespace

bool GuardedRange::Guard(const void* address, size_t length) {
    Release();
    if (length == 0 || !HandlerInstalled()) return false;
    for (Slot& slot : t_slots) {
        if (slot.end.load() != 0) continue;
        slot.cut.store(false);
        slot.begin.store(reinterpret_cast<uintptr_t>(address));
        slot.end.store(reinterpret_cast<uintptr_t>(address) + length);  // last: the slot is whole now
        slot_ = static_cast<int>(&slot - t_slots);
        return true;
    }
    return false;
}

bool GuardedRange::Cut() const { return slot_ >= 0 && t_slots[slot_].cut.load(); }

void GuardedRange::Release() {
    if (slot_ < 0) return;
    Slot& slot = t_slots[slot_];
    slot.end.store(0);  // first: the slot matches no address from here on
    slot.begin.store(0);
    slot.cut.store(false);
    slot_ = -1;
}

}  // namespace tallowby
