/*
 * Pays out one compensation record and presents it through a chain of states. initializeCallback()
 * fills the item window, prepares the hidden battle result screen and writes the rewards; update()
 * then runs the sub-menus and one step() per frame. Each state does its entry work on its first
 * step and reacts to taps or finished sounds on later ones. The result and skill screens live on
 * the shared menu manager, and the field's battle delivery is reset on each path that leads to
 * eState_End.
 */
#include "Corvane/FastAdventure/Menu/ResultList.h"

#include <algorithm>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Battle/Menu/Result/Main.h"
#include "Corvane/FastAdventure/Menu/ResultListUI.h"
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

constexpr unsigned kOpenSe = 16777943;
constexpr unsigned kTapSe = 16777933;
constexpr unsigned kLevelUpFanfare = 16777251;
constexpr unsigned kScoutGaugeSe = 16778120;

using ResultScreen = Corvane::Battle::Menu::Result::Main;

// Does nothing when there is no field. It is called only once the screen last in use has been let
// go.
void resetFieldDelivery() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->GetBattleDlvr().Reset();
}

class ResultListImpl final : public ResultList {
public:
  explicit ResultListImpl(const Compensation& record) : m_record(record) {}

  void initializeCallback() override {
    m_window = ResultListUI::create();
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    // Without a window the state stays 0 and no reward is written.
    if (!m_window) return;
    const int32_t share = PrepareCompensation(m_record);
    m_window->clearItems();
    // The count comes from the record, so it is held to the array: a negative count shows no rows,
    // and one above kDropItemMax stops at the last entry.
    const int n = std::clamp(m_record.m_drop_item_num, 0, static_cast<int32_t>(Compensation::kDropItemMax));
    for (int k = 0; k < n; ++k) {
      m_window->setItemName(k, Ui::Utils::getItemName(m_record.m_drop_item[k].m_item_id));
      m_window->setItemCount(k, m_record.m_drop_item[k].m_num);
    }
    // The window and the result screen below get the same share and gold, so the two displays
    // agree.
    m_window->setExp(share);
    m_window->setGold(m_record.m_gold);
    // Built now, before the experience goes in: its plates read the battle monsters' levels
    // as they were. Its push later only shows it.
    m_result = ResultScreen::create();
    m_result->m_isPreset = true;
    m_result->m_keepLowerVisible = true;
    m_result->preset(true);
    m_result->setExp(share);
    m_result->setGold(m_record.m_gold);
    m_result->startExpGauge(share);
    m_result->setVisible(false);
    m_result->closeWindow();
    m_result->setVisibleWall(false);
    // Written once, before anything is shown; the screens cannot be left early.
    m_given = WriteCompensation(m_record);
    if (m_given.standbyLevelUp) m_result->dispStandbyLevelUp();
    // Only the item window is pushed here; the result screen joins it on the manager in
    // eState_ExpGold.
    m_manager->push(m_window);
    m_state = eState_Items;
    m_first = true;
  }

  void setup() override {
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    m_touch->setEnable(true);
    addChild(m_touch.get());
  }

  int32_t update() override {
    Base::update();
    m_manager->update();
    const int32_t result = step();
    // A tap lives for one step only. Taps made while step() returns early for the fanfare are
    // dropped and do not skip the next screen.
    m_tapped = false;
    ++m_frame;
    return result;
  }

  int state() const override { return m_state; }
  const GivenCompensation& given() const override { return m_given; }
  ResultListUI* window() const override { return m_window.get(); }
  Corvane::Battle::Menu::Result::Main* resultScreen() const override { return m_result.get(); }
  Corvane::Menu::Base* skillScreen() const override { return m_skill.get(); }
  Corvane::Menu::Manager* subMenus() const override { return m_manager.get(); }

private:
  int32_t step() {
    SoundPlayer* player = ::Main::SoundPlayer();
    const bool musicPlays = player != nullptr && player->checkPlayMe();
    // This return comes before m_first is consumed, so a state chosen together with the fanfare
    // does its entry work only after the music has ended. With no player the wait lasts a single
    // step.
    if (m_waitFanfare) {
      if (musicPlays) return 0;
      m_waitFanfare = false;
    }
    // Taken and cleared before the switch, because next() may set it again for the following
    // state.
    const bool first = m_first;
    m_first = false;
    switch (m_state) {
      case eState_Items:
        if (first) {
          if (player != nullptr && !musicPlays) player->sePlay(kOpenSe);
          m_window->showItemArea(true);
          m_window->fadeItemArea(true);
          m_window->showExpGoldArea(false);
        } else if (m_tapped) {
          tapSe();
          next(eState_WaitSe);
        }
        break;
      case eState_WaitSe:
        // Lets the tap sound finish before the areas change. If music kept tapSe() silent, or
        // there is no player, this passes straight on.
        if (player == nullptr || !player->checkPlaySame(kTapSe)) next(eState_ExpGold);
        break;
      case eState_ExpGold:
        if (first) {
          m_window->fadeItemArea(false);
          m_window->showExpGoldArea(true);
          m_window->fadeExpGoldArea(true);
          m_manager->push(m_result);
          m_result->setVisible(true);
          m_result->openGrowth(true);
          // A standby monster's level-up is known from the written rewards, so its fanfare starts
          // at once. A party level-up waits for the gauge in countUp().
          if (m_given.standbyLevelUp) fanfare();
        } else {
          countUp(player);
        }
        break;
      case eState_Rises:
        if (first) {
          m_result->dispLevelUpParams();
        } else if (m_tapped && resultOnTop()) {
          tapSe();
          // Has to be asked before releaseResult(), which drops the pointer.
          if (m_result->isGetSkillPoint()) {
            next(eState_SkillPoints);
          } else {
            releaseResult();
            next(eState_End);
          }
        }
        break;
      case eState_SkillPoints:
        if (first) {
          m_result->dispSkillPoint();
        } else if (m_tapped && resultOnTop()) {
          tapSe();
          next(eState_Allocate);
        }
        break;
      case eState_Allocate:
        if (first) {
          // The result screen goes before the skill screen is pushed. The field delivery is not
          // reset yet; that waits until the skill screen has closed.
          if (resultOnTop()) m_manager->pop();
          m_result = nullptr;
          m_skill = Corvane::Field::Menu::Skill::MonsterSelect::create();
          m_manager->push(m_skill);
        } else if (!holds(m_skill.get())) {
          // It closes down to no menu; a back leaves the window, which has nothing left to do.
          m_skill->removeFade();
          m_skill = nullptr;
          // This path does not pass through releaseResult(), so the reset is made here.
          resetFieldDelivery();
          next(eState_End);
        }
        break;
      case eState_End:
        if (player == nullptr || !player->checkPlaySame(kTapSe)) return Close;
        break;
      default: break;
    }
    return 0;
  }

  // Runs on each later step of eState_ExpGold. With a party level-up, a tap during the count
  // starts the fanfare if the gauge has not reached it, and skips the gauge; a tap after the music
  // moves on to the rises. Without a level-up, the first tap skips the gauge and the second ends
  // the list.
  void countUp(SoundPlayer* player) {
    const bool counting = m_result->isExpGaugeMoving();
    if (counting && resultOnTop()) {
      const bool musicPlays = player != nullptr && player->checkPlayMe();
      // The gauge sound repeats on even frames only, and stays silent under music.
      if (m_frame % 2 == 0 && !musicPlays && m_given.scoutGaugeSe && player != nullptr) player->sePlay(kScoutGaugeSe);
      if (!m_fanfareStarted && m_result->isLevelUp()) fanfare();
    }
    // Taps count once the screen is up: before that nothing counts yet.
    if (!m_tapped || !resultOnTop()) return;
    const bool levelUp = m_given.partyLevelUp || m_given.standbyLevelUp;
    // Makes sure the fanfare is heard even when the tap comes before the gauge shows the level-up.
    if (levelUp && !m_fanfareStarted) fanfare();
    tapSe();
    if (counting) {
      m_result->skipExpGauge();
    } else if (levelUp) {
      next(eState_Rises);
    } else {
      releaseResult();
      next(eState_End);
    }
  }

  // Tells whether a menu is still anywhere on the manager; eState_Allocate uses this to notice
  // that the skill screen has closed.
  bool holds(const Corvane::Menu::Base* menu) const {
    for (int32_t i = 0; i < m_manager->getMenuCount(); ++i) {
      if (m_manager->getMenu(i) == menu) return true;
    }
    return false;
  }
  // Gates taps and pops: the result screen must exist, be the last menu, and the manager must be
  // in state 7. A pop without this check could remove another menu.
  bool resultOnTop() const {
    const int32_t n = m_manager->getMenuCount();
    return m_result && n > 0 && m_manager->getMenu(n - 1) == m_result.get() && m_manager->getState() == 7;
  }
  // The pointer is dropped even when the pop is not possible, so resultScreen() returns null from
  // here on.
  void releaseResult() {
    if (resultOnTop()) m_manager->pop();
    m_result = nullptr;
    resetFieldDelivery();
  }

  void next(eState state) {
    m_state = state;
    m_first = true;
  }
  // Stays silent while music plays, so a tap does not sound over the fanfare.
  void tapSe() {
    SoundPlayer* player = ::Main::SoundPlayer();
    if (player != nullptr && !player->checkPlayMe()) player->sePlay(kTapSe);
  }
  // Sets both flags even without a player, so the order of states is the same with sound or
  // without. m_fanfareStarted is not cleared again, which keeps the fanfare to one play.
  void fanfare() {
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->mePlay(kLevelUpFanfare);
    m_fanfareStarted = true;
    m_waitFanfare = true;
  }

  const Compensation& m_record;
  tovix2d::RefPtr<ResultListUI> m_window;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<ResultScreen> m_result;
  tovix2d::RefPtr<Corvane::Field::Menu::Skill::MonsterSelect> m_skill;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  GivenCompensation m_given;
  bool m_tapped = false;
  bool m_first = false;
  bool m_fanfareStarted = false;
  bool m_waitFanfare = false;
  int m_state = 0;
  // Counts updates from creation across all states; only its parity is used, so wrapping round
  // does no harm.
  unsigned m_frame = 0;
};

}  // namespace

tovix2d::RefPtr<ResultList> ResultList::create(const Compensation& record) {
  return Tovix2dEx::createNode<ResultListImpl, ResultList>(record);
}

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
