/*
 * Hosts the favourite screen and steers a registration or an edit through a small state machine.
 * The screen and the member choice report through one shared callback: a request loads a record
 * into the owned favourite and pushes the member choice, and a finished name writes it back and
 * refreshes the screen. returnSetup then goes back to Idle, refreshing the screen only where no
 * message has done so. The last message is remembered too, because it decides whether the back
 * button must stay hidden.
 */
#include "Corvane/Farm/Menu/FavoriteOrganize.h"

#include <memory>

#include "Corvane/Farm/Menu/Favorite/MemberOrganizeForFavorite.h"
#include "Corvane/Farm/Menu/Favorite/MenuFavorite.h"
#include "Corvane/Farm/Menu/FavoritePartySet.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

using Favorite::eMessage;
using Favorite::MenuFavorite;

// Registering and Editing mean that a member choice was requested and the screen is still to be
// refreshed. Registered and Edited mean that this has been done, so returnSetup only has to go
// back to Idle.
enum State : int32_t { Idle = 1, Registering = 2, Editing = 3, Registered = 4, Edited = 5 };

class FavoriteOrganizeImpl final : public FavoriteOrganize {
public:
  explicit FavoriteOrganizeImpl(eMenuType type) : m_type(type), m_set(FavoritePartySet::create()) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    // Kept as a member so that each member choice opened later gets the same callback as the
    // screen. It captures this, so it must not be called once the window is gone.
    m_message = [this](eMessage message, int argument) { onFavoriteMessage(message, argument); };
    // The manager is passed as a query, so the screen gets whatever getMenuManager returns at the
    // time it asks.
    m_screen = MenuFavorite::create([this] { return getMenuManager(); }, m_type);
    m_screen->setMessageCallback(m_message);
  }

  void setup() override {
    tovix2d::Node* root = getRootNode();
    (root != nullptr ? *root : nodeTree()).addChild(m_screen.get());
    m_state = Idle;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The test covers a call made before initializeCallback has created the screen.
    if (m_screen) m_screen->setPause(!on);
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    if (result != Back) return result;
    // The window's Back is only a request that the screen may turn down. Any other answer resets
    // the back button's state and is returned in place of Back.
    const int32_t answer = m_screen->onTouchBackButton();
    if (answer == Back) return Back;
    resetBackClose();
    return answer;
  }

  // A status window closing over the question must not bring the buttons back.
  void setVisible(bool visible) override {
    WindowBase::setVisible(visible);
    if (m_lastMessage != Favorite::eMessage_HideBack) return;
    showBack(false, false);
    setVisibleBackCloseButton(false);
  }

  void returnSetup() override {
    switch (m_state) {
      case Registered:
      case Edited: m_state = Idle; break;
      // In this state no message has refreshed the screen since the request, so it is done here;
      // Editing does the same through returnSubMenu.
      case Registering:
        m_screen->restart();
        m_state = Idle;
        break;
      case Editing:
        m_screen->returnSubMenu();
        m_state = Idle;
        break;
      default: break;
    }
  }

  void onDontSave() override { m_set->onDontSave(); }
  MenuFavorite& screen() override { return *m_screen; }
  FavoritePartySet& favorite() override { return *m_set; }
  int32_t organizeState() const override { return m_state; }

private:
  void showBack(bool visible, bool enabled) {
    if (Corvane::Menu::Button::Back* back = getBackButton()) {
      back->setVisible(visible);
      back->enable(enabled);
    }
  }

  void onFavoriteMessage(eMessage message, int argument) {
    // Recorded for every message, so setVisible keeps the back button hidden only until another
    // message follows eMessage_HideBack.
    m_lastMessage = message;
    switch (message) {
      case Favorite::eMessage_Register:
      case Favorite::eMessage_Edit: openMemberChoice(message == Favorite::eMessage_Register, argument); break;
      case Favorite::eMessage_NameEntered:
        // The record is written before the screen is refreshed, so the refresh already finds the
        // new data in place.
        m_set->apply();
        if (m_state == Editing) {
          m_screen->returnSubMenu();
          m_state = Edited;
        } else if (m_state == Registering) {
          m_screen->restart();
          m_state = Registered;
        }
        break;
      case Favorite::eMessage_BackToList:
        showBack(true, true);
        m_screen->restart();
        // Here the state only says that the screen has been refreshed; the favourite is not
        // applied on this path.
        m_state = Registered;
        break;
      case Favorite::eMessage_HideBack: showBack(false, false); break;
      case Favorite::eMessage_ShowBack: showBack(true, argument != 0); break;
      case Favorite::eMessage_EnableBackClose: enableBackCloseButton(argument != 0); break;
      default: break;
    }
  }

  void openMemberChoice(bool registering, int index) {
    m_set->set(index);
    m_state = registering ? Registering : Editing;
    if (!m_set->isValid()) return;
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    // The choice gets the owned favourite by reference, the same object that eMessage_NameEntered
    // later applies.
    tovix2d::RefPtr<Favorite::MemberOrganizeForFavorite> choice = Favorite::MemberOrganizeForFavorite::create(*m_set);
    choice->setMessageCallback(m_message);
    choice->m_menuId = 0;
    choice->m_closeTargetId = 1;
    choice->m_ownTouchBlock = true;
    manager->push(choice);
  }

  eMenuType m_type;
  int32_t m_state = Idle;
  std::unique_ptr<FavoritePartySet> m_set;
  tovix2d::RefPtr<MenuFavorite> m_screen;
  std::function<void(eMessage, int)> m_message;
  int32_t m_lastMessage = 0;
};

}  // namespace

tovix2d::RefPtr<FavoriteOrganize> FavoriteOrganize::create(eMenuType type) {
  return Tovix2dEx::createNode<FavoriteOrganizeImpl, FavoriteOrganize>(type);
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
