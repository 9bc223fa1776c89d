/*
 * Drives one upload of the current game to the cloud. The transfer button reaches startUpload(),
 * which puts up a waiting box and starts the flow. From then on update() advances the flow by the
 * frame time, takes the waiting box down once the flow no longer waits, and shows one answer box
 * for success or failure. Closing that answer closes the screen.
 */
#include "Corvane/Title/Menu/CloudSave/Upload.h"

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Title/Account.h"
#include "Corvane/Title/Menu/CloudSave/Boxes.h"
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveFileSystem.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Data.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/FileUtils.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {
namespace {

constexpr const char* kCover = "2D/textures/cloud_save_image.png";

std::vector<unsigned char> readCover() {
  // Data of size zero gives an empty vector.
  const tovix2d::Data data = tovix2d::FileUtils::getInstance()->getDataFromFile(kCover);
  return std::vector<unsigned char>(data.getBytes(), data.getBytes() + data.getSize());
}

class UploadImpl final : public Upload {
public:
  explicit UploadImpl(const CloudUploadTime& cloudTime)
      : m_cloudTime(cloudTime),
        m_flow(Account::sharedOrNew(Account::AndroidConfig{}), backupOf(m_ownBackup), SaveFileSystem::Device(),
               readCover()) {
    // Back to the choice window below, not further.
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }

  std::string titleName() const override { return text(4); }
  std::string message() const override {
    if (!isUploadTimeKnown(m_cloudTime)) return text(24);
    // The time goes into the message buffer before text(23) is fetched; an unknown time leaves the
    // buffer alone and uses text 24.
    const std::vector<unsigned char> time =
        Ui::Utils::utf8toMes(Corvane::Menu::SaveLoad::SaveInfo::getStringFormatUploadTime(m_cloudTime));
    // Without its end code: the buffer adds its own.
    SetMcrMesBuf(time.data(), static_cast<int>(time.size()) - 2, 0);
    return text(23);
  }

  void setupCallback() override {
    getSaveInfo()->showCurrentGame();
    setupTransferButtons(*this, [this] { startUpload(); });
  }

  void onCancelBack() override { backFromTransfer(*this); }

  int32_t update() override {
    const int32_t result = MenuBase::update();
    m_flow.update(tovix2d::Director::getInstance()->getDeltaTime());
    if (!m_flow.waiting()) m_boxes.stopWaiting();
    // m_ended lets a single answer through, since the flow may keep its final state for many
    // frames.
    if (!m_ended && m_flow.state() == UploadFlow::kSucceeded) {
      m_ended = true;
      m_boxes.answer(8, 12, [this] { setCloseProc(); });
    } else if (!m_ended && m_flow.failureShown()) {
      m_ended = true;
      m_boxes.answer(0, 15, [this] { setCloseProc(); });
    }
    return result;
  }

  int state() const override { return m_flow.state(); }

private:
  void startUpload() {
    // A refused start opens no waiting box and leaves the flow untouched.
    if (!beginTransfer(*this)) return;
    m_boxes.wait(8, 9);
    m_flow.start();
  }

  CloudUploadTime m_cloudTime;
  // Stays declared before m_flow, whose initializer already passes it to backupOf().
  std::unique_ptr<BackupOperator> m_ownBackup;
  UploadFlow m_flow;
  Boxes m_boxes;
  bool m_ended = false;
};

}  // namespace

tovix2d::RefPtr<Upload> Upload::create(const CloudUploadTime& cloudTime) {
  return Tovix2dEx::createNode<UploadImpl, Upload>(cloudTime);
}

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
