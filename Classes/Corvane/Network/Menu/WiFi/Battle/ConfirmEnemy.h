#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndProfileBase.h"
#include "Corvane/Network/Qen.h"
#include "Script/State.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}  // namespace Menu
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

class QenBattleBasic;

// Once a free search found an opponent: its profile, the exchange of "I see you" and "I start"
// with the peer around the player's question, then the battle hand-over, the start effect and
// the battle scene. A decline, or no answer in 30 s, is recorded as a loss and the window closes.
class ConfirmEnemy : public HeaderAndProfileBase {
public:
  enum eStep : int32_t {
    None = 0,
    Discover = 1,
    Question = 2,
    Cancelled = 3,
    StartWait = 4,
    ComputerAnnounce = 5,
    ComputerAnnounceWait = 6,
    Transition = 7,
    SceneChange = 8,
    StartEffectStep = 9,
    Declined = 10,
    DenialSave = 11,
    DeclinePointDown = 12,
    DeclineNoPoint = 13,
    NoAnswer = 14,
    PointsLost = 15,
    StageDropped = 16,
  };
  using Action = std::function<void()>;

  static tovix2d::RefPtr<ConfirmEnemy> create();
  ~ConfirmEnemy() override;

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_profile_master.ccreator";
  }
  void initializeCallback() override;
  int32_t update() override;
  void addBackButton() override {}
  void setupCallback() override {}
  std::string getHeaderTitle() const override;
  bool hasCloseButton() const override { return false; }
  Profile::MainData::eDataType getDataType() const override { return Profile::MainData::Opponent; }
  const OnlineForeignMaster::Data::Profile& getProfile() const override;

  virtual void setBattleParam();
  virtual void updateChangeState();
  virtual void updateModal();
  virtual void updateRejection();

  int32_t getStep() const { return m_state.Current(); }
  Corvane::Menu::Window::NoticeWindow* messageBox() const { return m_box.get(); }
  float secondsSinceQuestion() const { return m_timerA; }
  const Qen::RecordResultResponse& recordAnswer() const { return m_record; }

protected:
  static constexpr float kQuestionSeconds = 30.0f;
  static constexpr float kNoticeSeconds = 2.0f;
  static constexpr uint32_t kBlack = 0x000000FFu;

  ConfirmEnemy();

  // The battle connection in the game's slot; a confirmation never runs without one.
  static QenBattleBasic& connection();

  void requestStep(int32_t step) { m_state.SetNext(step); }
  void holdBox(tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> box);
  void releaseBox();
  // Closes the held box, its closing action running.
  void closeBox();
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createDiscover(Action closing);
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createConfirmBattle(Action yes, Action no);
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createConfirmCancel(Action closing);
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createBattleStart(Action closing);
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createTransitionStartEffect(Action closing);
  // A box without buttons under the help node.
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createHelpBox(bool playerIcon, int file, int number, bool waiting,
                                                                   Action closing);
  // A question with No and Yes under the help node; a press drops the closing action first.
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> createHelpQuestion(bool backdrop, int file, int number, Action yes,
                                                                        Action no, Action closing);
  bool isTransportEndedWith(int reason) const;
  void changeToBattleScene();
  void updateStartEffect();
  void changeDenialSave();
  void updateDenialSave();
  // The opponent's name in macro position 0.
  void placeOpponentName() const;

  Vop::State<int32_t> m_state;
  tovix2d::Node* m_helpNode = nullptr;
  float m_timerA = 0.0f;
  float m_timerB = 0.0f;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_box;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_childManager;
  tovix2d::RefPtr<tovix2d::Node> m_startEffect;
  int32_t m_saveResult = 0;
  std::unique_ptr<Corvane::Menu::Window::NoticeWindow::Closer> m_saveBox;
  bool m_sceneChangeAsked = false;
  Qen::RecordResultResponse m_record;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
