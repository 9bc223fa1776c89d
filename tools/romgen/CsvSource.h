#pragma once

// Reading the CSV sources of data/sample: comma-separated fields, "#" starts a comment.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace romgen {
namespace csv {

// The fields of one line, each trimmed of blanks.
std::vector<std::string> splitFields(const std::string& line);

// The rows of a file without comments and blank lines, with their line numbers.
std::vector<std::pair<int, std::vector<std::string>>> readRows(const std::filesystem::path& file);

}  // namespace csv
}  // namespace romgen
