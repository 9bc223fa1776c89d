#pragma once

#include <cstdint>
#include <string>

namespace Corvane {
namespace Menu {

// Sprite-frame names of the small pictures of monster plates and menu rows; the frames live in
// the resident sheets.
namespace ArrowUpDown {
enum class eArrow : int32_t { Up, Down, Num };
std::string getIconPath(eArrow arrow);
// Up when first < second, down when first > second, empty when equal.
std::string getIconPath(int first, int second);
}  // namespace ArrowUpDown

namespace CommonMonsterPlate {
// kind: the monster kind; custom: its custom icon id or 0.
std::string monsterIconFileName(int kind, uint16_t custom, bool question, bool battle);
std::string customMonsterIconFileName(uint16_t id);
// 0 in the party, 1 on standby, 2 neither (empty).
const std::string& partyStanbyIconFileName(int assign);
const std::string& monsterFrameFileName(uint8_t step);
const std::string& hibernateIconFileName();
const std::string& lockIconFileName();
}  // namespace CommonMonsterPlate

namespace Texture {
enum class eSeedStatusIcon : int32_t { S01, S02, S03, S04, Num };
const std::string& getIconPath(eSeedStatusIcon icon);
}  // namespace Texture

namespace Tactics {
// Kinds 0 to 4; another kind (from a damaged save) gives an empty path.
const std::string& getIconPath(int kind);
}  // namespace Tactics

namespace MiniPlate {
// Values 0 to 11; another gives an empty name.
std::string getIconPath(int value);
}  // namespace MiniPlate

}  // namespace Menu
}  // namespace Corvane
