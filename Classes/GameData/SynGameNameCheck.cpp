/*
 * Length checks and a banned-word check for names, each answering with a small int code. Names in
 * UTF-8 or UTF-16 are measured in UTF-16 units through refusedLength; a name in message code is
 * first expanded by the message analyser. Both routes end in validLength, so a single pair of
 * limits governs players and monsters alike. The word check reads the stored player name itself
 * and combines the length result with the answer of a hook.
 */
#include "GameData/SynGameNameCheck.h"

#include <vector>

#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGamePlayer.h"
#include "Text/Utf16String.h"

namespace {

constexpr std::size_t kNameUnitsMin = 1;
constexpr std::size_t kNameUnitsMax = 8;
constexpr int kNameUtf8Bytes = 52;
constexpr uint8_t kAvatarKindNotChecked = 2;

bool validLength(std::size_t units) { return units >= kNameUnitsMin && units <= kNameUnitsMax; }

int refusedLength(const char16_t* name) {
  return name != nullptr && validLength(Corvane::Utility::String::su16len(name)) ? 0 : 1;
}

int refusedLength(const signed char* utf8) {
  // Null has to be refused before the conversion, which reads the text.
  if (utf8 == nullptr) return 1;
  return refusedLength(Corvane::Utility::String::toUtf16(utf8).c_str());
}

}  // namespace

int SynGame_CheckPlayerNameNgLength(const signed char* utf8) { return refusedLength(utf8); }

int SynGame_CheckPlayerNameNgLength(const char16_t* name) { return refusedLength(name); }

int SynGame_CheckMonsterNameNgLength(const char16_t* name) { return refusedLength(name); }

int SynGame_CheckMonsterNameNgLength(const unsigned char* name) {
  if (name == nullptr) return 1;
  std::vector<char16_t> text(kAnalysisBufferUnits, 0);
  GameData_AnalyseMessage(name, text.data(), true);
  return validLength(GameData_AnalysisLength(text.data())) ? 0 : 1;
}

int SynGame_CheckPlayerNameNgWord() {
  PROFILE_ENTRY entry;
  SynGame_CreatePlayerProfileEntry(&entry);
  if (entry.personalData.avatarKind == kAvatarKindNotChecked) return kPlayerNameNgWordFound;

  signed char name[kNameUtf8Bytes] = {};
  SynGame_GetPlayerNameUtf8(name, kNameUtf8Bytes);
  const char* utf8 = reinterpret_cast<const char*>(name);
  // With no hook installed the name counts as banned, so a stored name of valid length then
  // answers kPlayerNameNgWordFound.
  const bool banned = g_gameDataHooks.nameBanned == nullptr || g_gameDataHooks.nameBanned(utf8);
  const bool lengthValid = SynGame_CheckPlayerNameNgLength(name) == 0;
  return lengthValid && banned ? kPlayerNameNgWordFound : kPlayerNameNgWordNotFound;
}
