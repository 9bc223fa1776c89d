#pragma once

struct MONSTER_INFO;

// The entry rules shared by the encyclopedia's pages.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Helper {

// A spoiler kind shows a question mark until it has joined, any other until it was met.
bool isQuestionIcon(int kind);
bool isNetabareMonster(int kind);
// The open-all switch of the encyclopedia; it is off.
bool isLibraryAllFree();
// Makes a record stand for a kind: the kind, and uid -2 (a shown kind, no kept monster); every
// other field stays.
MONSTER_INFO& init_monsterInfo(unsigned short kind, MONSTER_INFO& info);

}  // namespace Helper
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
