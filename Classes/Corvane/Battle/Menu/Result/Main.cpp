/*
 * Runs the result screen of a battle: it reads the party's monsters once, gives each a plate in
 * the growth window, and then animates on request. setup must come first, as it creates the
 * windows and records the other calls use. After that update drives the experience gauges and the
 * bonus banner frame by frame, while the remaining calls start, skip or query single steps.
 * Records and plates share one index, and each record also keeps the party slot for reading the
 * monster's current values.
 */
#include "Corvane/Battle/Menu/Result/Main.h"

#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Result/InformationWindow.h"
#include "Corvane/Battle/Menu/Result/Monster.h"
#include "Corvane/Battle/Menu/Result/MonsterGrowth.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
namespace {

// The screen's texts share one group and file: text 2 closes the item list, 3 to 5 go with the
// bonus kinds below, and 6 is shown by dispBonusEnd.
constexpr unsigned char kMsgGroup = 1;
constexpr unsigned char kMsgFile = 3;
constexpr unsigned short kItemTail = 2;
constexpr unsigned short kBonusEnd = 6;
constexpr int kPartySlots = 4;

struct ResultMonsterRecord {
  const BTLMNS* monster = nullptr;
  int32_t level = 0;
  int32_t levelExp = 0;
  int32_t exp = 0;
  int32_t nextExp = 0;
  int32_t reserved = 0;
  // The party slot the record was read from: slots without a valid monster get no plate.
  uint8_t slot = 0;
};

struct BonusLook {
  const char* picture;
  unsigned short text;
};
// By bonus kind: the fine count alone, a combo finish alone, both.
constexpr BonusLook kBonusLooks[] = {{"2D/textures/icon_bt_bonus_2.png", 3},
                                     {"2D/textures/icon_bt_bonus_2.png", 4},
                                     {"2D/textures/icon_bt_bonus_4.png", 5}};

// Used to leave out adjustPosition when the node that holds a window is itself a scene.
bool isScene(const tovix2d::Node& node) { return dynamic_cast<const tovix2d::Scene*>(&node) != nullptr; }

// A null clip does not count as ended, so the answer is false before the first play.
bool clipEnded(const tovix2d::RefPtr<creator::AnimateClip>& clip) { return clip && !clip->isRunning(); }

class MainImpl final : public Main {
public:
  MainImpl() : m_backKey(System::BackKeyCallback::create()) {}
  // The clip, the back key and the touch node hold callbacks that capture this screen, so they are
  // switched off before it goes.
  ~MainImpl() override {
    if (m_openingClip) m_openingClip->setCallbackForEndevent(nullptr);
    m_backKey->disable();
    if (m_touch) m_touch->setEnable(false);
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_result/kz_menu_result.ccreator";
  }

  void setup() override {
    m_growth = MonsterGrowth::create();
    m_info = InformationWindow::create();
    setupOn3D();
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { touch(); });
    addChild(m_touch.get());
    m_touch->setEnable(true);
    m_backKey->set([this] { touch(); }, 0);
    m_backKey->enable();
    // The growth window is laid out for the number of records, so they are read before its setup.
    readRecords();
    if (tovix2d::Node* holder = Tovix2dEx::findChild(nodeTree(), "node_window01")) {
      m_growth->setup(holder, static_cast<unsigned>(m_records.size()));
      for (unsigned j = 0; j < m_records.size(); ++j) {
        Monster* plate = m_growth->getMonster(j);
        if (plate == nullptr) continue;
        const ResultMonsterRecord& r = m_records[j];
        plate->setMonster(r.monster);
        plate->setLevel(r.level);
        plate->setExpBar(r.exp, r.nextExp);
      }
    }
    m_nextTap = Tovix2dEx::findChild(nodeTree(), "node_next_tap");
    // Hidden before playOpening, which shows the mark at once when there is no opening clip; the
    // other way round this line would hide it again.
    setVisibleNextTap(false);
    playOpening();
    if (tovix2d::Node* holder = Tovix2dEx::findChild(nodeTree(), "node_information")) {
      m_info->setup(holder);
      holder->addChild(m_info.get());
      if (!isScene(*holder)) Tovix2dEx::adjustPosition(*m_info);
    }
    // The gauges stand still until startExpGauge is called with a gain.
    m_gaugeMoving = false;
  }

  int32_t update() override {
    // Gauges wait until the growth window is idle. The flag is then cleared and set again only by
    // a plate that still had a step to take, so after the last step one more update finds nothing
    // to do and leaves it false.
    if (m_gaugeMoving && m_growth->isIdle()) {
      m_gaugeMoving = false;
      forEachPlate([this](Monster& plate) {
        if (plate.isExpGaugeEnd()) return;
        plate.updateExpGauge();
        m_gaugeMoving = true;
        // The plate keeps its own flag after the level-up, and this one is not cleared again here:
        // it tells whether there has been a level-up at all.
        if (plate.isLevelUp()) m_levelUp = true;
      });
    }
    m_touched = false;
    // Swaps the entry part of the banner for the waiting part once the entry clip has ended. The
    // visibility test makes this happen once, so the loop is not restarted each frame, and before
    // dispBonus there is no clip and nothing starts.
    if (m_bonusWait != nullptr && !m_bonusWait->isVisible() && clipEnded(m_bonusInClip)) {
      if (m_bonusIn != nullptr) m_bonusIn->setVisible(false);
      m_bonusWait->setVisible(true);
      play(*m_bonusWait, "w_bonus_01", creator::AnimationClip::WrapMode::Loop);
    }
    return 0;
  }

  bool isOpenAnimEnd() override { return m_openingEnded; }
  bool isTouch() override { return m_touched; }
  void setExp(int32_t exp) override { setNumber(m_expNode, exp); }
  void setGold(int32_t gold) override { setNumber(m_goldNode, gold); }

  void dispBonus(const BonusDisp& bonus) override {
    if (!bonus.shown) return;
    // A kind outside 0 to 2 falls back to the first look, which keeps the index inside the table.
    const BonusLook& look = kBonusLooks[bonus.kind >= 0 && bonus.kind <= 2 ? bonus.kind : 0];
    // Both parts of the banner carry the picture, so it does not change when update swaps one for
    // the other.
    for (tovix2d::Node* n : {m_bonusIn, m_bonusWait}) {
      if (n == nullptr) continue;
      if (auto* s = Tovix2dEx::findChild<tovix2d::Sprite>(*n, "spr_bonus_2")) s->setTexture(look.picture);
    }
    if (m_bonus != nullptr) m_bonus->setVisible(true);
    if (m_bonusIn != nullptr) {
      m_bonusIn->setVisible(true);
      m_bonusInClip = play(*m_bonusIn, "i_bonus_01");
    }
    // Hiding the waiting part lets update swap it in again after this entry clip.
    if (m_bonusWait != nullptr) m_bonusWait->setVisible(false);
    m_info->setBonusText(Corvane::Ui::Utils::message(kMsgGroup, kMsgFile, look.text));
  }

  void dispBonusEnd() override {
    m_info->setBonusText(Corvane::Ui::Utils::message(kMsgGroup, kMsgFile, kBonusEnd));
  }
  // The banner goes with the window, so no bonus is left over the growth window.
  void closeWindow() override {
    m_info->close();
    closeBonus();
  }
  void closeBonus() override {
    // Only the parent node is hidden; dispBonus sets both parts up again when it next shows the
    // banner.
    if (m_bonus != nullptr) m_bonus->setVisible(false);
  }

  void dispGetItemMessage(const std::vector<uint16_t>& items) override {
    std::string text;
    // Each name ends its own line and the closing text follows: two items make two lines of names
    // above it, and an empty list leaves the closing text alone.
    for (uint16_t item : items) text += Corvane::Ui::Utils::getItemName(item) + "\n";
    text += Corvane::Ui::Utils::message(kMsgGroup, kMsgFile, kItemTail);
    m_info->setItemText(text);
  }

  // The gauges start from the level and experience read in setup, not from the monsters' present
  // values. With no gain nothing moves, but the plates still get their starting position.
  void startExpGauge(int32_t exp) override {
    m_gainedExp = exp;
    m_gaugeMoving = exp > 0;
    for (unsigned j = 0; j < m_records.size(); ++j) {
      Monster* plate = m_growth->getMonster(j);
      if (plate == nullptr) continue;
      const ResultMonsterRecord& r = m_records[j];
      const BTLMNS* m = BtlMns_GetBtlMns(0, r.slot);
      // A dead monster gains nothing. The state is read afresh through the party slot.
      const int gain = m != nullptr && m->prm.death != 0 ? 0 : exp;
      plate->startExpGauge(r.exp, r.levelExp, r.nextExp, gain, r.level, r.slot);
    }
  }

  void skipExpGauge() override {
    // Takes the same steps as update, only without waiting for frames, so levels, marks and flags
    // end up as if the gauges had run to their end.
    forEachPlate([this](Monster& plate) {
      while (!plate.isExpGaugeEnd()) {
        plate.updateExpGauge();
        if (plate.isLevelUp()) m_levelUp = true;
      }
    });
    // No plate has a step left, so isExpGaugeMoving is false at once and not only after the next
    // update.
    m_gaugeMoving = false;
  }

  void openGrowth(bool showWindow) override { m_growth->open(showWindow); }
  void closeGrowth(bool instant) override { m_growth->close(instant); }

  void setVisibleExpGold(bool visible) override {
    if (m_expNode != nullptr) m_expNode->setVisible(visible);
    if (m_goldNode != nullptr) m_goldNode->setVisible(visible);
  }

  void setVisibleNextTap(bool visible) override {
    if (m_nextTap == nullptr) return;
    m_nextTap->setVisible(visible);
    // The clip starts anew each time the mark is shown, and isNextTapAnimEnd reports on the latest
    // one.
    if (visible) m_nextTapClip = play(*m_nextTap, "w_next_tap");
  }

  void dispStandbyLevelUp() override { m_growth->dispStandby(); }

  void dispLevelUpParams() override {
    for (unsigned j = 0; j < m_records.size(); ++j) {
      Monster* plate = m_growth->getMonster(j);
      const BTLMNS* m = BtlMns_GetBtlMns(0, m_records[j].slot);
      if (plate == nullptr || m == nullptr) continue;
      // The level-up mark gives way to the figures. It is hidden on each plate with a monster,
      // while dispLevelUpParams itself skips a plate whose monster did not level up.
      plate->setVisibleLevelUp(false);
      LevelUpParam gains;
      for (int i = 0; i < 6; ++i) gains.prm[i] = static_cast<int16_t>(m->btlparam.prm[i]);
      plate->dispLevelUpParams(gains);
    }
  }

  bool isGetSkillPoint() override {
    for (unsigned j = 0; j < m_records.size(); ++j) {
      if (skillPoints(m_records[j].slot) > 0) return true;
    }
    return false;
  }

  void dispSkillPoint() override {
    for (unsigned j = 0; j < m_records.size(); ++j) {
      // Also called with 0 points, since the plate then still hides the parameter figures.
      if (Monster* plate = m_growth->getMonster(j)) plate->dispSkillPoint(skillPoints(m_records[j].slot));
    }
  }

  bool isLevelUp() override { return m_levelUp; }
  bool isExpGaugeMoving() override { return m_gaugeMoving; }
  bool isNextTapAnimEnd() override { return clipEnded(m_nextTapClip); }
  void setVisibleWall(bool visible) override {
    if (tovix2d::Node* wall = Tovix2dEx::findChild(nodeTree(), "node_wall")) wall->setVisible(visible);
  }

  MonsterGrowth* growth() const override { return m_growth.get(); }
  size_t recordCount() const override { return m_records.size(); }

private:
  // Only while the screen runs: its update clears the flag each frame, so a touch during the
  // opening slide (or under a menu above) would stay set and count for several frames.
  void touch() {
    if (isEnable()) m_touched = true;
  }

  void setupOn3D() {
    tovix2d::Node& tree = nodeTree();
    // A node that is missing stays null in its field, and the later setters for number and
    // visibility skip it.
    for (auto [name, slot] : {std::pair{"node_exp", &m_expNode}, std::pair{"node_gold", &m_goldNode}}) {
      *slot = Tovix2dEx::findChild(tree, name);
      if (*slot == nullptr) continue;
      setNumber(*slot, 0);
      (*slot)->setVisible(true);
    }
    m_bonus = Tovix2dEx::findChild(tree, "node_bonus_01");
    if (m_bonus != nullptr) m_bonus->setVisible(false);
    m_bonusIn = Tovix2dEx::findChild(tree, "anm_i_bonus");
    m_bonusWait = Tovix2dEx::findChild(tree, "anm_w_bonus");
  }

  // Records are packed, so their index is not the party slot: with monsters in slots 0 and 2,
  // record 1 is slot 2. Plates go by the record index, battle monsters by the slot.
  void readRecords() {
    m_records.clear();
    m_records.reserve(kPartySlots);
    for (int slot = 0; slot < kPartySlots; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(0, slot);
      if (m == nullptr || m->exist == 0 || m->info == nullptr || !EnmyKind_CheckValid(m->info->kind)) continue;
      const int type = EnmyKind_GetExpType(m->info->kind, m->info->step);
      ResultMonsterRecord r;
      r.monster = m;
      r.level = m->prm.level;
      r.levelExp = MnsPrm_GetLevelExp(type, r.level);
      // The level's span runs from its own threshold to the next one: at level 12 these are the
      // values for 12 and 13.
      r.nextExp = MnsPrm_GetLevelExp(type, r.level + 1);
      r.exp = m->prm.exp;
      r.slot = static_cast<uint8_t>(slot);
      m_records.push_back(r);
    }
  }

  void playOpening() {
    tovix2d::Node* back = nullptr;
    if (tovix2d::Node* root = Tovix2dEx::findChild(nodeTree(), "node_root")) back = Tovix2dEx::findChild(*root, "spr_back");
    if (back != nullptr) m_openingClip = play(*back, "i_win_pop");
    if (!m_openingClip) {
      // Nothing to wait for: the screen is open at once.
      m_openingEnded = true;
      setVisibleNextTap(true);
      return;
    }
    // The opening counts as over only when the clip ends, and the next-tap mark appears at that
    // same moment.
    m_openingClip->setCallbackForEndevent([this] {
      m_openingEnded = true;
      setVisibleNextTap(true);
    });
  }

  tovix2d::RefPtr<creator::AnimateClip> play(tovix2d::Node& node, const std::string& name,
                                             std::optional<creator::AnimationClip::WrapMode> wrap = std::nullopt) {
    // Without an animation manager the result is null, which callers must expect; playOpening then
    // opens the screen at once.
    if (animationManager() == nullptr) return nullptr;
    return animationManager()->playAnimationClip(&node, name, wrap);
  }

  static void setNumber(tovix2d::Node* node, int number) {
    if (node == nullptr) return;
    if (auto* label = Tovix2dEx::findChild(*node, "lab_value")) Corvane::Ui::Utils::setLabelNum(*label, number);
  }

  // Read from the battle monster on each call, with 0 for a slot that has none.
  int16_t skillPoints(unsigned slot) const {
    const BTLMNS* m = BtlMns_GetBtlMns(0, static_cast<int>(slot));
    return m != nullptr ? static_cast<int16_t>(m->skill_point_add) : 0;
  }

  // Visits plates by record index and passes over records for which the growth window has no
  // plate.
  template <class Fn>
  void forEachPlate(Fn fn) {
    for (unsigned j = 0; j < m_records.size(); ++j) {
      if (Monster* plate = m_growth->getMonster(j)) fn(*plate);
    }
  }

  std::vector<ResultMonsterRecord> m_records;
  tovix2d::RefPtr<MonsterGrowth> m_growth;
  tovix2d::RefPtr<InformationWindow> m_info;
  tovix2d::Node* m_expNode = nullptr;
  tovix2d::Node* m_goldNode = nullptr;
  tovix2d::Node* m_bonus = nullptr;
  tovix2d::Node* m_bonusIn = nullptr;
  tovix2d::Node* m_bonusWait = nullptr;
  tovix2d::RefPtr<creator::AnimateClip> m_bonusInClip;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::Node* m_nextTap = nullptr;
  bool m_touched = false;
  bool m_levelUp = false;
  bool m_gaugeMoving = false;
  bool m_openingEnded = false;
  // Holds the amount last passed to startExpGauge, before dead monsters are left out.
  int32_t m_gainedExp = 0;
  tovix2d::RefPtr<creator::AnimateClip> m_nextTapClip;
  tovix2d::RefPtr<creator::AnimateClip> m_openingClip;
  std::unique_ptr<System::BackKeyCallback> m_backKey;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
