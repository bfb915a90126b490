#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a quiet log, a scratch folder of the process's
// own, and a way to cut one input into several strings.
namespace qb::fuzz {

// Once per process: the log stops printing (bad input is logged on every
// run, and printing it would be most of the work).
void QuietOnce();

// A folder for this process's files, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The input cut at every zero byte; at most `most` parts, the last one
// keeping the rest.
std::vector<std::string> SplitInput(const std::uint8_t* data, std::size_t size, std::size_t most);

}  // namespace qb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
