#pragma once

// The field's graphics resources. Only the NPC model names are here yet.
class FieldResManager {
public:
  // NPC numbers 0 to 501; none for any other number.
  static const char16_t* GetNpcModelFileName(int npc);
};
