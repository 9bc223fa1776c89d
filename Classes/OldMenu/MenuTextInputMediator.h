#pragma once

#include <cstdint>

struct MONSTER_INFO;

// Carries a name and its limits into a name entry and back. One instance at a time; main
// thread only.
class MenuTextInputMediator {
public:
  static constexpr int kNameSize = 62;

  static void Create();
  static MenuTextInputMediator* Get();
  static void Destroy();

  // A message-encoded name, cut to the last whole code that leaves room for the end code.
  void SetName(const unsigned char* name);
  // out holds kNameSize bytes.
  void GetName(unsigned char* out) const;

  int32_t mMode = 0;
  int32_t mMaxLength = 0;
  bool mFirstFlag = true;
  bool mSecondFlag = true;
  MONSTER_INFO* mMonster = nullptr;  // not owned
  unsigned char mName[kNameSize] = {0xE3, 0x1B};
};

MenuTextInputMediator* CreateMenuTextInputMediator();
MenuTextInputMediator* GetMenuTextInputMediator();
void DestroyMenuTextInputMediator();
