#pragma once

#include <cstdint>
#include <memory>

#include "BattleView/BattleFade.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Common {

// A full-screen colour layer that fades between two colours over a number of frames. Colours
// are 32-bit values: red in the highest byte, then green, blue, and alpha in the lowest. The
// battle drives the game's fades through the part it declares.
class GameFade : public BattleFadeScreen {
public:
  enum eScreen : int32_t { eScreen_Main = 0, eScreen_Sub = 1, eScreen_Main3D = 2 };

  // The part of the screen a fade covers, as the battle names it.
  using DrawInfo = BattleScreenArea;

  // What a fade draws: its colours, frame counters and rectangle.
  struct State {
    uint32_t current = 0;
    uint32_t start = 0;
    uint32_t end = 0;
    int elapsed = 0;
    int length = 0;
    DrawInfo rect;
    bool fadeOut = false;
  };

  // Black, alpha 0, idle (no node), drawing the engine's visible size.
  static std::unique_ptr<GameFade> create(eScreen screen);

  ~GameFade() override = default;
  GameFade(const GameFade&) = delete;
  GameFade& operator=(const GameFade&) = delete;

  // Frames below 1 count as 1.
  void start(uint32_t from, uint32_t to, int frames, bool redraw) override = 0;
  void startFromCurrent(uint32_t to, int frames) override = 0;
  // After reaching the end colour the fade runs back to the start colour once.
  virtual void startWithReturn(uint32_t from, uint32_t to, int frames) = 0;
  virtual void startWithReturnFromCurrent(uint32_t to, int frames) = 0;
  bool isEnd() const override = 0;
  virtual bool isClear() const = 0;
  void update(int frames) override = 0;
  virtual void draw() = 0;
  void setRect(float x, float y, float width, float height) override = 0;
  virtual void setRect(const tovix2d::Vec2& origin, const tovix2d::Size& size) = 0;
  virtual DrawInfo getRect() const = 0;
  // Kind 2: the current and start colours turn black; any other kind: the current colour
  // turns white. Alpha stays.
  virtual void setColorKind(int kind) = 0;
  virtual bool isFadeOut() const = 0;
  virtual void setFadeOut(bool fadeOut) = 0;
  virtual uint32_t getColor() const = 0;
  virtual void setColor(uint32_t color) = 0;
  virtual State getState() const = 0;
  // Re-applies a state; a fade that is shown is drawn again in it.
  virtual void setState(const State& state) = 0;

protected:
  GameFade() = default;
};

static_assert(int{GameFade::eScreen_Main} == int{BattleFade::eScreen_Main} &&
                  int{GameFade::eScreen_Sub} == int{BattleFade::eScreen_Sub} &&
                  int{GameFade::eScreen_Main3D} == int{BattleFade::eScreen_Main3D},
              "the battle numbers the screens as the fades do");

}  // namespace Common
}  // namespace Corvane
