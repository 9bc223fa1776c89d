#pragma once

#include "Corvane/Menu/SaveLoad/MenuBase.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// The load screen of the title's continue item: the stored save's summary, and on yes the
// field scene from the loaded game state.
class CorvaneLoadMenu : public MenuBase {
public:
  enum eLoadState : int32_t { Waiting = 0, FadingOut = 1, SceneRequested = 2 };

  static tovix2d::RefPtr<CorvaneLoadMenu> create();

  virtual eLoadState getLoadState() const = 0;
  // The yes button's handler.
  virtual void load() = 0;

protected:
  CorvaneLoadMenu() : MenuBase(SaveInfo::Local) {}
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
