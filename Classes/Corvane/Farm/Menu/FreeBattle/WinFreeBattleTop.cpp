/*
 * Runs the free battle's main window: it prepares the shared battle data, shows both sides on the
 * page control and turns list decisions into new windows. The data comes from getFreeBattleData
 * and is not held here; the set-up windows get references to its arrays and change them in place.
 * That is why returnSetup has to show the parties again whenever a window above closes. Music
 * starts in setup and is paused when the battle starts or the window closes.
 */
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"

#include <memory>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Battle/Menu/Rule/SelectWindow.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleSetup.h"
#include "Corvane/Farm/Menu/FreeBattle/PageControl.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

constexpr unsigned kBgm = 0x1000005;
// One count for the texts, the list and the range check in decideRow; a new row needs a text and a
// case in the switch as well.
constexpr uint32_t kRows = 4;
// The rule selection closes itself on its decision; it closes back to this window.
constexpr int32_t kMenuId = 2;
// Texts of the rows, group 4 file 43.
constexpr unsigned short kRowText[kRows] = {2, 3, 4, 5};

// Uses the same frame count as the screen fades, and does nothing when there is no sound player.
void pauseBgm() {
  if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPause(true, Corvane::Menu::Manager::getFadeFrame());
}

class WinFreeBattleTopImpl final : public WinFreeBattleTop {
public:
  // The whole screen fades in with the window and out behind it: no slide of its own.
  explicit WinFreeBattleTopImpl(bool returning) : m_returning(returning) {
    // The same id is given to the rule window as its close target, so the two must stay equal.
    m_menuId = kMenuId;
    m_openEffect = 0;
    m_closeEffect = 0;
  }
  bool isReturning() const override { return m_returning; }

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_menu_farm_battle_top.ccreator";
  }

  void initializeCallback() override {
    for (Common::GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
      if (fade != nullptr) fade->startFromCurrent(0x00000000u, Corvane::Menu::Manager::getFadeFrame());
    }
    setLabel("lab_index01", Ui::Utils::message(4, 43, 0));
    for (const char* name : {"lab_index02", "spr_icon_tribe"}) setVisibleNode(nodeTree(), name, false);
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    for (const char* name : {"node_pager_left", "node_pager_right"}) setVisibleNode(root, name, false);
    tovix2d::Node& pages = Tovix2dEx::child(root, "node_page_view");
    m_pages = PageControl::create(pages, [this] { return getMenuManager(); });
    pages.addChild(m_pages.get());
    m_pages->setVisible(true);
    updateRuleName();
    setupList();
    // On a return from a battle the data is kept, so the sides and rules already chosen are still
    // there. On a first opening it is filled now, and the rule name is set again because the
    // earlier call read the data before that.
    if (!m_returning) {
      setupFreeBattleData();
      updateRuleName();
    }
    showParties();
    recoverAllMonsters();
  }

  void setup() override {
    setupCloseButton(true, true);
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kBgm);
  }

  // Undoes the list pause made by decideRow; without it the rows would stay paused after the first
  // window closed.
  void returnSetup() override {
    showParties();
    if (m_list) m_list->setPause(false);
  }

  int32_t update() override {
    const int32_t result = WinFreeBattleTop::update();
    // Only a Close result pauses the music here; opening a set-up or rule window lets it play on.
    if (result == Close) pauseBgm();
    return result;
  }

  void updateRuleName() override {
    const int32_t item = getFreeBattleData().rules.ruleItem;
    if (item < 0 || item > 2) return;
    // The names are consecutive messages: item 0 gives 11, item 1 gives 12 and item 2 gives 13.
    setLabel("lab_rule_name", Ui::Utils::message(4, 25, static_cast<unsigned short>(11 + item)));
  }

  void decideRow(int row) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    // Rejected before the window is disabled, so a row of -1 or 4, or a missing manager, leaves it
    // in use.
    if (manager == nullptr || row < 0 || static_cast<uint32_t>(row) >= kRows) return;
    enable(false);
    if (m_list) m_list->setPause(true);
    FreeBattleData& data = getFreeBattleData();
    switch (row) {
      case Start:
        pauseBgm();
        manager->push(FreeBattleGo::create(data.allyParty, data.allyStandby, data.enemyParty, data.enemyStandby,
                                           data.rules.decideRuleTable));
        break;
      case SetupEnemy:
        manager->push(FreeBattleSetup::create(FreeBattleSetup::Enemy, data.enemyParty, data.enemyStandby).get());
        break;
      case SetupAlly:
        manager->push(FreeBattleSetup::create(FreeBattleSetup::Ally, data.allyParty, data.allyStandby).get());
        break;
      // The range check above leaves only row 3, Rule, for this case.
      default: {
        // The rules are reset before the selection window receives them, so it starts from the
        // reset values and not from the last choice.
        resetRules();
        auto window = Battle::Menu::Rule::SelectWindow::create(data.rules);
        // The selection works on data.rules directly; the callback only has to bring the label up
        // to date.
        window->setDecideRuleCallback([this] { updateRuleName(); });
        window->m_closeTargetId = kMenuId;
        manager->push(window.get());
        break;
      }
    }
  }

private:
  // Called on opening and on each return, since the pages do not follow changes in the data by
  // themselves.
  void showParties() {
    const FreeBattleData& data = getFreeBattleData();
    if (m_pages) m_pages->setParties(data.allyParty, data.allyStandby, data.enemyParty, data.enemyStandby);
  }

  // A label the scene lacks is passed over silently, so a misspelt name shows up only as text that
  // never changes.
  void setLabel(const char* name, const std::string& text) {
    if (tovix2d::Label* label = Tovix2dEx::findChild<tovix2d::Label>(nodeTree(), name)) label->setString(text);
  }

  static void setVisibleNode(tovix2d::Node& parent, const char* name, bool on) {
    if (tovix2d::Node* node = Tovix2dEx::findChild(parent, name)) node->setVisible(on);
  }

  // Without the list node, or if the list cannot be made, m_list stays null and the window opens
  // without rows; the other methods check for that.
  void setupList() {
    tovix2d::Node* view = Tovix2dEx::findChild(nodeTree(), "node_list_view");
    if (view == nullptr) return;
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = view;
    config.itemNum = kRows;
    config.columnNum = 1;
    config.rowNum = kRows;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    if (!m_list) return;
    m_list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
          if (row != nullptr && info.index < kRows) row->setTitle(Ui::Utils::message(4, 43, kRowText[info.index]));
        },
        nullptr);
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      // Decisions that arrive while another window has this one disabled are ignored.
      if (isEnable()) decideRow(static_cast<int>(info.index));
    });
  }

  bool m_returning;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  tovix2d::RefPtr<PageControl> m_pages;
};

}  // namespace

tovix2d::RefPtr<WinFreeBattleTop> WinFreeBattleTop::create(bool returning) {
  return Tovix2dEx::createNode<WinFreeBattleTopImpl, WinFreeBattleTop>(returning);
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
