/*
 * Plays battles of the engine without a screen, stepping a BattleMain frame by frame. The battle
 * state lives in the engine's globals, so the order matters: LoadBattleTables first, then
 * SetUpWildBattle or SetUpDuel to fill the hand-over record, then RunBattle. During the run the
 * actions arrive through the event listener, while the finish mode and turn count are read from
 * the hand-over record after the scene has exited.
 */
#include "HeadlessBattle.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlDataTbl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDlvrUtil.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "GameData/CharacterID.h"
#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"

namespace headless {

namespace {

// Bit 34 lies beyond 32 bits, so the shifted one must be 64 bits wide.
constexpr uint64_t kRuleReverse = 1ull << 34;

// Polls a reader that answers -1 while it is still busy; 1 then means success and anything else
// failure. The limit counts calls, not time, and running into it is reported as a failed read.
template <typename F>
bool waitRead(F read) {
  for (int i = 0; i < 100000; ++i) {
    const int r = read();
    if (r != -1) return r == 1;
  }
  return false;
}

// Counts the actions the sequences played and hands each on as a turn report.
struct Listener final : BtlEventListener::Listener {
  Listener(void (*fn)(const TurnReport&, void*), void* u) : report(fn), user(u) {}
  void onAction(const BtlEventListener::ActionEvent& e) override {
    ++actions;
    // Without a callback the actions are still counted, so BattleResult::actions holds either way.
    if (report == nullptr) return;
    // A negative targetSide must not reach the lookup; the report then carries 0 HP, which says
    // nothing about a defeat.
    const BTLMNS* t = e.targetSide >= 0 ? BtlMns_GetBtlMns(e.targetSide, e.targetSlot) : nullptr;
    report({Btl_GetTurnCnt(), e.side, e.slot, e.action, e.targetSide, e.targetSlot, e.damage,
            t != nullptr ? t->prm.hp : 0},
           user);
  }
  void (*report)(const TurnReport&, void*);
  void* user;
  int actions = 0;
};

}  // namespace

bool LoadBattleTables(std::string* error) {
  struct Step {
    const char* name;
    bool ok;
  };
  // All the reads run here, in the written order, while the array is being filled. A failed read
  // therefore does not stop the later ones, and the loop below names the first that failed.
  const Step steps[] = {
      {"EnmyKindTbl", EnmyKind_ReadEnmyKindTbl() != 0},
      {"LevelUpTbl", MnsPrm_ReadLevelUpTbl() != 0},
      {"FeatTbl", Feat_ReadFeatTbl() != 0},
      {"ActTbl", Action_ReadActTbl() != 0},
      {"ItemTbl", Item_ReadItemTbl(0)},
      {"SkillTbl", Skill_ReadSkillTblData()},
      {"EquipEffect", EquipEffect_ReadData()},
      {"battle data tables", waitRead(Btl_ReadDataTblSync)},
      {"BtlEnmyPrm", waitRead(BtlEnmyPrm_ReadAync)},
  };
  for (const Step& s : steps) {
    if (!s.ok) {
      if (error != nullptr) *error = std::string("battle table ") + s.name + " cannot be read from the data folder";
      return false;
    }
  }
  return true;
}

namespace {

// A party of monsters built from enemy rows at the rows' levels.
void buildParty(const int (&rows)[4], uint32_t firstUid, void (*set)(const MONSTER_INFO* const*, int)) {
  MONSTER_INFO mons[4] = {};
  const MONSTER_INFO* list[4] = {};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    // Empty rows are skipped and the others move up, while the uid keeps the row's own position:
    // rows {10, 0, 12, 0} with firstUid 1000 give a list of two monsters with uids 1000 and 1002.
    if (rows[i] <= 0) continue;
    BtlDlvrUtil::SetupMonsterInfo(rows[i], &mons[n], -1);
    mons[n].uid = firstUid + static_cast<uint32_t>(i);
    list[n] = &mons[n];
    ++n;
  }
  set(list, n);
}

}  // namespace

// Both views of a duel must describe the same monsters under the same uids. With the default rows
// the monster of row 10 has uid 1000 in either view: in the player party without peerView, in the
// enemy party with it. The seed is also the same in both views.
void SetUpDuel(const BattleSetup& setup, bool peerView) {
  BtlDlvr_Init();
  // Each device numbers its own monsters first; the uids follow the party, not the device.
  buildParty(peerView ? setup.enemyRows : setup.allyRows, peerView ? 2000 : 1000,
             BtlDlvrUtil::SetPlayerPartyMember);
  buildParty(peerView ? setup.allyRows : setup.enemyRows, peerView ? 1000 : 2000,
             BtlDlvrUtil::SetEnemyPartyMember);
  BtlDlvr_SetEnemyThink(1);
  BtlDlvr_SetRndSeed(setup.seed);
  Btl_SetBtlType(2);
  Btl_SetRule(peerView ? kRuleReverse : 0);
  SynRnd_SetRandSeed(setup.seed);
}

void SetUpWildBattle(const BattleSetup& setup) {
  BtlDlvr_Init();
  buildParty(setup.allyRows, 1000, BtlDlvrUtil::SetPlayerPartyMember);
  // The enemies go in as bare row numbers here, zeros included and in their places, whereas the
  // duel builds a MONSTER_INFO for each.
  BtlDlvr_SetEnmyParty(setup.enemyRows[0], setup.enemyRows[1], setup.enemyRows[2], setup.enemyRows[3]);
  BtlDlvr_SetRndSeed(setup.seed);
  Btl_SetBtlType(0);
  Btl_SetRule(setup.reversed ? kRuleReverse : 0);
  SynRnd_SetRandSeed(setup.seed);
}

BattleResult RunBattle(int frameCap, void (*onAction)(const TurnReport&, void*), void* user, bool timeFrames) {
  BtlHeadlessInput::Reset();
  Listener listener(onAction, user);
  // The listener is a local object, so it has to be detached again before this function returns.
  BtlEventListener::Set(&listener);
  BattleResult r;
  // The battle scene object runs the engine, as the battle scene does.
  BattleMain view;
  view.InitScene();
  // The model in each place at the last frame: a place keeping its model was noted then.
  constexpr int64_t kEmpty = INT64_MIN, kUnseen = INT64_MIN + 1;
  int64_t seen[2][4];
  // Starting from kUnseen makes the first frame treat each place as changed; kEmpty then stands
  // for a place looked at and found without a character.
  for (auto& side : seen) std::fill(std::begin(side), std::end(side), kUnseen);
  const auto noteCharacters = [&view, &r, &seen] {
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        const BattleCharacter* c = view.GetMonster(side, slot);
        const int64_t model = c != nullptr ? c->GetModelId() : kEmpty;
        // Comparing the model first means the name is built only when a place changes, not on each
        // frame.
        if (model == seen[side][slot]) continue;
        seen[side][slot] = model;
        if (c == nullptr) continue;
        const std::string name = std::string(side == 0 ? "ally " : "enemy ") + std::to_string(slot) + " kind " +
                                 std::to_string(c->GetModelId() - CharacterID::kMonsterBase);
        // A character that leaves a place and comes back would pass the check above again, so the
        // list is searched to keep each name once.
        if (std::find(r.characters.begin(), r.characters.end(), name) == r.characters.end()) r.characters.push_back(name);
      }
    }
  };
  for (r.frames = 1; r.frames <= frameCap; ++r.frames) {
    bool running;
    if (timeFrames) {
      const auto begin = std::chrono::steady_clock::now();
      running = view.Update() != 0;
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      if (ms > r.worstFrameMs) r.worstFrameMs = ms;
    } else {
      running = view.Update() != 0;
    }
    // Taken at the first frame that has a map and is displayed; mapId stays at -1 if the battle
    // ends before that.
    if (view.GetMap() != nullptr && r.mapId < 0 && view.IsDisp()) r.mapId = view.GetMap()->GetMapId();
    // Noted before the finish test, so characters that appear in the very last frame are listed
    // too.
    noteCharacters();
    if (!running) {
      r.finished = true;
      break;
    }
  }
  view.ExitScene();
  BtlEventListener::Set(nullptr);
  r.finMode = BtlDlvr_GetFinMode();
  r.turns = BtlDlvr_GetTurnCnt();
  r.actions = listener.actions;
  return r;
}

}  // namespace headless
