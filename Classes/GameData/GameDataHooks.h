#pragma once

namespace Corvane {
namespace EndContents {
struct DungeonData;
}
}  // namespace Corvane

// The game state's reach to modules above it: the banned-word filter of the system area and
// the post-game dungeon's draw. Each module fills its hook where it is defined; a hook left
// empty bans every name (as a filter without its word list does) and leaves the dungeon as it is.
struct GameDataHooks {
  // Whether the banned-word filter bans a UTF-8 text; it reads its word list anew.
  bool (*nameBanned)(const char* utf8);
  // Draws a new post-game dungeon for a boss type (0-7).
  void (*initEndContents)(Corvane::EndContents::DungeonData& dungeon, int bossType);
};

extern GameDataHooks g_gameDataHooks;
