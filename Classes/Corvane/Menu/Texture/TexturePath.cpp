/*
 * Maps monster kinds, states and row values to picture names. Most functions are plain table
 * look-ups; the real work is in monsterIconFileName, which settles on an icon number, and
 * customMonsterIconFileName, which unpacks a custom id into the parts of a file name. Functions
 * that return a reference hand out strings of file lifetime.
 */
#include "Corvane/Menu/Texture/TexturePath.h"

#include <cstdio>

#include "Corvane/Menu/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Menu {
namespace {

enum class eAssign : int32_t { Party, Standby, None, Num };
enum class eStep : uint8_t { First, Second, Num };

const EnumArray<ArrowUpDown::eArrow, std::string, 2> kArrows("icon_arrow_up.png", "icon_arrow_down.png");
const EnumArray<eAssign, std::string, 3> kAssign("icon_party_02.png", "icon_standby_01.png", "");
const EnumArray<eStep, std::string, 2> kFrames("icon_monster_frame_01.png", "icon_monster_frame_02.png");
const std::string kHibernate = "icon_status_hibernate.png";
const std::string kLock = "icon_status_lock.png";
const EnumArray<Texture::eSeedStatusIcon, std::string, 4> kSeedStatus("icon_status_01.png", "icon_status_02.png",
                                                                      "icon_status_03.png", "icon_status_04.png");
// Whole texture paths, while the tables above hold bare picture names.
const std::string kTactics[] = {"2D/textures/icon_strategy_01.png", "2D/textures/icon_strategy_02.png",
                                "2D/textures/icon_strategy_03.png", "2D/textures/icon_strategy_04.png",
                                "2D/textures/icon_strategy_05.png"};
const std::string kNoPath;
constexpr const char* kMiniPlates[] = {
    "btn_txt_matome_weapon_attack.png", "btn_txt_matome_item_name.png",    "btn_txt_matome_action01.png",
    "btn_txt_matome_player_skill.png",  "btn_txt_matome_skill01.png",      "btn_txt_matome_move.png",
    "btn_txt_matome_team_name.png",     "index_txt_ability_change.png",    "btn_txt_matome_clothes.png",
    "btn_txt_matome_special_effects.png", "btn_txt_matome_material.png",   "btn_txt_material.png"};

constexpr int kKindMax = 2048;
constexpr int kCustomIconBase = 2048;

}  // namespace

namespace ArrowUpDown {
std::string getIconPath(eArrow arrow) { return kArrows.at(arrow); }
std::string getIconPath(int first, int second) {
  if (first < second) return kArrows.at(eArrow::Up);
  if (first > second) return kArrows.at(eArrow::Down);
  return {};
}
}  // namespace ArrowUpDown

namespace CommonMonsterPlate {

// Picks the icon number in steps, later ones overriding earlier ones: the custom id or the kind,
// then the game's own index for a custom monster without an id, then the scout kind if there is
// one. A kind outside 1 to 2048 gives the question mark even when a custom id is passed.
std::string monsterIconFileName(int kind, uint16_t custom, bool question, bool battle) {
  int n = custom != 0 ? custom : kind;
  if (n == kind && EnmyKind_CheckCustomMonster(kind)) n = SynGame_GetMonsterIconIndex(kind, battle);
  if (kind < 1 || kind > kKindMax || question) return "icon_monster_question_m.png";
  if (const int scout = EnmyKind_GetScoutKind(kind); scout != 0) n = scout;
  // The test is on kind, not on n, so the number chosen above is read as a packed id.
  if (EnmyKind_CheckCustomMonster(kind)) return customMonsterIconFileName(static_cast<uint16_t>(n));
  char name[32];
  std::snprintf(name, sizeof(name), "icon_monster_%04d.png", static_cast<int>(static_cast<int16_t>(n)));
  return name;
}

std::string customMonsterIconFileName(uint16_t id) {
  // A packed id below the base does not occur; read it as the first one.
  const int n = id >= kCustomIconBase ? id - kCustomIconBase : 0;
  // The offset from the base is split as t * 588 + p * 84 + q * 12 + r. Id 2147 gives n = 99, so t
  // = 0, p = 1 and r = 3, and the name is icon_monster_ca01_03.png.
  const int t = n / 588;
  const int c = n % 588;
  const int p = c / 84;
  const int q = (c % 84) / 12;
  const int r = c % 12;
  static const char* const kLetters = "abcdef";
  // A 16-bit id can give t up to 107; everything past the last letter uses 'f'.
  const char letter = t >= 0 && t < 6 ? kLetters[t] : 'f';
  char name[48];
  if (t != 2) {
    std::snprintf(name, sizeof(name), "icon_monster_c%c%02d_%02d.png", letter, p, r);
  } else {
    // Group 2 names carry q as well. With c = 168 (p = 2, q = 0, r = 0) f holds, and the name ends
    // in cc00_00_14; with c = 84 it does not, and the name ends in cc00_01_00.
    const bool f = c < 504 && !(c >= 84 && c <= 167);
    const int a = f ? 0 : p;
    const int b = f && r == 0 ? p + 12 : r;
    std::snprintf(name, sizeof(name), "icon_monster_cc%02d_%02d_%02d.png", q, a, b);
  }
  return name;
}

const std::string& partyStanbyIconFileName(int assign) { return kAssign.at(static_cast<eAssign>(assign)); }
const std::string& monsterFrameFileName(uint8_t step) { return kFrames.at(static_cast<eStep>(step)); }
const std::string& hibernateIconFileName() { return kHibernate; }
const std::string& lockIconFileName() { return kLock; }

}  // namespace CommonMonsterPlate

namespace Texture {
const std::string& getIconPath(eSeedStatusIcon icon) { return kSeedStatus.at(icon); }
}  // namespace Texture

namespace Tactics {
const std::string& getIconPath(int kind) {
  // The result is a reference, so the empty answer must be the lasting kNoPath and not a
  // temporary.
  if (kind < 0 || kind >= static_cast<int>(std::size(kTactics))) return kNoPath;
  return kTactics[kind];
}
}  // namespace Tactics

namespace MiniPlate {
std::string getIconPath(int value) {
  if (value < 0 || value >= static_cast<int>(std::size(kMiniPlates))) return {};
  return kMiniPlates[value];
}
}  // namespace MiniPlate

}  // namespace Menu
}  // namespace Corvane
