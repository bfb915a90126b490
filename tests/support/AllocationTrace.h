#pragma once

#include "engine/core/HeapCount.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace qb::test {

// Where frames allocate: while recording, every counted allocation leaves
// its call stack in fixed storage (the tracer itself must not allocate).
// A frame's stacks are kept with Keep() or dropped with Drop(), so a test
// can keep only the frames it is watching, e.g. those at a fight stop.
// Report() groups the kept stacks and names the functions on them, for a
// failing test's message. One tracer at a time; it unhooks when destroyed.
class AllocationTrace {
 public:
  static constexpr int kDepth = 20;

  AllocationTrace() {
    void* warm[2];
    ::backtrace(warm, 2);  // loads the unwinder now, not inside a frame
    Self() = this;
    eng::HeapCount::SetAllocationObserver(&AllocationTrace::Observe);
  }
  ~AllocationTrace() {
    eng::HeapCount::SetAllocationObserver(nullptr);
    Self() = nullptr;
  }
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;

  void Record(bool on) { recording_ = on; }

  // The stacks seen since the last Keep/Drop join the kept ones.
  void Keep() {
    for (int i = 0; i < frameCount_; ++i) Add(frame_[i]);
    frameCount_ = 0;
  }
  void Drop() { frameCount_ = 0; }

  std::uint64_t kept() const { return keptTotal_; }

  // Kept allocations made by a function whose name holds `name`: the game's
  // or the engine's own function nearest the allocation (library frames such
  // as containers and strings in between are passed over).
  std::uint64_t CountFrom(const std::string& name) const {
    std::uint64_t n = 0;
    for (int i = 0; i < uniqueCount_; ++i)
      for (int f = 0; f < unique_[i].stack.depth; ++f) {
        const std::string frame = Name(unique_[i].stack.frames[f]);
        if (frame.rfind("qb::", 0) != 0 && frame.rfind("eng::", 0) != 0) continue;
        if (Own(frame)) continue;
        if (frame.find(name) != std::string::npos) n += unique_[i].count;
        break;
      }
    return n;
  }

  // Kept allocations with functions holding `outer` and `inner` on their stack.
  std::uint64_t CountThrough(const std::string& outer, const std::string& inner) const {
    std::uint64_t n = 0;
    for (int i = 0; i < uniqueCount_; ++i) {
      bool seenInner = false, seenOuter = false;
      for (int f = 0; f < unique_[i].stack.depth; ++f) {
        const std::string frame = Name(unique_[i].stack.frames[f]);
        seenInner = seenInner || frame.find(inner) != std::string::npos;
        seenOuter = seenOuter || frame.find(outer) != std::string::npos;
      }
      if (seenInner && seenOuter) n += unique_[i].count;
    }
    return n;
  }

  // The most frequent kept stacks, most frequent first, with the functions on
  // them (the allocator's own frames left out).
  std::string Report(int stacks = 12) const {
    std::array<int, kUnique> order{};
    for (int i = 0; i < uniqueCount_; ++i) order[i] = i;
    std::sort(order.begin(), order.begin() + uniqueCount_,
              [this](int a, int b) { return unique_[a].count > unique_[b].count; });
    std::ostringstream out;
    for (int k = 0; k < std::min(stacks, uniqueCount_); ++k) {
      const Entry& e = unique_[order[k]];
      out << e.count << " allocations from:\n";
      for (int f = 0; f < e.stack.depth; ++f) {
        std::string name = Name(e.stack.frames[f]);
        if (Own(name)) continue;
        out << "    " << name << "\n";
      }
    }
    return out.str();
  }

 private:
  struct Stack {
    int depth = 0;
    void* frames[kDepth];
    bool operator==(const Stack& o) const {
      return depth == o.depth && std::memcmp(frames, o.frames, sizeof(void*) * depth) == 0;
    }
  };
  struct Entry {
    Stack stack;
    std::uint64_t count = 0;
  };
  static constexpr int kPerFrame = 512;
  static constexpr int kUnique = 2048;

  static AllocationTrace*& Self() {
    static AllocationTrace* self = nullptr;
    return self;
  }

  static void Observe(std::size_t) {
    AllocationTrace* self = Self();
    if (!self || !self->recording_ || self->frameCount_ >= kPerFrame) return;
    Stack& s = self->frame_[self->frameCount_++];
    s.depth = ::backtrace(s.frames, kDepth);
  }

  void Add(const Stack& s) {
    ++keptTotal_;
    for (int i = 0; i < uniqueCount_; ++i)
      if (unique_[i].stack == s) {
        ++unique_[i].count;
        return;
      }
    if (uniqueCount_ < kUnique) unique_[uniqueCount_++] = Entry{s, 1};
  }

  // The allocator's and the tracer's own frames.
  static bool Own(const std::string& name) {
    return name.find("HeapCount") != std::string::npos || name.find("operator new") != std::string::npos ||
           name.find("AllocationTrace") != std::string::npos;
  }

  static std::string Name(void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) && info.dli_sname) {
      int status = 0;
      char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      std::string name = status == 0 && demangled ? demangled : info.dli_sname;
      std::free(demangled);
      return name;
    }
    std::ostringstream out;
    out << (info.dli_fname ? info.dli_fname : "?") << "+0x" << std::hex
        << (reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    return out.str();
  }

  bool recording_ = false;
  int frameCount_ = 0;
  Stack frame_[kPerFrame];
  Entry unique_[kUnique];
  int uniqueCount_ = 0;
  std::uint64_t keptTotal_ = 0;
};

}  // namespace qb::test
