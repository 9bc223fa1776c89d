// Key, key world and post-game dungeon commands, and the giant monster and world state
// commands. The key world in use and the changes between worlds are the field's, reached
// through its world control (none: no key is in use and the changes do nothing).
#include <cstring>
#include <string>
#include <vector>

#include "GameData/KeyRule.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Math/Random.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Script/ScriptWorldControl.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyUtil.h"
#include "Tarno/Field/FieldMap.h"
#include "android/log.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Registers are static, one set for all script slots, and results are written over the arguments.
// A command must copy an argument out before it writes the same register.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
// Keeps only the low eight bits of the converted value: 300 gives 44 and -1 gives 255.
uint8_t rb(int i) { return static_cast<uint8_t>(E::ToInt(Process::m_reg[i]) & 0xFF); }
// Tests the raw float, not its whole part, so 0.5 counts as true here.
bool rf(int i) { return Process::m_reg[i] != 0.0f; }
float yes(bool b) { return b ? 1.0f : 0.0f; }

// Never returns null, so commands call straight through it. The fallback object is static and
// shared by every processor without a world control.
ScriptWorldControl& world(ScriptProcessor* p) {
  static ScriptWorldControl none;
  ScriptWorldControl* w = p->m_control != nullptr ? p->m_control->World() : nullptr;
  return w != nullptr ? *w : none;
}

// These numbers are passed to SynGame_AddKey and compared with both KEY_INFO::type and
// UseKeyKind(), so all three must agree on them.
constexpr int kKindScenario = 1;
constexpr int kKindSpecial = 2;
constexpr int kKindNetwork = 3;
constexpr int kKindCustom = 4;
constexpr int kKindEndContents = 5;

constexpr int kFlagCheckPointLeft = 861;
constexpr int kFlagStageChange = 610;
constexpr float kCheckPointMineRadius = 10.0f;
constexpr float kMiddleBossMineRadius = 40.0f;
constexpr int kEndContentsMineId = 5;

// The commands that work on the post-game dungeon do nothing without its key in use (a script
// of another world reaching one would count a stage of no key).
bool endContentsInUse(ScriptProcessor* p) { return world(p).UseKeyKind() == kKindEndContents; }

// A reference to the current status, so a count raised by one command is what the next one reads.
FieldKeyPlayStatus& status() { return FieldKeyPlayStatus::Current(); }

// Places the floor's post-game mine: fixed in the room's middle, or before the first NPC spot.
void createMineEndContents(ScriptProcessor* p, bool fixedPlace, float radius, float zOffset) {
  if (fixedPlace) {
    p->SetEventMine(kEndContentsMineId, 0.0f, 3.045f, 50.0f, radius, false, false);
    return;
  }
  // A floor without NPC spots gets no mine.
  if (p->m_npc_point.empty()) return;
  const ScriptProcessor::SCRIPT_POS_DATA& at = p->m_npc_point.front();
  // The mine lies 150 units down the z axis from the spot, moved by zOffset: a spot at z 200 with
  // an offset of 20 puts it at 70. The fixed place above ignores the offset.
  p->SetEventMine(kEndContentsMineId, at.pos[0], at.pos[1], at.pos[2] - 150.0f + zOffset, radius, false, false);
}

// The custom key search of AddCustomKey, spread over frames while the slot waits. The seeds are
// those the search had in one go: a first drawn seed with 10,000 tries (run as a hundred calls of
// 100 tries from it, which try the same seeds), then 1292153349 and up to 99,999 fresh draws
// with 100 tries each. The framework's random position is kept apart between frames, so other
// draws in the meantime change none of the seeds.
struct CustomKeySearch {
  static constexpr unsigned kFirstTries = 10000;
  static constexpr unsigned kTries = 100;
  static constexpr unsigned kExplicitSeeds = 100000;
  static constexpr unsigned kFirstSeed = 1292153349u;
  // About 200 tries (some 17 ms at worst) a frame.
  static constexpr unsigned kCallsPerFrame = 2;

  unsigned uid = 0;
  std::vector<int> worlds;
  // The search's own place in the random sequence, swapped in for the length of a Step.
  unsigned randomPos = 0;
  unsigned firstSeed = 0;
  // Calls made from the first seed, 0 to 100. Only when it is full does Call go on to the separate
  // seeds.
  unsigned firstCalls = 0;
  unsigned explicitCalls = 0;
  unsigned seed = kFirstSeed;
  // Whether at least one listed world fits the key's two keywords. While false, no set-up call is
  // made at all.
  bool reachable = false;

  // Reads the key back through its uid, so the key must already hold its custom data. The reset at
  // the top drops whatever an earlier search had left.
  void Start(unsigned keyUid) {
    *this = CustomKeySearch{};
    uid = keyUid;
    FieldMap::GetWorldId_ScenarioClear(&worlds);
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    // A key that is gone or of another type leaves reachable false, and the search then ends
    // without finding anything.
    if (key != nullptr && key->type == kKindCustom) {
      for (int w : worlds) {
        // One fitting world is enough; after the first hit the short circuit skips the remaining
        // lookups.
        reachable = reachable || FieldKeyUtil::SearchWorldByKeyword(key->custom.first_keyword_id,
                                                                     key->custom.second_keyword_id, w);
      }
    }
    // Drawn before the position is saved, so that the later draws follow this one in the sequence.
    firstSeed = static_cast<unsigned>(Vop::Random::Rand());
    randomPos = Vop::Random::Seed();
  }

  // One frame of the search; true once it has ended, found or not.
  bool Step() {
    // Saves the position the rest of the game is at, to put it back if the search is not over. A
    // reachable key that is never solved takes 100 + 100,000 calls, which at two a frame is 50,050
    // frames.
    const unsigned outside = Vop::Random::Seed();
    Vop::Random::SetSeed(randomPos);
    bool done = false;
    // A key that can reach no world fails every call at once: those take no time to run.
    for (unsigned n = 0; !done && (!reachable || n < kCallsPerFrame); ++n) done = Call();
    randomPos = Vop::Random::Seed();
    // At the end the sequence goes on from where the search left it, as after one long call.
    Vop::Random::SetSeed(done ? randomPos : outside);
    return done;
  }

  // True means the search is over, either with a world found or with the seeds used up; the caller
  // cannot tell which from the result.
  bool Call() {
    const unsigned firstNum = kFirstTries / kTries;
    if (firstCalls < firstNum) {
      // Successive calls start 100 apart, at firstSeed + 0, + 100 and so on to + 9,900, so their
      // tries join without gap or overlap. The sum is unsigned and may wrap.
      const bool found = reachable && FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &worlds, kTries,
                                                                           firstSeed + firstCalls * kTries);
      ++firstCalls;
      return found;
    }
    const bool found =
        reachable && FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &worlds, kTries, seed);
    ++explicitCalls;
    if (found) return true;
    // Drawn before the limit is tested, so giving up has made 100,000 draws, the last one untried.
    // An unreachable key makes the same draws, which is why its calls still run.
    seed = static_cast<unsigned>(Vop::Random::Rand());
    if (explicitCalls < kExplicitSeeds) return false;
    __android_log_print(ANDROID_LOG_WARN, "corvane", "custom key %u: no clearable world found, key kept as it is", uid);
    return true;
  }
};

// There is room for one search at a time: a Start for another key replaces the one in progress.
CustomKeySearch s_customKeySearch;

void addCustomKeyData(CUSTOM_KEY_DATA* data) {
  // Callers pass an uninitialised local, so the fields not set below must be cleared here.
  std::memset(data, 0, sizeof *data);
  data->first_keyword_id = rb(0);
  data->second_keyword_id = rb(1);
  data->level = rb(2);
}

}  // namespace

// --- keys and key worlds ---

void ExtendScriptCommands::ChangeStageKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).ChangeStageFromWonderDoor(static_cast<int>(SynGame_GetSelectKey()), 6);
  p->Advance(rec);
}

void ExtendScriptCommands::ReturnFromStage(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).ReturnToHomeFromWonderDoor();
  p->Advance(rec);
}

void ExtendScriptCommands::ReturnFromKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).ChangeStageReturnToHome();
  p->Advance(rec);
}

void ExtendScriptCommands::SetScenarioKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  SCENARIO_KEY_DATA data{};
  // The id is cut to a byte, so world ids above 255 do not fit.
  data.world_id = static_cast<uint8_t>(ri(0));
  SynGame_SetScenarioKey(SynGame_AddKey(kKindScenario, 0), &data);
  p->Advance(rec);
}

void ExtendScriptCommands::GetScenarioKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Copied out first, because the answer goes into the same register.
  const int worldId = ri(0);
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  bool held = false;
  // Stops at the first match and stays inside both the held count and the size of the table.
  for (int i = 0; i < SynGame_GetKeyNum() && i < kKeyNum && !held; ++i) {
    held = keys[i].type == kKindScenario && keys[i].scenario.world_id == worldId;
  }
  r(0) = yes(held);
  p->Advance(rec);
}

void ExtendScriptCommands::IsSpecialKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(world(p).UseKeyKind() == kKindSpecial);
  p->Advance(rec);
}

void ExtendScriptCommands::GetEmptyKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(SynGame_GetQuestKeyEmpty());
  p->Advance(rec);
}

// Runs over several frames. Step 0 adds the key and starts the search; every run, the first
// included, then does one Step, and the script moves on only when that reports the end.
void ExtendScriptCommands::AddCustomKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    CUSTOM_KEY_DATA data;
    addCustomKeyData(&data);
    const unsigned uid = SynGame_AddKey(kKindCustom, 0);
    SynGame_SetCustomKey(uid, &data, true);
    s_customKeySearch.Start(uid);
    slot.m_step = 1;
  }
  // Returning without Advance keeps this record current, so the next run comes back here with
  // m_step at 1 and adds no second key.
  if (!s_customKeySearch.Step()) {
    slot.m_stop = 1;
    return;
  }
  // Must be cleared before moving on, or the next AddCustomKey in this slot would skip adding its
  // key.
  slot.m_step = 0;
  p->Advance(rec);
}

// Completes in one run: registers 0 to 2 fill the key as in AddCustomKey, 3 is the area and 4 is
// handed on as an unsigned value.
void ExtendScriptCommands::AddCustomKeyAreaID(ScriptProcessor* p, SCROPR_STRC* rec) {
  CUSTOM_KEY_DATA data;
  addCustomKeyData(&data);
  const unsigned uid = SynGame_AddKey(kKindCustom, 0);
  SynGame_SetCustomKey(uid, &data, true);
  FieldKeyUtil::SetupCustomKey_AreaID(static_cast<int>(uid), ri(3), 0, static_cast<unsigned>(ri(4)));
  p->Advance(rec);
}

void ExtendScriptCommands::KeyNamePicNop(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

// Stops and advances together, so it gives up the current run once and does not poll any
// animation.
void ExtendScriptCommands::WaitKeyNamePicAnim(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::ShowKeyDetailMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Kept between runs; one block runs at a time.
  static bool s_panelShown = false;
  static bool s_panelReady = false;
  ScriptWorldControl& w = world(p);
  p->Current().m_stop = 1;
  if (!s_panelShown) {
    w.KeyDetailPanelOpen();
    s_panelShown = true;
  }
  w.KeyDetailMessage();
  SetMcrMesBuf_Num(0, 32);
  // Tested before the panel is polled below, so the message is issued once more after the panel
  // reports ready. Even a panel ready at once takes two runs.
  if (s_panelReady) {
    // Both flags outlive the command, so they are cleared here for the next use to open the panel
    // again.
    s_panelShown = false;
    s_panelReady = false;
    p->Advance(rec);
    return;
  }
  if (w.KeyDetailPanelReady()) s_panelReady = true;
}

// Looks at the key in use, not the selected key that ChangeStageKey passes on. The answer is 0
// unless that is a scenario key.
void ExtendScriptCommands::GetWorldIdSelectKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptWorldControl& w = world(p);
  const KEY_INFO* key = w.UseKeyInfo();
  r(0) = w.UseKeyKind() == kKindScenario && key != nullptr ? static_cast<float>(key->scenario.world_id) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::IsQuestMode(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptWorldControl& w = world(p);
  switch (w.UseKeyKind()) {
    // A custom key counts as a quest only in mode 0, while network and post-game keys always do.
    case kKindCustom: r(0) = yes(w.CustomQuestMode() == 0); break;
    case kKindNetwork:
    case kKindEndContents: r(0) = 1.0f; break;
    default: r(0) = 0.0f; break;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::AddVivedudizKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned uid = SynGame_AddKey(kKindNetwork, 0);
  if (const NETWORK_KEY_DATA* data = Key::GetVivedudizKey(ri(0))) SynGame_SetNetworkKey(uid, data);
  p->Advance(rec);
}

void ExtendScriptCommands::IsTimeUp(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(world(p).IsKeyTimeUp());
  p->Advance(rec);
}

void ExtendScriptCommands::AddSpecialKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  SPECIAL_KEY_DATA data{};
  data.special_key_id = rb(0);
  SynGame_SetSpecialKey(SynGame_AddKey(kKindSpecial, 0), &data);
  p->Advance(rec);
}

void ExtendScriptCommands::GetWorldId(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(world(p).StoredWorldId());
  p->Advance(rec);
}

// --- the post-game dungeon ---

void ExtendScriptCommands::AddEndContentsKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  const KEY_INFO* held = nullptr;
  for (int i = 0; i < kKeyNum && held == nullptr; ++i) {
    // Slots with uid 0 are passed over rather than ending the search, so the whole table is looked
    // through.
    if (keys[i].uid != 0 && keys[i].type == kKindEndContents) held = &keys[i];
  }
  // A key is added only if none is held, which keeps repeated calls from piling them up. An entry
  // with uid 0xFFFFFFFF counts as not held.
  if (held == nullptr || held->uid == 0xFFFFFFFFu) {
    END_CONTENTS_KEY_DATA data{};
    SynGame_SetEndContentsKey(SynGame_AddKey(kKindEndContents, 3), &data);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::IsEndContentsKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(endContentsInUse(p));
  p->Advance(rec);
}

void ExtendScriptCommands::IsEndContentsFirstFloor(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(endContentsInUse(p) && status().GetStageCount() == 0);
  p->Advance(rec);
}

void ExtendScriptCommands::IsEndContentsLastFloor(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The count starts at 0, so with 7 stages the last floor is 6. A count beyond that still answers
  // yes.
  r(0) = yes(endContentsInUse(p) && status().GetStageCount() >= status().GetStageMax() - 1);
  p->Advance(rec);
}

void ExtendScriptCommands::ChangeMapEndContents(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (!endContentsInUse(p)) {
    p->Advance(rec);
    return;
  }
  ScriptWorldControl& w = world(p);
  p->m_control->SetMapChangePoint(-1);
  FieldKeyPlayStatus& st = status();
  // Asks about the floor being left, so it has to come before the count is raised; restPoint below
  // asks again for the floor being entered.
  if (st.IsMiddleBoss()) SynGame_SetEvtBitFlg(kFlagCheckPointLeft, 1);
  st.AddStageCount();
  st.EndContentsReset();
  const int c = st.GetStageCount();
  const int t = st.GetStageMax();
  const bool restPoint = st.IsMiddleBoss();
  // With 7 stages, floors 2 and 4 are middle floors, 1, 3 and 5 ordinary ones and 6 the last. With
  // 5 stages floor 4 is already the last, hence the test on t. A rest point takes precedence over
  // all of these.
  const bool middle = c == 2 || (c == 4 && t == 7);
  const int state = restPoint ? 1 : middle ? 2 : c < t - 1 ? 0 : 3;
  w.UpdateEndContentsKey(c, state);
  // The flag is forced on only for the warp call and then put back, so only code running inside
  // that call sees the forced value.
  const int kept = SynGame_GetEvtBitFlg(kFlagStageChange);
  SynGame_SetEvtBitFlg(kFlagStageChange, 1);
  // Follows the same order of cases as state above; the two must be changed together or the key
  // and the map will disagree.
  const std::string map = restPoint ? "KAA07" : middle ? "KAA04" : c < t - 1 ? w.EndContentsMapKey() : "GDA01";
  w.ChangeMapWarp(map.c_str(), -1, true);
  SynGame_SetEvtBitFlg(kFlagStageChange, kept);
  p->Advance(rec);
}

// IsMiddleBoss marks the rest floors, as its uses here show: such a floor gets items and a mine at
// its map-change point, and no monster.
void ExtendScriptCommands::IsEndContentsCheckPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(endContentsInUse(p) && status().IsMiddleBoss());
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsStageNumber(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (endContentsInUse(p)) {
    // The count starts at 0 and is shown from 1, so count 0 reads as stage 1. Both numbers are set
    // before the message that follows.
    SetMcrMesBuf_Num(status().GetStageCount() + 1, 64);
    SetMcrMesBuf_Num(status().GetStageMax(), 96);
    world(p).ShowStageMessage();
  }
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsAddStage(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Raises the count without changing the map. ChangeMapEndContents adds its own step, so using
  // both moves on two floors.
  if (endContentsInUse(p)) status().AddStageCount();
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsEntryBoss(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (endContentsInUse(p) && !status().IsMiddleBoss()) {
    // Kind 2 places a middle monster and kind 3 a boss; other kinds place nothing.
    const int kind = world(p).EndContentsFloorKind();
    const int party = world(p).EndContentsPartyId();
    if (kind == 2) p->CreateMiddleMonsterEndContents(party);
    if (kind == 3) p->CreateBossMonsterEndContents(party);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsEntryItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (endContentsInUse(p) && status().IsMiddleBoss())
    p->CreateItemEndContents(status().GetStageCount(), ri(0), r(1), r(2), r(3));
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsSetMine(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (endContentsInUse(p)) {
    ScriptWorldControl& w = world(p);
    // The rest floor is tested first, so the floor kind matters only on the others.
    if (status().IsMiddleBoss()) {
      Vop::Mobile::Vector3 pos;
      // The position is used only if the map has that point; otherwise no mine is placed.
      if (w.MapChangePosition(0, &pos)) p->SetEventMine(1, pos.x, pos.y, pos.z, kCheckPointMineRadius, true, false);
    } else if (w.EndContentsFloorKind() == 2) {
      createMineEndContents(p, true, kMiddleBossMineRadius, 0.0f);
    } else if (w.EndContentsFloorKind() == 3) {
      float radius = 0.0f;
      float shift = 0.0f;
      w.EndContentsBossMine(&radius, &shift);
      createMineEndContents(p, false, radius, shift);
    }
  }
  p->Advance(rec);
}

void ExtendScriptCommands::EndContentsBattle(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (endContentsInUse(p)) {
    ScriptWorldControl& w = world(p);
    const int kind = w.EndContentsFloorKind();
    // Moves the party number into a range of its own for each kind: party 3 becomes 183 on kind 2
    // and 213 on kind 3. A kind 2 party of 30 or more would run into the kind 3 numbers.
    const int party = w.EndContentsPartyId() + (kind == 2 ? 180 : kind == 3 ? 210 : 0);
    StartScriptedBattle(p, party, true);
  }
  p->Advance(rec);
}

// --- giant monsters and world state ---

void ExtendScriptCommands::SetDedazaduziAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Appearance and point values for the giant monsters are stored as bytes, so scripts must keep
  // them within 0 to 255.
  SynGame_SetDedazaduziAppear(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetDedazaduziPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetDedazaduziPoint();
  p->Advance(rec);
}

void ExtendScriptCommands::SetDedazaduziPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetDedazaduziPoint(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetDedazaduziAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetDedazaduziAppear();
  p->Advance(rec);
}

void ExtendScriptCommands::SetDedazaduziArrival(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Stored as the Tera arrival state, so whatever else uses that state shares this value.
  SynGame_SetTeraArrival(rf(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetDedazaduziOasisEnter(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetBibanHutOasisEnter(rf(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetGigaSerpentAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetGigaSerpentAppear();
  p->Advance(rec);
}

void ExtendScriptCommands::SetGigaSerpentAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetGigaSerpentAppear(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetGigaSerpentPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetGigaSerpentPoint();
  p->Advance(rec);
}

void ExtendScriptCommands::SetGigaSerpentPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetGigaSerpentPoint(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::StartGigaSerpentBridgeTime(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Records the map's time of day at this moment; nothing here counts the time onwards.
  SynGame_SetGigaSerpentBridgeTime(world(p).MapTimeOfDay());
  p->Advance(rec);
}

void ExtendScriptCommands::GetYukiyaMammothAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetYukiyaMammothAppear();
  p->Advance(rec);
}

void ExtendScriptCommands::SetYukiyaMammothAppear(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetYukiyaMammothAppear(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetYukiyaMammothPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetYukiyaMammothPoint();
  p->Advance(rec);
}

void ExtendScriptCommands::SetYukiyaMammothPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetYukiyaMammothPoint(rb(0));
  p->Advance(rec);
}

void ExtendScriptCommands::UpdateYukiyaMammothNavi(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).UpdateYukiyaMammothNavi();
  p->Advance(rec);
}

void ExtendScriptCommands::GetTeraVisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(SynGame_GetTeraVisible());
  p->Advance(rec);
}

void ExtendScriptCommands::SetTeraVisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetTeraVisible(rf(0));
  p->Advance(rec);
}

void ExtendScriptCommands::TeraPlayerPositionCorrect(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).TeraPlayerPositionCorrect();
  p->Advance(rec);
}

void ExtendScriptCommands::SetDizavDecayLevel(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Passes the whole integer on, unlike the byte-sized monster values above.
  SynGame_SetDizavDecayLevel(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetDizavDecayLevel(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetDizavDecayLevel());
  p->Advance(rec);
}

void ExtendScriptCommands::StartMonsterInvisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Forms a pair with EndMonsterInvisible, which calls for the restore; a script must run this one
  // first.
  world(p).MonsterBackUpAlpha();
  p->Advance(rec);
}

void ExtendScriptCommands::EndMonsterInvisible(ScriptProcessor* p, SCROPR_STRC* rec) {
  world(p).MonsterRestoreAlpha();
  p->Advance(rec);
}
