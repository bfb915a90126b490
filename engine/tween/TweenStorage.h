#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace eng::detail {

// Recycled memory for tween cores. A fight starts tweens every few frames
// (ducks, leans, recoil, fades); each core lives a second or so and is
// made again a moment later, so the blocks of finished cores are kept on
// free lists by size and handed to the next core of that size instead of
// going back to the heap. A steady stream of tweens therefore allocates
// nothing once the first of each size has been made. Blocks are held for
// the life of the process; only the main thread makes tweens, but the
// lists are locked so a core released elsewhere is still safe.
namespace TweenStorage {
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
// Makes sure every size up to `bytes` has had at least `blocks` blocks
// made, so as many tweens of one size can run at once before the heap is
// asked for more: a fight's busiest moment then allocates nothing even the
// first time. Blocks already made count; calling again adds only what is
// missing.
void Prewarm(std::size_t bytes, std::size_t blocks);
// Blocks ever taken from the heap for the free lists, and those idle now.
std::size_t BlocksMade();
std::size_t BlocksIdle();
}  // namespace TweenStorage

// The allocator the cores are made with (through MakeCore), so the shared
// pointer's counts and the core sit in one recycled block.
template <class T>
struct TweenAllocator {
  using value_type = T;
  TweenAllocator() = default;
  template <class U>
  TweenAllocator(const TweenAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "tween storage is aligned for ordinary types only");
    return static_cast<T*>(TweenStorage::Take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { TweenStorage::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const TweenAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
std::shared_ptr<T> MakeCore() {
  return std::allocate_shared<T>(TweenAllocator<T>());
}

}  // namespace eng::detail
