/*
 * Holds the single PlayerSetting record in a file-local pointer; a pointer from CreateInstance or
 * GetInstance dangles once the record is created anew or destroyed.
 */
#include "OldMenu/PlayerSetting.h"

#include "GameData/PlayerRecords.h"

namespace {

std::unique_ptr<PlayerSetting> sInstance;

}  // namespace

PlayerSetting::PlayerSetting() : mCustomMonster(std::make_unique<CUSTOMMONSTER_PARAM>()) {}

PlayerSetting::~PlayerSetting() = default;

PlayerSetting* PlayerSetting::CreateInstance() {
  sInstance.reset();
  sInstance.reset(new PlayerSetting());
  return sInstance.get();
}

PlayerSetting* PlayerSetting::GetInstance() { return sInstance.get(); }

void PlayerSetting::DestroyInstance() { sInstance.reset(); }
