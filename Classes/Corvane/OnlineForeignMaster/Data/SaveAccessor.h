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

// The foreign-masters section of the save image. Masters are named by master number: 0-9 the
// other players' slots, 30 the official master, 40 the invited master.
class Root {
public:
  Root();

  // Any other number raises std::out_of_range ("array::at") and changes nothing.
  OtherPlayer& otherPlayer(int masterNo) const;
  Data::Profile& otherPlayerProfile(int masterNo) const { return otherPlayer(masterNo).profile; }
  Data::Party& otherPlayerParty(int masterNo) const { return otherPlayerProfile(masterNo).party; }
  OtherPlayer& otherPlayerByEventNum(int eventNumber) const;
  Data::Profile& otherPlayerProfileByEventNum(int eventNumber) const;
  Data::Party& otherPlayerPartyByEventNum(int eventNumber) const;
  // Null for a number naming no master: for numbers that come from scripts and battle data.
  OtherPlayer* findOtherPlayer(int masterNo) const;

  bool isOfficialNpc(int masterNo) const;
  bool isInvitationMaster(int masterNo) const;

  // Marks the master battled; a result also sets its win mark and, for slots 0-9, counts in
  // the player's record (saturating); a win over the official master marks its history.
  void applyBattleResult(int masterNo, std::optional<bool> won) const;
  // Some party-row monster among slots 0-9 and the official master; the invited one is not
  // looked at.
  bool hasOtherPlayer() const;

  Save& save() const { return *m_save; }
  // This player's own profile and the record behind it.
  Data::Profile& profile() const { return m_save->player.profile; }
  Data::Record& record() const { return m_save->player.record; }
  OfficialNpc& officialNpc() const { return m_save->official_npc; }
  OtherPlayer& invitationMaster() const { return m_save->invitation_master; }

  uint8_t getDanStage() const;
  uint32_t getStrangerWonNum() const { return profile().number_of_won; }
  uint32_t getStrangerDanWonNum() const { return profile().danbattle_of_won; }
  uint8_t getCustomKeyMaterial() const { return profile().key_info.material; }

private:
  Save* m_save;
};

// A profile record: one of the section's, or one held elsewhere.
class Profile {
public:
  explicit Profile(Data::Profile& profile) : m_profile(&profile) {}

  // The rank of fame points: the highest rank whose threshold is not above them.
  static int fameRank(unsigned points);
  static int fameRankMax();
  // The threshold of a rank; ranks outside 0..fameRankMax() read the nearest bound.
  static unsigned famePointAtRank(int rank);
  // The title of a rank (clamped to 0..fameRankMax()) as message text; ranks from 20 on put
  // their step into message macro slot 0 first.
  static const unsigned char* fameRankMessageForTarno(int rank);
  static std::string fameRankMessageForUTF8(int rank);
  // Each word of the target's joined-kind set becomes the union of this player's step-0 and
  // step-1 joined sets.
  static void setProfileDataMonsterNakama(Data::Profile& target);

  int fameRank() const { return fameRank(m_profile->fame_point); }
  // Fame points stay within 0..999,999.
  void addFamePoint(int points);
  int danStage() const;
  int monsterPowerOfParty() const;
  int monsterPowerOfStandby() const;
  // The share of valid kinds joined in the bound profile, and its text cut to one decimal.
  std::pair<float, std::string> monsterKindCompletionPercentage() const;

  // On the player's own saved profile, whatever this accessor is bound to: the best takes
  // the ranking when none is stored, when it is better, or when it is 0; then the ranking.
  void updateDanRanking(int ranking);

private:
  Data::Profile* m_profile;
};

// A stored party. A party holding the custom monster is valued rightly only while that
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

// The player's own master as it is uploaded and shown.
class DataSet {
public:
  // From the saved own profile with the play time, joined kinds, master wins, name, figure
  // and a key still held; the rows and custom monster from the current party when takeParty
  // or takeStandby is set. Writes nothing back to the save.
  static void setupProfile(Data::Profile& out, bool takeParty, bool takeStandby, bool unused);
};

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
