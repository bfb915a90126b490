#include "engine/tween/TweenStorage.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace eng::detail::TweenStorage {
namespace {

// Sizes are rounded up to a step; anything larger than the last class is
// rare (a long sequence's core is not, its items live apart) and goes
// straight to the heap.
constexpr std::size_t kStep = 32;
constexpr std::size_t kClasses = 64;  // up to 2 KB

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::mutex lock;
  std::array<FreeBlock*, kClasses> heads{};
  std::array<std::size_t, kClasses> madeOf{};
  std::size_t made = 0;
  std::size_t idle = 0;
};

Lists& Shared() {
  // Never destroyed: cores released while statics are torn down still find it.
  static Lists* lists = new Lists();
  return *lists;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* Take(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  Lists& lists = Shared();
  {
    std::lock_guard<std::mutex> hold(lists.lock);
    if (FreeBlock* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      --lists.idle;
      return block;
    }
    ++lists.made;
    ++lists.madeOf[c];
  }
  return ::operator new((c + 1) * kStep);
}

void Prewarm(std::size_t bytes, std::size_t blocks) {
  const std::size_t last = std::min(ClassOf(std::max<std::size_t>(bytes, 1)), kClasses - 1);
  Lists& lists = Shared();
  std::lock_guard<std::mutex> hold(lists.lock);
  for (std::size_t c = 0; c <= last; ++c)
    for (; lists.madeOf[c] < blocks; ++lists.madeOf[c]) {
      auto* free = static_cast<FreeBlock*>(::operator new((c + 1) * kStep));
      free->next = lists.heads[c];
      lists.heads[c] = free;
      ++lists.idle;
      ++lists.made;
    }
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Lists& lists = Shared();
  std::lock_guard<std::mutex> hold(lists.lock);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[c];
  lists.heads[c] = free;
  ++lists.idle;
}

std::size_t BlocksMade() {
  Lists& lists = Shared();
  std::lock_guard<std::mutex> hold(lists.lock);
  return lists.made;
}

std::size_t BlocksIdle() {
  Lists& lists = Shared();
  std::lock_guard<std::mutex> hold(lists.lock);
  return lists.idle;
}

}  // namespace eng::detail::TweenStorage
