/*
 * Drives a host window through SDL's own event queue and checks what comes out at the other end.
 * The helpers push made-up mouse and key events, poll passes what it accepts to the recorder, and
 * the tests compare the recorded texts in order. Events are pushed only after open has succeeded,
 * because SDL takes none before its event system runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "tovix2d/renderer/PngImage.h"

namespace {

// What the window handed on, in order.
struct Recorder : host::HostWindow::Events {
  std::vector<std::string> seen;
  void touchDown(float x, float y) override { seen.push_back("down " + where(x, y)); }
  void touchMove(float x, float y) override { seen.push_back("move " + where(x, y)); }
  void touchUp(float x, float y) override { seen.push_back("up " + where(x, y)); }
  void backKey() override { seen.push_back("back"); }
  // Coordinates are cut to whole numbers, so 10.0 is written as "10" and the expected texts need
  // no decimals.
  static std::string where(float x, float y) { return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)); }
};

void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

class HostWindowTest : public ::testing::Test {
protected:
  // SDL reads this variable when its video starts, so it must be set before open; the dummy driver
  // needs no display.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_F(HostWindowTest, MouseIsFingerZeroAndEscapeTheBackKey) {
  host::HostWindow window;
  std::string error;
  ASSERT_TRUE(window.open("test", 64, 48, &error)) << error;
  Recorder r;
  // A move without a pressed button is no finger.
  pushMouse(SDL_MOUSEMOTION, 1, 1);
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  pushMouse(SDL_MOUSEMOTION, 12, 22);
  pushMouse(SDL_MOUSEBUTTONUP, 12, 22);
  pushKey(SDLK_a);
  pushKey(SDLK_ESCAPE);
  EXPECT_TRUE(window.poll(r));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"down 10,20", "move 12,22", "up 12,22", "back"}));
  tovix2d::Image frame;
  frame.width = 64;
  frame.height = 48;
  // Four bytes for each pixel, 64 * 48 * 4 = 12288 in all.
  frame.pixels.assign(64 * 48 * 4, 200);
  window.present(frame);
  window.close();
  EXPECT_FALSE(window.isOpen());
}

TEST_F(HostWindowTest, QuitClosesAndTheWindowOpensAgain) {
  host::HostWindow window;
  std::string error;
  ASSERT_TRUE(window.open("test", 32, 32, &error)) << error;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Recorder r;
  EXPECT_FALSE(window.poll(r));
  window.close();
  ASSERT_TRUE(window.open("again", 32, 32, &error)) << error;
  // True here shows that the earlier quit does not linger in the new window.
  EXPECT_TRUE(window.poll(r));
}

}  // namespace
