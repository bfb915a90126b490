#pragma once

#include <sys/types.h>

#include <functional>

namespace eng {

// The system calls a save goes through. By default they are the POSIX calls;
// a test replaces one of them to make the disk fill up half-way through a
// write, or a sync or a rename fail, and checks that nothing saved is lost.
// Each follows its POSIX counterpart: -1 and errno on failure.
struct SaveFileOps {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
  std::function<int(const char* from, const char* to)> rename;
  std::function<int(const char* existing, const char* newPath)> link;

  static SaveFileOps Posix();
};

}  // namespace eng
