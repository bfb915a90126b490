#pragma once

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
