#pragma once

#include <cstdint>

// A part of the screen in design pixels.
struct BattleScreenArea {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// What the battle asks of one of the game's screen fades. The game's fades (GameFade, above
// the battle) implement it; colours are as theirs, red in the highest byte, alpha the lowest.
class BattleFadeScreen {
public:
  virtual ~BattleFadeScreen() = default;

  // Frames below 1 count as 1.
  virtual void start(uint32_t from, uint32_t to, int frames, bool redraw) = 0;
  virtual void startFromCurrent(uint32_t to, int frames) = 0;
  virtual bool isEnd() const = 0;
  virtual void update(int frames) = 0;
  virtual void setRect(float x, float y, float width, float height) = 0;
};

// The battle's one interface to the three game fades; the sub screen is limited to the part
// of the display below the 3D view.
class BattleFade {
public:
  enum eFADE : int32_t { eFADE_In = 0, eFADE_Out = 1 };
  // The game fades' numbering of the screens.
  enum eScreen : int32_t { eScreen_Main = 0, eScreen_Sub = 1, eScreen_Main3D = 2 };

  // The fades are the game's (main, sub, main 3D); any may be null while the game has none.
  BattleFade(const BattleScreenArea& subArea, BattleFadeScreen* main, BattleFadeScreen* sub, BattleFadeScreen* main3D);
  virtual ~BattleFade() = default;

  // Fade in: from the colour to transparent black; fade out: from the current colour to it.
  void Start(int screen, int fade, uint32_t colour, int frames);
  void SetInstant(int screen, uint32_t colour);
  // A screen without a fade counts as ended.
  bool CheckEnd(int screen) const;
  // Main, sub, then main 3D, one frame each.
  void Update();

private:
  BattleFadeScreen* pick(int screen) const;

  BattleScreenArea m_subArea;
  BattleFadeScreen* m_main;
  BattleFadeScreen* m_sub;
  BattleFadeScreen* m_main3D;
};
