#pragma once

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {

// The menu node of every battle plate: it hangs itself on its place in the panel's scene and
// enables or dims itself. What it shows is the concrete plate's.
class Member : public Corvane::Menu::Base {
public:
  // With a parent, becomes its child first.
  void setup(tovix2d::Node* parent);
  using Corvane::Menu::Base::setup;
  // keepParentColour leaves the place node's colour alone.
  virtual void setEnable(bool enable, bool keepParentColour);
  virtual void setTapEnable(bool enable) = 0;
  virtual void onSetup() = 0;

  Corvane::Menu::MonsterPlate* getMonsterPlate() const { return m_plate.get(); }

protected:
  Member() = default;
  void setMonsterPlate(tovix2d::RefPtr<Corvane::Menu::MonsterPlate> plate) { m_plate = std::move(plate); }

private:
  tovix2d::RefPtr<Corvane::Menu::MonsterPlate> m_plate;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
