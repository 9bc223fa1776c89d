#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterListLibrary {
class Main;
}
}  // namespace Menu
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

// The encyclopedia's monster page: every valid kind as a plate of the library grid; kinds not
// met show a question mark, kinds not joined are greyed, and a joined kind opens its status.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();

  // For owners and tests.
  virtual Corvane::Menu::MonsterListLibrary::Main* getList() const = 0;
  virtual void monsterIconStatus() = 0;

protected:
  Main() = default;
};

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
