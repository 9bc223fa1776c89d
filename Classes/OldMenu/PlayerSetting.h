#pragma once

#include <cstdint>
#include <memory>

struct CUSTOMMONSTER_PARAM;

// The choices of the player that the hero choice and the custom monster maker hand to the
// scene that opened them. One record at a time; main thread only.
class PlayerSetting {
public:
  static constexpr int kNameSize = 28;

  // Deletes any existing record first.
  static PlayerSetting* CreateInstance();
  // None when no record exists.
  static PlayerSetting* GetInstance();
  static void DestroyInstance();

  ~PlayerSetting();
  PlayerSetting(const PlayerSetting&) = delete;
  PlayerSetting& operator=(const PlayerSetting&) = delete;

  // 0 nothing yet, 1 decided, 2 back.
  int32_t mResult = 0;
  // The chosen hero.
  uint8_t mPlayerType = 1;
  uint8_t mSecondByte = 0;
  // Message code.
  unsigned char mName[kNameSize] = {};
  // Always there, zeroed at creation.
  std::unique_ptr<CUSTOMMONSTER_PARAM> mCustomMonster;
  uint8_t mSpareByte = 0;
  // Set when the player-setting scene made the record (the set-up of a new game, where no orb
  // is used); clear when the custom-monster scene made it.
  bool mIsNewGame = false;

private:
  PlayerSetting();
};
