#pragma once

#include <string>

namespace Corvane {
namespace KeyShop {
namespace Create {

// The picture of a material item: its kind's icon, or the key picture of its icon code ('A'
// gold, 'B' silver, 'C' bronze, 'H' platinum). A negative id stands for its absolute value.
std::string getKeyIconPath(int item);
// Materials carry one of the four key icon codes.
bool isKeyIconCode(int item);

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
