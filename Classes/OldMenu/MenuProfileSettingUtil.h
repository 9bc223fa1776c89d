#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/ProfileData.h"

class MenuManager;
namespace Corvane {
namespace ChangeCode {
struct DummyFigStoreData;
}
}  // namespace Corvane

// The working profile of the profile settings and the cancel rule of its sub-menu.
class MenuProfileSettingUtil {
public:
  struct PROF {
    uint8_t head[32];
    PROFILE_ENTRY entry;
    uint8_t tail[96];
    uint8_t flag;
    uint8_t reserved_2249[7];
  };

  enum UpdateUpperMode { UPDATE_ALL = 0 };
  // The menu id of the profile upper menu.
  static constexpr int kProfileUpperId = 68;

  static void CreateProfInst();
  static void DestroyProfInst();
  static PROF* GetProf();
  // Looks for the profile upper menu from the manager's current upper menu through its
  // parents; that menu draws its profile itself, so nothing is changed.
  static bool UpdateUpperProfile(MenuManager* manager, UpdateUpperMode mode, const PROFILE_ENTRY* entry,
                                 const Corvane::ChangeCode::DummyFigStoreData* figure);
  static void SetCancelEnable_SubMenu(bool enable);
  static bool GetCancelEnable_SubMenu();
};
static_assert(sizeof(MenuProfileSettingUtil::PROF) == 2256, "working profile");
static_assert(offsetof(MenuProfileSettingUtil::PROF, entry) == 32, "working profile");
static_assert(offsetof(MenuProfileSettingUtil::PROF, tail) == 2152, "working profile");
static_assert(offsetof(MenuProfileSettingUtil::PROF, flag) == 2248, "working profile");
