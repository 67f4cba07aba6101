#include "core/guarded_mapping_posix.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace pelko::posix {
namespace {

// The live mappings, as the signal handler sees them. Only lock-free atomics, so that the
// handler may read them whatever the interrupted code was doing.
struct Slot {
    std::atomic<bool> used{false};
    std::atomic<std::uintptr_t> begin{0};  // 0 while the slot is being filled or emptied
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> damaged{false};
};

// One savegame is open at a time; a few more leave room for tests and tools.
constexpr int kSlots = 16;
std::array<Slot, kSlots> slots;
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

std::uintptr_t pageSize = 0;
struct sigaction previous {};

// Hands a fault that is not ours to whoever handled SIGBUS before.
void PassOn(int signal, siginfo_t* info, void* context) {
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN) {
        // Returning repeats the access, which then faults under the old disposition.
        sigaction(SIGBUS, &previous, nullptr);
    } else {
        previous.sa_handler(signal);
    }
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end) {
            continue;
        }
        // Zero pages from the faulting one to the end: the file has shrunk, so none of them
        // would read any better, and one fault is enough.
        //
        // POSIX does not list mmap among the functions safe in a signal handler, but we build
        // for Linux with glibc, where mmap is the bare system call: __mmap64 in glibc's
        // sysdeps/unix/sysv/linux/mmap64.c checks the offset and enters the kernel, taking no
        // lock and allocating nothing; its only side effect, errno, is restored below. The
        // kernel replaces the pages atomically, whatever the interrupted code was doing.
        const std::uintptr_t page = address & ~(pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.damaged.store(true, std::memory_order_release);
            errno = savedErrno;
            return;
        }
        break;
    }
    errno = savedErrno;
    PassOn(signal, info, context);
}

bool InstallHandler() {
    pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previous) == 0;
}

bool HandlerInstalled() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] { installed = InstallHandler(); });
    return installed;
}

int ClaimSlot() {
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (slots[i].used.compare_exchange_strong(expected, true)) {
            slots[i].damaged.store(false);
            return i;
        }
    }
    return -1;
}

void ReleaseSlot(int i) {
    slots[i].begin.store(0, std::memory_order_release);
    slots[i].end.store(0, std::memory_order_release);
    slots[i].used.store(false, std::memory_order_release);
}

}  // namespace

std::unique_ptr<GuardedMapping> GuardedMapping::Map(int fd, off_t offset, std::size_t length) {
    if (length == 0 || offset < 0 || !HandlerInstalled()) {
        return nullptr;
    }
    const int slot = ClaimSlot();
    if (slot < 0) {
        return nullptr;
    }
    const auto delta = static_cast<std::size_t>(offset) % pageSize;
    const std::size_t mappedLength = delta + length;
    void* base =
        mmap(nullptr, mappedLength, PROT_READ, MAP_SHARED, fd, offset - static_cast<off_t>(delta));
    if (base == MAP_FAILED) {
        ReleaseSlot(slot);
        return nullptr;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    slots[slot].end.store(begin + mappedLength, std::memory_order_release);
    slots[slot].begin.store(begin, std::memory_order_release);
    const ByteView bytes(static_cast<const Byte*>(base) + delta, length);
    return std::unique_ptr<GuardedMapping>(new GuardedMapping(base, mappedLength, bytes, slot));
}

GuardedMapping::GuardedMapping(void* base, std::size_t mappedLength, ByteView bytes, int slot)
    : base_(base), mappedLength_(mappedLength), bytes_(bytes), slot_(slot) {}

GuardedMapping::~GuardedMapping() {
    ReleaseSlot(slot_);
    munmap(base_, mappedLength_);
}

bool GuardedMapping::damaged() const {
    return slots[slot_].damaged.load(std::memory_order_acquire);
}

}  // namespace pelko::posix
