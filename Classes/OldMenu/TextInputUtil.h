#pragma once

// Character forms of the name entry, on the game's message-encoded characters. The outputs
// hold the converted character and the end code: 5 bytes are enough.
namespace TextInputUtil {

bool IsDakutenCode(const unsigned char* code);
bool IsLittleCode(const unsigned char* code);
bool IsKanjiCode(const unsigned char* code);
// No size forms exist in this character set: the code is left as it is.
void CharaConvSizeToVorla(unsigned char* code);
// The next form in the mark cycle: unmarked, first mark, second mark where it exists.
bool GetDakutenCode(unsigned char* out, const unsigned char* in);
// The other one of a small and a normal form.
bool GetLittleCharacterCode(unsigned char* out, const unsigned char* in);

// The unmarked single-byte codes that have marked forms, index 0-39.
extern const unsigned char kDakutenBase[40];

}  // namespace TextInputUtil
