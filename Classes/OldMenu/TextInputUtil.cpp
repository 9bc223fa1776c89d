/*
 * Switches a character between its plain, marked and small forms by table lookup. Apart from the
 * single byte 0xDD, a marked form is the lead 0xE0 and a number: 1 to 40 is a kDakutenBase index
 * plus one, 41 to 50 are second marks. The converters return false and leave the output untouched
 * when there is no other form.
 */
#include "OldMenu/TextInputUtil.h"

#include "Script/MsgText.h"

namespace TextInputUtil {

// The order is part of the encoding: entry i has the marked number i + 1, and secondMark relies on
// positions 15-19 and 35-39.
const unsigned char kDakutenBase[40] = {
    0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87,
    0x88, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7,
    0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBE, 0xBF, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
};

namespace {

constexpr unsigned char kMarkLead = 0xE0;
// The normal code comes first, the small one second; IsLittleCode looks only at the second.
constexpr unsigned char kLittlePairs[][2] = {
    {111, 112}, {113, 114}, {115, 116}, {117, 118}, {119, 120}, {133, 134},
    {152, 153}, {154, 155}, {156, 157}, {166, 167}, {168, 169}, {170, 171},
    {172, 173}, {174, 175}, {188, 189}, {207, 208}, {209, 210}, {211, 212},
};

// The second-mark code of a base index, 0 when the character has none.
int secondMark(int i) {
  // Index 15 (0x8E) gives 41, index 35 (0xC5) gives 46.
  if (i >= 15 && i <= 19) return 41 + (i - 15);
  if (i >= 35 && i <= 39) return 46 + (i - 35);
  return 0;
}

unsigned char* putSingle(unsigned char* out, unsigned char c) {
  out[0] = c;
  return out + 1;
}

unsigned char* putMarked(unsigned char* out, int n) {
  out[0] = kMarkLead;
  out[1] = static_cast<unsigned char>(n);
  return out + 2;
}

void end(unsigned char* p) {
  p[0] = kMsgEndCode0;
  p[1] = kMsgEndCode1;
}

}  // namespace

bool IsDakutenCode(const unsigned char* code) {
  if (code == nullptr) return false;
  if (code[0] == 0xDD) return true;
  return code[0] == kMarkLead && code[1] >= 1 && code[1] <= 50;
}

bool IsLittleCode(const unsigned char* code) {
  // The size test keeps the lead byte of a longer code from being taken for a small character.
  if (code == nullptr || MsgCodeSize(code[0]) != 1) return false;
  for (const auto& pair : kLittlePairs) {
    if (code[0] == pair[1]) return true;
  }
  return false;
}

bool IsKanjiCode(const unsigned char* code) { return code != nullptr && code[0] == 0xE4; }

void CharaConvSizeToVorla(unsigned char* /*code*/) {}

// 0x8E becomes 0xE0 16, then 0xE0 41, then 0x8E again; 0x79 has no second mark and goes from 0xE0
// 1 straight back.
bool GetDakutenCode(unsigned char* out, const unsigned char* in) {
  if (out == nullptr || in == nullptr) return false;
  unsigned char* p = nullptr;
  // 0xAA and 0xDD swap as single bytes, outside the table.
  if (in[0] == 0xAA) {
    p = putSingle(out, 0xDD);
  } else if (in[0] == 0xDD) {
    p = putSingle(out, 0xAA);
  } else if (in[0] == kMarkLead) {
    const int n = in[1];
    if (n >= 1 && n <= 40) {
      const int i = n - 1;
      p = secondMark(i) != 0 ? putMarked(out, secondMark(i)) : putSingle(out, kDakutenBase[i]);
    } else if (n >= 41 && n <= 45) {
      p = putSingle(out, kDakutenBase[15 + (n - 41)]);
    } else if (n >= 46 && n <= 50) {
      p = putSingle(out, kDakutenBase[35 + (n - 46)]);
    }
  } else if (MsgCodeSize(in[0]) == 1) {
    for (int i = 0; i < 40; ++i) {
      if (kDakutenBase[i] == in[0]) {
        p = putMarked(out, i + 1);
        break;
      }
    }
  }
  if (p == nullptr) return false;
  end(p);
  return true;
}

bool GetLittleCharacterCode(unsigned char* out, const unsigned char* in) {
  if (out == nullptr || in == nullptr || MsgCodeSize(in[0]) != 1) return false;
  for (const auto& pair : kLittlePairs) {
    if (in[0] == pair[0] || in[0] == pair[1]) {
      out[0] = in[0] == pair[0] ? pair[1] : pair[0];
      end(out + 1);
      return true;
    }
  }
  return false;
}

}  // namespace TextInputUtil
