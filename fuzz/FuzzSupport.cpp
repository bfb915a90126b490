/*
 * Gives the fuzz targets quieter logging, a scratch folder, file writing and input cutting. The
 * log setting and the folder are set up once through unguarded statics, so first use belongs on
 * one thread.
 */
#include "FuzzSupport.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace qb::fuzz {

void QuietOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::Log::SetConsoleLevel(eng::LogLevel::Error);
}

namespace {
// Never freed: it must outlive every static object, the folder's own too.
const std::filesystem::path* g_scratch = nullptr;

void RemoveScratch() {
  // The error_code overload is used because an exception leaving an exit handler would terminate
  // the process.
  std::error_code ignored;
  std::filesystem::remove_all(*g_scratch, ignored);
}
}  // namespace

const std::filesystem::path& ScratchFolder() {
  if (!g_scratch) {
    // The process id keeps parallel runs out of each other's files.
    g_scratch = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                          ("qb-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*g_scratch);
    // Gone when the run ends normally; a crash leaves it to look at.
    std::atexit(RemoveScratch);
  }
  return *g_scratch;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> SplitInput(const std::uint8_t* data, std::size_t size, std::size_t most) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size; ++i) {
    // Once `most` parts exist, zero bytes stay as data: "a", 0, "b", 0, "c" with most 2 gives "a"
    // and "b\0c". Empty input still gives one empty part.
    if (data[i] == 0 && parts.size() < most) {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back(static_cast<char>(data[i]));
  }
  return parts;
}

}  // namespace qb::fuzz
