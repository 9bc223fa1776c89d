#include "Corvane/Battle/Menu/Rule/SelectWindow.h"

#include "Corvane/Battle/Menu/Rule/SelectWindowImpl.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

tovix2d::RefPtr<SelectWindow> SelectWindow::create(Delivery& delivery) {
  return Tovix2dEx::createNode<SelectWindowImpl, SelectWindow>(delivery);
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
