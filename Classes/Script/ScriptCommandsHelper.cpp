// Helpers shared by the game commands.
#include <algorithm>

#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

namespace {

// Turns script numbers into motion, sound, volume and colour values, and cuts a message down to
// the variant for the current hero. PlayerMessageBranch points the shared m_branch_marker at one
// of two byte pairs, and TakeMessage then searches the text for that pair, so the choice must be
// made first and lasts until the next one. ChangeMenuWait holds a script process while the menu
// wait is set.
const uint8_t kMarkerHero0[2] = {0xE3, 0xF5};
const uint8_t kMarkerHero1[2] = {0xE3, 0xF6};
constexpr uint32_t kBranchScan = 511;

}  // namespace

uint8_t ExtendScriptCommands::m_menu_close = 0;
const uint8_t* ExtendScriptCommands::m_branch_marker = kMarkerHero0;

// Slots 1, 2 and 3 give 32, 64 and 96. Any other number falls back to offset 0.
int ExtendScriptCommands::GetMacroOfs(int slot) { return slot >= 1 && slot <= 3 ? slot * 32 : 0; }

float ExtendScriptCommands::FloatVolume(int volume) {
  // 128 is volume 1.0 and 256 is 2.0, the highest. Numbers outside 0-256 are clamped first.
  return static_cast<float>(std::clamp(volume, 0, 256)) / 128.0f;
}

int ExtendScriptCommands::GetPlayerMotionId(int motion) {
  if (motion == 0) return 0;
  if (motion >= 1 && motion <= 8) return -1;
  // Motions 9 to 70 become 1 to 62. Motion 71 skips a number and becomes 64, so it has its own
  // line.
  if (motion >= 9 && motion <= 70) return motion - 8;
  if (motion == 71) return 64;
  return -1;
}

int ExtendScriptCommands::GetNpcMotionId(int motion) {
  // Motions 4, 5 and 6 repeat the results of 1, 2 and 3, and 7 and 8 become 4 and 5.
  static const int kNpc[9] = {0, 1, 2, 3, 1, 2, 3, 4, 5};
  return motion >= 0 && motion <= 8 ? kNpc[motion] : -1;
}

int ExtendScriptCommands::GetMonsterStepSe(int chara) {
  struct Row {
    int chara, kind;
  };
  static const Row kRows[] = {{151, 1},   {252, 5},   {277, 9},   {299, 806}, {302, 137}, {304, 134},
                              {307, 243}, {309, 105}, {319, 256}, {385, 807}, {388, 808}, {390, 799},
                              {391, 798}, {392, 797}, {393, 800}, {399, 811}};
  for (const Row& row : kRows) {
    // The row gives the monster kind whose foot sound is used: character 252 asks for that of kind
    // 5. A character without a row gets -1.
    if (row.chara == chara) return static_cast<int>(EnmyKind_GetFootSe(row.kind));
  }
  return -1;
}

int ExtendScriptCommands::GetCustomMonsterStepSe(int which) {
  static const int kCues[6] = {0x1000000 + 760, 0x1000000 + 759, 0x1000000 + 768,
                               0x1000000 + 768, 0x1000000 + 765, 0x1000000 + 756};
  const CUSTOMMONSTER_PARAM* c = SynGame_GetCustomMonsterData(which == 2 ? 0 : 1);
  return c != nullptr && c->kind < 6 ? kCues[c->kind] : -1;
}

int32_t ExtendScriptCommands::GetFadeColor(int code) { return code == 2 ? 255 : -1; }

int ExtendScriptCommands::CheckBranchMessage(const uint8_t* text, uint32_t size) {
  if (text == nullptr || size < 2 || text[0] != 0xE3) return -1;
  // 0 means that the text opens with either hero's marker, whichever hero is playing.
  return text[1] == 0xF5 || text[1] == 0xF6 ? 0 : -1;
}

void ExtendScriptCommands::PlayerMessageBranch() {
  const signed char hero = SynGame_GetPlayerType();
  // A type other than 0 or 1 leaves the earlier choice standing.
  if (hero == 0) m_branch_marker = kMarkerHero0;
  if (hero == 1) m_branch_marker = kMarkerHero1;
}

void ExtendScriptCommands::TakeMessage(uint8_t* text, uint32_t size) {
  if (text == nullptr || size < 2) return;
  // At most size - 1 starting points, so the second marker byte at i + 1 is still inside the text.
  const uint32_t scan = std::min(kBranchScan, size - 1);
  for (uint32_t i = 0; i < scan; ++i) {
    if (text[i] != m_branch_marker[0] || text[i + 1] != m_branch_marker[1]) continue;
    // Copy the variant to the front up to and including its end code, never past the text.
    uint32_t to = 0;
    // The copy can work in place because from stays at least 2 ahead of to: with the marker at
    // index 4, byte 6 goes to 0, byte 7 to 1. Without a marker the text is left as it was.
    for (uint32_t from = i + 2; from < size; ++from, ++to) {
      text[to] = text[from];
      // The variant ends with the pair 0xE3 0x1B, which is copied too. The test of to keeps the
      // look back from going before the first byte.
      if (to > 0 && text[to - 1] == 0xE3 && text[to] == 0x1B) break;
    }
    return;
  }
}

void ExtendScriptCommands::TakeOutMessage(int hero, uint8_t* text, uint32_t size) {
  // Only hero 0 asks for the current player's marker. Any other value uses the one already chosen.
  if (hero == 0) PlayerMessageBranch();
  TakeMessage(text, size);
}

void ExtendScriptCommands::ChangeMenuWait(ScriptProcessor* processor, SCROPR_STRC* record) {
  if (processor->m_menu_wait) {
    // Without Advance the record stays current, so the same check is made again when the process
    // next runs.
    processor->Current().m_stop = 1;
  } else {
    processor->Advance(record);
  }
}

void ExtendScriptCommands::SetCloseMenu(bool flag) { m_menu_close = flag ? 1 : 0; }
