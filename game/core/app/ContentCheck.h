#pragma once

#include <filesystem>
#include <ostream>

namespace qb {

// `--check-content`: every table folder against the table rules, and every
// template and scene under the content root against the content format
// (docs/content-format.md). Prints a block per folder and a line per faulty
// file; returns 0 when nothing is wrong, 1 otherwise.
int RunContentCheck(const std::filesystem::path& assetsRoot, std::ostream& out);

}  // namespace qb
