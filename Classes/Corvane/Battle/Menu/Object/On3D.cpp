/*
 * Runs the battle menu's status display: enemy names, round and time labels, battle speed, team HP
 * gauges and judge points. setup must come first, since it finds the nodes the other methods write
 * to; after that, repeated calls of update drive the timed sequences. screenIn plays a clip, then
 * the gauges move, then in the deciding round the final-round sequence runs, and its callback
 * follows; screenOut's callback waits for its clip alone. Judge points go through static records,
 * which addJudgePoint fills and update drains into the digits. startJudgeResult starts a separate
 * sequence that counts the totals up again.
 */
#include "Corvane/Battle/Menu/Object/On3D.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Battle/Menu/Object/Judge.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

using WrapMode = creator::AnimationClip::WrapMode;

// Rule masks are 64 bits wide, and each is used by comparing Btl_GetRule's result with zero.
// kRuleOnlineSpeed joins two bits in one query.
constexpr uint64_t kRuleFinalAtFive = 0x400000;
constexpr uint64_t kRuleFinalAtTen = 0x800000;
constexpr uint64_t kRuleNoStandbyGauge = 0x2000000;
constexpr uint64_t kRuleOnlineSpeed = 0x2000000000ull | 0x4000000000ull;
const tovix2d::Color4B kRed(255, 56, 56, 255);
const tovix2d::Color4B kWhite(255, 255, 255, 255);
const char* const kSpeedButtons[3] = {"node_default", "node_double", "node_triple"};
// The index is the quick level. Level 0 has no animation node, so code that looks the name up has
// to check for null first.
const char* const kSpeedAnimations[3] = {nullptr, "node_double_t", "node_triple_t"};
const char* const kOnlineSpeeds[3] = {"node_default_network", "node_double_network", "node_triple_network"};
// Entries 0 and 1 are the displays of sides 0 and 1; entries 2 and 3 are their second displays,
// found at 2 + side.
const char* const kJudgeDisplays[4] = {"node_judge_point_blue_01", "node_judge_point_red_01", "node_judge_point_blue_02",
                                       "node_judge_point_red_02"};
// The infinity sign, U+221E, as UTF-8 bytes; it replaces the number where no turn or time limit
// applies.
const char* const kInfinity = "\xE2\x88\x9E";
// The word before the round number: group 1, file 1.
constexpr unsigned short kRoundWord = 40;

// Judge totals outlive a menu object: a new command menu shows what the battle has earned.
struct JudgeRecord {
  // total equals shown plus pending: addJudgePoint raises total and pending together, and a drain
  // moves points from pending to shown.
  int32_t total = 0;
  int32_t shown = 0;
  int32_t step = 0;
  int32_t pending = 0;
  // Set when pending has run out in the result count; the judge sequence goes on when both sides
  // have it.
  uint8_t done = 0;
};
JudgeRecord s_judge[2];

// A side other than 0 means the second record, so the index cannot leave the array.
JudgeRecord& judgeOf(int32_t side) { return s_judge[side != 0 ? 1 : 0]; }

bool isFreeOrOnline() {
  const int type = Btl_GetBtlType();
  return type == 2 || type == 6;
}

// Converts n UTF-16 units, going by the count and not by a terminator; a null pointer gives an
// empty string. A surrogate pair is joined first: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600, written as F0 9F 98 80.
std::string utf16ToUtf8(const char16_t* s, int n) {
  std::string out;
  for (int i = 0; s != nullptr && i < n; ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(s[i + 1]) - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Sum of current over maximum HP of the side's present monsters; a side with no maximum to
// sum (every monster gone) shows an empty gauge.
float teamHpRatio(int side) {
  int hp = 0;
  int hpMax = 0;
  auto add = [&hp, &hpMax](BTLMNS* m) {
    // An absent monster adds to neither sum. With one present at 50 of 100 and another at 0 of
    // 100, the ratio is 50 / 200 = 0.25.
    if (!BtlMns_CheckExsit(m)) return;
    hp += BtlMns_GetPrmHp(m);
    hpMax += BtlMns_GetPrmHpMax(m, true, true);
  };
  for (int slot = 0; slot < 4; ++slot) add(BtlMns_GetBtlMns(side, slot));
  // Standby monsters are read at side + 2, so team 0 also sums side 2 and team 1 sums side 3.
  if (Btl_GetRule(kRuleNoStandbyGauge) == 0) {
    for (int slot = 0; slot < 4; ++slot) add(BtlMns_GetBtlMns(side + 2, slot));
  }
  if (hpMax <= 0) return 0.0f;
  return std::clamp(static_cast<float>(hp) / static_cast<float>(hpMax), 0.0f, 1.0f);
}

class On3DTempl final : public On3D {
public:
  // The demo node was added to the caller's root, so dropping the reference alone would leave it
  // there.
  ~On3DTempl() override {
    if (m_demo) m_demo->removeFromParent();
  }

  // Throws for a null root. A null owner is accepted: m_anim is then null, and the steps that play
  // a clip pass over it.
  void setup(tovix2d::Node* root, Tovix2dEx::CreatorHelper* owner) override {
    if (root == nullptr) throw std::invalid_argument("On3D::setup: no root");
    m_root = root;
    m_anim = owner != nullptr ? owner->animationManager() : nullptr;
    m_finalState = m_finalCount = m_judgeState = m_judgeCount = 0;

    m_screen = &Tovix2dEx::child(*root, "node_screen");
    m_screen->setVisible(false);
    setupNames();

    m_round = &Tovix2dEx::child<tovix2d::Label>(*root, "lab_round_default");
    m_farmRound = &Tovix2dEx::child(*root, "node_farm_round");
    m_farmRoundValue = &Tovix2dEx::child<tovix2d::Label>(*m_farmRound, "lab_value");
    // writeRound checks m_round alone for null, so the farm nodes must be found before this call.
    writeRound(true);

    m_fieldStatus = &Tovix2dEx::child(*root, "node_field_status");
    m_fieldText = &Tovix2dEx::child<tovix2d::Label>(*m_fieldStatus, "lab_txt");
    m_fieldDeco = &Tovix2dEx::child(*m_fieldStatus, "spr_deco");
    m_fieldStatus->setVisible(false);

    initBattleSpeed();

    m_farmTime = &Tovix2dEx::child(*root, "node_farm_time");
    m_farmTimeValue = &Tovix2dEx::child<tovix2d::Label>(*m_farmTime, "lab_value");
    m_farmTime->setVisible(isFreeOrOnline());
    writeCommandTime();

    if (Btl_IsAppealDrawBtl() && !m_finalRound) {
      m_finalRound = FinalRound::create();
      root->addChild(m_finalRound.get());
    }

    for (int d = 0; d < 4; ++d) {
      m_displays[static_cast<size_t>(d)] = &Tovix2dEx::child(*root, kJudgeDisplays[d]);
      for (int i = 0; i < 6; ++i) {
        m_digits[static_cast<size_t>(d)][static_cast<size_t>(i)] =
            &Tovix2dEx::child<tovix2d::Sprite>(*m_displays[static_cast<size_t>(d)], digitName(i));
      }
    }
    // The icons for points just gained hang in the second displays, which stay hidden until
    // screenOut shows them.
    for (int side = 0; side < 2; ++side) {
      tovix2d::Node& place = Tovix2dEx::child(*m_displays[static_cast<size_t>(2 + side)], "node_num_add");
      m_addIcons[static_cast<size_t>(side)] = AddJudge::create();
      place.addChild(m_addIcons[static_cast<size_t>(side)].get());
      Tovix2dEx::adjustPosition(*m_addIcons[static_cast<size_t>(side)]);
    }

    showTotal(0, judgeOf(0).total);
    showTotal(1, judgeOf(1).total);
    // A menu built in the final round's turn starts hidden: the question marks replace the totals
    // just drawn, and update then skips the final-round sequence.
    m_hidden = isFinalRoundTurn();
    if (m_hidden) showQuestionMarks();

    const bool judged = Btl_IsAppealDrawBtl();
    m_displays[0]->setVisible(judged);
    m_displays[1]->setVisible(judged);
    m_displays[2]->setVisible(false);
    m_displays[3]->setVisible(false);

    const char* const gauges[2] = {"node_hp_bar_blue", "node_hp_bar_red"};
    for (int side = 0; side < 2; ++side) {
      Gauge& g = m_gauges[static_cast<size_t>(side)];
      g.node = &Tovix2dEx::child(*root, gauges[side]);
      g.bar = HpMpBar::create(2);
      Tovix2dEx::child(*g.node, "node_hp_bar").addChild(g.bar.get());
      g.bar->setRatio(1.0f);
      // Target and shown start equal, so the gauge stands at the team's present HP without moving.
      // Later changes are picked up when screenIn's clip has ended and the state goes back to 0.
      g.target = teamHpRatio(side);
      g.shown = g.target;
      showGauge(g);
      g.node->setVisible(Btl_IsHpGaugeDrawBtl());
    }

    m_game = &Tovix2dEx::child(*root, "node_game");
    m_gameClipNode = &Tovix2dEx::child(*root, "anm_i_game");
    m_game->setVisible(false);
    m_judge = &Tovix2dEx::child(*root, "node_judge");
    m_judgeClipNode = &Tovix2dEx::child(*root, "anm_i_judge");
    m_panel = &Tovix2dEx::child(*root, "node_judge_point");
    const char* const panelSides[2] = {"node_judge_point_blue", "node_judge_point_red"};
    for (int side = 0; side < 2; ++side) {
      tovix2d::Node& holder = Tovix2dEx::child(*m_panel, panelSides[side]);
      for (int i = 0; i < 6; ++i) {
        m_panelDigits[static_cast<size_t>(side)][static_cast<size_t>(i)] =
            &Tovix2dEx::child<tovix2d::Sprite>(holder, digitName(i));
      }
    }
    // Stays hidden until showJudgePointPanel; the order of 100 draws it above siblings with a
    // lower one.
    m_demo = tovix2d::RefPtr<tovix2d::Node>(Ui::DemoUi::create());
    m_demo->setVisible(false);
    root->addChild(m_demo.get(), 100);
    signed char player[64] = {};
    SynGame_GetPlayerNameUtf8(player, static_cast<int>(sizeof(player)));
    // The last byte is forced to zero, so the label finds an end even when the name fills the
    // buffer.
    player[sizeof(player) - 1] = 0;
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*m_panel, panelSides[0]), "lab_name")
        .setString(reinterpret_cast<const char*>(player));
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*m_panel, panelSides[1]), "lab_name")
        .setString(utf16ToUtf8(BtlDlvr_GetTeamName(1), BtlDlvr_GetTeamNameNum(1)));
    m_judge->setVisible(false);
    m_panel->setVisible(false);

    setInfoVisible(true);
  }

  // Needs setup, which creates the buttons. Just the current level's button changes, and a level
  // outside 0 to 2 throws before the array is indexed.
  void setSpeedEnable(bool enable) override {
    const int level = Btl_GetQuickLevel();
    if (level < 0 || level > 2) throw std::out_of_range("On3D::setSpeedEnable: quick level");
    if (m_speedButton != nullptr) Corvane::Menu::Utils::setGrayOutNode(*m_speedButton, !enable);
    m_speedButtons[static_cast<size_t>(level)]->setEnable(enable);
  }

  void setFieldStatus(int32_t message, int32_t value) override {
    if (m_fieldStatus == nullptr) return;
    m_fieldStatus->setVisible(value > 0);
    if (value <= 0) return;
    SetMcrMesBuf_ExitMsg(GetMessageStartPoint(5, 0, static_cast<unsigned short>(message)), 0);
    SetMcrMesBuf_Num(value, 32);
    const float before = m_fieldText->getContentSize().width;
    m_fieldText->setString(Ui::Utils::message(1, 1, 17));
    // The decoration grows or shrinks by the same amount as the text, which keeps the margin
    // around it. If the text goes from 100 to 130 wide, a decoration of 200 becomes 230; a later
    // text of 110 brings it to 210.
    const float grow = m_fieldText->getContentSize().width - before;
    const tovix2d::Size deco = m_fieldDeco->getContentSize();
    m_fieldDeco->setContentSize(tovix2d::Size(deco.width + grow, deco.height));
  }

  // Names are switched for enemies still present; the label of one that is gone keeps the
  // visibility it had.
  void setInfoVisible(bool visible) override {
    if (m_root == nullptr) return;
    for (size_t i = 0; i < m_names.size(); ++i) {
      if (m_names[i] != nullptr && BtlMns_CheckExsit(BtlMns_GetBtlMns(1, static_cast<int>(i)))) {
        m_names[i]->setVisible(visible);
      }
    }
    writeRound(visible);
  }

  void setRoundTotal(bool shown, std::optional<int32_t> round) override {
    if (m_root == nullptr) return;
    tovix2d::Node& total = Tovix2dEx::child(*m_root, "node_round_total");
    total.setVisible(shown);
    // Without a round value the number already in the label stays.
    if (shown && round) Ui::Utils::setLabelNum(Tovix2dEx::child(total, "lab_value"), *round);
  }

  // If no clip can be played the callback is neither stored nor called. Otherwise update calls it
  // once the clip, the gauges and a possible final-round sequence have finished.
  void screenIn(std::function<void()> callback) override {
    if (!playScreen(WrapMode::Normal)) return;
    m_screen->setVisible(true);
    for (tovix2d::Label* n : m_names) {
      if (n != nullptr) n->setVisible(true);
    }
    setSpeedAnimation(false);
    m_screenCallback = std::move(callback);
    m_screenPhase = 1;
  }

  // Plays the clip backwards. The names stay up until it has ended, when update hides them.
  void screenOut(std::function<void()> callback) override {
    if (!playScreen(WrapMode::Reverse)) return;
    m_screenCallback = std::move(callback);
    m_screenPhase = 2;
    if (Btl_IsAppealDrawBtl()) {
      m_displays[2]->setVisible(true);
      m_displays[3]->setVisible(true);
    }
  }

  void update() override {
    if (m_root == nullptr) return;
    // m_screenClip stays set after the clip has ended, so this block is entered again on each
    // update until the gauge phase is 2 and the clip is released.
    if (m_screenClip && clipEnded(m_screen, m_screenClipName)) {
      if (m_screenPhase == 2) {
        for (tovix2d::Label* n : m_names) {
          if (n != nullptr) n->setVisible(false);
        }
        setSpeedAnimation(true);
        m_gaugePhase = 2;
      } else if (m_screenPhase == 1 && Btl_IsHpGaugeDrawBtl()) {
        // Starts both gauges from state 0. Clearing m_screenPhase keeps this branch from
        // restarting them on the next update, while the clip is still held.
        for (Gauge& g : m_gauges) g.state = 0;
        m_gaugePhase = 0;
        m_screenPhase = 0;
      }
      if (m_gaugePhase == 2) {
        // The callback, clip and phase are cleared before the call, so a callback that starts the
        // next screenIn or screenOut does not have its new state wiped afterwards.
        std::function<void()> callback = std::move(m_screenCallback);
        m_screenCallback = nullptr;
        m_screenClip.reset();
        m_screenPhase = 0;
        if (callback) callback();
      }
    }
    writeCommandTime();
    writeRound(true);
    for (int side = 0; side < 2; ++side) {
      JudgeRecord& r = judgeOf(side);
      if (r.pending > 0) {
        // The last part may be smaller than the step. While the points are hidden the record still
        // advances, but the digits are left alone.
        r.step = std::min(r.step, r.pending);
        r.pending -= r.step;
        r.shown += r.step;
        if (!m_hidden) showTotal(side, r.shown);
      }
      m_addIcons[static_cast<size_t>(side)]->updatePoints();
    }
    if (m_gaugePhase == 0) {
      runGauge(m_gauges[0], 0);
      runGauge(m_gauges[1], 1);
      // Both gauges have to be idle before the phase changes. Phase 1 is taken in the final
      // round's turn while the points are still open; otherwise phase 2 lets the callback run on
      // the next update.
      if (m_gauges[0].state == 6 && m_gauges[1].state == 6) {
        m_gaugePhase = m_hidden || !isFinalRoundTurn() ? 2 : 1;
      }
    } else if (m_gaugePhase == 1) {
      runFinalRound();
      if (m_hidden) m_gaugePhase = 2;
    }
    if (m_judgeRunning) runJudgeResult();
  }

  void addJudgePoint(int32_t side, int32_t points) override {
    JudgeRecord& r = judgeOf(side);
    if (!Btl_IsAppealDrawBtl() || points < 1 || r.total >= kJudgePointMax) return;
    // Points beyond kJudgePointMax are dropped, and the icon shows the amount really added.
    const int32_t added = std::min(points, kJudgePointMax - r.total);
    r.total += added;
    r.pending += added;
    // More than 15 pending points move in steps of a fifteenth: 100 gives a step of 6, so sixteen
    // updates show 96 and the seventeenth adds the last 4. Fifteen or fewer appear in one update.
    r.step = r.pending > 15 ? r.pending / 15 : r.pending;
    if (m_addIcons[static_cast<size_t>(side != 0 ? 1 : 0)]) {
      m_addIcons[static_cast<size_t>(side != 0 ? 1 : 0)]->showPoints(added, m_hidden);
    }
  }

  // The records are static, so creating a new menu does not clear them; without this call the
  // points of one battle carry into the next.
  void resetJudgePoints() override {
    s_judge[0] = JudgeRecord{};
    s_judge[1] = JudgeRecord{};
    if (m_root == nullptr) return;
    showTotal(0, 0);
    showTotal(1, 0);
  }

  // Gives the earned total, which can be ahead of the digits while points are still pending.
  int32_t getJudgePoint(int32_t side) const override { return judgeOf(side).total; }

  void startResultGame() override {
    if (m_game == nullptr) return;
    m_game->setVisible(true);
    if (m_anim != nullptr) m_gameClip = m_anim->playAnimationClip(m_gameClipNode, "i_result_game");
  }

  // More than a query: when the clip is over, or none was started, it also hides the node and
  // drops the clip.
  bool isResultGameDone() override {
    if (m_gameClip && !clipEnded(m_gameClipNode, "i_result_game")) return false;
    if (m_game != nullptr) m_game->setVisible(false);
    m_gameClip.reset();
    return true;
  }

  void showJudgePointPanel() override {
    if (m_panel == nullptr) return;
    m_panel->setVisible(true);
    m_demo->setVisible(true);
    for (tovix2d::Node* d : m_displays) d->setVisible(false);
    if (m_speedAnimation != nullptr) m_speedAnimation->setVisible(false);
  }

  // update does the work from here. isJudgeResultDone is also true before the first start, so its
  // answer has a meaning after this call.
  void startJudgeResult() override { m_judgeRunning = true; }
  bool isJudgeResultDone() const override { return !m_judgeRunning; }

  // With kRuleOnlineSpeed in force the button stays hidden whatever is asked; setSpeedButton shows
  // the level through the online nodes instead.
  void setSpeedButtonVisible(bool visible) override {
    if (m_speedButton == nullptr) return;
    m_speedButton->setVisible(visible && Btl_GetRule(kRuleOnlineSpeed) == 0);
  }

  void setSpeedAnimation(bool on) override {
    if (m_speedAnimation == nullptr) return;
    m_speedAnimation->setVisible(on);
    if (m_anim == nullptr) return;
    if (on) {
      m_anim->playAnimationClip(m_speedAnimation, "i_bt_speed");
    } else {
      m_anim->stopAnimationClip(m_speedAnimation, "i_bt_speed");
    }
  }

private:
  // Moves shown towards target. State 0 reads the HP, 1 waits, 2 grows, 3 and 4 shrink, 5 draws
  // the end value and 6 is idle.
  struct Gauge {
    tovix2d::Node* node = nullptr;
    tovix2d::RefPtr<HpMpBar> bar;
    int32_t state = 6;
    int16_t frame = 0;
    float target = 1.0f;
    float shown = 1.0f;
  };

  static std::string digitName(int i) { return "spr_judge_num_0" + std::to_string(i + 1); }
  static std::string digitTexture(const char* colour, const std::string& digit) {
    return std::string("2D/textures/num_judge_") + colour + "_" + digit + ".png";
  }

  // Relies on the manager no longer having a clip once it has finished. Without a manager a clip
  // counts as ended, so no sequence waits for it.
  bool clipEnded(tovix2d::Node* node, const std::string& name) const {
    return m_anim == nullptr || !m_anim->hasAnimationClip(node, name);
  }

  void setupNames() {
    tovix2d::Node& holder = Tovix2dEx::child(*m_root, "node_ms_name");
    std::array<tovix2d::Label*, 7> all{};
    for (int i = 0; i < 7; ++i) {
      all[static_cast<size_t>(i)] = &Tovix2dEx::child<tovix2d::Label>(holder, "lab_list_ms_name0" + std::to_string(i + 1));
      all[static_cast<size_t>(i)]->setVisible(false);
    }
    int count = 0;
    for (int slot = 0; slot < 4; ++slot) count += BtlMns_GetBtlMns(1, slot)->exist != 0 ? 1 : 0;
    const int partyCount = BtlMns_GetPrtyNum(1);
    if (partyCount > 4) throw std::out_of_range("On3D: more than four enemies");
    // The larger of the two counts picks the layout: with three in the party and one present, the
    // three-name layout is used.
    if (partyCount > count) count = partyCount;
    // Label numbers in slot order, counted from 1: with three enemies slot 0 takes label 1, slot 1
    // label 6 and slot 2 label 4. With two, an enemy of size 2 selects another pair.
    std::vector<int> labels;
    switch (count) {
      case 1: labels = {2}; break;
      case 2:
        if (BtlMns_GetMonsterDataSize(BtlMns_GetBtlMns(1, 0)) == 2) {
          labels = {2, 7};
        } else if (BtlMns_GetMonsterDataSize(BtlMns_GetBtlMns(1, 1)) == 2) {
          labels = {1, 6};
        } else {
          labels = {1, 4};
        }
        break;
      case 3: labels = {1, 6, 4}; break;
      case 4: labels = {1, 5, 3, 7}; break;
      default: break;
    }
    // Slots past the count keep a null label, which users of m_names have to check.
    m_names.fill(nullptr);
    for (size_t slot = 0; slot < labels.size(); ++slot) {
      tovix2d::Label* label = all[static_cast<size_t>(labels[slot] - 1)];
      m_names[slot] = label;
      const BTLMNS* m = BtlMns_GetBtlMns(1, static_cast<int>(slot));
      label->setString(m->info != nullptr ? Ui::Utils::getMonsterName(m->info->kind) : std::string());
    }
  }

  void initBattleSpeed() {
    tovix2d::Node& speed = Tovix2dEx::child(*m_root, "node_battle_speed");
    for (int level = 0; level < 3; ++level) {
      if (kSpeedAnimations[level] != nullptr) {
        if (tovix2d::Node* n = Tovix2dEx::findChild(*m_root, kSpeedAnimations[level])) n->setVisible(false);
      }
      tovix2d::Node& node = Tovix2dEx::child(speed, kSpeedButtons[level]);
      node.setVisible(false);
      m_onlineSpeeds[static_cast<size_t>(level)] = &Tovix2dEx::child(speed, kOnlineSpeeds[level]);
      auto& button = m_speedButtons[static_cast<size_t>(level)];
      button = Corvane::Menu::Button::Basic::create();
      button->setup(&node, level, [this](const Corvane::Menu::Button::CallbackInfo& info) {
        static const int kNext[3] = {1, 2, 0};
        // The old button and animation are switched off first, because setSpeedButton repoints
        // both members and the old clip could then no longer be stopped through them. The levels
        // go 0, 1, 2 and back to 0.
        setSpeedButtonVisible(false);
        setSpeedAnimation(false);
        setSpeedButton(kNext[std::clamp(info.tag, 0, 2)]);
        setSpeedButtonVisible(true);
        setSpeedAnimation(false);
        Corvane::Menu::Se::playDecide();
      });
    }
    setSpeedButton(Btl_GetQuickLevel());
    setSpeedButtonVisible(true);
    setSpeedAnimation(false);
  }

  void setSpeedButton(int level) {
    // A level the battle does not offer falls back to 0: with a maximum of 2, a tap at level 1
    // asks for 2 and gets 0.
    if (level < 0 || level >= Btl_GetQuickMaxLevel() || level > 2) level = 0;
    tovix2d::Node& speed = Tovix2dEx::child(*m_root, "node_battle_speed");
    if (m_speedButton != nullptr) m_speedButton->setVisible(false);
    m_speedButton = &Tovix2dEx::child(speed, kSpeedButtons[level]);
    m_speedAnimation = kSpeedAnimations[level] != nullptr ? Tovix2dEx::findChild(*m_root, kSpeedAnimations[level]) : nullptr;
    if (Btl_GetRule(kRuleOnlineSpeed) == 0) {
      Btl_SetQuickLevel(static_cast<int8_t>(level));
      return;
    }
    for (int l = 0; l < 3; ++l) m_onlineSpeeds[static_cast<size_t>(l)]->setVisible(l == level);
    m_onlineSpeed = m_onlineSpeeds[static_cast<size_t>(level)];
    Btl_SetQuickLevel(level, false);
  }

  // Shows one of two round displays and hides the other, so callers need not know the battle type.
  // The turn count starts at 0: a count of 0 is written as 1, and 98 or more as 99.
  void writeRound(bool visible) {
    if (m_round == nullptr) return;
    char text[64];
    if (isFreeOrOnline()) {
      m_round->setVisible(false);
      m_farmRound->setVisible(visible);
      if (!BtlMain_CheckBtlTurnRule()) {
        m_farmRoundValue->setString(kInfinity);
      } else {
        std::snprintf(text, sizeof(text), "%2d", std::min(BtlMain_GetLimitTurn(), 99));
        m_farmRoundValue->setString(text);
      }
      return;
    }
    // The turns left belong to free and online battles only; elsewhere its caption would stand
    // over the round.
    m_farmRound->setVisible(false);
    m_round->setVisible(visible);
    // The word comes from the battle prompts, so that it is in the message files' language.
    std::snprintf(text, sizeof(text), " %d", std::min(Btl_GetTurnCnt(), 98) + 1);
    m_round->setString(Ui::Utils::message(1, 1, kRoundWord) + text);
  }

  void writeCommandTime() {
    if (m_farmTimeValue == nullptr || !isFreeOrOnline()) return;
    if (!BtlMain_CheckTimeUpRule()) {
      m_farmTimeValue->setString(kInfinity);
      return;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%2d", std::max(BtlMain_GetBtlCmdRestTime(), 0));
    m_farmTimeValue->setString(text);
    // The colour is set with each number written, so the label turns white again when the red
    // check no longer holds.
    Ui::Utils::setLabelColor(*m_farmTimeValue, BtlMain_CheckRedBtlCmdRestTime() ? kRed : kWhite);
  }

  bool playScreen(WrapMode mode) {
    if (m_anim == nullptr || m_screen == nullptr) return false;
    const char* name = isFreeOrOnline() ? "i_screen_area02" : "i_screen_area01";
    creator::AnimateClip* clip = m_anim->playAnimationClip(m_screen, name, mode);
    if (clip == nullptr) return false;
    // Clip and name are stored together, since clipEnded asks the manager by name. A failed start
    // leaves the previous pair untouched.
    m_screenClip = clip;
    m_screenClipName = name;
    return true;
  }

  // Digits of six, most significant first, on both displays of the side (and the panel while
  // the points are hidden).
  void showTotal(int side, int32_t value) {
    value = std::clamp(value, 0, kJudgePointMax);
    const char* colour = side == 0 ? "blue" : "red";
    int32_t rest = value;
    int digits[6];
    // Filled from the last digit backwards, with leading zeros: 57 becomes 0 0 0 0 5 7. The clamp
    // above keeps negative remainders out of the texture names.
    for (int i = 5; i >= 0; --i) {
      digits[i] = rest % 10;
      rest /= 10;
    }
    for (int i = 0; i < 6; ++i) {
      const std::string name = digitTexture(colour, std::to_string(digits[i]));
      Ui::Utils::changeSprite(*m_digits[static_cast<size_t>(side)][static_cast<size_t>(i)], name);
      Ui::Utils::changeSprite(*m_digits[static_cast<size_t>(2 + side)][static_cast<size_t>(i)], name);
      tovix2d::Sprite* panel = m_panelDigits[static_cast<size_t>(side)][static_cast<size_t>(i)];
      if (m_hidden && panel != nullptr) Ui::Utils::changeSprite(*panel, name);
    }
  }

  void showQuestionMarks() {
    for (int side = 0; side < 2; ++side) {
      const std::string q = digitTexture(side == 0 ? "blue" : "red", "question");
      for (int i = 0; i < 6; ++i) {
        Ui::Utils::changeSprite(*m_digits[static_cast<size_t>(side)][static_cast<size_t>(i)], q);
        Ui::Utils::changeSprite(*m_digits[static_cast<size_t>(2 + side)][static_cast<size_t>(i)], q);
      }
    }
  }

  // The turn count starts at 0, so 4 is the fifth round and 9 the tenth. With both rules set, the
  // first one decides alone.
  static bool isFinalRoundTurn() {
    const int turn = Btl_GetTurnCnt();
    if (Btl_GetRule(kRuleFinalAtFive) != 0) return turn == 4;
    return Btl_GetRule(kRuleFinalAtTen) != 0 && turn == 9;
  }

  static void showGauge(Gauge& g) {
    g.bar->setRatio(g.shown);
    // An empty gauge is hidden, not drawn at ratio 0.
    g.bar->setVisible(g.shown > 0.0f);
  }

  void runGauge(Gauge& g, int side) {
    switch (g.state) {
      case 0:
        g.target = teamHpRatio(side);
        g.frame = 0;
        // Exact comparison of floats works here because a finished movement has clamped shown to
        // the very value of target.
        g.state = g.target == g.shown ? 6 : 1;
        return;
      case 1:
        // The increment comes after the test, so the wait ends on the fifth update in this state.
        if (g.frame++ >= 4) {
          g.frame = 0;
          g.state = g.target > g.shown ? 2 : 3;
        }
        return;
      case 2:
        g.shown = std::min(g.shown + 0.06f, g.target);
        if (g.shown >= g.target) g.state = 5;
        showGauge(g);
        return;
      case 3:
        g.state = 4;
        return;
      case 4:
        // Moves 0.06 per update and stops exactly at target: a fall from 1.0 to 0.5 takes nine
        // updates.
        g.shown = std::max(g.shown - 0.06f, g.target);
        if (g.shown <= g.target) g.state = 5;
        showGauge(g);
        return;
      case 5:
        showGauge(g);
        g.state = 6;
        return;
      default:
        return;
    }
  }

  // Handles one state per update, called while the gauge phase is 1. The counter is set back to 0
  // on leaving a waiting state, because the next one starts from it.
  void runFinalRound() {
    switch (m_finalState) {
      case 0:
        BtlSnd_StopBgm(15);
        m_finalCount = 0;
        m_finalState = 10;
        break;
      case 10:
        // The pause after stopping the music ends on the seventeenth update in this state.
        if (m_finalCount++ >= 16) {
          m_finalCount = 0;
          m_finalState = 20;
        }
        break;
      case 20:
        if (m_finalRound) m_finalRound->play(0);
        playSmoke(0);
        playSmoke(1);
        BtlSnd_PlaySe(0x10000F3, 1);
        m_finalState = 30;
        break;
      case 30:
        // The question marks appear once the smoke clip has reached 0.16, or at once when there is
        // no clip to wait for.
        if (m_smoke == nullptr || m_smoke->elapsed() >= 0.16f || clipEnded(m_smokeNode, "i_eff_kemu")) {
          showQuestionMarks();
          m_finalState = 40;
        }
        break;
      case 40:
        if (m_finalCount++ >= 31) {
          m_finalCount = 0;
          m_finalState = 50;
        }
        break;
      case 50:
        if (m_finalRound) m_finalRound->play(1);
        m_finalState = 60;
        break;
      case 60:
        // Without a FinalRound object there is nothing to wait for, so the sequence moves on.
        if (!m_finalRound || m_finalRound->isDone()) {
          if (m_finalRound) m_finalRound->hideIcon();
          m_finalState = 70;
        }
        break;
      case 70:
        BtlSnd_PlayBgm(0x1000015);
        // Ends the sequence, so state 70 needs no successor: update sees the flag, sets the gauge
        // phase to 2 and thereby releases the screenIn callback.
        m_hidden = true;
        break;
      default:
        break;
    }
  }

  void playSmoke(int side) {
    tovix2d::Node* node = Tovix2dEx::findChild(*m_displays[static_cast<size_t>(side)], "node_kemu");
    if (node == nullptr || m_anim == nullptr) return;
    creator::AnimateClip* clip = m_anim->playAnimationClip(node, "i_eff_kemu", WrapMode::Normal);
    // Both sides start in the same update, so following the clip of side 0 is enough to time the
    // change.
    if (side == 0) {
      m_smoke = clip;
      m_smokeNode = node;
    }
  }

  // Handles one state per update while m_judgeRunning is set. The waits test before they
  // increment, so a limit of 31 ends on the thirty-second update in that state.
  void runJudgeResult() {
    switch (m_judgeState) {
      case 0:
        m_judge->setVisible(true);
        if (m_anim != nullptr) m_judgeClip = m_anim->playAnimationClip(m_judgeClipNode, "i_result_judge");
        BtlSnd_PlaySe(0x100012E, 1);
        m_judgeState = 10;
        break;
      case 10:
        // Both conditions must hold: a long clip is played to its end, and a missing or short one
        // still leaves the judge display up for 62 updates.
        if (m_judgeCount++ >= 61 && (!m_judgeClip || clipEnded(m_judgeClipNode, "i_result_judge"))) {
          m_judge->setVisible(false);
          m_judgeClip.reset();
          m_judgeCount = 0;
          m_judgeState = 20;
        }
        break;
      case 20: {
        const int32_t larger = std::max(judgeOf(0).total, judgeOf(1).total);
        // The larger total sets one step for both sides, so the side with fewer points finishes no
        // later. Up to 60 the step is 1; 90 gives 1.5 + 0.9 = 2.4, cut to 2, and 600 gives 10.9,
        // cut to 10.
        const int32_t step = larger <= 60 ? 1 : static_cast<int32_t>(static_cast<double>(larger) / 60.0 + 0.9);
        for (int side = 0; side < 2; ++side) {
          JudgeRecord& r = judgeOf(side);
          r.shown = 0;
          r.pending = r.total;
          r.step = step;
          r.done = 0;
        }
        BtlSnd_PlaySe(0x1000725, 1);
        m_judgeState = 30;
        break;
      }
      case 30: {
        bool all = true;
        for (int side = 0; side < 2; ++side) {
          JudgeRecord& r = judgeOf(side);
          // A rest smaller than the step is taken whole, so shown ends exactly at total.
          if (r.pending < r.step) {
            r.shown += r.pending;
            r.pending = 0;
          } else {
            r.pending -= r.step;
            r.shown += r.step;
          }
          if (r.pending == 0) r.done = 1;
          all = all && r.done != 0;
          showTotal(side, r.shown);
        }
        if (all) {
          BtlSnd_StopSeAll(4);
          m_judgeState = 40;
        }
        break;
      }
      case 40:
        if (m_judgeCount++ >= 31) {
          startResultGame();
          m_judgeCount = 0;
          m_judgeState = 50;
        }
        break;
      case 50:
        BtlSnd_PlaySe(0x100012F, 1);
        m_judgeState = 60;
        break;
      case 60:
        m_judgeState = 70;
        break;
      case 70:
        // isResultGameDone hides the game node when it succeeds, so the count is tested first and
        // keeps the node up for the minimum time.
        if (m_judgeCount++ >= 61 && isResultGameDone()) {
          m_judgeCount = 0;
          m_judgeState = 100;
        }
        break;
      case 100:
        // Back to the starting values, so startJudgeResult can run the sequence again.
        m_judgeRunning = false;
        m_judgeCount = 0;
        m_judgeState = 0;
        break;
      default:
        break;
    }
  }

  tovix2d::Node* m_root = nullptr;
  creator::AnimationManager* m_anim = nullptr;
  tovix2d::Label* m_round = nullptr;
  // Indexed by enemy slot, not by label number.
  std::array<tovix2d::Label*, 4> m_names{};
  tovix2d::Node* m_speedButton = nullptr;
  tovix2d::Node* m_speedAnimation = nullptr;
  tovix2d::Node* m_onlineSpeed = nullptr;
  std::array<tovix2d::Node*, 3> m_onlineSpeeds{};
  tovix2d::Node* m_screen = nullptr;
  tovix2d::RefPtr<creator::AnimateClip> m_screenClip;
  std::string m_screenClipName;
  // 1 while screenIn's clip runs, 2 while screenOut's does, otherwise 0.
  int32_t m_screenPhase = 0;
  std::function<void()> m_screenCallback;
  std::array<std::shared_ptr<Corvane::Menu::Button::Basic>, 3> m_speedButtons;
  tovix2d::Node* m_fieldStatus = nullptr;
  tovix2d::Label* m_fieldText = nullptr;
  tovix2d::Node* m_fieldDeco = nullptr;
  tovix2d::Node* m_farmRound = nullptr;
  tovix2d::Label* m_farmRoundValue = nullptr;
  tovix2d::Node* m_farmTime = nullptr;
  tovix2d::Label* m_farmTimeValue = nullptr;
  // While true, points are still recorded but update does not draw them. setup works it out afresh
  // from the turn.
  bool m_hidden = false;
  tovix2d::RefPtr<FinalRound> m_finalRound;
  std::array<tovix2d::Node*, 4> m_displays{};
  std::array<std::array<tovix2d::Sprite*, 6>, 4> m_digits{};
  std::array<tovix2d::RefPtr<AddJudge>, 2> m_addIcons;
  tovix2d::RefPtr<creator::AnimateClip> m_smoke;
  tovix2d::Node* m_smokeNode = nullptr;
  std::array<Gauge, 2> m_gauges;
  // 0 while the gauges move, 1 during the final-round sequence, 2 when nothing holds back the
  // screen callback.
  int32_t m_gaugePhase = 2;
  tovix2d::Node* m_game = nullptr;
  tovix2d::Node* m_gameClipNode = nullptr;
  tovix2d::RefPtr<creator::AnimateClip> m_gameClip;
  tovix2d::Node* m_judge = nullptr;
  tovix2d::Node* m_judgeClipNode = nullptr;
  tovix2d::RefPtr<creator::AnimateClip> m_judgeClip;
  tovix2d::Node* m_panel = nullptr;
  std::array<std::array<tovix2d::Sprite*, 6>, 2> m_panelDigits{};
  tovix2d::RefPtr<tovix2d::Node> m_demo;
  bool m_judgeRunning = false;
  // The final round and judge result sequences, from 0 for each battle's menu.
  uint8_t m_finalState = 0;
  uint8_t m_finalCount = 0;
  uint8_t m_judgeState = 0;
  uint8_t m_judgeCount = 0;
};

}  // namespace

std::shared_ptr<On3D> On3D::create() { return std::make_shared<On3DTempl>(); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
