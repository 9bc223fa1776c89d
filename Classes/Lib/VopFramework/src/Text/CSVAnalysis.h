#pragma once

#include "Text/CharAnalyze.h"
#include "Text/CharConv.h"

#include <vector>

// A comma-separated table over a buffer that the caller owns and keeps alive. The character
// set is detected once; cells are handed out in the table's own set (never converted), ended
// by one 0 byte, or by two for UTF-16 tables. Rows, columns and sizes that do not exist read
// as "not read": false, the default, the fallback, or -1 for the searches.
class CSVAnalysis : public CharAnalyze, public CharConv {
public:
  CSVAnalysis();
  CSVAnalysis(const CSVAnalysis&) = delete;
  CSVAnalysis& operator=(const CSVAnalysis&) = delete;

  virtual void init();
  virtual void term();
  virtual ~CSVAnalysis();

  // Always true; limit goes to the detector (0: the whole data).
  bool setData(const unsigned char* data, unsigned int length, unsigned int limit = 0);

  bool isValid() const { return m_valid; }
  const unsigned char* getData() const { return m_data; }
  int getCharSet() const { return m_charSet; }
  int nRow() const { return m_nRow; }
  int nCol() const { return m_nCol; }

  // True when the cell was read and is not empty; size is the output's size in bytes.
  bool getStr(int row, int col, char* output, unsigned int size) const;
  const char* getStr(int row, int col, char* output, unsigned int size, const char* fallback) const;
  // strtol with base 0 over at most the first 28 bytes of the cell.
  bool getInt(int row, int col, int* value) const;
  int getInt(int row, int col, int defaultValue) const;
  bool getFloat(int row, int col, float* value) const;
  float getFloat(int row, int col, float defaultValue) const;

  // First row in [first, last] (last 0: through the table) whose cell in col starts with text.
  int searchRow(int col, const unsigned char* text, int first, int last) const;
  int searchRow(int col, const char* text, int first, int last) const;
  // First column in [first, last) (last 0: no bound) of row whose cell starts with text.
  int searchCol(int row, const unsigned char* text, int first, int last) const;
  int searchCol(int row, const char* text, int first, int last) const;

private:
  struct Char {
    unsigned int code;
    int size;
  };

  Char readChar(const unsigned char* p) const;
  int encode(unsigned char* out, unsigned int code) const;  // into 4 bytes; answers the length
  bool isUtf16() const { return m_charSet == kCodeUTF16LE || m_charSet == kCodeUTF16BE; }
  const unsigned char* rowStep(const unsigned char* p) const;
  const unsigned char* cellStep(const unsigned char* p) const;
  bool rowHasComma(const unsigned char* p) const;
  const unsigned char* cellStart(int row, int col) const;
  bool readCell(int row, int col, unsigned char* output, unsigned int size) const;

  bool m_valid = false;
  const unsigned char* m_data = nullptr;
  const unsigned char* m_text = nullptr;
  unsigned int m_length = 0;
  int m_charSet = kCodeUnknown;
  std::vector<const unsigned char*> m_rows;
  int m_nRow = 0;
  int m_nCol = 0;
};
