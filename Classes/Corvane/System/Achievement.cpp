/*
 * Unlocks platform achievements from the field by testing one rule per frame. checkUnlock takes
 * the next number from a shared counter, turns it into an identifier for the running package,
 * tests the matching rule against the game record, and asks the account to unlock it if it is
 * still locked. The switch in isConditionMet and the suffix table are both indexed by that number,
 * so their order must agree.
 */
#include "Corvane/System/Achievement.h"

#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Title/Account.h"
#include "GameData/KeyTable.h"
#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Scene/SceneManager.h"
#include "Tarno/Field/FieldMain.h"
#include "android/JniGlue.h"

namespace Corvane {

namespace {

// Grows without being wrapped to kNum; the modulo in checkUnlock picks the achievement, so 25
// stands for number 3.
uint32_t s_counter = 0;

constexpr int kFieldRunning = 3;

// The prefixes belong to the platform project of each package.
struct PackageIds {
  const char* word;
  const char* prefix;
};
constexpr PackageIds kPackages[] = {
    {"harlo_vinte", "CgkIhv0aXw1kQmEQ"},
    {"murn", "CgkI3r7mPq9sLtEQ"},
    {"sabro", "CgkIb5yNw2cVaoEQ"},
};
constexpr const char* kSuffixes[Achievement::kNum] = {"AQ", "Ag", "Aw", "BA", "BQ", "Bg", "Bw", "CA", "CQ", "Cg", "Cw"};

// The package does not change while the process runs: the activity is asked once it answers,
// not on every field frame.
const std::string& packageName() {
  static std::string name;
  // An empty answer is not kept, so a call made too early is repeated next time.
  if (name.empty()) name = tovix2d::JniGlue::callStaticStringMethod("org/tovix2dx/cpp/AppActivity", "getPacageName");
  return name;
}

// The two values are compared like a two-part number: (6, 6) fails, (6, 7) and (7, 0) pass.
bool storyProgressed() {
  const auto first = static_cast<uint8_t>(SynGame_GetEvtNumFlg(0));
  const auto second = static_cast<uint8_t>(SynGame_GetEvtNumFlg(1));
  return first > 6 || (first == 6 && second > 6);
}

// Numbers without valid trophy data are passed over; a flag of 0 counts only for a valid one.
bool allTrophies() {
  for (int i = 0; i < 256; ++i) {
    if (Key::IsValidTrophyData(i) && SynGame_GetTrophyBitFlg(i) == 0) return false;
  }
  return true;
}

}  // namespace

bool Achievement::isConditionMet(int i) {
  const PLAYER_INFO* player = SynGame_GetPlayerInfo();
  switch (i) {
    case 0: return SynGame_GetSystemInfo()->play_time != 0;
    case 1: return storyProgressed();
    case 2: return SynGame_GetCustomMonsterUid(1) != 0;
    case 3: return player->couplingCount != 0;
    case 4: return SynGame_GetEvtBitFlg(1804) != 0;
    case 5: return player->keyCreateCount >= 50;
    case 6: return player->battleWinCount >= 5000;
    case 7: return SynGame_GetOnlineForeignMaster()->player.record.number_of_battle >= 50;
    case 8: return SynGame_GetMonsterNakamaRecord(1100, 3) != 0;
    case 9: return player->crestUseCount >= 50;
    case 10: return allTrophies();
    default: return false;
  }
}

std::string Achievement::identifierFor(const std::string& packageName, int i) {
  if (i < 0 || i >= kNum) return {};
  for (const PackageIds& ids : kPackages) {
    // The word may stand anywhere in the package name; the first row that fits wins.
    if (packageName.find(ids.word) != std::string::npos) return std::string(ids.prefix) + kSuffixes[i];
  }
  return {};
}

void Achievement::checkUnlock() {
  Vop::SceneManager* scenes = Main::SceneManager();
  const FieldMain* field = StaticInstance::mFieldMain.get();
  if (scenes == nullptr || dynamic_cast<SceneField*>(scenes->Current()) == nullptr || field == nullptr ||
      field->mState != kFieldRunning) {
    return;
  }
  const int i = static_cast<int>(s_counter % kNum);
  const std::string id = identifierFor(packageName(), i);
  if (!id.empty() && isConditionMet(i)) {
    std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{});
    if (account && !account->isWaiting() && account->isLockedAchievement(id)) account->unlockAchievement(id);
  }
  // Moves on whether or not anything was unlocked, so an unmet rule holds up no other; each comes
  // up once in 11 running frames.
  ++s_counter;
}

uint32_t Achievement::rotationCounter() { return s_counter; }

void Achievement::resetRotationCounter() { s_counter = 0; }

}  // namespace Corvane
