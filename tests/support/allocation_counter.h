/*
 * Replaces the program's global new and delete with versions built on malloc and free that can
 * count requests. The macro defines the operators and raises an installed flag during static
 * initialisation; CountedAllocate adds to a shared counter while the counting flag is up;
 * AllocationsDuring raises that flag around one callback and returns the total. The inline atomics
 * exist once per program, so the file that expands the macro and the files that measure see the
 * same state. Because of that, two measurements must not overlap or nest.
 */
#pragma once

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

// Counts heap allocations while a test asks it to. The replacement operators may be defined
// once per program: exactly one test file of a program says PEV_COUNT_HEAP_ALLOCATIONS() at
// global scope; any file of that program may then call AllocationsDuring.
namespace pev::test {

// Atomic because other threads may allocate while a test switches it. It is constant-initialised,
// so allocations made before main already read a valid false.
inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocationCount{0};
// Set by PEV_COUNT_HEAP_ALLOCATIONS, so a program without the operators cannot pass by
// counting nothing.
inline std::atomic<bool> g_allocationCounterInstalled{false};

// A request is counted before malloc is tried, so one that fails counts too. Nothing in here may
// allocate with new, or it would call itself.
inline void* CountedAllocate(std::size_t size) {
    // Relaxed order is enough: the counter guards no other data, and fetch_add loses no increments
    // between threads.
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a non-null pointer even for size 0.
    // Asking for one byte keeps an empty request from looking like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Heap allocations made by `fn` (on any thread while it runs); -1 when this program does not
// count allocations.
inline long AllocationsDuring(const std::function<void()>& fn) {
    if (!g_allocationCounterInstalled.load()) return -1;
    // The std::function was built by the caller before this point, so an allocation for its
    // captures is not part of the result.
    g_allocationCount = 0;
    g_countAllocations = true;
    fn();
    g_countAllocations = false;
    return g_allocationCount.load();
}

}  // namespace pev::test

// Must be expanded at global scope, since replacement operators cannot live in a namespace. The
// constant's initialiser is an assignment, whose side effect raises the installed flag. The
// nothrow form turns bad_alloc into null because it may not throw, and its array form forwards to
// it, so a request is counted once. All the delete forms call free because the blocks come from
// malloc whichever new form made them. The forms taking std::align_val_t are not replaced, so
// allocations of over-aligned types are not counted.
#define PEV_COUNT_HEAP_ALLOCATIONS()                                                               \
    namespace {                                                                                    \
    const bool pevAllocationCounterInstalled = (::pev::test::g_allocationCounterInstalled = true); \
    }                                                                                              \
    void* operator new(std::size_t size) {                                                         \
        return ::pev::test::CountedAllocate(size);                                                 \
    }                                                                                              \
    void* operator new[](std::size_t size) {                                                       \
        return ::pev::test::CountedAllocate(size);                                                 \
    }                                                                                              \
    void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                         \
        try {                                                                                      \
            return ::pev::test::CountedAllocate(size);                                             \
        } catch (...) {                                                                            \
            return nullptr;                                                                        \
        }                                                                                          \
    }                                                                                              \
    void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {                   \
        return ::operator new(size, tag);                                                          \
    }                                                                                              \
    void operator delete(void* p) noexcept {                                                       \
        std::free(p);                                                                              \
    }                                                                                              \
    void operator delete[](void* p) noexcept {                                                     \
        std::free(p);                                                                              \
    }                                                                                              \
    void operator delete(void* p, std::size_t) noexcept {                                          \
        std::free(p);                                                                              \
    }                                                                                              \
    void operator delete[](void* p, std::size_t) noexcept {                                        \
        std::free(p);                                                                              \
    }                                                                                              \
    void operator delete(void* p, const std::nothrow_t&) noexcept {                                \
        std::free(p);                                                                              \
    }                                                                                              \
    void operator delete[](void* p, const std::nothrow_t&) noexcept {                              \
        std::free(p);                                                                              \
    }
