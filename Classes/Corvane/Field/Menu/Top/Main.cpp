#include "Corvane/Field/Menu/Top/Main.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

void Main::suspendTouch() {}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
