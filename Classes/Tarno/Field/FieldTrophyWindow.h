#pragma once

#include <cstdint>
#include <functional>

#include "Tarno/Field/FieldTask.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
class Manager;
}  // namespace Menu
}  // namespace Corvane

// The trophy checks and the pop-up: conditions met since the last check are queued (at most
// 20), then each shows 120 frames with 30 between, and is marked won as it opens.
class FieldTrophyWindow : public FieldTask {
public:
  static constexpr int kQueueMax = 20;
  static constexpr int kShowFrames = 120;
  static constexpr int kGapFrames = 30;
  static constexpr uint32_t kOpenSe = 16778042;
  static constexpr int kOpenEffect = 712;

  // What the pop-up asks of the field; each may be unset (then: not so, nothing made).
  struct Links {
    std::function<bool()> demo;
    std::function<bool()> encountWait;
    std::function<bool()> shopMode;
    std::function<bool()> messageOpen;
    // Both ready flags of the field set.
    std::function<bool()> ready;
    // The field is stopped or waiting.
    std::function<bool()> stopped;
    std::function<bool()> inputMenuMode;
    // A camera effect under the field's render root: its handle, -1 when none started.
    std::function<int(int id, float value)> cameraEffect;
    // Hides and deletes a live effect.
    std::function<void(int handle)> removeEffect;
    std::function<void(uint32_t id)> sePlay;
    // The pop-up of a trophy; unset: the field menus' trophy title window.
    std::function<tovix2d::RefPtr<Corvane::Menu::Base>(unsigned id)> makeWindow;
    // The menu manager on the HUD layer and its release; unset: the HUD's own.
    std::function<tovix2d::RefPtr<Corvane::Menu::Manager>()> makeManager;
    std::function<void(Corvane::Menu::Manager*)> closeManager;
  };

  FieldTrophyWindow();
  explicit FieldTrophyWindow(Links links);
  ~FieldTrophyWindow() override;

  bool InitStage() override;
  bool InitMap() override;
  void ExitStage() override;
  bool Create() { return InitStage(); }
  void Delete() { ExitStage(); }

  void CheckAllTrophy();
  void Update();
  void AutoOpen();
  void Open();
  void Close(bool hard);
  void ForceClose();
  void Reset(bool hard);
  bool IsOpen() const;
  void SetForceTrophyGet(unsigned id);

  void CheckFellowMonster(int family);
  void CheckLibrary();
  void CheckTrophy();
  void CheckBattle();
  void CheckGold();
  void CheckShop();
  void CheckPlayTime();
  void CheckWifiBattle();
  void CheckWifiKey();
  void CheckWorldClear();
  void CheckMap();
  void CheckHunter();
  void CheckSizeTCount();
  void CheckChangeSizeT();
  void CheckCrestUseCount();
  void CheckGetCrestLv5();
  void CheckAutoCouplingCount();
  void CheckGetClothesCount();
  void CheckGetKatagamiCount();
  void CheckEndContentsKeyClearCount();
  void CheckNetworkMarriageMeetingCount();
  void CheckEggHatching();
  void CheckOnlineForeignMasterWin();
  void CheckDefault();
  void CheckCode() {}
  void InitWindowFade() {}
  void UpdateWindowFade() {}

  int GetQueueCount() const { return m_queueNum; }
  unsigned GetQueue(int i) const { return i >= 0 && i < kQueueMax ? m_queue[i] : 0; }
  unsigned GetCurrentId() const { return m_currentId; }
  int GetDisplayCount() const { return m_dispCount; }
  int GetGapCount() const { return m_waitCount; }
  Corvane::Menu::Manager* GetManager() const { return m_manager.get(); }

private:
  bool flag(const std::function<bool()>& f) const { return f && f(); }
  // Queues the trophy when it is not won, its condition holds and it is not queued yet.
  void entry(unsigned id, bool condition);
  bool full() const { return m_queueNum >= kQueueMax; }
  void removeEffect();
  void closeMenus();
  void resetQueue();

  Links m_links;
  unsigned m_currentId = 0;
  int m_dispCount = 0;
  int m_waitCount = 0;
  int m_nextIndex = 0;
  int m_queueNum = 0;
  int m_effect = -1;
  unsigned m_queue[kQueueMax] = {};
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};
