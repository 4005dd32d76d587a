#include "soap/Registrations.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace plat::soap {

namespace {

// Made on first use: the module's load runs before this unit's own start-up.
struct Pending {
    // Recursive: the registrations come back through the registries' accessors.
    std::recursive_mutex mutex;
    std::function<void()> registrations;  // under mutex
    std::atomic<bool> any{false};
};

Pending& pending() {
    static Pending instance;
    return instance;
}

}  // namespace

void registerOnFirstUse(std::function<void()> registrations) {
    runPendingRegistrations();
    Pending& p = pending();
    const std::lock_guard lock(p.mutex);
    p.registrations = std::move(registrations);
    p.any = true;
}

void runPendingRegistrations() {
    Pending& p = pending();
    if (!p.any.load())
        return;
    const std::lock_guard lock(p.mutex);
    if (!p.registrations)
        return;
    const std::function<void()> registrations = std::exchange(p.registrations, nullptr);
    struct Done {
        Pending& p;
        ~Done() { p.any = false; }
    } done{p};
    registrations();
}

bool dropPendingRegistrations() {
    Pending& p = pending();
    const std::lock_guard lock(p.mutex);
    const bool had = p.registrations != nullptr;
    p.registrations = nullptr;
    p.any = false;
    return had;
}

}  // namespace plat::soap
