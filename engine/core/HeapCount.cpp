/*
 * Replaces the global operator new and delete, so that each request is counted before memory is
 * taken from malloc or posix_memalign. The operators at the bottom forward to Allocate or
 * AllocateAligned, which call Count first and then try until memory comes or no new-handler is
 * left. Count picks one of two process-wide totals by a per-thread depth that WorkScope raises and
 * lowers.
 */
#include "engine/core/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace eng::HeapCount {
namespace {
// Relaxed: the count is read between frames on the main thread, and a worker's
// allocation only has to show up eventually.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_workAllocations{0};
// A depth and not a flag, so scopes nest: with two open, closing the inner one goes from 2 to 1
// and allocations still count as work.
thread_local int t_workDepth = 0;
std::atomic<AllocationObserver> g_observer{nullptr};
// Set while the observer runs on this thread. An allocation made inside it is counted but not
// reported, which would otherwise recurse through Count.
thread_local bool t_inObserver = false;

void Count(std::size_t size) {
  // Work allocations leave here, so they reach neither the main total nor the observer.
  if (t_workDepth > 0) {
    g_workAllocations.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // Loaded once, so the null test and the call use the same pointer even if another thread changes
  // the observer in between.
  AllocationObserver observer = g_observer.load(std::memory_order_relaxed);
  if (observer && !t_inObserver) {
    t_inObserver = true;
    observer(size);
    t_inObserver = false;
  }
}
}  // namespace

void SetAllocationObserver(AllocationObserver observer) { g_observer.store(observer, std::memory_order_relaxed); }

std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
std::uint64_t WorkAllocations() { return g_workAllocations.load(std::memory_order_relaxed); }

WorkScope::WorkScope() { ++t_workDepth; }
WorkScope::~WorkScope() { --t_workDepth; }

namespace {

void* Allocate(std::size_t size) {
  Count(size);
  // malloc(0) may return null, which the loop would take for lack of memory.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    // Fetched again on each round, since a handler may install another one or remove itself.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count(size);
  auto alignment = static_cast<std::size_t>(align);
  // posix_memalign takes only powers of two that are multiples of sizeof(void*). With 8-byte
  // pointers a request for 4 becomes 8, and 64 stays 64.
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  if (size == 0) size = 1;
  for (;;) {
    void* p = nullptr;
    if (::posix_memalign(&p, alignment, size) == 0) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace
}  // namespace eng::HeapCount

using eng::HeapCount::Allocate;
using eng::HeapCount::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn bad_alloc, or whatever a handler throws, into null; an exception leaving
// a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}

// free accepts pointers from both malloc and posix_memalign, so the delete forms can ignore size
// and alignment. Changing either allocator means changing these too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
