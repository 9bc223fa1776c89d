/*
 * Tests that Check::profile lets a sound profile through and names what is wrong in a bad one.
 * clean() builds a profile that passes, and the tests work on copies of it: nullopt means a pass,
 * any other answer is a text that begins with the field at fault. The kinds, items and skills used
 * are valid in the sample masters, so clean() passes only in a test built on SampleMastersTest.
 */
#include "Corvane/OnlineForeignMaster/Data/Check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../SampleMasters.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"

namespace {

namespace Data = Corvane::OnlineForeignMaster::Data;
namespace Check = Data::Check;

// Current HP and MP equal the stored maxima, 200 and 50. Traits, family kinds and the other skill
// slots stay 0, which the check accepts as empty.
MONSTER_INFO monster(uint32_t uid, int16_t kind) {
  MONSTER_INFO m{};
  m.uid = uid;
  m.kind = kind;
  m.prm.level = 20;
  m.prm.hpmax = m.prm.hp = 200;
  m.prm.mpmax = m.prm.mp = 50;
  m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = 100;
  m.skill[0] = {2, 20};
  m.prm.equip_info.uid = 3;
  m.prm.equip_info.item_id = 100;  // a weapon of the sample items
  m.prm.equip_info.effect[0] = 5;
  return m;
}

// A profile every check passes: a custom key, a party and a standby member, a custom monster.
Data::Profile clean() {
  Data::Profile p{};
  // The highest value that passes; one more point is the first case of the table of failures
  // below.
  p.fame_point = 999999;
  p.key_info.type = 4;
  p.key_info.uid = 8;
  p.key_info.material = 3;
  p.key_info.custom.first_keyword_id = 1;
  p.key_info.custom.second_keyword_id = 2;
  p.key_info.custom.level = 100;
  // 255 passes while 2 fails as a figure, so the accepted values are not one run from 0 upwards.
  p.avatar_type = 255;
  // Slot 1 stays free with uid 0 between two filled ones, so the check has to go on past a gap.
  // Standby slot 3 is filled for the case that spoils a standby member.
  p.party.party_monster_infos[0] = monster(1, 2);
  p.party.party_monster_infos[2] = monster(2, 33);
  p.party.standby_monster_infos[3] = monster(3, 705);
  p.custom_param = {{6, 0, 3, 1}, {11, 0, 0, 0}, {0, 1, 0, 0}, 6, 5, 2, 0};
  return p;
}

class CheckTest : public SampleMastersTest {};

// A healed monster's HP and MP stand at the maxima its traits and equipment give, which may lie
// above the stored ones; a party fresh from a heal is a sound party, and so is one at the stored
// maxima.
TEST_F(CheckTest, HpAndMpUpToTheMaximaOfTraitsAndEquipmentPass) {
  Data::Profile p = clean();
  bool above = false;
  for (MONSTER_INFO& m : p.party.party_monster_infos) {
    // A free slot has no kind to work out traits from.
    if (m.uid == 0) continue;
    FEAT feat{};
    Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, &feat);
    // The bound is the higher of the stored maximum and the one that traits and equipment give. If
    // they raise 200 to 220, then 220 passes and 221 fails; if they raise nothing, 200 stays the
    // bound.
    m.prm.hp = static_cast<int16_t>(std::max<int>(m.prm.hpmax, MnsPrm_GetHpMax(&m.prm, &feat)));
    m.prm.mp = static_cast<int16_t>(std::max<int>(m.prm.mpmax, MnsPrm_GetMpMax(&m.prm, &feat)));
    // Remembers whether one value at least went above its stored maximum. Without that, a check
    // against the stored maxima alone would pass this test too.
    above = above || m.prm.hp > m.prm.hpmax || m.prm.mp > m.prm.mpmax;
    EXPECT_EQ(Check::profile(p), std::nullopt) << "kind " << m.kind;
    // One point over the bound must fail. It is taken back afterwards, because the whole profile
    // is checked again for the next monster.
    ++m.prm.hp;
    EXPECT_EQ(Check::profile(p), std::optional<std::string>("HP or MP above its maximum")) << "kind " << m.kind;
    --m.prm.hp;
  }
  EXPECT_TRUE(above) << "the sample party's traits or equipment raise no maximum";
}

TEST_F(CheckTest, EveryFieldOutsideItsTableFailsTheProfile) {
  ASSERT_EQ(Check::profile(clean()), std::nullopt);
  struct Case {
    const char* why;
    std::function<void(Data::Profile&)> spoil;
  };
  // Returns a reference, so that a case changes the profile itself and not a copy of the monster.
  // Being a plain function pointer, it can be captured by value in each case.
  MONSTER_INFO& (*first)(Data::Profile&) = [](Data::Profile& p) -> MONSTER_INFO& {
    return p.party.party_monster_infos[0];
  };
  // Each entry has the start of the expected text and one change that causes it. Where a field has
  // two bounds, both are tried, as with level 0 and 101 or parameter -1 and 10000.
  const Case cases[] = {
      {"fame points", [](Data::Profile& p) { p.fame_point = 1000000; }},
      {"trophy", [](Data::Profile& p) { p.trophy = 200; }},
      {"key type", [](Data::Profile& p) { p.key_info.type = 3; }},
      {"key", [](Data::Profile& p) { p.key_info.custom.level = 0; }},
      {"key", [](Data::Profile& p) { p.key_info.material = 4; }},
      {"figure", [](Data::Profile& p) { p.avatar_type = 2; }},
      {"custom part", [](Data::Profile& p) { p.custom_param.parts_id[1] = 7; }},
      {"custom colour", [](Data::Profile& p) { p.custom_param.parts_color[3] = 12; }},
      {"custom empty-slot mark", [](Data::Profile& p) { p.custom_param.no_parts[0] = 2; }},
      {"custom personality", [](Data::Profile& p) { p.custom_param.character = 7; }},
      {"custom body type", [](Data::Profile& p) { p.custom_param.kind = 6; }},
      {"custom sex", [](Data::Profile& p) { p.custom_param.sex = 3; }},
      {"monster kind", [first](Data::Profile& p) { first(p).kind = 1999; }},
      {"monster kind", [first](Data::Profile& p) { first(p).kind = -4; }},
      {"step", [first](Data::Profile& p) { first(p).step = 2; }},
      {"sex", [first](Data::Profile& p) { first(p).sex = 3; }},
      {"plus value", [first](Data::Profile& p) { first(p).couple_plus = 101; }},
      {"level", [first](Data::Profile& p) { first(p).prm.level = 0; }},
      {"level", [first](Data::Profile& p) { first(p).prm.level = 101; }},
      {"parameter", [first](Data::Profile& p) { first(p).prm.wise = 10000; }},
      {"parameter", [first](Data::Profile& p) { first(p).prm.attack = -1; }},
      {"HP or MP above its maximum", [first](Data::Profile& p) { first(p).prm.hp = 2000; }},
      {"HP or MP above its maximum", [first](Data::Profile& p) { first(p).prm.mp = 500; }},
      {"negative experience", [first](Data::Profile& p) { first(p).prm.exp = -1; }},
      {"equipment item", [first](Data::Profile& p) { first(p).prm.equip_info.item_id = 1; }},
      {"equipment item", [first](Data::Profile& p) { first(p).prm.equip_info.item_id = 60000; }},
      {"equipment effect", [first](Data::Profile& p) { first(p).prm.equip_info.effect[2] = 200; }},
      {"trait", [first](Data::Profile& p) { first(p).optional_feat.newFeat = 60000; }},
      {"trait", [first](Data::Profile& p) { first(p).optional_feat.sp_feat[2] = 1000; }},
      {"crest", [first](Data::Profile& p) { first(p).optional_feat.crest_id = 5; }},
      {"family kind", [first](Data::Profile& p) { first(p).family.kind_great_grandparents[7] = 2048; }},
      {"family kind", [first](Data::Profile& p) { first(p).family.kind_mama = -2; }},
      {"skill", [first](Data::Profile& p) { first(p).skill[5].id = 999; }},
      {"monster kind", [](Data::Profile& p) { p.party.standby_monster_infos[3].kind = 0; }},
  };
  for (const Case& c : cases) {
    // A fresh profile for each case keeps one spoiled field from hiding the next.
    Data::Profile p = clean();
    c.spoil(p);
    const std::optional<std::string> why = Check::profile(p);
    // Must stop the test here, since the next line reads the text and an empty optional has none.
    ASSERT_TRUE(why.has_value()) << c.why;
    // With start position 0, rfind can match only at the very beginning. A text such as "custom
    // sex" therefore does not pass for "sex".
    EXPECT_EQ(why->rfind(c.why, 0), 0u) << *why;
  }
}

TEST_F(CheckTest, EmptySlotsAndTextsAreNotRead) {
  Data::Profile p = clean();
  MONSTER_INFO& empty = p.party.party_monster_infos[1];
  empty.kind = 1999;  // uid 0: an empty slot, whatever it holds
  empty.prm.level = 0;
  std::memset(p.name, 0xFF, sizeof p.name);  // no terminator, any bytes
  std::memset(p.free_comment, 'x', sizeof p.free_comment);
  // This monster is in use, so its other fields are checked, yet its name may hold any bytes.
  std::memset(p.party.party_monster_infos[0].name, 0xE3, sizeof p.party.party_monster_infos[0].name);
  p.dummy_param[9] = 12345;
  EXPECT_EQ(Check::profile(p), std::nullopt);
  EXPECT_EQ(Check::party(p.party), std::nullopt);
  EXPECT_EQ(Check::customMonster(CUSTOMMONSTER_PARAM{}), std::nullopt) << "an all-zero record is valid";
  // Works on a copy, with one standby level above 100: a filled standby slot is held to the same
  // limits as the party row.
  Data::Party standbyBad = p.party;
  standbyBad.standby_monster_infos[3].prm.level = 200;
  EXPECT_NE(Check::party(standbyBad), std::nullopt);
}

}  // namespace
