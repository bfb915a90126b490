/*
 * Fills each slot with a lambda that forwards straight to the system call, so results and errno
 * reach the caller unchanged. Every call builds a separate table, so replacing a slot in one
 * leaves the others alone.
 */
#include "engine/storage/SaveFileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

SaveFileOps SaveFileOps::Posix() {
  SaveFileOps ops;
  ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
  ops.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
  ops.fsync = [](int fd) { return ::fsync(fd); };
  ops.close = [](int fd) { return ::close(fd); };
  ops.rename = [](const char* from, const char* to) { return std::rename(from, to); };
  ops.link = [](const char* existing, const char* newPath) { return ::link(existing, newPath); };
  return ops;
}

}  // namespace eng
