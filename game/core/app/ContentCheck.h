#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace qb {

// `--check-content`: every table folder ("CSV_*" under the content root)
// against the table rules, every template, sprite, sound and material a table
// row names against the content, and every JSON, material and mesh file
// under the root against the content format (docs/content-format.md).
// Prints a block per folder and a line per problem, each with its file and
// place; returns 0 when nothing is wrong, 1 otherwise. Names on the list of
// content still to be made are warnings, not problems.
int RunContentCheck(const std::filesystem::path& assetsRoot, std::ostream& out);
// The same against another list ("<kind> <resource path>" a line, "#" comments).
int RunContentCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::string_view toBeMade);

// The game's list of content still to be made (ContentToBeMade.inc, beside the check).
std::string_view ContentToBeMade();

}  // namespace qb
