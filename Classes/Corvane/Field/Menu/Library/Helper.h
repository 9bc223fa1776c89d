#pragma once

struct MONSTER_INFO;

// Helpers of the encyclopedia's monster pages.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Helper {

// Sets up a record for showing a kind: the kind, and uid -2 (a shown kind, no kept monster).
void init_monsterInfo(int kind, MONSTER_INFO& info);

}  // namespace Helper
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
