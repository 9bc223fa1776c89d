/*
 * Reads a CSV text as a table with named columns. Callers look up a column number by its header
 * and then read cells by data row and column; the typed getters add 1 to the row to step over the
 * header before asking the CSV reader. Quoting decides the type: text and lists must be quoted,
 * plain numbers must not be.
 */
#include "Utility/DataTable.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/lexical_cast.hpp>

#include "Base/Exception.h"

namespace {
// The line numbers passed along with this name are literals and do not follow edits to the code.
const char kFile[] = "Classes/Lib/Utility/DataTable.cpp";
}  // namespace

DataTable::DataTable(const void* text, int size) : m_csv(text, size) {}

DataTable::DataTable(std::string_view text) : m_csv(text) {}

int DataTable::colNoWithoutThrow(const char* name) const {
  const char* wanted = name ? name : "";
  // Runs from the right so that the last of several equal headers wins. A table without rows has
  // no columns, so the loop is skipped and row 0 is not touched.
  for (int col = columnNum() - 1; col >= 0; --col) {
    const char* header = m_csv.data(0, col).str;
    // A header cell that the first row did not fill counts as an empty name, and so does a null
    // name.
    if (std::strcmp(header ? header : "", wanted) == 0) return col;
  }
  return -1;
}

int DataTable::colNo(const char* name) const {
  const int ret = colNoWithoutThrow(name);
  if (ret < 0) {
    ::Vop::Detail::throwCondition("ret < 0", String::format("%s: not found", name ? name : ""), kFile, 26, "colNo");
  }
  return ret;
}

int DataTable::hasCol(const char* name) const { return colNoWithoutThrow(name) >= 0 ? 1 : 0; }

const char* DataTable::dataName(int col) const {
  const char* header = m_csv.data(0, col).str;
  return header ? header : "";
}

const CsvAnalyzer::Data& DataTable::data(int row, int col) const {
  const CsvAnalyzer::Data& value = m_csv.data(row + 1, col);
  // Refuses a cell left unfilled by a short row; the CSV reader itself would return it with a null
  // str.
  if (value.str == nullptr) {
    ::Vop::Detail::throwCondition("value.str == nullptr", String::format("row = %d, col = %d", row + 1, col), kFile,
                                  114, "data");
  }
  return value;
}

const char* DataTable::string(int row, int col) const {
  const CsvAnalyzer::Data& src_data = data(row, col);
  if (!src_data.is_string) {
    ::Vop::Detail::throwCondition("!src_data.is_string",
                                  String::format("[row = %d, col = %s(%d)] is not string", row, dataName(col), col),
                                  kFile, 50, "string");
  }
  return src_data.str;
}

// The true asks the CSV reader to refuse quoted cells. An unfilled cell fails there as well, in
// the conversion.
std::int32_t DataTable::integer(int row, int col) const { return m_csv.integer32(row + 1, col, true); }

std::uint32_t DataTable::unsignedInteger(int row, int col) const { return m_csv.unsignedInteger32(row + 1, col, true); }

bool DataTable::boolean(int row, int col) const {
  // Only 0 and 1 are accepted; a cell with 2 parses as an integer and then fails here.
  const std::int32_t value = integer(row, col);
  if (value == 0) return false;
  if (value == 1) return true;
  throw std::runtime_error(makeStringForException(
      String::format("%s to boolean failed: [row = %d, col = %s(%d)]", m_csv.string(row + 1, col, false), row,
                     dataName(col), col),
      kFile, 76, "boolean"));
}

std::vector<std::uint32_t> DataTable::unsignedIntegerArray(int row, int col) const {
  const CsvAnalyzer::Data& src_data = data(row, col);
  if (!src_data.is_string) {
    ::Vop::Detail::throwCondition("!src_data.is_string",
                                  String::format("[row = %d, col = %s(%d)] is not variable", row, dataName(col), col),
                                  kFile, 84, "unsignedIntegerArray");
  }
  std::vector<std::string> pieces;
  // Adjacent commas count as one, so 1,,2 gives 1 and 2. A comma at either end, or an empty cell,
  // still leaves an empty piece, which the cast below rejects.
  boost::algorithm::split(pieces, src_data.str, boost::algorithm::is_any_of(","), boost::algorithm::token_compress_on);
  std::vector<std::uint32_t> numbers;
  numbers.reserve(pieces.size());
  for (const auto& piece : pieces) numbers.push_back(boost::lexical_cast<std::uint32_t>(piece));
  return numbers;
}

// Takes the row as it stands in the text, so row 0 is the header, and returns unfilled cells
// without an error.
const CsvAnalyzer::Data& DataTable::csvData(int row, int col) const { return m_csv.data(row, col); }
