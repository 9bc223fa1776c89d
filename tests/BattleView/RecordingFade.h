/*
 * Stands in for a game fade by writing its requests down as text and counting frames, without
 * drawing or blending. A start sets the target and the frames left, update() counts them down, and
 * the colour jumps to the target when none are left.
 */
#pragma once

#include <string>
#include <vector>

#include "Corvane/Common/GameFade.h"

// A game fade that records what it was asked ("start 255 0 10 0", "rect 0 0 750 400",
// "update 1") and ends after the frames of its last start have been stepped.
class RecordingFade : public Corvane::Common::GameFade {
public:
  std::vector<std::string> calls;
  int left = 0;
  uint32_t colour = 0;
  DrawInfo rect;

  void start(uint32_t from, uint32_t to, int frames, bool redraw) override {
    calls.push_back("start " + std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(frames) + " " +
                    std::to_string(redraw ? 1 : 0));
    colour = from;
    begin(to, frames);
  }
  // The colour stays as it is until the fade ends, while start() jumps to its first colour at
  // once.
  void startFromCurrent(uint32_t to, int frames) override {
    calls.push_back("fromCurrent " + std::to_string(to) + " " + std::to_string(frames));
    begin(to, frames);
  }
  void startWithReturn(uint32_t, uint32_t, int) override {}
  void startWithReturnFromCurrent(uint32_t, int) override {}
  bool isEnd() const override { return left == 0; }
  bool isClear() const override { return colour == 0; }
  void update(int frames) override {
    calls.push_back("update " + std::to_string(frames));
    // Stops at 0 instead of going below: 10 frames stepped by 4 leave 6, 2, then 0.
    left = left > frames ? left - frames : 0;
    if (left == 0) colour = m_to;
  }
  void draw() override {}
  void setRect(float x, float y, float width, float height) override {
    // The text drops fractions, so 750.5 is noted as 750; rect keeps the exact values.
    calls.push_back("rect " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + " " +
                    std::to_string(static_cast<int>(width)) + " " + std::to_string(static_cast<int>(height)));
    rect = {x, y, width, height};
  }
  void setRect(const tovix2d::Vec2& origin, const tovix2d::Size& size) override {
    setRect(origin.x, origin.y, size.width, size.height);
  }
  DrawInfo getRect() const override { return rect; }
  void setColorKind(int) override {}
  bool isFadeOut() const override { return false; }
  void setFadeOut(bool) override {}
  uint32_t getColor() const override { return colour; }
  void setColor(uint32_t c) override { colour = c; }
  // Carries the colour and the rectangle but not the target or the frames left, so setState()
  // leaves a running fade running.
  State getState() const override {
    State s;
    s.current = colour;
    s.rect = rect;
    return s;
  }
  void setState(const State& s) override {
    colour = s.current;
    rect = s.rect;
  }

private:
  void begin(uint32_t to, int frames) {
    m_to = to;
    // At least one frame, so isEnd() is false after a start until update() has run.
    left = frames < 1 ? 1 : frames;
  }
  uint32_t m_to = 0;
};
