#include "Corvane/Title/Menu/Main.h"

#include "App/ChangeScene.h"
#include "App/ScenePlayerSetting.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/Se.h"
#include "GameData/BackupOperator.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

constexpr const char* kSceneFile = "2D/scene/title/kz_menu_title.ccreator";
// What the title shows without a stored save.
constexpr const char* kStartSceneFile = "2D/scene/title/kz_title_start.ccreator";

bool saveStored() {
  BackupOperator* backup = StaticInstance::mBackupOperator.get();
  return backup != nullptr && backup->CheckExistSaveFile();
}

// Without a stored save a tap anywhere starts a new game; with one, the scene's two buttons
// offer the continue (the load screen over the loaded save) and a new game.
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
    if (m_changeAsked) return;
    Corvane::Menu::Se::playDecide();
    m_newGame = true;
  }

  // The stored game becomes the running one; the load screen shows it and enters its field.
  // A file that does not load leaves the title as it is.
  void onContinue() {
    if (m_changeAsked) return;
    BackupOperator* backup = StaticInstance::mBackupOperator.get();
    Corvane::Menu::Manager* manager = getMenuManager();
    if (backup == nullptr || manager == nullptr || backup->LoadSaveData() != 0) {
      Corvane::Menu::Se::playNG();
      return;
    }
    Corvane::Menu::Se::playDecide();
    manager->push(Corvane::Menu::SaveLoad::CorvaneLoadMenu::create());
  }

  const bool m_withSave;
  bool m_newGame = false;
  bool m_changeAsked = false;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create() {
  const bool withSave = saveStored() && Tovix2dEx::isFileExist(kSceneFile);
  return Tovix2dEx::createNode<TitleMenuImpl, Corvane::Menu::Base>(withSave);
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
