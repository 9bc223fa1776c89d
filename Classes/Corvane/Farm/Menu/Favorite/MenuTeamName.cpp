/*
 * Asks for the name of a favourite, writes it into the working set, applies the set and offers to
 * save. The text input reports to onFinish, which backs out, opens the save menu in this window's
 * own manager or goes straight to a box. The save and box callbacks leave the next step in m_next,
 * and update() runs it through updateState once neither a menu nor a box is open. The last step
 * tells the owner that the name was entered and closes the window.
 */
#include "Corvane/Farm/Menu/Favorite/MenuTeamName.h"

#include <optional>
#include <string>
#include <vector>

#include "Corvane/Farm/Menu/Favorite/WinFavorite.h"
#include "Corvane/Farm/Menu/FavoritePartySet.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr int32_t kNameLimit = 8;
constexpr float kFrameTime = 1.0f / 30.0f;

// SavedExisting, SavedNew and NotSaved are results of the save menu that updateState turns into a
// box or Done; the Box steps each show one message and wait for its button.
enum Step : int32_t {
  None = 0,
  WaitSave = 1,
  SavedExisting = 2,
  SavedNew = 3,
  NotSaved = 4,
  BoxExisting = 5,
  BoxNotSavedNew = 6,
  BoxRegistered = 7,
  Done = 8,
};

std::string text(uint16_t number) { return Ui::Utils::message(4, 22, number); }

void placeUnder(tovix2d::Node& holder, tovix2d::Node& node) {
  holder.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(node);
}

class MenuTeamNameImpl final : public MenuTeamName {
public:
  explicit MenuTeamNameImpl(FavoritePartySet& set) : m_set(set) {}

  // The box lies on the front layer and calls back into this window.
  ~MenuTeamNameImpl() override {
    if (m_box) m_box->close();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/farm/kz_menu_team_name.ccreator"; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    m_header = Corvane::Menu::Header::create();
    placeUnder(Tovix2dEx::child(root, "node_header"), *m_header);
    m_header->setTitleName(text(0));
    m_preview = WinFavorite::create();
    placeUnder(Tovix2dEx::child(root, "node_win_favorite"), *m_preview);
    m_preview->setTeamMember(m_set.data().party);
    m_preview->setTeamName(m_set.data().name);

    // The old mediator is dropped first so that the limit and flags below are set on a newly
    // created one.
    DestroyMenuTextInputMediator();
    if (MenuTextInputMediator* mediator = CreateMenuTextInputMediator()) {
      mediator->mMaxLength = kNameLimit;
      mediator->mFirstFlag = true;
      mediator->mSecondFlag = true;
    }
    Corvane::Menu::Input::SingleTextInput::Config config;
    config.unused = 24;
    config.maxLength = kNameLimit;
    config.useInputMode = false;
    config.inputMode = 0;
    m_input = Corvane::Menu::Input::SingleTextInput::create(config);
    // Taken now, because onFinish writes the new name into the set, after which the record would
    // no longer count as empty.
    m_wasEmpty = IsInvPartySet(m_set.data());
  }

  void setup() override {
    setupCloseButton(true, false);
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    tovix2d::Node& place = Tovix2dEx::child(root, "node_win_name_input");
    const std::vector<unsigned char> word = Ui::Utils::utf8toMes(Ui::Utils::message(4, 50, 2));
    SetMcrMesBuf_ExitMsg(word.data(), 0);
    m_input->setup(&place, Ui::Utils::message(4, 50, 0), getTeamNameText(),
                   [this](const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result) {
                     onFinish(result);
                   });
    // Return backs out to the member choice; an empty name cannot be decided, only returned.
    m_input->setCancelable(true);
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
  }

  void start() override { m_input->openKeyboard(); }
  void returnSetup() override { m_input->pause(false); }

  int32_t update() override {
    m_input->update(kFrameTime);
    m_manager->update();
    // While the save menu is open, neither the window's base update nor a waiting step runs, so
    // the save result is acted on after that menu has gone.
    if (m_manager->hasMenu()) return 0;
    const int32_t result = WindowBase::update();
    if (m_boxOpen) return result;
    // The box is kept until here so that it is not released inside its own callback.
    m_box = nullptr;
    if (m_next != None) updateState();
    return result;
  }

  void setMessageCallback(const MessageCallback& f) override { m_message = f; }
  Corvane::Menu::Input::SingleTextInput& textInput() override { return *m_input; }
  Corvane::Menu::Manager& ownManager() override { return *m_manager; }
  int32_t step() const override { return m_step; }

private:
  // An empty record shows no name to start from, not the empty record's caption.
  std::string getTeamNameText() const {
    return m_wasEmpty ? std::string() : getTeamName(m_set.data());
  }

  void onFinish(const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result) {
    // Without a result the window backs out, and neither the name nor the save data is touched.
    if (!result) {
      setBackProc();
      return;
    }
    // Cut at a whole character: the field holds 36 bytes and needs no terminator.
    std::vector<unsigned char> codes = result->gameCode;
    // MsgCpyCut is given the size of the field but no length for the codes, so these two bytes are
    // put behind them first.
    codes.push_back(0xE3);
    codes.push_back(0x1B);
    std::vector<unsigned char> name(sizeof(PARTYSET_RECORD::name), 0);
    MsgCpyCut(name.data(), static_cast<unsigned>(name.size()), codes.data());
    m_set.setPartyName(name);
    const bool dontSave = m_set.isDontSave();
    m_set.apply();
    // The set is applied on both paths; this one skips the save menu. A new favourite then shows
    // messages 26 and 27, an existing one message 25.
    if (dontSave) {
      m_next = m_wasEmpty ? BoxNotSavedNew : BoxExisting;
      return;
    }
    tovix2d::RefPtr<Corvane::Menu::SaveLoad::SaveMenu> save = Corvane::Menu::SaveLoad::SaveMenu::create(
        text(m_wasEmpty ? 26 : 25), Ui::Utils::message(4, 69, 3), false, [this](bool saved) {
          m_next = !saved ? NotSaved : m_wasEmpty ? SavedNew : SavedExisting;
        });
    save->setVisibleParts(false, false);
    save->setInvalidateTouchLayerBlack();
    save->m_menuId = 0;
    save->m_closeTargetId = 1;
    save->m_openEffect = 0;
    save->m_closeEffect = 0;
    save->m_ownTouchBlock = true;
    m_manager->push(save);
    m_step = WaitSave;
  }

  void updateState() {
    m_step = m_next;
    // Cleared before the switch, which may set the step to follow.
    m_next = None;
    switch (m_step) {
      case SavedExisting:
      case SavedNew:
      case NotSaved:
        if (m_box) m_box->close();
        m_box = nullptr;
        // A saved new favourite goes to message 27 and a saved existing one to Done. When not
        // saved, the new one gets 26 first and then 27, the existing one 25 and then Done.
        m_next = m_step == SavedExisting ? Done : m_step == SavedNew ? BoxRegistered
                 : m_wasEmpty                ? BoxNotSavedNew
                                             : BoxExisting;
        break;
      case BoxExisting: openBox(25); break;
      case BoxNotSavedNew: openBox(26); break;
      case BoxRegistered: openBox(27); break;
      case Done:
        // The owner is told before the window starts to close.
        if (m_message) m_message(eMessage_NameEntered, 0);
        setCloseProc();
        break;
      default: break;
    }
  }

  void openBox(uint16_t number) {
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    m_box->setText(text(number));
    m_box->setCallback([this](NoticeWindow& box, NoticeWindow::eButton) {
      m_boxOpen = false;
      box.close();
      m_next = m_step == BoxNotSavedNew ? BoxRegistered : Done;
    });
    m_boxOpen = true;
  }

  // Held by reference and changed in place, so the set must outlive this window.
  FavoritePartySet& m_set;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Corvane::Menu::Input::SingleTextInput> m_input;
  tovix2d::RefPtr<WinFavorite> m_preview;
  tovix2d::RefPtr<NoticeWindow> m_box;
  // Runs the save menu inside this window, apart from the manager this window was pushed to.
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  int32_t m_step = None;
  int32_t m_next = None;
  bool m_boxOpen = false;
  bool m_wasEmpty = false;
  MessageCallback m_message;
};

}  // namespace

tovix2d::RefPtr<MenuTeamName> MenuTeamName::create(FavoritePartySet& set) {
  return Tovix2dEx::createNode<MenuTeamNameImpl, MenuTeamName>(set);
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
