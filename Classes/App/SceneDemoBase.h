#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Ui/DemoUi/SkipButton.h"
#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace FieldInit {
struct MapInit;
}
namespace Corvane {
namespace System {
class BackKeyCallback;
}
}  // namespace Corvane

// The state machine of the scenes that play a demo script on the field: it sets up the next
// map from the script, prepares player, input and camera, offers the skip button, waits for
// the fade-in and runs the script to its end.
class SceneDemoBase : public Vop::SceneBase {
public:
  enum Sequence : int32_t {
    eSeq_MapSettingWait = 0,
    eSeq_MapInitialize = 1,
    eSeq_DemoProcessFadeWait = 2,
    eSeq_DemoProcessFadeIn = 3,
    eSeq_DemoProcess = 4,
    eSeq_ExitStopSe = 5,
    eSeq_End = 6,
  };

  SceneDemoBase();
  ~SceneDemoBase() override;

  bool OnInitialize() override;
  void OnUpdate() override;

  virtual void Update_MapSettingWait();
  // Waits for the field state 3.
  virtual void Update_MapInitialize();
  virtual void Update_DemoProcessFadeWait();
  virtual void Update_DemoProcessFadeIn();
  virtual void Update_DemoProcess();
  virtual void Update_ExitStopSe();
  // The map keeps the field's current time of day.
  virtual void Setup_Time(FieldInit::MapInit& mapInit);
  // The map keeps the field's current weather.
  virtual void Setup_Weather(FieldInit::MapInit& mapInit);
  virtual void Setup_DizavDecayLevel();
  virtual void SetSequence(Sequence sequence);
  virtual void SetTime(bool flag);
  virtual void SetWeather(bool flag);
  virtual void SetPlayerDisp(bool flag);
  // Kept, but neither demo scene reads it.
  virtual void SetForceEnd(bool flag);

  // The back key acts like a tap on the skip button.
  void onKeyBack();

  Sequence GetSequence() const { return m_sequence; }
  bool IsForceEnd() const { return m_forceEnd; }
  Corvane::Ui::DemoUi::SkipButton* GetSkipButton() const { return m_skipButton.get(); }

private:
  Sequence m_sequence = eSeq_MapSettingWait;
  bool m_time = false;
  bool m_weather = false;
  bool m_playerDisp = false;
  bool m_forceEnd = false;
  tovix2d::RefPtr<Corvane::Ui::DemoUi::SkipButton> m_skipButton;
  std::unique_ptr<Corvane::System::BackKeyCallback> m_backKeyCallback;
};
