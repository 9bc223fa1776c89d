/*
 * Creates ValueWindow objects through a file-local subclass and writes their text into a label
 * that is found by name.
 */
#include "Corvane/Menu/Window/ValueWindow.h"

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {
// Gives createNode a public constructor to call, as the one of ValueWindow is protected.
class ValueWindowNode final : public ValueWindow {
public:
  explicit ValueWindowNode(const InitializationParameter& param) : ValueWindow(param) {}
};
}  // namespace

tovix2d::RefPtr<ValueWindow> ValueWindow::create(const InitializationParameter& param) {
  return Tovix2dEx::createNode<ValueWindowNode, ValueWindow>(param);
}

void ValueWindow::setValue(const std::string& text) { Tovix2dEx::child<tovix2d::Label>(*this, "lab_value").setString(text); }

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
