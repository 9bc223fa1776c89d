/*
 * Shows the game held in a cloud copy and, on yes, makes it the device's save and restarts at the
 * title. The yes handler puts up the waiting box and starts a timer that update() counts; after
 * more than a second apply() writes and loads the copy. Failure closes the screen after its box,
 * while success starts a fade, and update() changes the scene when that fade has ended.
 */
#include "Corvane/Title/Menu/CloudSave/Download.h"

#include <memory>
#include <string>
#include <utility>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Scene/TitleSelect.h"
#include "Corvane/Title/Menu/CloudSave/Boxes.h"
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"
#include "GameData/BackupOperator.h"
#include "Scene/SceneManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {
namespace {

constexpr uint32_t kOpaqueBlack = 0x000000FFu;

class DownloadImpl final : public Download {
public:
  explicit DownloadImpl(std::shared_ptr<InnerSaveData> copy) : m_copy(std::move(copy)) {
    // Back to the choice window below, not further.
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }

  std::string titleName() const override { return text(10); }
  std::string message() const override { return text(25); }

  void setupCallback() override {
    if (m_copy) getSaveInfo()->showSaveData(*m_copy->GetSaveData());
    setupTransferButtons(*this, [this] { startDownload(); });
  }

  void onCancelBack() override { backFromTransfer(*this); }

  int32_t update() override {
    const int32_t result = MenuBase::update();
    // Waits for the fade, or goes on at once when there is none; clearing m_leave makes the scene
    // change a single request.
    if (result == 0 && m_leave) {
      const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
      if (fade == nullptr || fade->isEnd()) {
        m_leave = false;
        if (Vop::SceneManager* scenes = ::Main::SceneManager()) {
          scenes->Change(Corvane::Scene::TitleSelect::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
        }
      }
    }
    if (m_started) {
      m_timer += tovix2d::Director::getInstance()->getDeltaTime();
      if (m_timer > 1.0f) {
        // Cleared first so that apply() runs once per start.
        m_started = false;
        apply();
      }
    }
    return result;
  }

private:
  void startDownload() {
    // The order matters: beginTransfer() hides the buttons, so it is called only when no download
    // is running.
    if (m_started || !beginTransfer(*this)) return;
    m_boxes.wait(10, 11);
    m_started = true;
    m_timer = 0.0f;
  }

  void apply() {
    // A fallback operator lives only for this call, which is enough because applyDownload()
    // finishes before it returns.
    std::unique_ptr<BackupOperator> own;
    if (!applyDownload(backupOf(own), m_copy)) {
      m_boxes.answer(0, 28, [this] { setCloseProc(); });
      return;
    }
    m_boxes.answer(10, 27, [this] { leave(); });
  }

  // The running game is left for the first title screen, which starts on the new save.
  void leave() {
    if (Corvane::Menu::Modal::ButtonSet* buttons = getButtonSet()) {
      buttons->setVisible(false);
      buttons->setEnable(false);
    }
    if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
      // Started before m_leave is set, so that update() tests the end of this fade and not of an
      // earlier one.
      fade->startFromCurrent(kOpaqueBlack, Corvane::Menu::Manager::getFadeFrame());
    }
    m_leave = true;
  }

  std::shared_ptr<InnerSaveData> m_copy;
  // Its destructor empties the callbacks of boxes still open, which hold this screen's this.
  Boxes m_boxes;
  bool m_started = false;
  bool m_leave = false;
  float m_timer = 0.0f;
};

}  // namespace

tovix2d::RefPtr<Download> Download::create(std::shared_ptr<InnerSaveData> copy) {
  return Tovix2dEx::createNode<DownloadImpl, Download>(std::move(copy));
}

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
