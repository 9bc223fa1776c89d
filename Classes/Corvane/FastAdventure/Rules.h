#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Corvane {
namespace FastAdventure {

constexpr int kTargetNum = 6;
constexpr long kCooldownSeconds = 3600;

// Index 0-5: the warp map, the name (4/27/n), what opens it, its NEW mark and its rewards.
struct Target {
  const char* map;
  uint16_t nameNumber;
  int openFlag;
  uint8_t openStory;
  int newFlag;
  double rewardRate;
  int itemDraws;
};
// Null outside 0-5.
const Target* getTarget(int index);
// The maps whose monsters a target gathers (eleven for target 5, else its own map).
std::vector<const char*> getTargetMaps(int index);

// Open by its event bit flag, or by the story (numeric event flag 0) reaching its threshold.
bool isOpenTarget(int index);
// The open targets in ascending order.
std::vector<int> getOpenTargets();

// Seconds of a local calendar date and time, counted the same way for the clock and the save.
long long localSeconds(int year, int month, int day, int hour, int minute, int second);
// The engine clock's local time in those seconds.
long long nowLocalSeconds();

// The cool-down of the last use stored in the save. A clock set back before the last use stores
// the present time, so the whole hour runs again.
long long getElapsedSeconds();
bool isAvailable();
// Hours, minutes and seconds left, two digits each, joined by the separator; "00:00:00" when
// available.
std::string getRemainingText(const std::string& separator);
// Deciding a target stores the present time.
void storeUseTime();

}  // namespace FastAdventure
}  // namespace Corvane
