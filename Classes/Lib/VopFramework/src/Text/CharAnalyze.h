#pragma once

// Tells from raw bytes which character set they are in. The limit bounds the scan: 0, or one
// larger than the length, means the whole data. Nothing is read at or past the limit.
class CharAnalyze {
public:
  enum : int {
    kCodeUnknown = 0,
    kCodeShiftJIS = 1,
    kCodeSevenBit = 2,  // ASCII, possibly with ISO-2022-JP escapes; read as Shift_JIS
    kCodeUTF8 = 3,
    kCodeUTF16LE = 4,  // each unit high byte first
    kCodeUTF16BE = 5,  // each unit low byte first; never detected, only handled
    kCodeEmpty = 7,
  };

  // Null data counts as empty.
  int analyzeCode(const unsigned char* data, unsigned int length, unsigned int limit) const;

  // Bytes that pass the UTF-16 unit check at pos, 0 when they fail.
  unsigned int chk_utf16le(const unsigned char* data, unsigned int pos, unsigned int limit) const;
  unsigned int chk_utf16be(const unsigned char* data, unsigned int pos, unsigned int limit) const;
};
