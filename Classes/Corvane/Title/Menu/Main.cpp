#include "Corvane/Title/Menu/Main.h"

#include <cstdint>
#include <memory>

#include "App/ChangeScene.h"
#include "App/ScenePlayerSetting.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

constexpr const char* kSceneFile = "2D/scene/title/kz_menu_title.ccreator";
// What the title shows without a stored save.
constexpr const char* kStartSceneFile = "2D/scene/title/kz_title_start.ccreator";

// A stored save that was never played (the fresh record of a first start) counts as none.
bool saveStored() {
  BackupOperator* backup = StaticInstance::mBackupOperator.get();
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  return backup != nullptr && backup->CheckExistSaveFile() && (system->play_time != 0 || system->monster_uid_cnt != 0);
}

// Without a stored save a tap anywhere starts a new game; with one, the scene's two buttons
// offer the continue (the load screen over the loaded save) and a new game. The continue asks
// for the file anew: one that is gone or refused takes the continue away, so only a loaded
// save ever leads into a game.
class TitleMenuImpl final : public Corvane::Menu::Base {
public:
  explicit TitleMenuImpl(bool withSave) : m_withSave(withSave) {}

  InitializationParameter initializationParameter() override {
    if (m_withSave) return kSceneFile;
    if (Tovix2dEx::isFileExist(kStartSceneFile)) return kStartSceneFile;
    return Corvane::Menu::Base::initializationParameter();
  }

  bool init() override {
    if (!Corvane::Menu::Base::init()) return false;
    if (!m_withSave) {
      listenForTaps([this] { m_newGame = true; });
      return true;
    }
    using Action = void (TitleMenuImpl::*)();
    for (const auto& entry : {std::pair<const char*, Action>{"node_btn_continue", &TitleMenuImpl::onContinue},
                              std::pair<const char*, Action>{"node_btn_new_game", &TitleMenuImpl::onNewGame}}) {
      tovix2d::Node* button = Tovix2dEx::findChild(nodeTree(), entry.first);
      if (button == nullptr) continue;
      const Action action = entry.second;
      Corvane::Menu::Button::Utility::createAndAddEventListener(*button, [this, action](tovix2d::Node&) {
        if (isEnable()) (this->*action)();
      });
    }
    return true;
  }

  int32_t update() override {
    // The scene change is asked for once; the scene goes two frames later.
    if (m_newGame && !m_changeAsked) {
      m_changeAsked = true;
      ::Main::ChangeScene(ScenePlayerSetting::Create, true);
    }
    return Corvane::Menu::Base::update();
  }

private:
  void onNewGame() {
    if (m_changeAsked || *m_noticeOpen) return;
    Corvane::Menu::Se::playDecide();
    m_newGame = true;
  }

  // The stored game becomes the running one; the load screen shows it and enters its field.
  void onContinue() {
    if (m_changeAsked || m_continueGone || *m_noticeOpen) return;
    BackupOperator* backup = StaticInstance::mBackupOperator.get();
    Corvane::Menu::Manager* manager = getMenuManager();
    const int loaded = backup != nullptr && manager != nullptr ? backup->LoadSaveData() : BackupOperator::kNoFile;
    if (loaded == BackupOperator::kLoaded) {
      Corvane::Menu::Se::playDecide();
      manager->push(Corvane::Menu::SaveLoad::CorvaneLoadMenu::create());
      return;
    }
    removeContinue();
    if (loaded != BackupOperator::kRefused) {
      Corvane::Menu::Se::playNG();
      return;
    }
    // The refused file was kept aside: the player is told before the new game is offered.
    using Corvane::Menu::Window::NoticeWindow;
    tovix2d::RefPtr<NoticeWindow> box = Corvane::Menu::Utils::createNoticeWindowHelper(
        NoticeWindow::Standard, {NoticeWindow::Decision}, Corvane::Ui::Utils::message(4, 2, kDamagedMessage), true);
    if (!box) return;
    *m_noticeOpen = true;
    std::shared_ptr<bool> open = m_noticeOpen;
    box->setCallbackClose([open] { *open = false; });
  }

  void removeContinue() {
    m_continueGone = true;
    if (tovix2d::Node* button = Tovix2dEx::findChild(nodeTree(), "node_btn_continue")) button->setVisible(false);
  }

  // "The save data is damaged."
  static constexpr uint16_t kDamagedMessage = 23;

  const bool m_withSave;
  bool m_newGame = false;
  bool m_changeAsked = false;
  bool m_continueGone = false;
  // Shared with the box's close callback, which may outlive this menu.
  std::shared_ptr<bool> m_noticeOpen = std::make_shared<bool>(false);
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create() {
  const bool withSave = saveStored() && Tovix2dEx::isFileExist(kSceneFile);
  return Tovix2dEx::createNode<TitleMenuImpl, Corvane::Menu::Base>(withSave);
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
