/*
 * Drives the entry of a battle by player ID as a state machine that update() advances. A typed ID
 * sets EntryChosen directly, while a history pick sets EntryPicked and becomes EntryChosen only
 * when returnSetup() runs. From there the own profile's words are checked, then the conditions for
 * a search, and SearchID is pushed with the ID and name held here. Coming back from the search
 * with a ready client gives EntryMatched, which opens one rule window. Pushing a menu disables
 * this window, and returnSetup() enables it again.
 */
#include "Corvane/Network/Menu/WiFi/Battle/UseID.h"

#include <cstring>
#include <memory>
#include <vector>

#include "App/MainQenBattle.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/WiFi/Battle/CommandRows.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/RuleSelect.h"
#include "Corvane/Network/Menu/WiFi/Battle/SearchID.h"
#include "Corvane/Network/Menu/WiFi/Battle/UseHistory.h"
#include "Corvane/Network/Network.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

using Corvane::Menu::Input::SingleTextInput;
using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::Profile::MainData;
namespace Access = OnlineForeignMaster::Data::SaveAccessor;

// The edit box's numeric mode; a player ID has nine digits.
constexpr int32_t kNumericMode = 2;
constexpr int32_t kIdLength = 9;
constexpr float kFrameTime = 1.0f / 30.0f;

class UseIDImpl final : public UseID {
public:
  UseIDImpl() {
    m_menuId = 2;
    m_closeTargetId = 1;
    m_backTargetId = 0;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_keepLowerVisible = false;
    m_forceBackButton = true;
    Access::DataSet::setupProfile(m_profile, !Access::Party(Access::Root().profile().party).isValid(), true, true);
  }

  ~UseIDImpl() override {
    // The close callback captures this, so it is removed before close(); otherwise closing could
    // write to a window being destroyed.
    if (m_ngNotice) {
      m_ngNotice->setCallbackClose(nullptr);
      m_ngNotice->close();
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  std::string getHeaderTitle() const override { return Ui::Utils::message(4, 24, 36); }
  eEntryState entryState() const override { return m_state; }
  const std::string& playerId() const override { return m_playerId; }
  const std::string& opponentName() const override { return m_name; }
  Corvane::Menu::List::Basic& commands() const override { return *m_list; }

  void setupCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_page = MainData::create(MainData::Own, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));
    m_page->setup(m_profile);
    const bool noHistory = SynGame_GetEnableNetworkHistoryNum() == 0;
    Corvane::Menu::List::Basic::Config config = commandRowsConfig(2);
    config.listViewNode = &Tovix2dEx::child(tree, "node_win_list", "node_list_view");
    m_list = Corvane::Menu::List::Basic::create(config);
    m_list->setup(
        [noHistory](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto item = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
          if (!item) return;
          item->setTitle(Ui::Utils::message(4, 24, info.index == 0 ? 36 : 44));
          if (info.index == PickHistory) {
            item->setTitleGrayOut(noHistory);
            item->setEnable(!noHistory, false);
          }
        },
        nullptr);
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      choose(static_cast<eCommand>(info.index));
    });
  }

  // Accepts a command only while the window is enabled and idle, which keeps a second press from
  // starting another input or menu.
  void choose(eCommand command) override {
    if (!isEnable() || m_state != EntryIdle) return;
    if (command == PickHistory && SynGame_GetEnableNetworkHistoryNum() == 0) return;
    enable(false);
    if (command == TypeId) {
      openIdInput();
      return;
    }
    // The pick arrives before the history window goes back, so only EntryPicked is set here;
    // update() does nothing in that state until returnSetup() turns it into EntryChosen.
    pushMenu(UseHistory::create([this](const NetworkHistory& entry) {
      // strnlen stops at the array's end, so a name or ID that fills its field without a
      // terminating zero is still read within bounds.
      m_name.assign(entry.user_name, strnlen(entry.user_name, sizeof entry.user_name));
      m_playerId.assign(entry.user_id, strnlen(entry.user_id, sizeof entry.user_id));
      m_state = EntryPicked;
    }).get());
  }

  // Decides by the state in which the other menu was opened. EntrySearching with a ready client
  // becomes EntryMatched; a search without one, or a return from the rule window, where the state
  // is EntryMatched, ends in EntryIdle, so a new command can be chosen. EntryCheckWait is kept, as
  // a callback of checkBeforeSearch() still has to move it on.
  void returnSetup() override {
    if (m_state == EntryPicked) {
      m_state = EntryChosen;
    } else if (m_state != EntryCheckWait) {
      QenBattleBasic* c = ::Main::qenBattleBasic();
      m_state = m_state == EntrySearching && c != nullptr && c->isReady() ? EntryMatched : EntryIdle;
      m_ruleOpened = false;
    }
    enable(true);
  }

  int32_t update() override {
    if (m_input) m_input->update(kFrameTime);
    QenBattleBasic* c = ::Main::qenBattleBasic();
    switch (m_state) {
      case EntryChosen: {
        if (c == nullptr) {
          m_state = EntryIdle;
          break;
        }
        c->setupOwnProfile();
        if (Corvane::Battle::Menu::Rule::Utils::filterNGProfileWord(c->getProfile(0))) {
          m_state = EntryCheck;
          break;
        }
        m_ngNotice = Corvane::Battle::Menu::Rule::Utils::createReplaceNGWordModal();
        m_ngNotice->setCallbackClose([this] {
          m_state = EntryCheck;
          m_ngNotice = nullptr;
        });
        m_state = EntryNGWordNotice;
        break;
      }
      case EntryCheck:
        if (c == nullptr) break;
        // Set before the call, so a callback that runs at once can set EntrySearching without
        // being overwritten, and later frames do not start a second check.
        m_state = EntryCheckWait;
        c->checkBeforeSearch(
            [this] {
              enable(false);
              setCloseProc();
            },
            [this] {
              pushMenu(SearchID::create(m_playerId, m_name).get());
              m_state = EntrySearching;
            });
        break;
      case EntryMatched:
        if (c == nullptr || m_ruleOpened) break;
        // While the flag is empty nothing opens and the next update() asks again. m_ruleOpened is
        // set only once the side is known, so a single window is pushed.
        if (const std::optional<bool> parent = c->getParentFlag()) {
          m_ruleOpened = true;
          if (*parent) {
            pushMenu(RuleSelect::create().get());
          } else {
            pushMenu(WaitRuleChildWindow::create().get());
          }
        }
        break;
      default: break;
    }
    return WindowBase::update();
  }

private:
  void openIdInput() {
    m_inputLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    m_inputLayer->setPosition(convertToNodeSpace(tovix2d::Vec2::ZERO));
    addChild(m_inputLayer.get());
    SingleTextInput::Config config;
    config.maxLength = kIdLength;
    config.useInputMode = true;
    config.inputMode = kNumericMode;
    config.allowBlank = false;
    config.useBackKey = false;
    m_input = SingleTextInput::create(config);
    m_input->setup(m_inputLayer.get(), Ui::Utils::message(4, 74, 28), "",
                   [this](const std::optional<SingleTextInput::ResultInfo>& result) { onIdEntered(result); });
    // Decide and return buttons: the player can leave the entry without typing.
    m_input->setCancelable(true);
    m_input->openKeyboard();
  }

  // Ends the input for a valid, invalid or missing result alike: the layer and the input are
  // released and the window is enabled. Without a valid ID the state stays EntryIdle, so a command
  // can be chosen again.
  void onIdEntered(const std::optional<SingleTextInput::ResultInfo>& result) {
    // Anything but nine digits is dropped without a word.
    if (result && Common::isFriendCodeFormat(result->text)) {
      m_playerId = result->text;
      // A typed ID comes with no name; one left from an earlier history pick would otherwise go to
      // SearchID beside the wrong ID.
      m_name.clear();
      m_state = EntryChosen;
    }
    if (m_inputLayer) m_inputLayer->removeFromParent();
    m_inputLayer = nullptr;
    m_input = nullptr;
    enable(true);
  }

  // Callers pass get() of a temporary RefPtr, which holds the menu only until the full call
  // expression ends.
  void pushMenu(Corvane::Menu::Base* menu) {
    if (getMenuManager() != nullptr) getMenuManager()->push(menu);
    enable(false);
  }

  OnlineForeignMaster::Data::Profile m_profile{};
  std::shared_ptr<Corvane::Menu::List::Basic> m_list;
  tovix2d::RefPtr<SingleTextInput> m_input;
  tovix2d::RefPtr<tovix2d::Node> m_inputLayer;
  std::string m_playerId;
  std::string m_name;
  tovix2d::RefPtr<NoticeWindow> m_ngNotice;
  eEntryState m_state = EntryIdle;
  std::unique_ptr<MainData> m_page;
  bool m_ruleOpened = false;
};

}  // namespace

tovix2d::RefPtr<UseID> UseID::create() { return Tovix2dEx::createNode<UseIDImpl, UseID>(); }

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
