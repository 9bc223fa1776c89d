#pragma once

#include <cstdint>

#include "Corvane/Common/GameFade.h"

// The battle's one interface to the three game fades; the sub screen is limited to the part
// of the display below the 3D view.
class BattleFade {
public:
  enum eFADE : int32_t { eFADE_In = 0, eFADE_Out = 1 };
  using eScreen = Corvane::Common::GameFade::eScreen;

  // The fades are the game's (main, sub, main 3D); any may be null while the game has none.
  BattleFade(const Corvane::Common::GameFade::DrawInfo& subArea, Corvane::Common::GameFade* main,
             Corvane::Common::GameFade* sub, Corvane::Common::GameFade* main3D);
  virtual ~BattleFade() = default;

  // Fade in: from the colour to transparent black; fade out: from the current colour to it.
  void Start(int screen, int fade, uint32_t colour, int frames);
  void SetInstant(int screen, uint32_t colour);
  // A screen without a fade counts as ended.
  bool CheckEnd(int screen) const;
  // Main, sub, then main 3D, one frame each.
  void Update();

private:
  Corvane::Common::GameFade* pick(int screen) const;

  Corvane::Common::GameFade::DrawInfo m_subArea;
  Corvane::Common::GameFade* m_main;
  Corvane::Common::GameFade* m_sub;
  Corvane::Common::GameFade* m_main3D;
};
