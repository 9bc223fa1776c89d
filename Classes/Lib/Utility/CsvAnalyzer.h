#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Comma-separated text split into rows and cells in one pass over an own copy of the text.
// Every read checks its row and column and fails with the system's run-time error.
class CsvAnalyzer {
public:
  struct Data {
    const char* str = nullptr;  // null for a cell that a shorter row did not fill
    bool is_string = false;     // written in double quotes
  };

  // A size of 0 or less gives an analyzer without rows; an unclosed quote is an error.
  CsvAnalyzer(const void* text, int size);
  explicit CsvAnalyzer(std::string_view text);
  CsvAnalyzer(const CsvAnalyzer&) = delete;
  CsvAnalyzer& operator=(const CsvAnalyzer&) = delete;

  int rowNum() const { return static_cast<int>(m_rows.size()); }
  int columnNum() const { return m_columns; }

  const Data& data(int row_no, int col_no) const;
  // The cell's text, "" for an unfilled cell.
  const char* string(int row_no, int col_no, bool check_double_quotation) const;
  std::int32_t integer32(int row_no, int col_no, bool check_double_quotation) const;
  std::int64_t integer64(int row_no, int col_no, bool check_double_quotation) const;
  std::uint32_t unsignedInteger32(int row_no, int col_no, bool check_double_quotation) const;
  std::uint64_t unsignedInteger64(int row_no, int col_no, bool check_double_quotation) const;

private:
  void initialize(const char* text, std::size_t size);
  template <class T>
  T integerCommon(int row_no, int col_no, bool check_double_quotation) const;

  std::vector<char> m_buffer;
  std::vector<std::vector<Data>> m_rows;
  int m_columns = 0;
};
