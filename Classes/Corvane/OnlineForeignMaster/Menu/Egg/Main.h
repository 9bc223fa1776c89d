#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Menu/WindowBase.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

class ViewEgg;

// The five eggs; setting one spends its item.
class Select : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Select> create();
  virtual void setCallback(std::function<void(int eggKind)> chosen) = 0;
  // A row's decision, as the list reports it.
  virtual void choose(uint32_t row) = 0;

protected:
  Select() = default;
};

// The set egg above ten empty plates, with the offer to change the egg.
class Confirmation : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Confirmation> create();
  virtual void setCallback(std::function<void()> changeEgg) = 0;
  virtual int step() const = 0;
  virtual void touch() = 0;

protected:
  Confirmation() = default;
};

// The egg ritual's controller: the altar in 3D, the egg choice, the offerings, the roulette and
// the hatching.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();
  virtual int process() const = 0;
  virtual ViewEgg& view() = 0;
  virtual Corvane::Menu::Manager& manager() = 0;
  virtual Cross::Egg::InfoUtil::EGG_KIND currentKind() const = 0;
  virtual const Cross::Egg::InfoUtil::OfferingData& offerings() const = 0;

protected:
  Main() = default;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
