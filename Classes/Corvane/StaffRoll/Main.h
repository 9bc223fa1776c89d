#pragma once

#include <string>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace StaffRoll {

// The staff roll: thirty pictures in turn, each revealed and covered by black covers, with a
// heading and names beside them; the credits scroll up during the middle pictures. It plays
// its own music, cannot be skipped, and closes itself (-300) after the last picture.
class Main : public Corvane::Menu::Base {
public:
  static constexpr int kPages = 30;

  static tovix2d::RefPtr<Main> create();

  // One frame over that much real time (seconds): longer frames run several steps.
  virtual void advance(float seconds) = 0;

  virtual int page() const = 0;
  virtual int state() const = 0;
  virtual float scrolled() const = 0;
  virtual float scrollHeight() const = 0;
  // The picture file of a page for the player's hero.
  virtual const std::string& picture(int page) const = 0;
  virtual tovix2d::Node* upperCover() const = 0;
  virtual tovix2d::Node* lowerCover() const = 0;

protected:
  Main() = default;
};

// The music of the roll.
class StaffRollSound {
public:
  static void playBGM();
  static void stopBGM();
};

}  // namespace StaffRoll
}  // namespace Corvane
