/*
 * Builds the field's root menu: header with gold and party rank, party window, command icons,
 * shortcut button and, for some selected keys, a quest page that swaps places with the party
 * window. A tapped icon goes through onMenuCommandSelected, which either heals the party or
 * creates a screen, disables this menu and pushes the screen on the menu manager. On return the
 * party lists are read again. The same screen factory and healing step also serve callers outside
 * the menu through createCommandScreen, updateMantanButton and updateFullPower.
 */
#include "Corvane/Field/Menu/Window/RootMenu.h"

#include <memory>

#include "App/MainQenBattle.h"
#include "Base/Exception.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Communication/Main.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"
#include "Corvane/Field/Menu/Skill/Player/SkillMenu.h"
#include "Corvane/Field/Menu/Window/RootMenuScreens.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Config/Main.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRule.h"
#include "GameData/MonsterPower.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/FullPower.h"
#include "OldMenu/KeyMenuAdapter.h"
#include "App/StaticInstance.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Window {

namespace {

using Corvane::Menu::Icon::FieldMenuIcon;
using Corvane::Menu::Window::NoticeWindow;

// Names the place in the errors raised by refOfThrow.
constexpr const char* kSource = "Field/Menu/Window/RootMenu";
constexpr unsigned char kMessageFile = 26;
constexpr int kCommunicationHeaderFlag = 1851;
constexpr float kInformationHeight = 450.0f;

// Places a node under a holder of the scene, keeping the holder's own place for scene holders.
void addUnder(tovix2d::Node& holder, tovix2d::Node& child) {
  holder.addChild(&child);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(child);
}

// Whether the selected key's quest can be followed from the root menu.
bool showsKeyQuest(KEY_INFO& key) {
  // Works in two steps: the key's type decides whether a quest can show at all, then the key must
  // be the one in use. For type 5 it also writes to the key's record, so it is more than a
  // question.
  bool shown = false;
  switch (key.type) {
    case 2:
      // Special keys qualify with an id below 2.
      shown = key.special.special_key_id < 2;
      break;
    case 3:
      shown = !Key::IsVivedudizKey(key.uid);
      break;
    case 4:
      shown = true;
      break;
    // The calculator is set up from the key for this one question; state 1 hides the quest.
    case 5: {
      EndContentsKeyCalculator calculator;
      calculator.Init(&key, false, nullptr);
      shown = calculator.GetState() != 1;
      break;
    }
    default:
      break;
  }
  // This test guards the update below: a key that is not in use returns here with its record
  // unchanged.
  if (!shown || !KeyMenuAdapter::IsUseKey(static_cast<int>(key.uid))) return false;
  if (key.type == 5) {
    // Only the key being played takes the stage of the dungeon's progress into its record.
    int stage = 0;
    int kind = 0;
    // Fetches stage and kind, which the next call puts into the key's record, so the two calls
    // must keep this order.
    EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
    EndContentsKeyCalculator::KeyDataUpdate(&key, stage, kind);
    // At a rest point of the dungeon the quest has nothing new to tell.
    const FieldMain* field = StaticInstance::mFieldMain.get();
    // Each link is tested before the next is used, because the field or its key may not exist
    // while the menu is open.
    if (field != nullptr && field->mpFieldKey && field->mpFieldKey->IsUse() &&
        FieldKeyPlayStatus::Current().IsMiddleBoss()) {
      return false;
    }
  }
  return true;
}

// An id without a case, Recovery among them, gives null, and the caller must check for it.
tovix2d::RefPtr<Corvane::Menu::Base> createScreen(FieldMenuIcon::eFieldMenuId id) {
  switch (id) {
    case FieldMenuIcon::Item:
      return RootMenuScreens::createItem();
    case FieldMenuIcon::Technique:
      return RootMenuScreens::createMonsterSkill();
    case FieldMenuIcon::Equip:
      return RootMenuScreens::createEquip();
    case FieldMenuIcon::Strategy:
      return RootMenuScreens::createTactics();
    case FieldMenuIcon::Skill:
      return RootMenuScreens::createSkillAllocation();
    case FieldMenuIcon::Travel:
      return RootMenuScreens::createTravel();
    case FieldMenuIcon::Full:
      return Corvane::Menu::Config::Main::create(nullptr, false);
    case FieldMenuIcon::Library:
      return RootMenuScreens::createLibrary();
    case FieldMenuIcon::Save:
      return Corvane::Menu::SaveLoad::SaveMenu::create();
    case FieldMenuIcon::Communication:
      return Communication::Main::create();
    case FieldMenuIcon::TechniquePlayer:
      return Skill::Player::SkillMenu::create();
    default:
      return nullptr;
  }
}

// Child windows sit in plain or counted pointers that stay null until setup, and some stay null
// after it, so the methods test those before use.
class RootMenuImpl final : public RootMenu {
public:
  RootMenuImpl() {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_openEffect = 3;
    m_closeEffect = 3;
    m_keepLowerVisible = true;
    m_ownTouchBlock = true;
  }

  InitializationParameter initializationParameter() override { return "2D/scene/field_menu/kz_menu_field.ccreator"; }

  // The order matters: the header makes m_rank, which the party window feeds with power values,
  // and the key quest comes last because it hides the party window.
  void setup() override {
    setupCloseButton(true, false);
    setupHeader();
    setupPartyWindow();
    m_icons = FieldMenuIcon::create(
        InitializationParameter(Tovix2dEx::child(*this, "field_menu_btn_set"), animation()), false)
                  .get();
    m_icons->setCallback([this](FieldMenuIcon::eFieldMenuId id) {
      // A tap that arrives while a pushed screen has this menu disabled is dropped.
      if (isEnable()) onMenuCommandSelected(id);
    });
    m_shortcut = Corvane::Menu::Button::Basic::create();
    tovix2d::Node& shortcut = Tovix2dEx::child(*this, "node_shortcut");
    m_shortcut->setup(&shortcut, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { openShortcut(); });
    // Without a monster there is nothing to open the shortcuts for, so the button is hidden.
    m_shortcut->setVisible(SynGame_GetMonsterNum() > 0);
    setupKeyQuest();
  }

  // A pushed screen may have changed the party, so both lists are built anew.
  void returnSetup() override { m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList()); }

  // Can run before setup or without a quest button, hence the null checks. The icons' state is
  // refreshed on both switches.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_icons != nullptr) {
      m_icons->setEnableTouch(on);
      m_icons->updateState();
    }
    // pause takes the opposite sense, so an enabled menu passes false.
    if (m_shortcut) m_shortcut->pause(!on);
    if (m_questButton) m_questButton->pause(!on);
  }

private:
  creator::AnimationManager& animation() {
    return ::refOfThrow(animationManager(), "animationManager()", kSource, __LINE__, "setup");
  }

  // Shows one of two header nodes and hides the other. In an online battle it returns early and
  // m_rank stays null.
  void setupHeader() {
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    tovix2d::Node* header = nullptr;
    tovix2d::Node& plain = Tovix2dEx::child(root, "node_header");
    tovix2d::Node& communication = Tovix2dEx::child(root, "node_header_communication");
    if (::Main::isEnableQenBattleBasic()) {
      // No header fits an online battle: both stay hidden.
      plain.setVisible(false);
      communication.setVisible(false);
      return;
    }
    if (SynGame_GetEvtBitFlg(kCommunicationHeaderFlag) != 0) {
      header = &communication;
      plain.setVisible(false);
    } else {
      header = &plain;
      communication.setVisible(false);
    }
    header->setVisible(true);
    Ui::Utils::setLabelNum(Tovix2dEx::child(*header, "lab_gold_number"), SynGame_GetGold());
    tovix2d::RefPtr<Corvane::Menu::PartyRank> rank = Corvane::Menu::PartyRank::create();
    // Attached before the plain pointer is kept: the local reference ends with this method, and
    // the node tree then keeps the rank display alive.
    addUnder(Tovix2dEx::child(*header, "prefab_party_rank"), *rank);
    m_rank = rank.get();
  }

  void setupPartyWindow() {
    m_party = Corvane::Menu::PartyAndStandbyWindow::create(
                  InitializationParameter(Tovix2dEx::child(*this, "node_win_party_standby_pnl"), animation()),
                  Corvane::Menu::MonsterPlateAndSimpleStatus::FieldMenu)
                  .get();
    m_party->setMonsterSelectCallback([this](unsigned uid) { openStatus(uid); });
    // The rank display follows the visible tab: party power for the party, standby power
    // otherwise.
    m_party->setTabChangedCallback([this](bool partyShown) {
      if (m_rank != nullptr) m_rank->setPower(partyShown ? GetPartyPower() : GetStandbyPower());
    });
    // The first filling is done by hand, and the power is set next to it, so the display does not
    // wait for a tab change.
    m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
    if (m_rank != nullptr) m_rank->setPower(GetPartyPower());
  }

  // Leaves the menu with the party window when no key is selected (uid 0), the key has no data or
  // showsKeyQuest refuses it. Otherwise the menu opens on the quest page.
  void setupKeyQuest() {
    const unsigned uid = SynGame_GetSelectKey();
    if (uid == 0) return;
    KEY_INFO* key = SynGame_GetKeyInfo(uid);
    if (key == nullptr || !showsKeyQuest(*key)) return;
    Tovix2dEx::child(*this, "node_button_set").setVisible(true);
    m_questButton = Corvane::Menu::Button::Basic::create();
    m_questButton->setup(&Tovix2dEx::child(*this, "node_btn_view"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playDecide();
      onQuestSelected();
    });
    Tovix2dEx::child(*this, "spr_txt_member").setVisible(true);
    Tovix2dEx::child(*this, "spr_txt_information").setVisible(false);
    // The party window is hidden but kept, since onQuestSelected brings it back.
    m_party->setVisible(false);
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_win_information");
    holder.setVisible(true);
    // The width is kept and the height becomes 450 before the page control is created from this
    // holder.
    holder.setContentSize(tovix2d::Size(holder.getContentSize().width, kInformationHeight));
    m_keyPages = Door::Detail::PageControl::create(holder, Door::Detail::PageControl::Single,
                                                   false, false, false);
    m_keyPages->setupKeyInfo(key, false);
    m_keyPages->setVisible(true);
    addUnder(holder, *m_keyPages);
  }

  // Swaps the two views, with the member caption's visibility as the only record of which one is
  // up. The caption names the view the button leads to: while it shows, the quest page is open,
  // and a press hides it and shows the party.
  void onQuestSelected() {
    tovix2d::Node& member = Tovix2dEx::child(*this, "spr_txt_member");
    const bool m = member.isVisible();
    member.setVisible(!m);
    Tovix2dEx::child(*this, "spr_txt_information").setVisible(m);
    m_party->setVisible(m);
    if (m_keyPages) m_keyPages->setVisible(!m);
  }

  void openShortcut() {
    Corvane::Menu::Se::playDecide();
    // Disabled before the push, so the menu takes no further command under the new screen.
    enable(false);
    getMenuManager()->push(Shortcut::ShortcutRegist::create(false));
  }

  // A uid without monster data raises an error here instead of opening an empty window.
  void openStatus(unsigned uid) {
    const MONSTER_INFO& info =
        ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", kSource, __LINE__, "openStatus");
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(info, boost::none);
    status->m_menuId = 0;
    status->m_closeTargetId = 1;
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    // The status window leaves this menu visible beneath it, unlike the command screens, which set
    // this to false.
    status->m_keepLowerVisible = true;
    status->m_isPreset = false;
    status->m_forceBackButton = true;
    status->m_ownTouchBlock = true;
    getMenuManager()->push(status);
  }

  // Splits the ids around Recovery: those below it open a screen, Recovery heals, and those above
  // it end without one. Active or not, Recovery loses its new icon.
  void onMenuCommandSelected(FieldMenuIcon::eFieldMenuId id) {
    if (!FieldMenuIcon::isActiveMenu(id)) {
      if (id == FieldMenuIcon::Recovery) {
        Corvane::Menu::Se::playNG();
        // An inactive Recovery with check 1 or 2 falls through to fullRecovery, which explains the
        // refusal in a message window.
        FieldMenuIcon::disableNewIcon(id);
        // A refusal the availability check does not explain (flag 615) heals nothing.
        if (FullPower::CheckEnable() == 0) {
          m_icons->updateState();
          return;
        }
      } else if (id < FieldMenuIcon::Recovery) {
        // Other inactive commands end here with the refusal sound and keep their new icon.
        Corvane::Menu::Se::playNG();
        return;
      }
    }
    FieldMenuIcon::disableNewIcon(id);
    if (id == FieldMenuIcon::Recovery) {
      fullRecovery();
      return;
    }
    if (id > FieldMenuIcon::Recovery) return;
    tovix2d::RefPtr<Corvane::Menu::Base> screen = createScreen(id);
    if (!screen) {
      // A command without a screen.
      Corvane::Menu::Se::playNG();
      return;
    }
    enable(false);
    // These settings go in before the push, while the screen is still in this method's hands.
    screen->m_menuId = 3;
    screen->m_closeTargetId = 1;
    screen->m_openEffect = 1;
    screen->m_closeEffect = 1;
    screen->m_keepLowerVisible = false;
    screen->m_isPreset = false;
    screen->m_forceBackButton = true;
    screen->m_ownTouchBlock = true;
    getMenuManager()->push(screen);
    Corvane::Menu::Se::playDecide();
  }

  // A refusal opens message 19 for check 1 or 20 for check 2 and heals nothing. Otherwise a result
  // of -1 skips message and refresh, and any healing reloads the party window.
  void fullRecovery() {
    const int check = FullPower::CheckEnable();
    if (check == 1 || check == 2) {
      openMantanMessageWindow(check == 1 ? 19 : 20);
      m_icons->updateState();
      return;
    }
    const int message = updateFullPower();
    if (message >= 0) {
      openMantanMessageWindow(message);
      // The plates show the monsters' values from before the healing until the lists are set
      // again.
      m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
    }
    m_icons->updateState();
    Corvane::Menu::Se::playDecide();
  }

  void openMantanMessageWindow(int number) {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    box->setText(Ui::Utils::message(4, kMessageFile, static_cast<unsigned short>(number)));
  }

  // These three do not own their nodes, which live in the scene's node tree.
  Corvane::Menu::PartyAndStandbyWindow* m_party = nullptr;
  Corvane::Menu::PartyRank* m_rank = nullptr;
  FieldMenuIcon* m_icons = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_shortcut;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_questButton;
  tovix2d::RefPtr<Door::Detail::PageControl> m_keyPages;
};

}  // namespace

tovix2d::RefPtr<RootMenu> RootMenu::create() {
  // Wraps the new node in a counted pointer at once, so the caller holds a reference.
  return tovix2d::RefPtr<RootMenu>(&Tovix2dEx::createNodeRef<RootMenuImpl>());
}

// The id is cast without a check; an unknown one ends in the default case and returns null.
tovix2d::RefPtr<Corvane::Menu::Base> RootMenu::createCommandScreen(int id) {
  return createScreen(static_cast<FieldMenuIcon::eFieldMenuId>(id));
}

// Gives the message number instead of opening a window, so the caller decides how to show it; -1
// means no message.
int RootMenu::updateMantanButton() {
  const int check = FullPower::CheckEnable();
  if (check == 1) return 19;
  if (check == 2) return 20;
  return updateFullPower();
}

// Performs the healing and turns its result into a message number: 0 gives 15 and 2 gives 17. The
// result -1 is passed on without a sound, and callers must test for it before they look up a
// message.
int updateFullPower() {
  const int result = FullPower::Recovery();
  if (result == -1) return -1;
  Corvane::Menu::Se::playSe(Corvane::Menu::Se::Recovery, false);
  return 15 + result;
}

}  // namespace Window
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
