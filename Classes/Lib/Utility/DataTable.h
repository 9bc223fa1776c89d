#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Utility/CsvAnalyzer.h"

// A CSV table whose first row names the columns; data row r is row r + 1 of the text.
class DataTable {
public:
  DataTable(const void* text, int size);
  explicit DataTable(std::string_view text);
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;

  int rowNum() const { return m_csv.rowNum() - 1; }
  int columnNum() const { return m_csv.columnNum(); }

  // The last column of that header name; colNo raises an error when there is none.
  int colNo(const char* name) const;
  int colNoWithoutThrow(const char* name) const;
  int hasCol(const char* name) const;
  const char* dataName(int col) const;

  const CsvAnalyzer::Data& data(int row, int col) const;
  const char* string(int row, int col) const;
  std::int32_t integer(int row, int col) const;
  std::uint32_t unsignedInteger(int row, int col) const;
  bool boolean(int row, int col) const;
  // The numbers of a quoted list "1,2,3"; a piece that is no number throws boost::bad_lexical_cast.
  std::vector<std::uint32_t> unsignedIntegerArray(int row, int col) const;
  const CsvAnalyzer::Data& csvData(int row, int col) const;

private:
  CsvAnalyzer m_csv;
};
