#include "Corvane/Field/Menu/Tactics/Select.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace Select {

namespace {

class MainImpl final : public Main {
public:
  explicit MainImpl(MONSTER_INFO& info) : Main(info) {}
  void setup() override { setupCloseButton(true, true); }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(MONSTER_INFO& info) { return Tovix2dEx::createNode<MainImpl, Main>(info); }

}  // namespace Select
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
