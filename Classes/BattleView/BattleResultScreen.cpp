#include "BattleView/BattleResultScreen.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

Screen::~Screen() = default;

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
