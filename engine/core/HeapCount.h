#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// Counts the heap allocations of the whole process. The program replaces the
// global operator new so that every allocation through it is counted; the
// frame loop reads the count around each frame to show that a steady frame
// allocates nothing. Cheap enough to stay on in every build.
namespace HeapCount {
// Allocations made through operator new since the process started, less
// those made inside a WorkScope.
std::uint64_t Allocations();
// Allocations made inside a WorkScope.
std::uint64_t WorkAllocations();

// Called with the size of every counted allocation while set, so a test can
// find where a frame allocates. The observer must not allocate through
// operator new (its own allocations are not reported back to it). Null: off.
using AllocationObserver = void (*)(std::size_t size);
void SetAllocationObserver(AllocationObserver observer);

// Marks, on this thread, work that may allocate on a frame although the
// frame is otherwise steady: writing a save file. Its allocations are counted
// apart, so they show as work done and not as a leak into every frame.
class WorkScope {
 public:
  WorkScope();
  ~WorkScope();
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;
};
}  // namespace HeapCount

}  // namespace eng
