#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "GameData/WiFiData.h"

struct PROFILE_ENTRY;

// The rank stage of online battles against any opponent: rank points give a stage of 0 to 124,
// and rank battles are counted with a history of outcomes (bit 0 the latest, 1 a win). A loss
// can be reserved when a battle starts, so that a battle never finished counts as lost.
class WiFiDanStage {
public:
  static constexpr int kStageMax = 124;

  // Outcome kinds.
  static constexpr int kWin = 1;
  static constexpr int kLose = 2;
  static constexpr int kLoseOther = 3;
  static constexpr int kDraw = 6;

  static void Setup();
  // Undoes a reserved loss first; with points, they become the player's rank points.
  static WIFI_DAN_STAGE SetResult(uint8_t unused, int kind, std::optional<uint32_t> points = std::nullopt);
  static void ReserveLose();
  static void CancelReserveLose();
  // A decline: a loss bit without a count; without points the stored ones stay.
  static void ChooseReject(std::optional<uint32_t> points);
  // The record of the given profile; without one, the record before a reserved loss, else the
  // current one.
  static void GetDanStage(WIFI_DAN_STAGE* out, const PROFILE_ENTRY* profile = nullptr);
  static int GetWinStreakNum();
  static int GetWinStreakBonus();
  static void SetWinStreakNum(int n);
  static int calcDanStageFromPoint(uint32_t points);
  // Message (13, 6, stage): in message code, or expanded into out (4,096 units).
  static const unsigned char* GetDanStageName(int stage);
  static void GetDanStageName(int stage, char16_t* out);
};
