/*
 * Turns contact with a field monster into the set-up of a battle: party, music, opening advantage
 * and what happens after defeat. EncountBattleSetUp is the entry and runs the steps in order;
 * SetBattleMonster picks the way the party is built from mEncountKind, and the results go to the
 * battle deliverer and the party service. Party members share two budgets, four slots and a sum of
 * size units, which the helpers pass along by pointer. The two appearance classes at the end are
 * separate and bring a group's members into view, all at once or one after another.
 */
#include "Tarno/Field/FieldMonsterEncounter.h"

#include <cmath>
#include <utility>

#include "Battle/BtlDat.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

FieldMonsterEncounter::Services& servicesRef() {
  static FieldMonsterEncounter::Services s;
  return s;
}

// One row for each progress value: the count to start from, how many rolls may lower it, and the
// percent chance of each roll to stop there.
struct SuiteRow {
  int chance[2];
  int rolls;
  int start;
};
constexpr SuiteRow kSuite[6] = {{{0, 0}, 0, 0}, {{80, 0}, 1, 1}, {{50, 0}, 1, 2},
                                {{40, 40}, 2, 3}, {{50, 0}, 1, 3}, {{50, 0}, 1, 3}};

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

bool within(float a, float limit) { return a >= -limit && a <= limit; }

const FieldEncountData::SINGLE_MONSTER_DATA* singleOf(const FieldMonster& m) { return m.GetSingleData(); }

}  // namespace

void FieldMonsterEncounter::SetServices(Services services) { servicesRef() = std::move(services); }
const FieldMonsterEncounter::Services& FieldMonsterEncounter::services() { return servicesRef(); }

// Only kind 4 searches its surroundings with the custom radius.
FieldMonsterEncounter::FieldMonsterEncounter(FieldMonster* monster, int encountKind)
    : mMonster(monster), mEncountKind(encountKind), mSearchRadius(encountKind == 4 ? SEARCH_RADIUS_CUSTOM : SEARCH_RADIUS) {}

FieldBattleDlvr* FieldMonsterEncounter::dlvr() const {
  return services().battleDlvr ? services().battleDlvr() : nullptr;
}

// A key that is not in use counts as no key, so callers test only for null.
const FieldKey* FieldMonsterEncounter::key() const {
  const FieldKey* k = services().key ? services().key() : nullptr;
  return k != nullptr && k->IsUse() ? k : nullptr;
}

const FieldCustomKeyCalculator* FieldMonsterEncounter::customCalc() const {
  return key() != nullptr && services().customCalc ? services().customCalc() : nullptr;
}

void FieldMonsterEncounter::eraseGroup(FieldMonsterGroup* g) const {
  if (services().eraseGroup) services().eraseGroup(g);
}

// A save value outside the table's rows would read past it.
int FieldMonsterEncounter::GetProgress() {
  const int p = SynGame_GetEvtNumFlg(19);
  return p < 0 ? 0 : p > 5 ? 5 : p;
}

// Maps a party slot to the enemy that fills it. With three enemies the order is 1, 0, 2, so the
// first enemy stands in the second slot. Values outside the table come back unchanged.
int FieldMonsterEncounter::NetworkSlot(int n, int i) {
  static constexpr int kOrder[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 2, 0}, {2, 0, 1, 3}};
  return n >= 1 && n <= 4 && i >= 0 && i < n ? kOrder[n - 1][i] : i;
}

int FieldMonsterEncounter::UnitsOf(int kind) { return SynGame_GetMonsterDataSize(kind, nullptr) + 1; }

// Prefers the record's enemy id, read as signed: 0 or anything from 32768 up falls back to the
// monster's kind.
int FieldMonsterEncounter::entryOf(const FieldMonster& m) const {
  const FieldEncountData::SINGLE_MONSTER_DATA* r = singleOf(m);
  if (r != nullptr && static_cast<int16_t>(r->enemyPrmId) > 0) return r->enemyPrmId;
  return m.mKind;
}

int FieldMonsterEncounter::interruptId() const {
  const FieldMonsterAIBase* ai = mMonster != nullptr ? mMonster->GetInterruptAI() : nullptr;
  return ai != nullptr ? ai->mAIType : 0;
}

void FieldMonsterEncounter::EncountBattleSetUp(float hpRate) {
  if (mMonster == nullptr) return;
  const Services& s = services();
  if (s.closeMessage) s.closeMessage();
  const FieldMonsterGroup* group = mMonster->mGroup;
  // The encounter flag is left alone once quest 8 is performed, and group values below 1 mean
  // there is none. The item flag below uses -1 for none instead.
  if (!(s.questPerformed && s.questPerformed(8)) && group != nullptr && group->mEncountFlag >= 1)
    SynGame_SetFldMnsEncountFlg(group->mEncountFlag, true);
  if (group != nullptr && group->mItemFlag != -1) SynGame_SetFldItemFlg(group->mItemFlag, true);
  FieldBattleDlvr* d = dlvr();
  const FieldKey* k = key();
  // This clears the drop before SetAfterBattleItem runs further down.
  if (d != nullptr && k != nullptr && Key::IsKeyMeetAgain(k->GetUseKeyInfo())) d->mDropItem = 0;
  CheckReincarnateMonster();
  SetBattleMonster();
  SetBgm();
  if (d != nullptr) {
    d->mPreAtckUp = GetBattlePreUp();
    d->SetOffsetHPAll(hpRate);
  }
  mMonster->SetAfterBattleItem();
  // Without a deliverer the flags, the party and the item step have still been handled; only the
  // values it would carry are dropped.
  if (d == nullptr) return;
  switch (mEncountKind) {
    case 1:
    case 2: d->mStayAfterDefeat = 0; break;
    case 4: {
      const FieldCustomKeyCalculator* calc = customCalc();
      d->mStayAfterDefeat = calc != nullptr && calc->GetQuestMode() != 0 ? 0 : 1;
      break;
    }
    // A group can set its own value here, with -1 standing for no setting; the result is then 0.
    case 0: d->mStayAfterDefeat = group != nullptr && group->mBattleValue != -1 ? group->mBattleValue : 0; break;
    default: d->mStayAfterDefeat = 1; break;
  }
}

void FieldMonsterEncounter::CheckReincarnateMonster() {
  FieldMonsterGenerator* gen = FieldMonster::links().generator;
  if (gen == nullptr || mMonster == nullptr) return;
  const FieldEncountData::SINGLE_MONSTER_DATA* r = singleOf(*mMonster);
  // The raise comes before the reset, so when both concern the same id the reset has the last
  // word.
  if (r != nullptr && r->reincarnationId != 0) gen->AddReincarnateApeearRand(r->reincarnationId);
  if (mMonster->mGroup != nullptr && mMonster->mGroup->mReincarnateKind != -1)
    gen->ResetReincarnateApeearRand(mMonster->mGroup->mReincarnateKind);
}

uint16_t FieldMonsterEncounter::GetCalcSuiteNum() const {
  const int p = GetProgress();
  const SuiteRow& row = kSuite[p];
  // At progress 3 the count starts at 3: 40 percent stop there, 24 percent end at 2 and 36 percent
  // at 1. At progress 1 it is 1 in 80 percent of cases, otherwise 0.
  int n = row.start;
  if (p == 0 || n == 0) return static_cast<uint16_t>(n);
  for (int i = 0; i < row.rolls; ++i) {
    if (Vop::Random::RandInt(100) < row.chance[i]) break;
    if (--n == 0) break;
  }
  return static_cast<uint16_t>(n);
}

void FieldMonsterEncounter::SetBattleMonster() {
  // Has to come before the party is built, since CreateBattleParty takes its size limit from
  // mSuiteNum.
  mSuiteNum = GetCalcSuiteNum();
  FieldBattleDlvr* d = dlvr();
  BTLDAT_PARTY party{{-1, -1, -1, -1}};
  const FieldKey* k = key();
  // Captures the party by reference, so it must be called after the slots are filled; slots left
  // at -1 are empty.
  auto hand = [&party](PartyKind kind) {
    if (services().setParty) services().setParty(kind, party);
  };
  switch (mEncountKind) {
    case 0:
    case 1:
      CreateBattleParty(&party);
      hand(PARTY_NORMAL);
      break;
    case 2:
      CreateBattleParty(&party);
      hand(PARTY_MEET_AGAIN);
      break;
    case 3: {
      const FieldNetworkKeyCalculator* calc = k != nullptr && services().networkCalc ? services().networkCalc() : nullptr;
      if (calc != nullptr) {
        int n = calc->GetEnemyPartyNum();
        // The clamp keeps the loop within the four slots whatever number the calculator reports.
        n = n < 0 ? 0 : n > 4 ? 4 : n;
        for (int i = 0; i < n; ++i) party.id[i] = calc->GetEnemyParamId(calc->IsVivedudiz() ? i : NetworkSlot(n, i));
      }
      hand(PARTY_NETWORK_KEY);
      if (d != nullptr) {
        d->mRule = BOSS_RULE;
        d->mBossFlg = 1;
      }
      break;
    }
    case 4: {
      FieldMonsterGenerator* gen = FieldMonster::links().generator;
      const FieldCustomKeyCalculator* calc = customCalc();
      // The type decides who fights along: 2 gets the fixed boss line-up, 1 the ordinary party
      // marked as an item monster, and the rest are topped up with monsters of the same kind.
      switch (GetCustomMonsterType(mMonster)) {
        case 3:
        case 4:
          if (gen != nullptr) gen->RePlacementTargetMonster();
          CreateBattleParty(&party);
          AddCustomSubBattleParty(&party);
          break;
        case 2:
          CreateBossBattleParty(&party);
          if (d != nullptr) {
            d->mRule = BOSS_RULE;
            d->mBossFlg = 1;
          }
          break;
        case 1: {
          const int mission = calc != nullptr ? calc->GetMissionType() : -1;
          if ((mission == 6 || mission == 1) && gen != nullptr) gen->RePlacementTargetMonster();
          if (d != nullptr) d->mItemMonster = 1;
          CreateBattleParty(&party);
          break;
        }
        default:
          CreateBattleParty(&party);
          AddCustomSubBattleParty(&party);
          break;
      }
      hand(PARTY_CUSTOM_KEY);
      break;
    }
    default: break;
  }
}

void FieldMonsterEncounter::SetBgm() {
  FieldBattleDlvr* d = dlvr();
  if (d == nullptr) return;
  uint32_t bgm = BGM_DEFAULT;
  if (const FieldKey* k = key()) {
    if (k->IsNetworkKey()) {
      bgm = BGM_BOSS;
    } else if (k->IsCustomOrEndContentsKey()) {
      const FieldCustomKeyCalculator* calc = customCalc();
      // Boss music plays only for the target of mission type 0 while the quest mode is 0; other
      // custom battles keep the default.
      if (calc != nullptr && calc->GetMissionType() == 0 && calc->GetQuestMode() == 0 && mMonster != nullptr &&
          mMonster->mKind == calc->GetSubdueTargetMonsterKind())
        bgm = BGM_BOSS;
    } else if (k->IsScenarioKey()) {
      const FieldMonster::Services& ms = FieldMonster::services();
      if (ms.worldId && ms.worldId() == 6) bgm = BGM_BOSS;
    }
  }
  d->mBgm = bgm;
}

int FieldMonsterEncounter::GetBattlePreUp() const {
  if (mMonster == nullptr) return 0;
  // Behaviour 301 decides the result before any angle is looked at.
  if (interruptId() == 301) return 3;
  const FieldMonster::Services& ms = FieldMonster::services();
  const FieldMonster::PlayerState p = ms.player ? ms.player() : FieldMonster::PlayerState();
  const float monsterDir = mMonster->getRot().y;
  const float f = Vop::AdjustAngle(p.dir - monsterDir);
  const Vector3 d = mMonster->getPos() - p.pos;
  const float fromPlayer = Vop::AdjustAngle(Vop::Mobile::Math::Atan2Rad(d.x, d.z) - p.dir);
  // The monster lies ahead of the player and both face roughly the same way, so the player comes
  // from behind. Player at the origin and monster at z = 5, both with direction 0, gives 1.
  if (within(fromPlayer, kHalfPi) && within(f, kHalfPi)) return 1;
  const float fromMonster = Vop::AdjustAngle(Vop::Mobile::Math::Atan2Rad(-d.x, -d.z) - monsterDir);
  // The reverse case with narrower limits, 45 and 30 degrees: the player is in front of the
  // monster with the back to it. With the monster at z = -5 and both directions 0 the result is 2;
  // face to face gives 0.
  if (within(fromMonster, kPi / 4.0f) && within(f, kPi / 6.0f)) return 2;
  return 0;
}

// Success also books the units, so a call is a reservation and not a plain query. On failure the
// sum stays as it was.
bool FieldMonsterEncounter::CheckBattlePartyCount(int kind, uint16_t* units) const {
  const int u = UnitsOf(kind);
  if (PARTY_UNITS - u < static_cast<int>(*units)) return false;
  *units = static_cast<uint16_t>(*units + u);
  return true;
}

void FieldMonsterEncounter::CreateBattleParty(BTLDAT_PARTY* party) {
  if (mMonster == nullptr || party == nullptr) return;
  const FieldEncountData::SINGLE_MONSTER_DATA* r = singleOf(*mMonster);
  const int own = UnitsOf(mMonster->mKind);
  uint16_t units = static_cast<uint16_t>(own > 4 ? 0 : own);
  uint16_t count = 0;
  party->id[count++] = entryOf(*mMonster);
  // The mark keeps AddBattleParty from taking the same monster a second time.
  mMonster->mFlags |= FieldMonster::FLAG_IN_PARTY;
  eraseGroup(mMonster->mGroup);
  if (r == nullptr) return;

  // Each companion is a triple of enemy id, kind and percent chance. An empty row or a failed roll
  // moves on to the next. These are bound by the four slots and the units but not by mSuiteNum.
  for (int c = 0; c < 3; ++c) {
    const uint16_t* comp = &r->companion[c * 3];
    if (comp[0] == 0) continue;
    if (Vop::Random::RandInt(100) >= comp[2]) continue;
    // The party is full for this and every later companion.
    if (count >= 4 || !CheckBattlePartyCount(comp[1], &units)) break;
    // The encounter reads the enemy id signed: one from 32768 hands over the kind instead.
    party->id[count++] = static_cast<int16_t>(comp[0]) > 0 ? comp[0] : comp[1];
  }

  // Without the join flag the party ends with the companions; neither neighbours nor copies of the
  // monster are added.
  if (!r->joinFlag) return;
  const uint16_t progress = static_cast<uint16_t>(GetProgress());
  // The monster itself takes one place, so a suite number of 0 leaves no room for neighbours.
  const uint16_t maxCount = static_cast<uint16_t>(mSuiteNum + 1);
  std::vector<int> hunted;
  const int ai = interruptId();
  // Gathers the kinds tied to this group by hunting or fleeing, so that hunter and prey do not
  // join the same side.
  if ((ai == 201 || ai == 202 || ai == 208 || ai == 209) && mMonster->mGroup != nullptr)
    for (const FieldMonsterGroup::Hostile& h : mMonster->mGroup->mHostile)
      if (h.ecologyId == 201 || h.ecologyId == 202) hunted.push_back(h.kind);
  std::vector<FieldMonster*> found;
  GetSearchHitMonsterList(mMonster->getPos(), mSearchRadius, found);
  // The list comes nearest first, so the closest monsters get the few places. Item groups and the
  // boss target of a custom key are passed over.
  for (FieldMonster* m : found) {
    if (m->mGroup != nullptr && m->mGroup->mItemFlag != -1) continue;
    // An abducted monster (209) skips this test, and the category test in AddBattleParty too, so
    // its carrier can fight beside it.
    if (ai != 209 && IsHostilityTarget(hunted, m->mKind)) continue;
    if (mEncountKind == 4 && GetCustomMonsterType(m) == 2) continue;
    AddBattleParty(party, &count, maxCount, &units, progress, m, r->valueD);
  }

  if (r->reactFlag0 == 0) return;
  // Fills the places still open under the limit with copies of the monster, as far as the units
  // allow.
  for (int i = 0; i < 4 && count < maxCount && count < 4; ++i) {
    if (!CheckBattlePartyCount(mMonster->mKind, &units)) break;
    party->id[count++] = entryOf(*mMonster);
  }
}

void FieldMonsterEncounter::AddBattleParty(BTLDAT_PARTY* party, uint16_t* count, uint16_t maxCount, uint16_t* units,
                                           uint16_t progress, FieldMonster* candidate, const uint16_t* categories) {
  if (*count >= maxCount || *count >= 4 || (candidate->mFlags & FieldMonster::FLAG_IN_PARTY) != 0) return;
  const FieldEncountData::SINGLE_MONSTER_DATA* c = singleOf(*candidate);
  // The candidate's own threshold must have been reached: one with threshold 3 stays out at
  // progress 2.
  if (c == nullptr || static_cast<int16_t>(c->joinThreshold) > static_cast<int>(progress)) return;
  if (!CheckBattlePartyCount(candidate->mKind, units)) return;
  // A candidate refused here keeps its units counted.
  if (interruptId() != 209 && !IsSameCategory(categories, c->joinTag)) return;
  candidate->mFlags |= FieldMonster::FLAG_IN_PARTY;
  eraseGroup(candidate->mGroup);
  party->id[(*count)++] = entryOf(*candidate);
}

bool FieldMonsterEncounter::IsSameCategory(const uint16_t* a, const uint16_t* b) const {
  bool anyA = false, anyB = false;
  for (int i = 0; i < 3; ++i) {
    anyA = anyA || a[i] != 0;
    anyB = anyB || b[i] != 0;
  }
  // Zeros are empty entries, and a list of nothing but zeros fits any other. Otherwise one shared
  // value in any position is enough: {3, 0, 0} matches {0, 3, 5} but not {5, 0, 0}.
  if (!anyA || !anyB) return true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (a[i] != 0 && a[i] == b[j]) return true;
  return false;
}

bool FieldMonsterEncounter::IsHostilityTarget(const std::vector<int>& kinds, int kind) const {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

void FieldMonsterEncounter::GetSearchHitMonsterList(const Vector3& centre, float radius,
                                                    std::vector<FieldMonster*>& out) const {
  const FieldObjectManager* objects = FieldMonster::links().objects;
  if (objects == nullptr) return;
  std::vector<std::pair<FieldMonster*, float>> hits;
  for (std::size_t s = 0; s < objects->GetMonsterGroupCount(); ++s) {
    const FieldMonsterGroup* g = objects->GetMonsterGroup(static_cast<int>(s));
    if (g == nullptr) continue;
    for (std::size_t i = 0; i < g->GetMonsterCount(); ++i) {
      FieldMonster* m = g->GetMember(i);
      if (m == nullptr || m == mMonster) continue;
      // Another object with the same record and member index counts as the monster itself and is
      // skipped.
      if (mMonster != nullptr && m->mSingleDataIdx == mMonster->mSingleDataIdx && m->mMemberIdx == mMonster->mMemberIdx) continue;
      const Vector3 d = m->getPos() - centre;
      const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (dist <= radius) hits.emplace_back(m, dist);
    }
  }
  for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
    // Sorts by distance by moving the nearest remaining hit to the front on each pass; the radius
    // itself counts as inside.
    std::size_t best = i;
    for (std::size_t j = i + 1; j < hits.size(); ++j)
      if (hits[j].second < hits[best].second) best = j;
    if (best != i) std::swap(hits[i], hits[best]);
  }
  for (const auto& h : hits) out.push_back(h.first);
}

int FieldMonsterEncounter::GetCustomMonsterType(const FieldMonster* m) const {
  if (mEncountKind != 4 || m == nullptr) return 5;
  // The item test comes first, so an item monster is type 1 even if it is also the mission's
  // target.
  if (m->mGroup != nullptr && m->mGroup->mItemFlag != -1)
    for (int i = 0; i < Key::kItemMonsterNum; ++i) {
      const Key::ItemMonsterData* row = Key::GetItemMonsterData(i);
      if (row != nullptr && row->field_monster == m->mKind) return 1;
    }
  const FieldCustomKeyCalculator* calc = customCalc();
  if (calc == nullptr) return 0;
  // For missions 6 and 1 the target is the plain type 0 and the others stand out as 4 or 3; for
  // mission 0 it is the target that stands out, as 2.
  switch (calc->GetMissionType()) {
    case 6: return m->mKind == calc->GetScoutTargetMonsterKind() ? 0 : 4;
    case 1: return m->mKind == calc->GetMopUpTargetMonsterKind() ? 0 : 3;
    case 0: return m->mKind == calc->GetSubdueTargetMonsterKind() ? 2 : 0;
    default: return 0;
  }
}

void FieldMonsterEncounter::CreateBossBattleParty(BTLDAT_PARTY* party) {
  if (mMonster == nullptr || party == nullptr) return;
  const FieldCustomKeyCalculator* calc = customCalc();
  const int e = calc != nullptr ? calc->GetSuiteMonsterNum() : 0;
  const int k0 = calc != nullptr ? calc->GetSuiteMonsterKind(0) : 0;
  const int k1 = calc != nullptr ? calc->GetSuiteMonsterKind(1) : 0;
  const int k2 = calc != nullptr ? calc->GetSuiteMonsterKind(2) : 0;
  const int b = mMonster->mKind;
  // Writes from slot 0 on and leaves the remaining slots empty.
  auto set = [party](std::initializer_list<int> ids) {
    int i = 0;
    for (int id : ids) party->id[i++] = id;
  };
  // The larger the boss, the fewer companions fit: one at size 2, two at size 1, three at size 0.
  // With two or more it moves to the second slot; a number with no line-up for that size leaves it
  // alone.
  switch (SynGame_GetMonsterDataSize(b, nullptr)) {
    case 2:
      if (e == 1) set({b, k0}); else set({b});
      break;
    case 1:
      if (e == 2) set({k0, b, k1});
      else if (e == 1) set({b, k0});
      else set({b});
      break;
    case 0:
      if (e == 3) set({k0, b, k1, k2});
      else if (e == 2) {
        // The first companion stands in front only if it is of size 0; otherwise the two trade
        // places around the boss.
        if (SynGame_GetMonsterDataSize(k0, nullptr) == 0) set({k0, b, k1}); else set({k1, b, k0});
      } else if (e == 1) set({b, k0});
      else set({b});
      break;
    default: break;
  }
}

void FieldMonsterEncounter::AddCustomSubBattleParty(BTLDAT_PARTY* party) {
  if (mMonster == nullptr || party == nullptr) return;
  uint16_t units = 0;
  int count = 0;
  // Slots and units are counted again from the party as built. New entries go to the slot numbered
  // by the count, so the filled slots must lie together at the front.
  for (int i = 0; i < 4; ++i)
    if (party->id[i] > 0) {
      ++count;
      units = static_cast<uint16_t>(units + UnitsOf(party->id[i]));
    }
  for (int i = 0; i < 4 && count < 4; ++i) {
    if (!CheckBattlePartyCount(mMonster->mKind, &units)) break;
    party->id[count++] = mMonster->mKind;
  }
}

bool FieldMonsterAppearanceBase::Update(FieldMonster** members, int count) {
  if (!mStarted) {
    for (int i = 0; i < count; ++i) members[i]->PreAppearance();
    mStarted = true;
  }
  bool all = true;
  // The loop does not stop at the first unfinished member, so all of them advance on each call. An
  // empty group is finished at once.
  for (int i = 0; i < count; ++i)
    if (!members[i]->UpdateAppearance()) all = false;
  return all;
}

bool FieldMonsterAppearanceEffect::Update(FieldMonster** members, int count) {
  if (mStartedNum < count) {
    const int before = mFrame++;
    // Members start one at a time, with the frame count beginning anew after each success.
    if (before >= START_INTERVAL) {
      if (members[mStartedNum]->PreAppearance()) {
        ++mStartedNum;
        mFrame = 0;
      } else {
        // A refused start keeps the counter at the limit, so the same member is tried again on the
        // next call instead of after another full interval.
        mFrame = START_INTERVAL;
      }
    }
  }
  bool all = true;
  // Members not yet started are updated too, so the group is finished only when UpdateAppearance
  // reports true for them as well.
  for (int i = 0; i < count; ++i)
    if (!members[i]->UpdateAppearance()) all = false;
  return all;
}
