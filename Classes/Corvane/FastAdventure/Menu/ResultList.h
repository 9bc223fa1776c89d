#pragma once

#include "Corvane/FastAdventure/CalcResult.h"
#include "Corvane/FastAdventure/Compensation.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

class ResultListUI;

// The scenario skip's result list: writes the rewards to the save once, when it is made, then
// shows the items, and after a tap the experience and gold, with the level-up fanfare.
class ResultList : public Corvane::Menu::Base {
public:
  // The record must outlive the screen (the sequence menu owns it).
  static tovix2d::RefPtr<ResultList> create(const Compensation& record);

  // 1 items, 2 waiting for the tap sound, 3 experience and gold, 9 closing.
  virtual int state() const = 0;
  // What writing the rewards reported.
  virtual const GivenCompensation& given() const = 0;
  virtual ResultListUI* window() const = 0;

protected:
  ResultList() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
