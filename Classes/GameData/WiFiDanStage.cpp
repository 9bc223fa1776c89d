/*
 * Keeps the win, loss and draw counts, the outcome history and the rank stage in the save data,
 * which stage() and result() look up again on each call. The reservation lives in memory only:
 * ReserveLose records a loss at once and remembers what it replaced, and the next SetResult,
 * ChooseReject or CancelReserveLose takes that loss back before doing anything else. Setup forgets
 * the reservation without undoing it, so a loss already recorded stays.
 */
#include "GameData/WiFiDanStage.h"

#include <array>

#include "GameData/MessageHooks.h"
#include "GameData/ProfileData.h"
#include "GameData/SaveData.h"

namespace {

constexpr uint16_t kCountMax = 999;
constexpr int kStreakMax = 10;
constexpr int kHistoryBits = 16;
constexpr unsigned char kNameGroup = 13;
constexpr unsigned char kNameFile = 6;

// Entry s is the lowest points of stage s, and the values must rise for calcDanStageFromPoint to
// work. The pieces give 18 + 6 + 2 + 44 + 40 + 14 + 1 = 125 entries, exactly kStageMax + 1.
constexpr std::array<uint32_t, WiFiDanStage::kStageMax + 1> makeThresholds() {
  std::array<uint32_t, WiFiDanStage::kStageMax + 1> t{};
  constexpr uint32_t kFirst[18] = {0, 10, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 1000, 1200, 1400, 1600, 1800, 2000};
  int s = 0;
  for (uint32_t v : kFirst) t[s++] = v;
  for (uint32_t v = 2500; v <= 5000; v += 500) t[s++] = v;
  t[s++] = 6500;
  t[s++] = 8000;
  for (uint32_t v = 8500; v <= 30000; v += 500) t[s++] = v;
  for (uint32_t v = 31000; v <= 70000; v += 1000) t[s++] = v;
  for (uint32_t v = 72000; v <= 98000; v += 2000) t[s++] = v;
  t[s++] = 99999;
  return t;
}

constexpr std::array<uint32_t, WiFiDanStage::kStageMax + 1> kThresholds = makeThresholds();
static_assert(kThresholds[18] == 2500 && kThresholds[26] == 8500 && kThresholds[69] == 30000, "stage thresholds");
static_assert(kThresholds[70] == 31000 && kThresholds[109] == 70000 && kThresholds[110] == 72000, "stage thresholds");
static_assert(kThresholds[123] == 98000 && kThresholds[124] == 99999, "stage thresholds");

struct Reservation {
  bool reserved = false;
  WIFI_DAN_STAGE stage{};
  uint16_t lose = 0;
};

Reservation g_reservation;

WIFI_DAN_STAGE& stage() { return SynGame_GetSaveData()->wifi_data.dan_stage_info; }
WIFI_BTL_TYPE& result() { return SynGame_GetSaveData()->wifi_data.anybody_dan_result; }

void count(uint16_t& n) {
  if (n < kCountMax) ++n;
}

// The right shift drops the bit the reserved loss pushed in. From history 011, reserving gives
// 110; a win then first returns to 011 and ends as 111, a streak of three.
void undoReservation() {
  if (!g_reservation.reserved) return;
  result().lose = g_reservation.lose;
  stage() = g_reservation.stage;
  result().history = static_cast<uint16_t>(result().history >> 1);
  g_reservation.reserved = false;
}

void setPoints(uint32_t points) {
  stage().point = points;
  SynGame_GetGameData()->online_foreign_master.player.profile.stage_point = points;
}

void updateStage() { stage().dan_stage = static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(stage().point)); }

}  // namespace

void WiFiDanStage::Setup() { g_reservation = Reservation{}; }

WIFI_DAN_STAGE WiFiDanStage::SetResult(uint8_t, int kind, std::optional<uint32_t> points) {
  undoReservation();
  WIFI_BTL_TYPE& r = result();
  // The shift alone records a 0 bit, so a loss, a draw or an unknown kind ends the streak; an
  // unknown kind changes no count.
  r.history = static_cast<uint16_t>(r.history << 1);
  switch (kind) {
    case kLose:
    case kLoseOther:
      count(r.lose);
      break;
    case kDraw:
      count(r.draw);
      break;
    case kWin:
      count(r.win);
      r.history = static_cast<uint16_t>(r.history | 1u);
      break;
    default:
      break;
  }
  if (points) setPoints(*points);
  updateStage();
  return stage();
}

void WiFiDanStage::ReserveLose() {
  const WIFI_DAN_STAGE kept = stage();
  const uint16_t lose = result().lose;
  SetResult(0, kLose);
  // Raised after SetResult, which begins by undoing a reservation and would otherwise act on this
  // one.
  g_reservation.reserved = true;
  g_reservation.stage = kept;
  g_reservation.lose = lose;
}

void WiFiDanStage::CancelReserveLose() { undoReservation(); }

void WiFiDanStage::ChooseReject(std::optional<uint32_t> points) {
  undoReservation();
  result().history = static_cast<uint16_t>(result().history << 1);
  if (points) setPoints(*points);
  updateStage();
}

void WiFiDanStage::GetDanStage(WIFI_DAN_STAGE* out, const PROFILE_ENTRY* profile) {
  if (out == nullptr) return;
  if (profile != nullptr) {
    *out = profile->dan_stage_info;
  } else {
    *out = g_reservation.reserved ? g_reservation.stage : stage();
  }
}

int WiFiDanStage::GetWinStreakNum() {
  int n = 0;
  while (n < kStreakMax && ((result().history >> n) & 1u) != 0) ++n;
  return n;
}

int WiFiDanStage::GetWinStreakBonus() {
  const int n = GetWinStreakNum();
  return n >= 2 ? n : 0;
}

void WiFiDanStage::SetWinStreakNum(int n) {
  uint16_t& h = result().history;
  if (n <= 0) {
    h = static_cast<uint16_t>(h & ~1u);
    return;
  }
  // For n = 3 this sets bits 0 to 2 and then clears bit 3, so older wins cannot lengthen the
  // streak. From 16 up the whole history is wins.
  for (int i = 0; i < n && i < kHistoryBits; ++i) h = static_cast<uint16_t>(h | (1u << i));
  if (n < kHistoryBits) h = static_cast<uint16_t>(h & ~(1u << n));
}

int WiFiDanStage::calcDanStageFromPoint(uint32_t points) {
  // 2600 points reach 2500 at s = 18 but not 3000 at s = 19, so the stage is 18.
  for (int s = 1; s <= kStageMax; ++s) {
    if (points < kThresholds[s]) return s - 1;
  }
  return kStageMax;
}

const unsigned char* WiFiDanStage::GetDanStageName(int stage) {
  if (stage < 0 || stage > kStageMax) return nullptr;
  return GameData_Message(kNameGroup, kNameFile, static_cast<unsigned short>(stage));
}

void WiFiDanStage::GetDanStageName(int stage, char16_t* out) {
  if (out == nullptr) return;
  // Written first, so a stage out of range leaves an empty string.
  out[0] = 0;
  const unsigned char* text = GetDanStageName(stage);
  if (text != nullptr) GameData_AnalyseMessage(text, out, false);
}
