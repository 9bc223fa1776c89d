#pragma once

// One character at a time from and into UTF-8, Shift_JIS and UTF-16 bytes. Shift_JIS is
// decoded to JIS X 0213 codes (bits 8-14 row + 0x20, bits 0-6 cell + 0x20, bit 15 plane 2) and
// encoded back from them; single bytes below 0x80 and from 0xA0 to 0xDF stand for themselves.
// Nothing here converts between Unicode and Shift_JIS.
//
// Every decoder reads from *cursor up to, never at or past, end, advances *cursor over what it
// read and stores that byte count in *length when given. A character cut by end decodes as 0
// and the cursor moves to end. Every encoder writes at most up to end and answers the bytes
// written: 0, with nothing written, when the character does not fit.
//
// The UTF-16 names keep the system's own: the "LE" forms read and write each unit high byte
// first, the "BE" forms low byte first.
class CharConv {
public:
  bool isValidCode(unsigned int code) const;    // a Unicode scalar value
  bool isValidCode(unsigned short code) const;  // a code Shift_JIS-2004 can carry

  // Lenient UTF-8 as the tables were read: continuation bytes are not checked. A byte that
  // starts no sequence decodes as 0 and one byte is consumed. A null cursor is a run-time error.
  unsigned int decodeUTF8(const unsigned char** str, const unsigned char* end, int* length = nullptr) const;
  // Null cursors decode as 0. An unusable second byte gives 0 (two bytes consumed).
  unsigned short decodeSJIS(const unsigned char** str, const unsigned char* end, int* length = nullptr) const;
  // A broken surrogate pair decodes as 0. A null cursor is a run-time error.
  unsigned int decodeUTF16LE(const unsigned char** data, const unsigned char* end, int* length = nullptr) const;
  unsigned int decodeUTF16BE(const unsigned char** data, const unsigned char* end, int* length = nullptr) const;

  // Invalid codes are written as 0 (one byte, or one 0 unit for UTF-16).
  int encodeUTF8(unsigned char** str, const unsigned char* end, unsigned int code) const;
  int encodeSJIS(unsigned char** str, const unsigned char* end, unsigned short code) const;
  int encodeUTF16LE(unsigned char** data, const unsigned char* end, unsigned int code) const;
  int encodeUTF16BE(unsigned char** data, const unsigned char* end, unsigned int code) const;
};
