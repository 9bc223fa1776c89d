#include "Corvane/Battle/Menu/Result/Screen.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

Screen::~Screen() = default;

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
