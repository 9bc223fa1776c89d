#include "Corvane/EndContents/EndContents.h"

namespace Corvane {
namespace EndContents {

void initEndContents(DungeonData& dungeon, int type) { dungeon.boss_type = type; }

}  // namespace EndContents
}  // namespace Corvane
