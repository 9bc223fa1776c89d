// The turn state machine driving whole fights, and the turn rules it answers.
#include "Battle/BtlMain.h"
#include "Battle/BtlEventLog.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "RecordingCallback.h"
#include "RecordingHud.h"
#include "Battle/Action.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlSeq.h"
#include "Battle/Communication.h"
#include "Corvane/Network/BattleExchange.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Battle/FeatTbl.h"
#include "romgen/ActTblWriter.h"
#include "romgen/FeatTblWriter.h"

namespace {

constexpr uint64_t bit(int n) { return 1ull << n; }

// A fight of two allies against two enemies that can last: everyone has 999 HP and attacks
// with action 0 (a dodgeable attack).
class BtlMainTest : public BattleTest {
protected:
  static constexpr int kAttack = 0;
  static constexpr int kSpell = 20;   // a damaging spell without tolerance
  static constexpr int kStsAct = 21;  // adds status 42, no tolerance
  static constexpr int kSameSize = 22;  // adds status 52
  static constexpr int kDefend = 23;    // adds status 27
  static constexpr int kReflectable = 24;  // aimed, reflected by status 35 and blocked by 27
  static constexpr int kCopied = 25;       // an attack status 36 may copy

  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow atk;
    atk.actClass = 1;
    atk.range = 1;
    atk.prmKind = 3;  // takes HP
    atk.attr = 0x100;
    acts.set(kAttack, atk);
    romgen::ActRow spell;
    spell.actClass = 6;
    spell.range = 1;
    acts.set(kSpell, spell);
    romgen::ActRow sts;
    sts.actClass = 6;
    sts.effectKind = 4;
    sts.status = 42;
    acts.set(kStsAct, sts);
    sts.status = 52;
    acts.set(kSameSize, sts);
    romgen::ActRow def;
    def.actClass = 2;
    def.status = 27;
    acts.set(kDefend, def);
    romgen::ActRow aimed;
    aimed.actClass = 6;
    aimed.range = 1;
    aimed.attr = 0x80000000u | 0x20000u;
    acts.set(kReflectable, aimed);
    romgen::ActRow copied = atk;  // a plain attack that status 36 may copy
    copied.attr = 0x100 | 0x20000000u;
    acts.set(kCopied, copied);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetRule(0);
    Btl_SetQuickLevel(static_cast<int8_t>(0));
  }

  void TearDown() override {
    Btl_SetRule(0);
    Btl_SetBtlAuto(false);
    BattleTest::TearDown();
  }

  // Type 1 takes its enemies as they are put (no table rows, no pre-emptive roll).
  void parties(int type = 1, bool allyStandby = false) {
    for (int slot = 0; slot < 2; ++slot) {
      put(0, slot, kSmall, 999, 999);
      put(1, slot, kSmall, 999, 999);
    }
    if (allyStandby) put(2, 0, kSmall, 999, 999);
    Btl_SetBtlType(type);
  }

  // Runs frames until the predicate holds after a frame or the battle ends; false at the end.
  static bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20 * kFrameCap; ++i) {
      if (Btl_Main() == 0) return false;
      if (done()) return true;
    }
    ADD_FAILURE() << "the fight never reached the point";
    return false;
  }

  static void finish() {
    for (int i = 0; i < 20 * kFrameCap; ++i) {
      if (Btl_Main() == 0) return;
    }
    ADD_FAILURE() << "the battle never ended";
  }

  // Runs the fight until the turn machine has handed its ending to the battle end; answers the
  // finish mode it decided (the ending may turn it into its final form afterwards).
  static int decided() {
    runUntil([] { return Btl_GetState() == 13; });
    EXPECT_EQ(Btl_GetState(), 13);
    return BtlFin_GetFinMode();
  }

  // The judge's decision ends as a plain victory or defeat.
  static int judgedFinal(int mode) { return mode == 9 ? 1 : 2; }

  // Traits 97 and 98 work through actions 60 (aimed at the other side) and 61 (on the user).
  void writeTraitActions() {
    romgen::ActTblWriter acts;
    romgen::ActRow wide;
    wide.effectKind = 0xA;
    acts.set(60, wide);
    acts.set(61, romgen::ActRow{});
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow wideRow;
    wideRow.work = 60;
    feats.set(97, wideRow);
    romgen::FeatRow selfRow;
    selfRow.work = 61;
    feats.set(98, selfRow);
    m_files.write("FeatTbl.bin", feats.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }

  static void wipeOut(int side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (m->exist == 0) continue;
      m->prm.hp = 0;
      m->prm.death = 1;
    }
  }
};

TEST_F(BtlMainTest, EscapeDecision) {
  struct Case {
    uint64_t rule;
    int priorFlees;  // attempts counted before this one
    bool escapes;    // when no roll decides
    bool rolled;     // the agility roll (a draw of 8, below 2 to succeed) decides
  };
  const Case cases[] = {
      {0, 3, true, false},        // the fourth attempt always succeeds
      {bit(3), 3, false, false},  // unless rule bit 3 forbids escaping
      {bit(9), 0, true, false},   // rule bit 9 always lets the party go
      {0, 2, false, true},        // the third attempt rolls
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    parties();
    // The allies are much slower: the roll needs a draw below 2 of 8.
    for (int slot = 0; slot < 2; ++slot) BtlDlvr_GetPartyEnmyInfo(slot)->info.prm.quick = 999;
    BtlEventLog::Reset();
    BtlHeadlessInput::SetCommand(4);
    SynRnd_SetRandSeed(7);
    Btl_Init();
    Btl_Main();
    Btl_SetRule(c.rule);
    for (int i = 0; i < c.priorFlees; ++i) Btl_IncFleeCnt();
    DrawLog log;
    runUntil([] { return BtlMain_GetState() == 30 || BtlMain_GetState() == 3; });
    const std::vector<int> b = log.bounds();
    ASSERT_EQ(std::count(b.begin(), b.end(), 8), c.rolled ? 1 : 0) << c.priorFlees;
    bool escapes = c.escapes;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 8) escapes = d.result < 2;
    }
    if (escapes) {
      EXPECT_EQ(BtlFin_GetFinMode(), 3) << c.priorFlees;
    } else {
      EXPECT_NE(BtlFin_GetFinMode(), 3) << c.priorFlees;
      EXPECT_EQ(Btl_GetFleeCnt(), c.priorFlees + 1);
    }
    Btl_Term();
  }
  // The agility lead of the allies sets the odds of the roll: seeds are tried until the draw has
  // landed both just below and on the threshold.
  struct Odds {
    int allyQuick, enemyQuick;
    int threshold;  // the roll succeeds below it, of 8
  };
  const Odds odds[] = {
      {300, 100, 7}, {299, 100, 6}, {200, 100, 6}, {199, 100, 5}, {100, 100, 5},
      {100, 101, 4}, {100, 200, 4}, {100, 201, 3}, {100, 300, 3}, {100, 301, 2},
  };
  for (const Odds& o : odds) {
    bool below = false, on = false;
    for (unsigned seed = 1; seed < 200 && !(below && on); ++seed) {
      BtlDlvr_Init();
      parties();
      for (int slot = 0; slot < 2; ++slot) {
        BtlDlvr_GetPartyAllyInfo(slot)->info.prm.quick = static_cast<int16_t>(o.allyQuick);
        BtlDlvr_GetPartyEnmyInfo(slot)->info.prm.quick = static_cast<int16_t>(o.enemyQuick);
      }
      BtlEventLog::Reset();
      BtlHeadlessInput::SetCommand(4);
      SynRnd_SetRandSeed(seed);
      Btl_Init();
      Btl_Main();
      DrawLog log;
      runUntil([] { return BtlMain_GetState() == 30 || BtlMain_GetState() == 3; });
      int draw = -1;
      for (const SynRndDraw& d : log.draws()) {
        if (d.bound == 8) draw = d.result;
      }
      ASSERT_GE(draw, 0) << o.allyQuick << " " << o.enemyQuick;
      EXPECT_EQ(BtlFin_GetFinMode() == 3, draw < o.threshold) << o.allyQuick << " " << o.enemyQuick << " " << draw;
      below = below || draw == o.threshold - 1;
      on = on || draw == o.threshold;
      Btl_Term();
    }
    EXPECT_TRUE(below && on) << o.allyQuick << " " << o.enemyQuick;
  }
}

// With the command menus on the battle's HUD the turn waits for them; only runs without them
// take the scripted command.
TEST_F(BtlMainTest, TheCommandMenusOnTheHudDecideTheTurn) {
  parties();
  BtlEventLog::Reset();
  BtlHeadlessInput::SetCommand(2);
  Btl_Init();
  Btl_Main();
  {
    testhud::Hud hud;
    ASSERT_TRUE(runUntil([] { return BtlMain_GetCmdKind() == 1; }));
    for (int i = 0; i < 30; ++i) Btl_Main();
    EXPECT_EQ(BtlMain_GetCmdKind(), 1) << "the menus have not decided";
  }
  Btl_Main();
  EXPECT_NE(BtlMain_GetCmdKind(), 1) << "without them the scripted command is taken";
  Btl_Term();
}

TEST_F(BtlMainTest, RuleBit22CallsTheJudgeAfterTheFifthTurn) {
  // Rule bit 23 does the same after the tenth.
  struct Case {
    int ruleBit, turns;
  };
  for (const Case& c : {Case{22, 5}, Case{23, 10}}) {
    BtlDlvr_Init();
    parties();
    Btl_Init();
    Btl_Main();
    Btl_SetRule(bit(c.ruleBit));
    const int mode = decided();
    EXPECT_EQ(Btl_GetTurnCnt(), c.turns);
    EXPECT_TRUE(mode == 9 || mode == 10) << mode;
    finish();
    EXPECT_EQ(BtlDlvr_GetTurnCnt(), c.turns);
    EXPECT_EQ(BtlDlvr_GetFinMode(), judgedFinal(mode));
  }
  // Without the rule the same fight goes on past its fifth turn.
  BtlDlvr_Init();
  parties();
  Btl_Init();
  runUntil([] { return Btl_GetTurnCnt() == 6; });
  EXPECT_EQ(Btl_GetTurnCnt(), 6);
  Btl_Term();
}

TEST_F(BtlMainTest, WipedOutPartyInAJudgedBattle) {
  struct Case {
    int turn;      // turns completed when the party falls
    int expected;  // 8: the standby comes in; 0: the judge decides (9 or 10)
    int ruleBit = 22;  // 22 judges after five turns, 23 after ten
  };
  const Case cases[] = {{2, 8}, {3, 8}, {4, 0}, {8, 8, 23}, {9, 0, 23}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    parties(1, true);
    BtlEventLog::Reset();
    Btl_Init();
    Btl_Main();
    Btl_SetRule(bit(c.ruleBit));
    runUntil([&c] { return Btl_GetTurnCnt() == c.turn && BtlMain_GetState() == 2; });
    wipeOut(0);
    const int mode = decided();
    EXPECT_EQ(Btl_GetTurnCnt(), c.turn + (c.expected == 8 ? 1 : 0)) << c.turn;
    if (c.expected == 8) {
      EXPECT_EQ(mode, 8) << c.turn;
      // The ending turns it into a member change: the standby comes in and the fight goes on.
      runUntil([] { return Btl_GetStartMode() == 1; });
      EXPECT_EQ(BtlFin_GetFinMode(), 7) << c.turn;
      EXPECT_EQ(Btl_GetStartMode(), 1) << c.turn;
      EXPECT_EQ(BtlMns_GetBtlMns(0, 0)->exist, 1) << c.turn;
      EXPECT_GT(BtlMns_GetBtlMns(0, 0)->prm.hp, 0) << c.turn;
    } else {
      EXPECT_TRUE(mode == 9 || mode == 10) << c.turn << " gave " << mode;
      finish();
      EXPECT_EQ(BtlDlvr_GetFinMode(), judgedFinal(mode)) << c.turn;
    }
    Btl_Term();
  }
}

TEST_F(BtlMainTest, DoubleWipeOutGoesToTheLastActorInDuelsOnly) {
  struct Case {
    int type;
    bool link;  // the battle command exchange exists (a communication battle)
    int actorSide;
    int mode;
  };
  const Case cases[] = {{6, false, 0, 1}, {6, false, 1, 2}, {2, true, 0, 1}, {2, true, 1, 2}, {1, false, 0, 2}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    parties(c.type);
    BtlDlvr_SetEnemyThink(1);
    if (c.link) Communication::Initialize();
    BtlEventLog::Reset();
    Btl_Init();
    runUntil([&c] {
      const BTLMNS* a = BtlMain_GetActor();
      return a != nullptr && a->side == c.actorSide && (BtlMain_GetState() == 6 || BtlMain_GetState() == 8);
    });
    wipeOut(0);
    wipeOut(1);
    finish();
    EXPECT_EQ(BtlDlvr_GetFinMode(), c.mode) << c.type << " actor side " << c.actorSide;
    if (c.link) Communication::Finalize();
  }
}

TEST_F(BtlMainTest, DuelTurnWaitsForThePeersCommand) {
  namespace Net = Corvane::Network::Battle;
  parties(2);
  BtlDlvr_SetEnemyThink(1);
  Communication::Initialize();
  const std::unique_ptr<Net::LoopbackPair> pair = Net::LoopbackPair::create();
  Net::setLink(&pair->end(0));
  BtlEventLog::Reset();
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 2 && BtlMain_GetCmdKind() >= 2; });
  for (int i = 0; i < 30; ++i) Btl_Main();
  EXPECT_EQ(BtlMain_GetState(), 2) << "no turn without the peer's command";
  EXPECT_EQ(Btl_GetTurnCnt(), 0);
  std::vector<uint8_t> sent;
  ASSERT_TRUE(pair->end(1).receive(sent));
  Communication::BTL_TRANSCMD own{};
  ASSERT_TRUE(Communication::DeserializeTransCmd(sent.data(), sent.size(), own));
  EXPECT_EQ(own.command_kind, 2u);
  EXPECT_FALSE(pair->end(1).receive(sent)) << "sent once a turn";

  // The peer orders its monsters: the turn is fought.
  Communication::BTL_TRANSCMD peer{};
  peer.command_kind = 2;
  peer.scout_party = -1;
  ASSERT_TRUE(pair->end(1).send(Communication::SerializeTransCmd(peer)));
  runUntil([] { return BtlMain_GetState() != 2; });
  EXPECT_EQ(BtlMain_GetState(), 3);
  runUntil([] { return Btl_GetTurnCnt() == 1; });
  EXPECT_EQ(Btl_GetTurnCnt(), 1);
  Btl_Term();
  Net::setLink(nullptr);
  Communication::Finalize();
}

// One end of a duel over a socket to another process. Packets keep their bounds (a seqpacket
// pair) and at most one is handed over a frame, as a real connection paces them.
class SocketLink : public Corvane::Network::Battle::Link {
public:
  SocketLink(int fd, bool parent) : m_fd(fd), m_parent(parent) {}
  void nextFrame() { m_taken = false; }
  bool send(const std::vector<uint8_t>& packet) override {
    return !m_lost && ::send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(packet.size());
  }
  bool receive(std::vector<uint8_t>& packet) override {
    if (m_lost || m_taken) return false;
    // A short wait keeps the waiting side from spinning through its frames.
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, 2) <= 0) return false;
    uint8_t buf[256];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) m_lost = true;
    if (n <= 0) return false;
    packet.assign(buf, buf + n);
    m_taken = true;
    return true;
  }
  bool peerLost() const override { return m_lost; }
  bool isParent() const override { return m_parent; }

private:
  int m_fd;
  bool m_parent;
  bool m_taken = false;
  bool m_lost = false;
};

// What both peers must agree on, in the parent's view (its side 0 first): after every turn the
// HP and MP of each slot and the draws made so far, then the finish mode and the turn count.
std::vector<int32_t> playDuelSide(int fd, bool parent) {
  namespace Net = Corvane::Network::Battle;
  SocketLink link(fd, parent);
  Communication::Initialize();
  Net::setLink(&link);
  BtlEventLog::Reset();
  std::vector<int32_t> trace;
  const auto snapshot = [&trace, parent] {
    trace.push_back(Btl_GetTurnCnt());
    for (int s = 0; s < 2; ++s) {
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(parent ? s : 1 - s, slot);
        trace.push_back(m->exist != 0 ? m->prm.hp : -1);
        trace.push_back(m->exist != 0 ? m->prm.mp : -1);
      }
    }
    uint32_t h = 2166136261u;
    for (const SynRndDraw& d : SynRnd_GetLog()) h = (h ^ static_cast<uint32_t>(d.bound * 65599 + d.result)) * 16777619u;
    trace.push_back(static_cast<int32_t>(SynRnd_GetLog().size()));
    trace.push_back(static_cast<int32_t>(h));
  };
  DrawLog log;
  Btl_Init();
  int turn = 0;
  int frames = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;; ++frames) {
    link.nextFrame();
    if (Btl_Main() == 0) break;
    if (Btl_GetTurnCnt() != turn) {
      turn = Btl_GetTurnCnt();
      snapshot();
    }
    if (std::chrono::steady_clock::now() > deadline) {
      trace.push_back(-999);  // never ended
      break;
    }
  }
  const int fin = BtlDlvr_GetFinMode();
  // A victory on one side is a defeat on the other.
  trace.push_back(parent ? fin : fin == 1 ? 2 : fin == 2 ? 1 : fin);
  trace.push_back(BtlDlvr_GetTurnCnt());
  trace.push_back(Net::isPeerGivenUp() ? 1 : 0);
  Net::setLink(nullptr);
  Communication::Finalize();
  return trace;
}

// Two engines, each in its own process (every battle module keeps one state per process), play
// one duel over a socket pair with the same seed; both must fight it to the same end.
TEST_F(BtlMainTest, TwoEnginesPlayADuelToTheSameResult) {
  struct Mon {
    uint32_t uid;
    int hp, quick, attack;
  };
  // Distinct speeds and strengths, so a mirroring fault changes who acts first or how hard.
  static constexpr Mon parentSide[2] = {{7001, 90, 130, 140}, {7002, 120, 80, 110}};
  static constexpr Mon childSide[2] = {{8001, 100, 115, 125}, {8002, 80, 95, 150}};
  const auto lineUp = [](bool parent) {
    for (int slot = 0; slot < 2; ++slot) {
      for (int s = 0; s < 2; ++s) {
        const Mon& m = (s == 0) == parent ? parentSide[slot] : childSide[slot];
        BTLMNSINFO& info = put(s, slot, kSmall, m.hp, m.hp);
        info.uid = m.uid;
        info.prm.quick = static_cast<int16_t>(m.quick);
        info.prm.attack = static_cast<int16_t>(m.attack);
      }
    }
    Btl_SetBtlType(2);
    BtlDlvr_SetEnemyThink(1);
    BtlDlvr_SetRndSeed(20241);
  };

  int cmd[2];
  int result[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, cmd), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, result), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(cmd[0]);
    ::close(result[0]);
    lineUp(false);
    const std::vector<int32_t> trace = playDuelSide(cmd[1], false);
    const char* p = reinterpret_cast<const char*>(trace.data());
    std::size_t left = trace.size() * sizeof(int32_t);
    while (left > 0) {
      const ssize_t n = ::write(result[1], p, left);
      if (n <= 0) ::_exit(3);
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    // No test teardown in the child: the parent owns the fixture's files.
    ::_exit(0);
  }
  ::close(cmd[1]);
  ::close(result[1]);
  lineUp(true);
  const std::vector<int32_t> own = playDuelSide(cmd[0], true);
  ::close(cmd[0]);
  std::vector<int32_t> peer;
  int32_t v = 0;
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(result[0], reinterpret_cast<char*>(&v) + got, sizeof v - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == sizeof v) {
      peer.push_back(v);
      got = 0;
    }
  }
  ::close(result[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child engine failed: " << status;

  ASSERT_GE(own.size(), 3u);
  const std::size_t n = own.size();
  EXPECT_EQ(own[n - 1], 0) << "the peer was never handed to the AI";
  EXPECT_TRUE(own[n - 3] == 1 || own[n - 3] == 2) << "finish mode " << own[n - 3];
  EXPECT_GE(own[n - 2], 1) << "fought at least one turn";
  EXPECT_EQ(peer, own) << "the two engines fought different duels";
}

TEST_F(BtlMainTest, WholeFightIsWonAndCounted) {
  put(0, 0, kSmall, 999, 999);
  put(0, 1, kSmall, 999, 999);
  // One weak enemy: the allies' attacks decide the first turn.
  put(1, 0, kSmall, 5, 999);
  Btl_SetBtlType(1);
  Btl_Init();
  finish();
  EXPECT_EQ(BtlDlvr_GetFinMode(), 1);
  EXPECT_EQ(BtlDlvr_GetTurnCnt(), 0);
  EXPECT_GE(BtlEventLog::get().atck, 1);
}

TEST_F(BtlMainTest, AnActionOfAComboMemberCountsWithinTheCombo) {
  parties();
  Btl_Init();
  // The allies are held in a combo from the first frame on: their first action counts.
  EXPECT_TRUE(runUntil([] {
    for (int slot = 0; slot < 2; ++slot) BtlMns_SetCombo(BtlMns_GetBtlMns(0, slot), true);
    return BtlMain_GetComboActNum() > 0;
  }));
  EXPECT_EQ(BtlMain_GetComboActNum(), 1);
}

TEST_F(BtlMainTest, AnAllyWithoutActionsShowsItsMessageExceptInALostTurn) {
  parties();
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 2; });
  // The AI gave this turn's actions; the allies are left without any.
  BtlMns_GetBtlMns(0, 0)->act_cnt = 0;
  BtlMns_GetBtlMns(0, 1)->act_cnt = 0;
  runUntil([] { return BtlMain_GetState() == 52 || Btl_GetTurnCnt() == 1; });
  EXPECT_EQ(BtlMain_GetState(), 52);
  int group = 0, file = 0, number = 0, palette = 0;
  runUntil([] { return BtlMain_GetState() != 52; });
  D2BtlGetLastWndMsg(&group, &file, &number, &palette);
  EXPECT_EQ(group * 10000 + file * 1000 + number, 10056);
  Btl_Term();
}

TEST_F(BtlMainTest, BattleStartTraitsRunInTheirOrderWithFollowUps) {
  // Both traits always take effect, on either side.
  romgen::FeatTblWriter feats(1000);
  for (int id : {542, 251}) {
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  put(0, 0, kSmall, 999, 999, {542});
  put(0, 1, kSmall, 999, 999, {251});
  put(0, 2, kSmall, 999, 999, {251});
  put(1, 0, kSmall, 999, 999, {251});
  Btl_SetBtlType(1);
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 2; });
  int log[8] = {};
  const int n = BtlEventLog::get().featEfcLog(log, 8);
  // 542 before 251 by the priority table; 542 runs again as 994; 251 once per side.
  EXPECT_EQ(std::vector<int>(log, log + n), (std::vector<int>{542, 994, 251, 251}));
  Btl_Term();
  Feat_ReleaseFeatTbl();
}

// The priority table orders the list over the monsters' slots: the special form first.
TEST_F(BtlMainTest, BattleStartTraitsFollowThePriorityTable) {
  romgen::FeatTblWriter feats(1000);
  for (int id : {72, 572, 357, 857, 42, 542, 126, 626}) {
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  struct Case {
    std::vector<int> traits;  // of ally slots 0, 1, ...
    std::vector<int> run;
  };
  const Case cases[] = {
      {{72, 572}, {572, 72}},
      {{357, 857}, {857, 357}},
      {{72, 357}, {357, 72}},
      {{126, 626, 42}, {42, 626, 126}},
      {{42, 542}, {542, 994, 42}},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    for (size_t i = 0; i < c.traits.size(); ++i) put(0, static_cast<int>(i), kSmall, 999, 999, {c.traits[i]});
    put(1, 0, kSmall, 999, 999);
    Btl_SetBtlType(1);
    BtlEventLog::Reset();
    Btl_Init();
    runUntil([] { return BtlMain_GetState() == 2; });
    EXPECT_EQ(BtlEventLog::get().feats, c.run) << c.traits[0] << " " << c.traits[1];
    Btl_Term();
  }
  // One trait on both sides: the allies' entry comes first.
  BtlDlvr_Init();
  put(0, 0, kSmall, 999, 999, {572});
  put(1, 0, kSmall, 999, 999, {572});
  Btl_SetBtlType(1);
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 2; });
  const auto& s = BtlMainDetail::state();
  ASSERT_NE(s.startFeat[1].mns, nullptr);
  EXPECT_EQ(s.startFeat[0].mns->side, 0);
  EXPECT_EQ(s.startFeat[1].mns->side, 1);
  Btl_Term();
  Feat_ReleaseFeatTbl();
}

// One battle-start entry played alone: which effect runs it (the tension and status effects keep
// no target), its target, the Ganbariya follow-up and the hand-over to the type conversions.
TEST_F(BtlMainTest, BattleStartEntriesRunByTheirTraits) {
  ASSERT_NO_FATAL_FAILURE(writeTraitActions());
  struct Case {
    int trait;
    int mark;  // a trait mark set on the monster, or 0
    int targetSide;  // -1: no target kept
    std::vector<int> feats;
    int announced;  // a trait message of group 8 shown, or -1
  };
  const Case cases[] = {
      {43, 0, -1, {43}, -1},   {543, 0, 0, {543, 961}, -1}, {57, 0, -1, {57}, -1}, {995, 0, -1, {995}, -1},
      {72, 0, -1, {72}, -1},   {858, 0, -1, {858}, -1},      {97, 0, 1, {97}, -1},  {98, 0, 0, {98}, -1},
      {98, 963, 0, {98}, 963},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    parties();
    Btl_Init();
    runUntil([] { return Btl_GetTurnCnt() == 1 && BtlMain_GetState() == 2; });
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (c.mark != 0) BtlMns_SetActFeat(m, c.mark);
    BtlEventLog::Reset();
    auto& s = BtlMainDetail::state();
    std::memset(s.startFeat, 0, sizeof(s.startFeat));
    s.startFeat[0] = {static_cast<uint16_t>(c.trait), m};
    s.startFeatPos = 0;
    s.target = nullptr;
    s.conviReturn = 0;
    s.sub = 0;
    s.state = 40;
    std::vector<int> msgs;
    for (int i = 0; i < kFrameCap && BtlMain_GetState() == 40; ++i) {
      Btl_Main();
      int group = 0, file = 0, number = 0, palette = 0;
      D2BtlGetLastWndMsg(&group, &file, &number, &palette);
      if (group == 8 && (msgs.empty() || msgs.back() != number)) msgs.push_back(number);
    }
    EXPECT_EQ(s.conviReturn, 1) << c.trait;
    EXPECT_EQ(BtlEventLog::get().feats, c.feats) << c.trait;
    if (c.targetSide < 0) {
      EXPECT_EQ(s.target, nullptr) << c.trait;
    } else {
      ASSERT_NE(s.target, nullptr) << c.trait;
      EXPECT_EQ(s.target->side, c.targetSide) << c.trait;
    }
    if (c.announced >= 0) {
      EXPECT_NE(std::find(msgs.begin(), msgs.end(), c.announced), msgs.end()) << c.trait;
    }
    Btl_Term();
  }
  Feat_ReleaseFeatTbl();
}

// 127 and 236 draw a key each, in list order; the higher key runs first, while 627, without a key,
// keeps its place at the head.
TEST_F(BtlMainTest, BattleStartTraitsWithKeysRunByTheirKeys) {
  romgen::FeatTblWriter feats(1000);
  for (int id : {627, 127, 236}) {
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  bool swapped = false, kept = false;
  for (unsigned seed = 1; seed < 20 && !(swapped && kept); ++seed) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 999, 999, {627});
    put(0, 1, kSmall, 999, 999, {127});
    put(0, 2, kSmall, 999, 999, {236});
    put(1, 0, kSmall, 999, 999);
    Btl_SetBtlType(1);
    BtlEventLog::Reset();
    SynRnd_SetRandSeed(seed);
    DrawLog draws;
    Btl_Init();
    runUntil([] { return BtlMain_GetState() == 2; });
    std::vector<int> keys;
    for (const SynRndDraw& d : draws.draws()) {
      if (d.bound == 9999) keys.push_back(d.result);
    }
    ASSERT_EQ(keys.size(), 2u) << seed;
    int log[8] = {};
    const int n = BtlEventLog::get().featEfcLog(log, 8);
    const std::vector<int> expected = keys[1] > keys[0] ? std::vector<int>{627, 236, 127} : std::vector<int>{627, 127, 236};
    EXPECT_EQ(std::vector<int>(log, log + n), expected) << seed;
    (keys[1] > keys[0] ? swapped : kept) = true;
    Btl_Term();
  }
  EXPECT_TRUE(swapped && kept);
  Feat_ReleaseFeatTbl();
}

// Status 36 gives its monster one more action after the order, from the first copyable action of
// its imitation list; the status ends when the list is used up.
TEST_F(BtlMainTest, ImitationGivesAnExtraActionAfterTheOrder) {
  struct Case {
    int listed;
    int actions;  // of the ally in slot 0 in the turn
  };
  for (const Case& c : {Case{kCopied, 2}, Case{kAttack, 1}}) {
    BtlDlvr_Init();
    parties();
    struct Count {
      int n = 0;
    } count;
    BtlEventLog::get().onActionFn = [](const BtlEventListener::ActionEvent& e, void* user) {
      if (e.side == 0 && e.slot == 0 && Btl_GetTurnCnt() == 1) ++static_cast<Count*>(user)->n;
    };
    BtlEventLog::get().user = &count;
    Btl_Init();
    // Inside the turn's first action: the turn start has cleared the lists by then.
    runUntil([] { return Btl_GetTurnCnt() == 1 && BtlMain_GetState() == 6; });
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    m->sts.level[36] = 1;
    m->sts.turn[36] = static_cast<int8_t>(kBtlStsTurnFixed);
    m->mane_list[0] = static_cast<uint16_t>(c.listed);
    m->mane_cnt = 1;
    runUntil([] { return Btl_GetTurnCnt() == 2; });
    EXPECT_EQ(count.n, c.actions) << c.listed;
    EXPECT_EQ(m->sts.level[36], 0) << "the list is used up: " << c.listed;
    BtlEventLog::get().onActionFn = nullptr;
    Btl_Term();
  }
}

TEST_F(BtlMainTest, ABossWithoutAnEventActionActsOncePerTurn) {
  parties();
  BtlDlvr_GetPartyEnmyInfo(0)->info.boss_class = 1;
  struct Count {
    int boss[8] = {};
  } count;
  BtlEventLog::get().onActionFn = [](const BtlEventListener::ActionEvent& e, void* user) {
    if (e.side == 1 && e.slot == 0 && Btl_GetTurnCnt() < 8) ++static_cast<Count*>(user)->boss[Btl_GetTurnCnt()];
  };
  BtlEventLog::get().user = &count;
  Btl_Init();
  runUntil([] { return Btl_GetTurnCnt() == 3; });
  for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(count.boss[turn], 1) << turn;
  BtlEventLog::get().onActionFn = nullptr;
  Btl_Term();
}

// A lone ally with a trait that acts only when the monster can (281) and one that acts also
// when it cannot (366, from the third turn on, alone in the party).
TEST_F(BtlMainTest, StartOfTurnTraitsOfAMonsterThatCannotAct) {
  romgen::FeatTblWriter feats(1000);
  for (int id : {281, 366}) {
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  for (bool asleep : {false, true}) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 999, 999, {281, 366});
    put(1, 0, kSmall, 999, 999);
    Btl_SetBtlType(1);
    BtlEventLog::Reset();
    Btl_Init();
    runUntil([] { return Btl_GetTurnCnt() == 2 && BtlMain_GetState() == 2; });
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (asleep) m->sts.level[9] = 1;
    const int skillsBefore = BtlEventLog::get().tkg;
    int before[32] = {};
    const int n0 = BtlEventLog::get().featEfcLog(before, 32);
    // The third turn: its start-of-turn traits, then its actions.
    runUntil([] { return Btl_GetTurnCnt() == 3; });
    int log[32] = {};
    const int n = BtlEventLog::get().featEfcLog(log, 32);
    EXPECT_EQ(std::vector<int>(log + n0, log + n), std::vector<int>{366}) << asleep;
    // 281 plays its skill only while the monster can act.
    EXPECT_EQ(BtlEventLog::get().tkg - skillsBefore, asleep ? 0 : 1) << asleep;
    Btl_Term();
  }
  Feat_ReleaseFeatTbl();
}

// One start-of-turn entry of an ally, played alone from the command wait of the first turn: the
// skill it starts, the trait effects it sets up (with its follow-up) and the messages shown.
struct TurnFeatRun {
  std::vector<int> skills;
  std::vector<int> feats;
  std::vector<int> msgs;
  BTLMNS* target = nullptr;
};

struct SkillLog final : BtlEventListener::Listener {
  BtlEventLog* log = nullptr;
  std::vector<int> skills;
  void onSkillStart(int action) override {
    skills.push_back(action);
    log->onSkillStart(action);
  }
  void onFeat(int feat) override { log->onFeat(feat); }
};

TEST_F(BtlMainTest, StartOfTurnTraitEntriesRunByTheirTraits) {
  ASSERT_NO_FATAL_FAILURE(writeTraitActions());
  struct Case {
    int trait;
    int status;  // on the ally, or -1; past the status ids a trait mark
    std::vector<int> skills;  // {-1}: one skill, told by its message
    std::vector<int> feats;
    int announced;  // trait message number shown (group 8), or -1
    int targetSide;  // of the kept target, -1 unchecked
  };
  const Case cases[] = {
      {87, -1, {171}, {}, 87, 1},      {344, -1, {171}, {}, 87, 1},     {587, -1, {171}, {}, 587, 1},
      {88, -1, {169}, {}, 88, 0},      {105, -1, {218}, {}, 105, 0},    {605, -1, {218}, {}, 605, 0},
      {781, -1, {170}, {}, 781, 1},    {281, 9, {}, {}, -1, -1},        {40, 9, {}, {40}, -1, -1},
      {189, 11, {}, {}, -1, -1},       {690, 11, {}, {}, -1, -1},       {189, -1, {}, {189}, -1, -1},    {690, -1, {}, {690, 989}, -1, -1},
      {542, -1, {}, {542, 994}, -1, -1}, {550, -1, {}, {550, 960}, -1, -1}, {97, -1, {}, {97}, -1, 1},
      {98, -1, {}, {98}, -1, 0},
      {98, 963, {-1}, {98}, 963, -1},  // 963 (above the status ids): the Ganbariya mark, set here
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    parties();
    BtlEventLog::Reset();
    SkillLog skills;
    skills.log = &BtlEventLog::get();
    BtlEventListener::Set(&skills);
    Btl_Init();
    runUntil([] { return Btl_GetTurnCnt() == 1 && BtlMain_GetState() == 2; });
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (c.status >= 0 && c.status < kBtlStsNum) m->sts.level[c.status] = 1;
    if (c.status >= kBtlStsNum) BtlMns_SetActFeat(m, c.status);
    BtlEventLog::get().feats.clear();
    skills.skills.clear();
    BtlEventListener::Set(&skills);  // the log's getter listens again
    auto& s = BtlMainDetail::state();
    std::memset(s.turnFeat, 0, sizeof(s.turnFeat));
    s.turnFeat[0] = {static_cast<uint16_t>(c.trait), m};
    s.turnFeatCnt = 1;
    s.turnFeatPos = 0;
    s.sub = 0;
    s.state = 32;
    std::vector<int> msgs;
    BTLMNS* target = nullptr;
    for (int i = 0; i < kFrameCap && BtlMain_GetState() == 32; ++i) {
      Btl_Main();
      if (target == nullptr) target = s.target;
      int group = 0, file = 0, number = 0, palette = 0;
      D2BtlGetLastWndMsg(&group, &file, &number, &palette);
      if (group == 8 && (msgs.empty() || msgs.back() != number)) msgs.push_back(number);
    }
    EXPECT_EQ(BtlMain_GetState(), 33) << c.trait;
    if (c.skills == std::vector<int>{-1}) {
      EXPECT_EQ(skills.skills.size(), 1u) << c.trait;
    } else {
      EXPECT_EQ(skills.skills, c.skills) << c.trait;
    }
    EXPECT_EQ(BtlEventLog::get().feats, c.feats) << c.trait;
    if (c.announced >= 0) {
      EXPECT_EQ(msgs, std::vector<int>{c.announced}) << c.trait;
    }
    if (c.targetSide >= 0) {
      ASSERT_NE(target, nullptr) << c.trait;
      EXPECT_EQ(target->side, c.targetSide) << c.trait;
    }
    BtlEventListener::Set(&BtlEventLog::get());
    Btl_Term();
  }
  Feat_ReleaseFeatTbl();
}

// Allies first in the list; a turn of one side only collects that side's traits.
TEST_F(BtlMainTest, StartOfTurnTraitsAreCollectedForTheSidesThatAct) {
  romgen::FeatTblWriter feats(1000);
  romgen::FeatRow row;
  row.rateEnmy = row.rateAlly = row.rateVs = 100;
  feats.set(281, row);
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  struct Case {
    int allyOnly, enmyOnlyPreAtck, enmyOnlyLost;
    std::vector<int> sides;  // of the entries, in list order
  };
  const Case cases[] = {{0, 0, 0, {0, 1}}, {1, 0, 0, {0}}, {0, 1, 0, {1}}, {0, 0, 1, {1}}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 999, 999, {281});
    put(1, 0, kSmall, 999, 999, {281});
    Btl_SetBtlType(1);
    Btl_Init();
    runUntil([] { return Btl_GetTurnCnt() == 1 && BtlMain_GetState() == 2; });
    auto& s = BtlMainDetail::state();
    s.allyOnly = static_cast<uint8_t>(c.allyOnly);
    s.enmyOnlyPreAtck = static_cast<uint8_t>(c.enmyOnlyPreAtck);
    s.enmyOnlyLost = static_cast<uint8_t>(c.enmyOnlyLost);
    s.sub = 0;
    s.state = 31;
    Btl_Main();
    std::vector<int> sides;
    for (int i = 0; i < s.turnFeatCnt; ++i) sides.push_back(s.turnFeat[i].mns->side);
    EXPECT_EQ(sides, c.sides) << c.allyOnly << c.enmyOnlyPreAtck << c.enmyOnlyLost;
    Btl_Term();
  }
  Feat_ReleaseFeatTbl();
}

// Of the start-of-turn traits 127, 236, 247, 248 and 255-262 each draws a key; 281 draws none.
TEST_F(BtlMainTest, StartOfTurnTraitsDrawAKeyEachForTheKeyedOnes) {
  romgen::FeatTblWriter feats(1000);
  for (int id : {247, 248, 257, 262, 281}) {
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  put(0, 0, kSmall, 999, 999, {247, 248});
  put(0, 1, kSmall, 999, 999, {281});
  put(1, 0, kSmall, 999, 999, {262});
  put(1, 1, kSmall, 999, 999, {257});
  Btl_SetBtlType(1);
  Btl_Init();
  runUntil([] { return Btl_GetTurnCnt() == 1 && BtlMain_GetState() == 2; });
  auto& s = BtlMainDetail::state();
  s.sub = 0;
  s.state = 31;
  DrawLog draws;
  Btl_Main();
  std::vector<int> listed;
  for (int i = 0; i < s.turnFeatCnt; ++i) listed.push_back(s.turnFeat[i].feat);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int>{247, 248, 257, 262, 281}));
  int keys = 0;
  for (const SynRndDraw& d : draws.draws()) keys += d.bound == 9999 ? 1 : 0;
  EXPECT_EQ(keys, 4);
  Btl_Term();
  Feat_ReleaseFeatTbl();
}

// Actions per side in each of the first turns, as the sequences played them.
struct SideActions {
  int bySide[4][2] = {};
};

void countActions(const BtlEventListener::ActionEvent& e, void* user) {
  const int turn = Btl_GetTurnCnt();
  if (turn < 4) ++static_cast<SideActions*>(user)->bySide[turn][e.side & 1];
}

TEST_F(BtlMainTest, PreEmptiveTurnOfTheAlliesAtEveryQuickLevel) {
  for (int quick : {0, 2}) {
    BtlDlvr_Init();
    parties();
    BtlDlvr_SetPreAtckUp(3);  // the allies strike first (value 2)
    BtlEventLog::Reset();
    SideActions count;
    BtlEventLog::get().onActionFn = countActions;
    BtlEventLog::get().user = &count;
    RecordingCallback menus;
    Btl_Init();
    runUntil([] { return BtlMain_GetState() == 37; });
    EXPECT_EQ(menus.count('p'), 1) << "the menus are told of the pre-emptive turn";
    Btl_SetQuickLevel(static_cast<int8_t>(quick));
    int frames = 0;
    while (BtlMain_GetState() == 37 && frames < 200) {
      Btl_Main();
      ++frames;
    }
    int group = 0, file = 0, number = 0, palette = 0;
    D2BtlGetLastWndMsg(&group, &file, &number, &palette);
    EXPECT_EQ(number, 64);
    // The message stays 45 frames whatever the quick level, then one frame removes it.
    EXPECT_EQ(frames, 45 + 1) << quick;
    EXPECT_TRUE(BtlMain_IsActAllyOnly());
    runUntil([] { return Btl_GetTurnCnt() == 2; });
    EXPECT_EQ(count.bySide[0][0], 2);
    EXPECT_EQ(count.bySide[0][1], 0) << "no enemy acts in the allies' turn";
    EXPECT_EQ(count.bySide[1][1], 2);
    EXPECT_FALSE(BtlMain_IsActAllyOnly());
    BtlEventLog::get().onActionFn = nullptr;
    Btl_Term();
    Btl_SetQuickLevel(static_cast<int8_t>(0));
  }
}

TEST_F(BtlMainTest, RoundCancelSkipsTheRestOfTheTurn) {
  parties();
  SideActions count;
  BtlEventLog::get().onActionFn = countActions;
  BtlEventLog::get().user = &count;
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 6; });
  BtlMain_SetRoundCancel(true);
  runUntil([] { return Btl_GetTurnCnt() == 1; });
  EXPECT_EQ(count.bySide[0][0] + count.bySide[0][1], 1);
  EXPECT_FALSE(BtlMain_IsRoundCancel());
  runUntil([] { return Btl_GetTurnCnt() == 2; });
  EXPECT_EQ(count.bySide[1][0] + count.bySide[1][1], 4) << "the next turn is whole";
  BtlEventLog::get().onActionFn = nullptr;
  Btl_Term();
}

TEST_F(BtlMainTest, TempoUp) {
  struct Case {
    int quick;
    bool combo;
    int frames;
    int result;
  };
  const Case cases[] = {{0, false, 30, 30}, {2, false, 30, 10}, {2, true, 30, 6}, {0, true, 30, 20},
                        {0, true, 3, 2},    {0, true, 1, 0},    {1, false, 45, 22}};
  for (const Case& c : cases) {
    Btl_SetQuickLevel(static_cast<int8_t>(c.quick));
    BtlMain_SetCombo(c.combo);
    EXPECT_EQ(BtlMain_TempoUp(static_cast<unsigned char>(c.frames)), c.result) << c.quick << " " << c.combo;
  }
  BtlMain_SetCombo(false);
}

TEST_F(BtlMainTest, FieldAttributeCountsDownAtTurnEnds) {
  put(0, 0, kSmall, 50, 50);
  put(1, 0, kSmall, 50, 50);
  BtlMns_CopyDlvrToMns();
  BTLMNS* a = BtlMns_GetBtlMns(0, 0);
  BTLMNS* e = BtlMns_GetBtlMns(1, 0);
  BtlMain_InitFldAttr();
  // Status 44 lasts 2 turns; one extra turn makes 3, counting the end of this turn.
  BtlMain_AddFldAttr(0x1, 1, 1);
  BtlMain_SetFldAttrStatus();
  EXPECT_NE(a->sts.level[44], 0);
  EXPECT_NE(e->sts.level[44], 0);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x1), 3);
  EXPECT_EQ(BtlMain_GetFldAttrSide(), 1);
  BtlMain_UpdateFldAttr();
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x1);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x1), 2);
  // Side-only attribute 0x4 keeps 0x1; while it has not started, every attribute shows its full
  // length (its extra turn was used up when its countdown started).
  BtlMain_AddFldAttr(0x4, 0, 5);
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x5);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x1), 2);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x4), 2);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x3), 0);
  BtlMain_UpdateFldAttr();
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x5);
  EXPECT_NE(a->sts.level[55], 0);
  EXPECT_EQ(e->sts.level[55], 0);
  BtlMain_UpdateFldAttr();
  EXPECT_EQ(BtlMain_GetFldAttr(), 0);
  EXPECT_EQ(a->sts.level[44], 0);
  EXPECT_EQ(a->sts.level[55], 0);

  // An exclusive attribute replaces the other exclusive one; showing the word clears its status.
  BtlMain_AddFldAttr(0x1, 0, 0);
  BtlMain_SetFldAttrStatus();
  BtlMain_AddFldAttr(0x10, 0, 0);
  BtlMain_SetFldAttrStatus();
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x10);
  EXPECT_EQ(a->sts.level[44], 0);
  EXPECT_NE(a->sts.level[54], 0);
  // Re-adding while in force restarts the countdown with the larger extra turns.
  BtlMain_UpdateFldAttr();
  BtlMain_AddFldAttr(0x10, 0, 2);
  BtlMain_AddFldAttr(0x10, 0, 1);
  BtlMain_UpdateFldAttr();
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x10), 3);
  // One turn left of 0x10; a newly added 0x4 makes every attribute show its full length again.
  BtlMain_UpdateFldAttr();
  BtlMain_UpdateFldAttr();
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x10), 1);
  BtlMain_AddFldAttr(0x4, 0, 0);
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x10), 2);
  // 0x2 is exclusive too, either way round; the side-only attributes stay.
  BtlMain_InitFldAttr();
  BtlMain_AddFldAttr(0x2, 0, 0);
  BtlMain_AddFldAttr(0x8, 1, 0);
  BtlMain_AddFldAttr(0x10, 0, 0);
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x18);
  BtlMain_AddFldAttr(0x2, 0, 0);
  EXPECT_EQ(BtlMain_GetFldAttr(), 0xA);
}

// Each attribute's status, the sides it covers and whether it keeps extra turns.
TEST_F(BtlMainTest, FieldAttributeStatusesSidesAndExtraTurns) {
  put(0, 0, kSmall, 50, 50);
  put(1, 0, kSmall, 50, 50);
  BtlMns_CopyDlvrToMns();
  BTLMNS* a = BtlMns_GetBtlMns(0, 0);
  BTLMNS* e = BtlMns_GetBtlMns(1, 0);
  struct Case {
    unsigned short bit;
    int status;
    bool ally;
    bool enemy;
    bool extra;
  };
  const Case cases[] = {
      {0x1, 44, true, true, true},     {0x2, 45, true, true, false},   {0x4, 55, true, false, false},
      {0x8, 55, false, true, false},   {0x10, 54, true, true, true},   {0x20, 58, true, true, false},
      {0x40, 60, true, true, true},    {0x80, 61, true, true, true},   {0x100, 78, true, true, true},
  };
  for (const Case& c : cases) {
    std::memset(a->sts.level, 0, sizeof(a->sts.level));
    std::memset(e->sts.level, 0, sizeof(e->sts.level));
    BtlMain_InitFldAttr();
    BtlMain_AddFldAttr(c.bit, 0, 2);
    BtlMain_SetFldAttrStatus();
    EXPECT_EQ(a->sts.level[c.status] != 0, c.ally) << "bit " << c.bit;
    EXPECT_EQ(e->sts.level[c.status] != 0, c.enemy) << "bit " << c.bit;
    const int length = BtlDat_GetStatusInfo(c.status)->turn_base + (c.extra ? 2 : 0);
    EXPECT_EQ(BtlMain_GetFldAttrTurn(c.bit), length) << "bit " << c.bit;
    BtlMain_UpdateFldAttr();
    EXPECT_EQ(BtlMain_GetFldAttrTurn(c.bit), length - 1) << "bit " << c.bit;
  }
}

TEST_F(BtlMainTest, FieldAttributeOfLengthThreeEndsAtTheThirdTurnEndOfAFight) {
  parties();
  Btl_Init();
  runUntil([] { return BtlMain_GetState() == 2; });
  BtlMain_AddFldAttr(0x20, 0, 0);  // status 58: 2 turns
  BtlMain_AddFldAttr(0x4, 0, 0);   // status 55: 2 turns
  BtlMain_SubFldAttr(0x4);
  BtlMain_AddFldAttr(0x1, 0, 1);   // 2 + 1
  runUntil([] { return Btl_GetTurnCnt() == 2; });
  EXPECT_EQ(BtlMain_GetFldAttr(), 0x1) << "0x20 was replaced by 0x1";
  runUntil([] { return Btl_GetTurnCnt() == 3; });
  EXPECT_EQ(BtlMain_GetFldAttr(), 0);
  Btl_Term();
}

TEST_F(BtlMainTest, TypeConversionListsAndTheirReset) {
  put(0, 0, kSmall, 50, 50);
  put(1, 0, kSmall, 50, 50);
  BtlMns_CopyDlvrToMns();
  BtlMain_ClearTypeConvi();
  BTLMNS* a = BtlMns_GetBtlMns(0, 0);
  // The weak event's chance is 20 in 100 for an ally and 10 for an enemy, outside tamer battles.
  struct Case {
    int side;
    unsigned seed;  // its first draw of 100 is the one named
    int added;
  };
  const Case chances[] = {{0, 82000246 /* 19 */, 1}, {0, 36000108 /* 20 */, 0},
                          {1, 132000396 /* 9 */, 1}, {1, 86000258 /* 10 */, 0}};
  Btl_SetBtlType(0);
  for (const Case& c : chances) {
    SynRnd_SetRandSeed(c.seed);
    EXPECT_EQ(BtlMain_SetTypeConvi_Weak(BtlMns_GetBtlMns(c.side, 0)), c.added) << c.side << " " << c.seed;
  }
  BtlMain_ClearTypeConvi();
  // The small kind is of family 1: the weak event; its chance is drawn once per try.
  int added = 0;
  for (int i = 0; i < 200 && added < 2; ++i) {
    DrawLog log;
    added += BtlMain_SetTypeConvi_Weak(a);
    ASSERT_EQ(log.bounds(), std::vector<int>{100});
  }
  ASSERT_EQ(added, 2);
  EXPECT_EQ(BtlMain_GetTypeConviCnt(0), 2);
  EXPECT_EQ(BtlMain_GetTypeConviSlot(0, 1), 0);
  // Another family's event draws nothing.
  {
    DrawLog log;
    EXPECT_EQ(BtlMain_SetTypeConvi_Atck(a), 0);
    EXPECT_TRUE(log.draws().empty());
  }
  EXPECT_EQ(BtlMain_SetTypeConvi_Reset(a), 2);
  EXPECT_EQ(BtlMain_GetTypeConviCnt(0), 0);
  EXPECT_EQ(BtlMain_SetTypeConvi_Reset(a), 0);
  // During a combo nobody converts.
  BtlMain_SetCombo(true);
  EXPECT_FALSE(BtlMain_IsInvokeTypeConvi(a));
  BtlMain_SetCombo(false);
}

// The chance of a try grows with the data size and with a same-family helper's trait; each row
// is rolled just below and on the chance it names.
TEST_F(BtlMainTest, TypeConversionChances) {
  enum Event { kWeak, kRecover };
  struct Case {
    Event event;
    int side;      // side of the monster tried
    int kind;      // its kind: family and size
    int type;      // battle type (2: a tamer battle)
    std::initializer_list<int> helperFeats;  // a small ally in slot 1 of the tried side
    std::initializer_list<int> ownFeats;
    int chance;
  };
  const Case cases[] = {
      {kWeak, 0, kMedium, 0, {}, {}, 30},          // data size 1: x 3/2
      {kWeak, 0, kLarge, 0, {}, {}, 40},           // data size 2: x 2
      {kRecover, 0, kGiant, 0, {}, {}, 50},        // data size 3: x 5/2 of the ally base 20
      {kRecover, 1, kGiant, 0, {}, {}, 25},        // of the enemy base 10
      {kWeak, 1, kSmall, 2, {}, {}, 25},           // the tamer-battle base
      {kWeak, 0, kSmall, 0, {291}, {}, 40},        // a same-family helper doubles
      {kWeak, 0, kSmall, 0, {791}, {}, 60},        // or triples
      {kWeak, 0, kSmall, 0, {291}, {791}, 60},     // the first slot that has one decides
      {kWeak, 0, kSmall, 0, {791}, {291}, 40},
      {kRecover, 0, kGiant, 0, {291}, {}, 50},     // a helper of another family does nothing
  };
  auto seedDrawing = [](int value) {
    for (unsigned seed = 1;; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(100) == value) return seed;
    }
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(c.side, 0, c.kind, 50, 50, c.ownFeats);
    put(c.side, 1, kSmall, 50, 50, c.helperFeats);
    put(1 - c.side, 0, kSmall, 50, 50);
    BtlMns_CopyDlvrToMns();
    Btl_SetBtlType(c.type);
    BTLMNS* tried = BtlMns_GetBtlMns(c.side, 0);
    BTLMNS* other = BtlMns_GetBtlMns(1 - c.side, 0);
    for (int draw : {c.chance - 1, c.chance}) {
      BtlMain_ClearTypeConvi();
      SynRnd_SetRandSeed(seedDrawing(draw));
      const int added = c.event == kWeak ? BtlMain_SetTypeConvi_Weak(tried) : BtlMain_SetTypeConvi_Recover(other);
      EXPECT_EQ(added, draw < c.chance ? 1 : 0) << c.kind << " side " << c.side << " draw " << draw;
    }
  }
  Btl_SetBtlType(0);
}

// Each event tries monsters of its own family: the monster named, the other side's party, or
// everyone. Each row is rolled just below and on its chance; a chance of 0 is never tried.
TEST_F(BtlMainTest, TypeConversionEventsTheirMonstersAndBases) {
  constexpr int kFamily4 = 6;  // kinds 6-9 are of families 4-7 and 10 of family 8
  constexpr int kFamily1 = 11, kFamily3 = 12;  // of size 0, as the others
  enum Event { kEnmyPowerUp, kAtck, kAllyPowerUp, kSpellAtck, kDeath, kRevive, kWeak, kRecover };
  std::map<int, romgen::EnmyKindRow> kinds = {{kSmall, smallKind()}, {kOther, kind(2, 0)}};
  for (int f = 4; f <= 8; ++f) kinds[kFamily4 + f - 4] = kind(static_cast<unsigned>(f), 0);
  kinds[kFamily1] = kind(1, 0);
  kinds[kFamily3] = kind(3, 0);
  loadKinds(kinds);
  struct Case {
    Event event;
    int family;
    int side;  // side of the monster tried
    int hp;
    int type;  // battle type (2: a tamer battle)
    int chance;
  };
  const Case cases[] = {
      {kEnmyPowerUp, 2, 0, 50, 0, 5},  {kEnmyPowerUp, 2, 1, 50, 2, 10}, {kAtck, 4, 1, 50, 0, 5},
      {kAtck, 4, 0, 50, 2, 10},        {kAtck, 4, 0, 0, 0, 0},          {kAllyPowerUp, 5, 0, 50, 0, 10},
      {kAllyPowerUp, 5, 1, 50, 0, 5},  {kAllyPowerUp, 5, 1, 50, 2, 10}, {kSpellAtck, 6, 0, 50, 0, 5},
      {kSpellAtck, 6, 1, 50, 2, 10},   {kSpellAtck, 6, 0, 0, 0, 0},     {kDeath, 7, 0, 50, 0, 10},
      {kDeath, 7, 1, 50, 0, 5},        {kDeath, 7, 1, 50, 2, 15},       {kDeath, 7, 0, 0, 0, 0},
      {kRevive, 8, 0, 50, 0, 20},      {kRevive, 8, 1, 50, 0, 10},      {kRevive, 8, 0, 50, 2, 25},
      {kRevive, 8, 1, 0, 0, 10},
      {kWeak, 1, 0, 50, 0, 20},        {kWeak, 1, 1, 50, 0, 10},        {kWeak, 1, 1, 50, 2, 25},
      {kRecover, 3, 0, 50, 0, 20},     {kRecover, 3, 1, 50, 0, 10},     {kRecover, 3, 1, 50, 2, 20},
  };
  auto seedDrawing = [](int value) {
    for (unsigned seed = 1;; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(100) == value) return seed;
    }
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    const int kindNo = c.family == 1 ? kFamily1 : c.family == 2 ? kOther : c.family == 3 ? kFamily3 : kFamily4 + c.family - 4;
    put(c.side, 0, kindNo, 50, 50);
    put(1 - c.side, 0, kSmall, 50, 50);
    BtlMns_CopyDlvrToMns();
    BtlMns_GetBtlMns(c.side, 0)->prm.hp = static_cast<int16_t>(c.hp);
    Btl_SetBtlType(c.type);
    BTLMNS* tried = BtlMns_GetBtlMns(c.side, 0);
    BTLMNS* other = BtlMns_GetBtlMns(1 - c.side, 0);
    const std::vector<int> draws = c.chance == 0 ? std::vector<int>{0} : std::vector<int>{c.chance - 1, c.chance};
    for (int draw : draws) {
      BtlMain_ClearTypeConvi();
      SynRnd_SetRandSeed(seedDrawing(draw));
      int added = 0;
      switch (c.event) {
        case kEnmyPowerUp: added = BtlMain_SetTypeConvi_EnmyPowerUp(other); break;
        case kAtck: added = BtlMain_SetTypeConvi_Atck(tried); break;
        case kAllyPowerUp: added = BtlMain_SetTypeConvi_AllyPowerUp(tried); break;
        case kSpellAtck: added = BtlMain_SetTypeConvi_SpellAtck(tried); break;
        case kDeath: added = BtlMain_SetTypeConvi_Death(); break;
        case kRevive: added = BtlMain_SetTypeConvi_Revive(); break;
        case kWeak: added = BtlMain_SetTypeConvi_Weak(tried); break;
        case kRecover: added = BtlMain_SetTypeConvi_Recover(other); break;
      }
      const int expected = draw < c.chance ? 1 : 0;
      EXPECT_EQ(added, expected) << "event " << c.event << " side " << c.side << " draw " << draw;
      EXPECT_EQ(BtlMain_GetTypeConviCnt(c.side), expected) << "event " << c.event << " side " << c.side;
    }
  }
  Btl_SetBtlType(0);

  // A fall or a revival lists a monster once however often it comes; the sides are tried in
  // the order the battle shows them, so the first draw goes to side 1 in a reversed battle.
  for (bool reversed : {false, true}) {
    BtlDlvr_Init();
    put(0, 0, kFamily4 + 3, 50, 50);
    put(1, 0, kFamily4 + 3, 50, 50);
    BtlMns_CopyDlvrToMns();
    Btl_SetRule(reversed ? bit(34) : 0);
    BtlMain_ClearTypeConvi();
    unsigned seed = 1;
    for (;; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(100) == 0 && SynRnd_GetRand(100) == 99) break;
    }
    SynRnd_SetRandSeed(seed);
    EXPECT_EQ(BtlMain_SetTypeConvi_Death(), 1);
    EXPECT_EQ(BtlMain_GetTypeConviCnt(reversed ? 1 : 0), 1) << "reversed " << reversed;
    SynRnd_SetRandSeed(seedDrawing(0));
    BtlMain_SetTypeConvi_Death();
    EXPECT_EQ(BtlMain_GetTypeConviCnt(reversed ? 1 : 0), 1) << "listed once, reversed " << reversed;
  }
  Btl_SetRule(0);
}

TEST_F(BtlMainTest, LivingDeadPairAndSoulLinkList) {
  for (int slot = 0; slot < 2; ++slot) {
    put(0, slot, kSmall, 50, 50);
    put(1, slot, kSmall, 50, 50);
  }
  BtlMns_CopyDlvrToMns();
  BTLMNS* a0 = BtlMns_GetBtlMns(0, 0);
  BTLMNS* a1 = BtlMns_GetBtlMns(0, 1);
  BTLMNS* e0 = BtlMns_GetBtlMns(1, 0);
  BtlMain_SetLivingDeadMns(0, 0);
  BtlMain_SetLivingDeadMns(0, 1);  // the first place holds an ally: nothing
  EXPECT_EQ(BtlMain_GetLivingDeadMns(1), nullptr);
  BtlMain_SetLivingDeadMns(1, 0);
  EXPECT_EQ(BtlMain_GetLivingDeadMns(1), e0);
  EXPECT_TRUE(BtlMain_IsLivingDeadMns(1));
  EXPECT_TRUE(BtlMain_IsLivingDeadMns(a0));
  EXPECT_FALSE(BtlMain_IsLivingDeadMns(a1));
  BtlMain_ResetLivingDeadMns(a0);
  BtlMain_ResetLivingDeadMns(a1);  // in neither place: the second moves up
  EXPECT_EQ(BtlMain_GetLivingDeadMns(0), e0);
  EXPECT_EQ(BtlMain_GetLivingDeadMns(1), nullptr);

  for (int i = 0; i < 10; ++i) BtlMain_SetSoulLinkMns(0, i % 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BtlMain_GetSoulLinkMns(i), i % 2 == 0 ? a0 : a1);
  BtlMain_SetSoulLinkMns(3, 0);  // no monster there: ignored
}

TEST_F(BtlMainTest, GanbariyaRunsBothGroupsThenReportsTheEnd) {
  // One skill per group, the first mark in the order 963, 861, 361, 865, 365 choosing it.
  // Each skill announces the trait that chose it.
  struct Case {
    std::vector<int> marks;
    std::vector<int> skills;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {{963, 365}, {408, 411}, {963, 365}}, {{861, 963}, {408}, {963}}, {{361, 861}, {407}, {861}},
      {{361}, {407}, {361}},                {{365, 865}, {412}, {865}}, {{365}, {411}, {365}},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 50, 50);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    for (int t : c.marks) BtlMns_SetActFeat(m, t);
    ASSERT_TRUE(isGanbariya(m));
    std::vector<int> skills;
    std::vector<int> messages;
    D2BtlOpenWndMsgData(0, 0, 0, true, 2, 0);
    int calls = 0;
    while (BtlGanbariya(m) == 0 && calls < 100) {
      ++calls;
      const int n = BtlTkgView::skill();
      if (skills.empty() || skills.back() != n) skills.push_back(n);
      int group = 0, file = 0, number = 0, palette = 0;
      D2BtlGetLastWndMsg(&group, &file, &number, &palette);
      if (group == 8 && file == 0 && (messages.empty() || messages.back() != number)) messages.push_back(number);
    }
    EXPECT_EQ(skills, c.skills) << c.marks[0];
    EXPECT_EQ(messages, c.messages) << c.marks[0];
    // Each skill now plays its own frames (recitation, invoke, end wait) before the next starts.
    EXPECT_LT(calls, 100);
    EXPECT_FALSE(isGanbariya(m));
  }
}

// The small rules the action sequences ask of the turn: each on a fixture of two allies, the
// second one absent or marked so the rule must tell them apart.
TEST_F(BtlMainTest, TurnStateRulesTheSequencesAsk) {
  put(0, 0, kSmall, 50, 50);
  put(0, 1, kSmall, 50, 50);
  put(1, 0, kSmall, 50, 50);
  BtlMns_CopyDlvrToMns();
  BTLMNS* a0 = BtlMns_GetBtlMns(0, 0);
  BTLMNS* a1 = BtlMns_GetBtlMns(0, 1);
  BTLMNS* e0 = BtlMns_GetBtlMns(1, 0);
  auto& s = BtlMainDetail::state();

  // A retry steps back over the order entry of a one-action monster, else over its action.
  s.mnsCnt = 3;
  s.actNum = 1;
  s.actCnt = 0;
  BtlMain_RetryAct(a0, kAttack, 0);
  EXPECT_EQ(s.mnsCnt, 2);
  EXPECT_EQ(s.actCnt, 0);
  EXPECT_TRUE(BtlMain_IsRetryReserved());
  s.retry = 0;
  s.actNum = 2;
  s.actCnt = 1;
  BtlMain_RetryAct(a0, kAttack, 0);
  EXPECT_EQ(s.mnsCnt, 2);
  EXPECT_EQ(s.actCnt, 0);
  EXPECT_TRUE(BtlMain_IsRetryReserved());
  EXPECT_FALSE(BtlMain_IsLastAct());
  s.actCnt = 1;
  EXPECT_TRUE(BtlMain_IsLastAct());

  // Either enemies-only flag makes an enemies-only turn; the allies-only flag answers both.
  s.enmyOnlyLost = 1;
  EXPECT_TRUE(BtlMain_IsActEnmyOnly());
  s.enmyOnlyLost = 0;
  s.enmyOnlyPreAtck = 1;
  EXPECT_TRUE(BtlMain_IsActEnmyOnly());
  s.enmyOnlyPreAtck = 0;
  EXPECT_FALSE(BtlMain_IsActEnmyOnly());
  s.allyOnly = 1;
  EXPECT_TRUE(BtlMain_IsActAllyOnly());
  EXPECT_TRUE(BtlMain_IsPreAtckAllyTurn());
  s.allyOnly = 0;

  // The rule bits of the time-up and of a judged battle.
  struct RuleCase {
    int bit;
    bool timeUp;
    bool judged;
  };
  for (const RuleCase& r : {RuleCase{27, true, false}, RuleCase{28, true, false}, RuleCase{22, false, true},
                            RuleCase{23, false, true}, RuleCase{26, false, false}}) {
    Btl_SetRule(bit(r.bit));
    EXPECT_EQ(BtlMain_CheckTimeUpRule(), r.timeUp) << "bit " << r.bit;
    EXPECT_EQ(BtlMain_CheckBtlTurnRule(), r.judged) << "bit " << r.bit;
  }
  Btl_SetRule(0);

  // Only the recorded entries of the once-per-battle list count.
  a0->act_record[0] = 7;
  a0->act_record[1] = 9;
  a0->act_record_cnt = 1;
  EXPECT_TRUE(BtlMain_UsedOneAct(0, 0, 7));
  EXPECT_FALSE(BtlMain_UsedOneAct(0, 0, 9));
  EXPECT_FALSE(BtlMain_UsedOneAct(0, 2, 7)) << "nobody there";

  // Statuses 9, 10 and 30 each keep a monster from converting.
  for (int sts : {9, 10, 30}) {
    a1->sts.level[sts] = 1;
    EXPECT_FALSE(BtlMain_IsInvokeTypeConvi(a1)) << "status " << sts;
    a1->sts.level[sts] = 0;
  }
  EXPECT_TRUE(BtlMain_IsInvokeTypeConvi(a1));

  // Hit counters go back on the side named; status 59 leaves the allies.
  a0->hit_cnt = 3;
  a1->hit_cnt = 2;
  e0->hit_cnt = 4;
  BtlMain_ClrAllMnsDmgCnt(0);
  EXPECT_EQ(a0->hit_cnt, 0);
  EXPECT_EQ(a1->hit_cnt, 0);
  EXPECT_EQ(e0->hit_cnt, 4);
  a0->sts.level[59] = 1;
  e0->sts.level[59] = 1;
  BtlMain_CancelStatus();
  EXPECT_EQ(a0->sts.level[59], 0);
  EXPECT_NE(e0->sts.level[59], 0);

  // The word is shown on the fallen too; a combined argument keeps no extra turns.
  a1->prm.death = 1;
  BtlMain_InitFldAttr();
  BtlMain_AddFldAttr(0x11, 0, 3);
  BtlMain_SetFldAttrStatus();
  EXPECT_NE(a1->sts.level[54], 0) << "a fallen monster shows the field";
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x1), 2) << "status 44's own length";
  EXPECT_EQ(BtlMain_GetFldAttrTurn(0x10), BtlDat_GetStatusInfo(54)->turn_base);
}

TEST_F(BtlMainTest, CommandClockTurnsRedInItsLastThird) {
  struct Case {
    uint64_t rule;
    float elapsed;
    int rest;
    bool red;
  };
  const Case cases[] = {{0, 19.9f, 10, false}, {0, 20.1f, 9, true},         {bit(27), 9.9f, 5, false},
                        {bit(27), 10.1f, 4, true}, {0, 30.5f, -1, true}};
  for (const Case& c : cases) {
    Btl_SetRule(c.rule);
    BtlMain_ResetBtlCmdLimit();
    BtlMainDetail::state().cmdLimit.elapsed = c.elapsed;
    EXPECT_EQ(BtlMain_GetBtlCmdRestTime(), c.rest) << c.rule << " " << c.elapsed;
    EXPECT_EQ(BtlMain_CheckRedBtlCmdRestTime(), c.red) << c.rule << " " << c.elapsed;
  }
  Btl_SetRule(0);
}

TEST_F(BtlMainTest, ForfeitFinishModes) {
  struct Case {
    bool reversed;
    bool flag;  // the forfeit flag of a reversed battle
    bool duel;
    int mine, peer;  // the command kinds exchanged
    int mode;
  };
  const Case cases[] = {{true, true, false, 0, 0, 12},  {true, false, false, 0, 0, 5},  {true, false, true, 4, 4, 5},
                        {false, false, false, 4, 4, 11}, {false, false, true, 4, 4, 13}, {false, false, true, 2, 4, 12},
                        {false, false, true, 4, 2, 11},  {false, false, true, 5, 0, 11}};
  for (const Case& c : cases) {
    BtlFin_InitStaticVariable();
    Btl_SetBtlType(c.duel ? 2 : 0);
    if (c.duel) Communication::Initialize();
    Communication::BTL_TRANSCMD own{}, peer{};
    own.command_kind = static_cast<uint32_t>(c.mine);
    peer.command_kind = static_cast<uint32_t>(c.peer);
    Communication::CommandCopy(own, 0);
    Communication::CommandCopy(peer, 1);
    Btl_SetRule(c.reversed ? bit(34) : 0);
    BtlMainDetail::state().forfeit = c.flag ? 1 : 0;
    BtlMainDetail::state().state = 57;
    BtlMainDetail::state().sub = 0;
    BtlMain_Main();
    EXPECT_EQ(BtlFin_GetFinMode(), c.mode) << c.reversed << c.flag << c.duel << " " << c.mine << " " << c.peer;
    EXPECT_EQ(BtlMain_Main(), 1) << "the fight ends";
    if (c.duel) Communication::Finalize();
    Btl_SetRule(0);
    Btl_SetBtlType(0);
  }
}

TEST_F(BtlMainTest, CommandKindAndStandbyRules) {
  BtlMain_SetCmdKind(2);
  Btl_SetRule(bit(34));
  BtlMain_SetCmdKind(4);
  EXPECT_EQ(BtlMain_GetCmdKind(), 4);
  // Giving up after an escape of a reversed battle ends it as a forfeit (mode 12, not 5).
  EXPECT_EQ(BtlMainDetail::state().forfeit, 1);
  Btl_SetRule(0);
  BtlMain_SetCmdKind(3);
  EXPECT_EQ(BtlMain_GetCmdKind(), 3);
  // A communication battle has no kind 3.
  Btl_SetBtlType(2);
  Communication::Initialize();
  BtlMain_SetCmdKind(3);
  EXPECT_EQ(BtlMain_GetCmdKind(), 2);
  Communication::Finalize();
  Btl_SetBtlType(0);

  parties(1, true);
  BtlMns_CopyDlvrToMns();
  struct Case {
    uint64_t rule;
    int turns;
    bool may;
    int left;  // turns left of a judged battle, -1 without one
  };
  const Case cases[] = {{0, 0, true, -1},        {bit(25), 0, false, -1},          {bit(22), 3, true, 2},
                        {bit(22), 4, false, 1},  {bit(23), 8, true, 2},            {bit(23), 9, false, 1},
                        {bit(22), 6, false, 0},  {bit(22) | bit(23), 4, false, 1}};
  for (const Case& c : cases) {
    Btl_Init();
    Btl_Main();  // the turn count starts at 0
    for (int i = 0; i < c.turns; ++i) Btl_IncTurnCnt();
    Btl_SetRule(c.rule);
    EXPECT_EQ(BtlMain_CheckCanZenmetsuChange(0), c.may) << c.rule << " " << c.turns;
    EXPECT_FALSE(BtlMain_CheckCanZenmetsuChange(1)) << "no enemy standby";
    EXPECT_EQ(BtlMain_GetLimitTurn(), c.left) << c.rule << " " << c.turns;
    Btl_Term();
  }
}

}  // namespace
