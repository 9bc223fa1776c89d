/*
 * Tests a record field by field and stops at the first value outside its range, returning a short
 * text that names it; an empty optional means the record passed. A profile check covers its own
 * fields, then the custom monster, then the party, which runs the monster check on both rows of
 * four. Within a monster, ids are checked before the feature calculation that uses them. Nothing
 * is corrected or written to the record.
 */
#include "Corvane/OnlineForeignMaster/Data/Check.h"

#include <algorithm>

#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/MnsPrm.h"
#include "GameData/Skill.h"
#include "GameData/SynGameEquip.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace Check {

namespace {

using Result = std::optional<std::string>;

// The maxima here are inclusive, unlike the table sizes used further down, where an index equal to
// the size already fails.
constexpr int kStepMax = 1;  // 1: a neo monster
constexpr int kSexMax = 2;
constexpr int kPlusMax = 100;
constexpr int kLevelMin = 1;
constexpr int kLevelMax = 100;  // the level-up table's row length
constexpr int kStatMax = 9999;
constexpr int kCustomVariantMax = 6;
constexpr int kCustomColorMax = 11;
constexpr int kCustomCharacterMax = 6;
constexpr int kCustomKindMax = 5;
// The same cap that SaveAccessor's addFamePoint keeps; the two must change together, or points
// earned locally could fail here.
constexpr unsigned kFamePointMax = 999999;
constexpr uint8_t kCustomKeyType = 4;
constexpr uint8_t kAvatarOther = 255;

// Gives a filled Result, so in the tests below a Result that converts to true means failure, and
// `if (Result r = ...) return r;` passes the first reason upward.
Result fail(const std::string& what) { return what; }

// 0 stands for no trait and passes even when the trait table is empty.
bool validTrait(uint16_t t) { return t == 0 || t < Feat_GetFeatTblNum(); }

// Accepts -1 and any index inside the kind table; unlike the monster's own kind, an ancestor is
// not put to EnmyKind_CheckValid.
bool validFamilyKind(int kind) { return kind >= -1 && kind < kEnmyKindNum; }

bool validStat(int16_t value) { return value >= 0 && value <= kStatMax; }

Result checkParam(const MONSTER_PARAM& p) {
  if (p.level < kLevelMin || p.level > kLevelMax) return fail("level " + std::to_string(p.level));
  for (int16_t v : {p.hpmax, p.mpmax, p.hp, p.mp, p.attack, p.defense, p.quick, p.wise}) {
    if (!validStat(v)) return fail("parameter " + std::to_string(v));
  }
  if (p.exp < 0 || p.next_exp < 0 || p.skill_point < 0) return fail("negative experience or skill points");
  const EQUIP_INFO& e = p.equip_info;
  // Without a uid nothing is equipped, so the item and effect values left in the record are not
  // judged.
  if (e.uid != 0) {
    if (!SynGame_IsEquip(e.item_id)) return fail("equipment item " + std::to_string(e.item_id));
    for (uint8_t effect : e.effect) {
      if (effect >= kEquipEffectNum) return fail("equipment effect " + std::to_string(effect));
    }
  }
  return std::nullopt;
}

}  // namespace

Result monster(const MONSTER_INFO& m) {
  if (m.uid == 0) return std::nullopt;  // an empty slot: nothing of it is read
  // Must stay ahead of the feature calculation below, which takes the kind as an argument.
  if (!EnmyKind_CheckValid(m.kind)) return fail("monster kind " + std::to_string(m.kind));
  if (m.step > kStepMax) return fail("step " + std::to_string(m.step));
  if (m.sex > kSexMax) return fail("sex " + std::to_string(m.sex));
  if (m.couple_plus > kPlusMax) return fail("plus value " + std::to_string(m.couple_plus));
  const OPTIONAL_FEAT& f = m.optional_feat;
  for (uint16_t t : {f.oldFeat, f.newFeat, f.demeritFeat[0], f.demeritFeat[1], f.sp_feat[0], f.sp_feat[1], f.sp_feat[2]}) {
    if (!validTrait(t)) return fail("trait " + std::to_string(t));
  }
  // Crest 0 means none; any other id needs an entry in the crest data.
  if (f.crest_id != 0 && getCrestData(f.crest_id) == nullptr) return fail("crest " + std::to_string(f.crest_id));
  if (Result r = checkParam(m.prm)) return r;
  // HP and MP go up to the stored maxima, or to those the monster's traits and equipment give
  // when higher, as a heal sets them.
  FEAT feat{};
  // Runs only after kind, step, plus value, traits, crest and equipment have passed, so it never
  // works from ids that were refused above.
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, &feat);
  // With a stored maximum of 500 and a computed one of 550, HP 520 passes and 551 fails. Comparing
  // with the stored maximum alone would refuse a monster healed under its bonuses.
  if (m.prm.hp > std::max<int>(m.prm.hpmax, MnsPrm_GetHpMax(&m.prm, &feat)) ||
      m.prm.mp > std::max<int>(m.prm.mpmax, MnsPrm_GetMpMax(&m.prm, &feat))) {
    return fail("HP or MP above its maximum");
  }
  const MONSTER_FAMILY& fam = m.family;
  for (int16_t k : {fam.kind_papa, fam.kind_mama, fam.kind_grandpapa[0], fam.kind_grandpapa[1], fam.kind_grandmama[0],
                    fam.kind_grandmama[1]}) {
    if (!validFamilyKind(k)) return fail("family kind " + std::to_string(k));
  }
  for (int16_t k : fam.kind_great_grandparents) {
    if (!validFamilyKind(k)) return fail("family kind " + std::to_string(k));
  }
  for (const MONSTER_SKILL& s : m.skill) {
    // Id 0 is an empty skill slot and may appear anywhere in the list.
    if (s.id != 0 && !Skill_IsValid(s.id)) return fail("skill " + std::to_string(s.id));
  }
  return std::nullopt;
}

// Empty slots pass the monster check, so a party with no members at all is accepted; whether there
// is anyone to fight is for SaveAccessor's Party::isValid to tell.
Result party(const Party& p) {
  for (const MONSTER_INFO* row : {p.party_monster_infos, p.standby_monster_infos}) {
    for (int i = 0; i < 4; ++i) {
      if (Result r = monster(row[i])) return r;
    }
  }
  return std::nullopt;
}

// Each of the four part positions has its variant, colour and empty-slot mark checked together.
// The mark must be 0 or 1, and a part marked empty still needs a variant and colour in range.
Result customMonster(const CUSTOMMONSTER_PARAM& c) {
  for (int i = 0; i < 4; ++i) {
    if (c.parts_id[i] > kCustomVariantMax) return fail("custom part " + std::to_string(c.parts_id[i]));
    if (c.parts_color[i] > kCustomColorMax) return fail("custom colour " + std::to_string(c.parts_color[i]));
    if (c.no_parts[i] > 1) return fail("custom empty-slot mark " + std::to_string(c.no_parts[i]));
  }
  if (c.character > kCustomCharacterMax) return fail("custom personality " + std::to_string(c.character));
  if (c.kind > kCustomKindMax) return fail("custom body type " + std::to_string(c.kind));
  if (c.sex > kSexMax) return fail("custom sex " + std::to_string(c.sex));
  return std::nullopt;
}

Result profile(const Profile& p) {
  if (p.fame_point > kFamePointMax) return fail("fame points " + std::to_string(p.fame_point));
  if (p.trophy != 0 && !Key::IsValidTrophyData(p.trophy)) return fail("trophy " + std::to_string(p.trophy));
  if (p.key_info.type != kCustomKeyType) return fail("key type " + std::to_string(p.key_info.type));
  // A key with uid 0 is no key, so its remaining data is not examined.
  if (p.key_info.uid != 0 && !Key::IsValidKeyInfo(&p.key_info)) return fail("key");
  // Accepts 0, 1 and 255 only.
  if (p.avatar_type > 1 && p.avatar_type != kAvatarOther) return fail("figure " + std::to_string(p.avatar_type));
  if (Result r = customMonster(p.custom_param)) return r;
  return party(p.party);
}

}  // namespace Check
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
