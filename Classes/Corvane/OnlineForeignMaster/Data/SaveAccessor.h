#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

// The foreign-masters section of the save image.
class Root {
 public:
  Root();
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  // Another player's master 0-9; null for any other number.
  OtherPlayer* otherPlayer(int n) const;

  // This player's own profile and the record behind it.
  Data::Profile& profile() const { return m_save->player.profile; }
  Data::Record& record() const { return m_save->player.record; }
  // Until the ranked stages exist every player stands on stage 0.
  unsigned char getDanStage() const { return 0; }
  uint32_t getStrangerWonNum() const { return profile().number_of_won; }
  uint32_t getStrangerDanWonNum() const { return profile().danbattle_of_won; }
  unsigned char getCustomKeyMaterial() const { return profile().key_info.material; }

  // The last battle against a master: a result counts in the player's record and marks the
  // master battled; no result records nothing.
  void applyBattleResult(int master, std::optional<bool> won) const {
    if (!won.has_value()) return;
    ++record().number_of_battle;
    if (*won) ++record().number_of_won;
    if (OtherPlayer* other = otherPlayer(master)) {
      other->is_battled = 1;
      other->is_won = *won ? 1 : 0;
    }
  }

 private:
  Save* m_save;
};

// A profile record as this player shows it to others, or as another player's arrived.
class Profile {
 public:
  explicit Profile(Data::Profile& profile) : m_profile(&profile) {}

  // Each word of the target's joined-kind set becomes the union of this player's step-0 and
  // step-1 joined sets.
  static void setProfileDataMonsterNakama(Data::Profile& target);

  // The share of valid kinds joined in the bound profile, and its text cut to one decimal.
  std::pair<float, std::string> monsterKindCompletionPercentage() const;

  // Until the fame table exists every player holds rank 0, whose title is empty.
  static int fameRank() { return 0; }
  static std::string fameRankMessageForUTF8(int /*rank*/) { return {}; }
  static int fameRankMax() { return 0; }
  static uint32_t famePointAtRank(int /*rank*/) { return 0; }

 private:
  Data::Profile* m_profile;
};

// A stored party row. A party holding the custom monster is valued rightly only while that
// master's custom monster is the current one (EnmyKind_SetCustomMonsterData); callers set it.
class Party {
 public:
  explicit Party(const Data::Party& party) : m_party(&party) {}

  // Some member of the party row has a uid; the standby row is not looked at.
  bool isValid() const;
  // The monster powers of the party row's members with a uid.
  int power() const;
  // The party's star rank 0-7.
  int rank() const;

 private:
  const Data::Party* m_party;
};

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
