/*
 * Rates a monster by adding three parts: traits, effective parameters and unlocked actions.
 * GetMonsterPower builds the trait list once, picks a size band and passes both on, and each part
 * applies its own scaling for the band. The party and team functions sum those ratings. Trait and
 * action values come from one table shared by the whole file, so it has to be read, or handed
 * over, before any power is asked for; without it those two parts are 0 and only the parameters
 * count.
 */
#include "GameData/MonsterPower.h"

#include <initializer_list>

#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/Skill.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiData.h"

namespace {

constexpr int kActionNum = 512;
constexpr int kPartyPlaces = 4;
const char16_t kSkillPowerPath[] = u"rom:/data/Param/SkillPowerTbl.bin";

Main::FileRPtr sFile;
bool sPending = false;
// Points either into the bytes of sFile or into a caller's table, and owns neither. It must be
// replaced or cleared whenever its source goes away.
const unsigned char* sTable = nullptr;
int sEntries = 0;
const void* sWinPointTbl = nullptr;

void adoptFile() {
  const unsigned char* bytes = ParamFile::Bytes(sFile.get());
  sTable = bytes;
  // Two bytes make one entry; an odd last byte is left out.
  sEntries = bytes != nullptr ? static_cast<int>(sFile->FileSize() / 2) : 0;
}

int entry(int i) {
  if (sTable == nullptr || i < 0 || i >= sEntries) return 0;
  // The conversion to a signed value lets an entry lower the power.
  return static_cast<int16_t>(ParamFile::U16(sTable + 2 * i));
}

struct Traits {
  FEAT list;
  int count;

  bool has(int t) const {
    for (int i = 0; i < count && i < FEAT::kCount; ++i) {
      // Besides an equal id, featIsEqualOrSp may accept a related one, so ids must not be compared
      // directly here.
      if (featIsEqualOrSp(list.id[i], t)) return true;
    }
    return false;
  }
  bool hasAny(std::initializer_list<int> ts) const {
    for (int t : ts) {
      if (has(t)) return true;
    }
    return false;
  }
};

// 0: size 0, 1: sizes 1-2, 2: 3-5, 3: 6-8, 4: 9-11.
int sizeBand(const MONSTER_INFO& m) {
  const int size = SynGame_GetMonsterSize(m.kind, &m.optional_feat);
  if (size <= 0) return 0;
  if (size <= 2) return 1;
  return size / 3 + 1;
}

int traitPart(const Traits& traits, int band) {
  int t = 0;
  for (int i = 0; i < traits.count && i < FEAT::kCount; ++i) t += entry(kSkillPowerTraitBase + traits.list.id[i]);
  switch (band) {
    // The division comes before the multiplication, so the order affects the result: t = 100 gives
    // 500 / 6 = 83 and then 166 in band 2, but 248 in band 4.
    case 2: return (5 * t / 6) * 2;
    case 3: return (5 * t / 7) * 3;
    case 4: return (5 * t / 8) * 4;
    default: return t;
  }
}

int statPart(const MONSTER_INFO& m, const Traits& traits, int band) {
  // The getters work on a copy, so the monster's record stays as it is.
  MONSTER_PARAM prm = m.prm;
  const int hp = MnsPrm_GetHpMax(&prm, &traits.list);
  const int mp = MnsPrm_GetMpMax(&prm, &traits.list);
  const int a = MnsPrm_GetAttack(&prm, &traits.list);
  const int d = MnsPrm_GetDefense(&prm, &traits.list);
  const int q = MnsPrm_GetQuick(&prm, &traits.list);
  const int w = MnsPrm_GetWise(&prm, &traits.list);

  int hpTerm = hp * 2;
  // In each of these chains the first match wins, so the order of the tests decides for a monster
  // with several of the traits.
  if (traits.has(121))
    hpTerm = hp * 4;
  else if (traits.has(2))
    hpTerm = hp * 6;
  else if (traits.has(122))
    hpTerm = hp * 8;
  else if (traits.has(283))
    hpTerm = hp * 10;

  int mpTerm = mp;
  if (traits.has(26))
    mpTerm = mp * 2;
  else if (traits.has(25))
    mpTerm = 4 * mp / 3;
  // The MP steps build on each other: 300 MP with traits 26, 60 and 121 become 600, then 300, then
  // 150.
  if (traits.has(60)) mpTerm /= 2;
  if (traits.has(121))
    mpTerm /= 2;
  else if (traits.has(2))
    mpTerm /= 3;
  else if (traits.has(122))
    mpTerm /= 4;
  else if (traits.has(283))
    mpTerm /= 5;
  if (traits.has(118))
    mpTerm = 2 * mpTerm / 3;
  else if (traits.has(285))
    mpTerm /= 2;
  else if (traits.has(286))
    mpTerm = 2 * mpTerm / 5;

  // Wisdom keeps half the factor of attack in every case, such as 5 and 5/2, so the two have to be
  // changed together.
  int attackTerm = a * 2;
  int wiseTerm = w;
  if (traits.has(76)) {
    attackTerm = a * 3;
    wiseTerm = 3 * w / 2;
  } else if (traits.hasAny({4, 77, 120})) {
    attackTerm = a * 4;
    wiseTerm = 2 * w;
  } else if (traits.has(119)) {
    attackTerm = a * 5;
    wiseTerm = 5 * w / 2;
  } else if (traits.has(282)) {
    attackTerm = a * 6;
    wiseTerm = 3 * w;
  } else if (traits.has(199)) {
    attackTerm = a * 7;
    wiseTerm = 7 * w / 2;
  } else if (traits.has(200)) {
    attackTerm = a * 8;
    wiseTerm = 4 * w;
  }

  const int s = attackTerm + hpTerm + mpTerm + d + 2 * q + wiseTerm;
  // The factor of ten keeps precision in the divisions. A sum of 2600 gives 3250 in band 0, 2600
  // in band 1, 4726 in band 2, 6498 in band 3 and 8000 in band 4.
  const int s10 = 10 * s;
  switch (band) {
    case 0: return s10 / 8;
    case 2: return (s10 / 11) * 2;
    case 3: return (s10 / 12) * 3;
    case 4: return (s10 / 13) * 4;
    default: return s;
  }
}

int skillPart(const MONSTER_INFO& m, int band) {
  // Marks the actions already added, so one that several skills unlock counts once.
  bool counted[kActionNum] = {};
  int k = 0;
  for (const MONSTER_SKILL& skill : m.skill) {
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill.id);
    if (skill.id == 0 || row == nullptr) continue;
    const int reached = Skill_GetSkillLvNow(row, skill.value);
    for (int level = 0; level < reached; ++level) {
      const int a = row->lv[level].act;
      // The limit protects the array and also keeps the lookup out of the trait entries, which
      // start at 512.
      if (a == 0 || a >= kActionNum || counted[a]) continue;
      bool superseded = false;
      for (const MONSTER_SKILL& other : m.skill) {
        // The skill itself is among those asked, so a higher action within the same skill also
        // drops the lower one.
        if (other.id != 0 && Skill_CheckHighLankSkill(other.id, other.value, a) != 0) superseded = true;
      }
      if (superseded) continue;
      k += entry(a);
      counted[a] = true;
    }
  }
  switch (band) {
    case 2: return (3 * k / 4) * 2;
    case 3: return (3 * k / 5) * 3;
    case 4: return (k / 2) * 4;
    default: return k;
  }
}

// Adds the members' power until more than four places are taken.
template <typename Member>
int sumParty(int count, Member member) {
  int places = 0;
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    const MONSTER_INFO* m = member(i);
    if (m == nullptr) continue;
    // Each member takes its data size plus one place. Members taking 2, 2 and 1 reach 5 at the
    // third, which is not added.
    places += SynGame_GetMonsterDataSize(m->kind, &m->optional_feat) + 1;
    // Ends the sum instead of skipping, so a smaller member further back does not count either.
    if (places > kPartyPlaces) break;
    sum += GetMonsterPower(m, nullptr, nullptr, nullptr);
  }
  return sum;
}

}  // namespace

const int16_t* MonsterPower_ReadSkillPowerTbl() {
  Main::FileDestroy(sFile);
  sFile = ParamFile::ReadWhole(kSkillPowerPath);
  sPending = false;
  // Destroying the old file left sTable pointing at its bytes; this replaces the pointer and the
  // count together.
  adoptFile();
  return reinterpret_cast<const int16_t*>(sTable);
}

int MonsterPower_ReadSkillPowerTblAsync() {
  if (!sFile) {
    sFile = ParamFile::ReadWholeAsync(kSkillPowerPath);
    sPending = true;
  }
  if (sFile->State() == Vop::Mobile::FileR::kRunning) return -1;
  // Adopts the bytes once, at the first call after the read has ended, whether it succeeded or
  // failed. Later calls only report the state.
  if (sPending) {
    sPending = false;
    adoptFile();
  }
  return sFile->State() == Vop::Mobile::FileR::kFinished ? 1 : 0;
}

void MonsterPower_ReleaseSkillPowerTbl() {
  // Without a file of its own there is nothing to free, and a caller's table stays in use.
  if (!sFile) return;
  Main::FileDestroy(sFile);
  sFile.reset();
  sPending = false;
  sTable = nullptr;
  sEntries = 0;
}

void MonsterPower_SetCheckTbl(const int16_t* image, int entries) {
  sTable = reinterpret_cast<const unsigned char*>(image);
  sEntries = image != nullptr && entries > 0 ? entries : 0;
}

void MonsterPower_SetWinPointTbl(const void* image) { sWinPointTbl = image; }

int GetMonsterPower(const MONSTER_INFO* monster, int* statOut, int* skillOut, int* traitOut) {
  int s = 0;
  int k = 0;
  int t = 0;
  if (monster != nullptr && monster->kind != 0) {
    Traits traits{};
    traits.count = Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                                         &monster->prm.equip_info, monster, &traits.list);
    const int band = sizeBand(*monster);
    t = traitPart(traits, band);
    s = statPart(*monster, traits, band);
    k = skillPart(*monster, band);
  }
  if (statOut != nullptr) *statOut = s;
  if (skillOut != nullptr) *skillOut = k;
  if (traitOut != nullptr) *traitOut = t;
  return t + s + k;
}

int GetPowerStar(int power) {
  static const int kFloor[] = {4000, 8000, 12000, 18000, 32000, 46000, 74000};
  int stars = 0;
  // The floors are inclusive and ascending, so the count of floors reached is the rank: 3999 gives
  // 0, 18000 gives 4.
  for (int f : kFloor) stars += power >= f ? 1 : 0;
  return stars;
}

// 7 is the highest answer of GetPowerStar.
bool IsMaxMonsterPowerRank(int rank) { return rank > 6; }

int GetMonsterTeamPower(WiFiGPMonsterTeam* team) {
  if (team == nullptr) return 0;
  int n = 0;
  for (const MONSTER_INFO& m : team->monster) n += m.kind != 0 ? 1 : 0;
  int sum = 0;
  // Visits the first n records, so the filled ones must stand together at the front of the team.
  for (int i = 0; i < n; ++i) {
    MONSTER_INFO& m = team->monster[i];
    const int power = GetMonsterPower(&m, nullptr, nullptr, nullptr);
    // The record keeps 16 bits; a larger power must not wrap into a small one.
    if (power != 0) m.prm.power = static_cast<uint16_t>(power > 0xFFFF ? 0xFFFF : power < 0 ? 0 : power);
    // The sum takes the full power, not the capped one in the record.
    sum += power;
  }
  return sum;
}

int GetPartyPower() { return sumParty(SynGame_GetPartyMonsterNum(), SynGame_GetPartyMonsterInfo); }

int GetStandbyPower() { return sumParty(SynGame_GetStandbyMonsterNum(), SynGame_GetStandbyMonsterInfo); }

int GetPartyMonsterPower(const MONSTER_INFO* monsters, int count) {
  if (monsters == nullptr) return 0;
  return sumParty(count,
                  [monsters](int i) -> const MONSTER_INFO* { return monsters[i].uid != 0 ? &monsters[i] : nullptr; });
}
