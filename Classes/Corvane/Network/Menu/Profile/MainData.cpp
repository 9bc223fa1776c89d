/*
 * Builds the profile pages for one kind of player and fills them from a record. The constructor
 * chooses the pages by type, and the own kind is also filled there from the save, while the others
 * wait for setup. setup writes the short profile, then setupPlayer or setupMaster copies the
 * monsters into member arrays, fills the pages and hands them to Details. Pages that a kind does
 * not have stay null, which the public setters test for.
 */
#include "Corvane/Network/Menu/Profile/MainData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyName.h"
#include "GameData/MonsterPower.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiDanStage.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {
namespace {

namespace Accessor = OnlineForeignMaster::Data::SaveAccessor;
using Record = OnlineForeignMaster::Data::Profile;

// Together these select bytes 16 to 55 of a KEY_INFO; the level at byte 18 lies inside that range.
constexpr size_t kKeyHeaderBytes = 16;
constexpr size_t kKeyDataBytes = 40;
constexpr size_t kKeyLevelByte = 18;
constexpr uint8_t kCustomKeyType = 4;
constexpr int kKeyNameUnits = 128;

// A fixed-size text field of a record, up to its first NUL.
template <size_t N>
std::string field(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

std::string completion(const Record& record) {
  // The accessor is given a local copy, so the caller's const record cannot be changed through it.
  Record copy = record;
  return Accessor::Profile(copy).monsterKindCompletionPercentage().second;
}

// Puts the page's "node_root" so that its "node_win_profile" sits in the middle of the page.
void centre(tovix2d::Node& page) {
  tovix2d::Node& root = Tovix2dEx::child(page, "node_root");
  tovix2d::Node& box = Tovix2dEx::child(root, "node_win_profile");
  const tovix2d::Size& size = box.getContentSize();
  // Takes the box's offset inside root off half its size. For a box of 400 x 300 at (50, 20), root
  // goes to (150, 130); with an unscaled root anchored at its origin, the box then stands at (200,
  // 150).
  root.setPosition(size.width / 2 - box.getPositionX(), size.height / 2 - box.getPositionY());
}

// The custom monster of a record stands for the custom kind while its plates are filled.
class CustomMonsterInForce {
public:
  // Passes the address of the record's own data, so the record must live at least as long as this
  // guard.
  explicit CustomMonsterInForce(const Record& record) { EnmyKind_SetCustomMonsterData(&record.custom_param); }
  // Resetting in the destructor covers each way out of the block, an exception included.
  ~CustomMonsterInForce() { EnmyKind_ResetCustomMonsterData(); }
  // A copy would reset the custom data a second time, possibly while the first guard is still in
  // use.
  CustomMonsterInForce(const CustomMonsterInForce&) = delete;
  CustomMonsterInForce& operator=(const CustomMonsterInForce&) = delete;
};

class MainDataImpl final : public MainData {
public:
  MainDataImpl(eDataType type, tovix2d::Node& shortParent, tovix2d::Node& detailsParent)
      : m_type(type), m_shortParent(&shortParent), m_detailsParent(&detailsParent) {
    switch (type) {
      case Own:
        buildOwn();
        break;
      case Opponent:
      case RankedOpponent:
        buildPlayerPages();
        break;
      case Master:
        m_short = Short::create(shortParent);
        m_master01 = Master01::create(PartyPlate::Party);
        m_master02 = Master02::create();
        m_details = Details::create(detailsParent);
        centre(*m_master01);
        centre(*m_master02);
        break;
    }
  }

  void setup(const Record& profile) override {
    // Null when the constructor got a type outside the four kinds; there are then no pages to
    // fill.
    if (!m_short) return;
    setPlayerName(field(profile.name));
    setTrophy(profile.trophy);
    // A master record shows free_comment, the other kinds the comment for online battles.
    setComment(m_type == Master ? field(profile.free_comment) : field(profile.wifi_battle_free_comment));
    // The own kind stops after the three short values above: its pages keep what buildOwn read
    // from the save.
    if (m_type == Opponent || m_type == RankedOpponent) {
      setupPlayer(profile);
    } else if (m_type == Master) {
      setupMaster(profile);
    }
  }

  PlayerData01* partyPage() const override { return m_party.get(); }
  PlayerData01* standbyPage() const override { return m_standby.get(); }
  Master01* masterPage() const override { return m_master01.get(); }
  void setPlayerName(const std::string& name) override {
    // Kept apart from the short profile so that playerName can return it.
    m_name = name;
    if (m_short) m_short->setPlayerName(name);
  }
  void setTrophy(uint8_t trophy) override {
    if (m_short) m_short->setTrophy(trophy);
  }
  void setComment(const std::string& comment) override {
    if (m_short) m_short->setComment(comment);
  }
  void hideDetails(bool hide) override {
    // Hiding goes one way: false does not bring hidden values back.
    if (!hide) return;
    // Remembered because setupMaster may fill the values later and must then hide them again.
    m_hidden = true;
    if (m_short) m_short->hideTrophy();
    if (m_master02) m_master02->hideValues();
  }
  void setVisible(bool visible) override {
    m_shortParent->setVisible(visible);
    m_detailsParent->setVisible(visible);
  }
  void updateRanking(const Record& profile) override {
    // Only the player kinds have this page, so a master's ranking is left alone.
    if (!m_records) return;
    m_records->setHighestRanking(profile.highest_ranking);
    m_records->setRanking(profile.ranking);
  }

  std::string playerName() const override { return m_name; }
  bool isDetailsHidden() const override { return m_hidden; }
  Details* details() const override { return m_details.get(); }

private:
  void buildPlayerPages() {
    const bool ranked = m_type == RankedOpponent;
    m_short = Short::create(*m_shortParent);
    m_party = PlayerData01::create(ranked ? PartyPlate::OpponentParty : PartyPlate::Party);
    m_standby = PlayerData01::create(ranked ? PartyPlate::OpponentStandby : PartyPlate::Standby);
    m_records = PlayerData02::create();
    m_details = Details::create(*m_detailsParent);
    centre(*m_party);
    centre(*m_standby);
    centre(*m_records);
  }

  void buildOwn() {
    Record record{};
    const Accessor::Root root;
    Accessor::DataSet::setupProfile(record, !Accessor::Party(root.profile().party).isValid(), true, true);
    // The pages must exist before the lines below, which use them without a null check.
    buildPlayerPages();
    m_short->setPlayerName(field(record.name));
    m_name = field(record.name);
    m_short->setTrophy(record.trophy);
    m_short->setComment(field(record.wifi_battle_free_comment));
    m_party->setDanStage(static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(record.stage_point)));
    m_party->setDanPoint(record.stage_point);
    // The own monsters come from the save's party and standby getters, not from the record filled
    // above, and only the number really copied is passed on.
    const int partyCount = copySaved(m_partyMonsters, SynGame_GetPartyMonsterNum(), SynGame_GetPartyMonsterInfo);
    const int standbyCount =
        copySaved(m_standbyMonsters, SynGame_GetStandbyMonsterNum(), SynGame_GetStandbyMonsterInfo);
    m_party->setPartyPower(static_cast<uint32_t>(GetPartyMonsterPower(m_partyMonsters.data(), partyCount)));
    m_party->setMonsters(m_partyMonsters.data(), partyCount);
    m_standby->setPartyPower(static_cast<uint32_t>(GetPartyMonsterPower(m_standbyMonsters.data(), standbyCount)));
    m_standby->setMonsters(m_standbyMonsters.data(), standbyCount);
    fillRecords(record);
    m_details->setPages({m_party.get(), m_standby.get(), m_records.get()}, true);
  }

  // Packs the monsters found into the front of the array and returns how many there are. With a
  // count of 3 and a null at index 1, entries 0 and 2 land in slots 0 and 1 and the result is 2. A
  // count of 6 reads indices 0 to 3 only, and a count of 0 or less returns 0 with the array
  // cleared.
  static int copySaved(std::array<MONSTER_INFO, 4>& to, int count, MONSTER_INFO* (*get)(int)) {
    to = {};
    int n = 0;
    for (int i = 0; i < std::min(count, 4); ++i) {
      if (const MONSTER_INFO* m = get(i)) to[static_cast<size_t>(n++)] = *m;
    }
    return n;
  }

  void fillRecords(const Record& record) {
    m_records->setPlayTime(record.play_sec);
    m_records->setCompletion(completion(record));
    m_records->setRanking(record.ranking);
    m_records->setHighestRanking(record.highest_ranking);
    m_records->setWonCount(static_cast<int32_t>(record.number_of_won));
    m_records->setDanWonCount(static_cast<int32_t>(record.danbattle_of_won));
  }

  void setupPlayer(const Record& profile) {
    m_party->setDanStage(static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(profile.stage_point)));
    m_party->setDanPoint(profile.stage_point);
    // The target has four slots, so the record's array must not hold more than that.
    std::copy(std::begin(profile.party.party_monster_infos), std::end(profile.party.party_monster_infos),
              m_partyMonsters.begin());
    std::copy(std::begin(profile.party.standby_monster_infos), std::end(profile.party.standby_monster_infos),
              m_standbyMonsters.begin());
    {
      // In force for the power, the plates and the records below; the inner block ends it before
      // the pages go to Details.
      const CustomMonsterInForce custom(profile);
      // All four slots are passed, empty ones included, unlike buildOwn, which passes a packed
      // count.
      m_party->setPartyPower(static_cast<uint32_t>(GetPartyMonsterPower(m_partyMonsters.data(), 4)));
      m_party->setMonsters(m_partyMonsters.data(), 4);
      m_standby->setPartyPower(static_cast<uint32_t>(GetPartyMonsterPower(m_standbyMonsters.data(), 4)));
      m_standby->setMonsters(m_standbyMonsters.data(), 4);
      fillRecords(profile);
    }
    m_details->setPages({m_party.get(), m_standby.get(), m_records.get()}, true);
  }

  void setupMaster(const Record& profile) {
    m_partyMonsters = {};
    std::copy(std::begin(profile.party.party_monster_infos), std::end(profile.party.party_monster_infos),
              m_partyMonsters.begin());
    {
      const CustomMonsterInForce custom(profile);
      m_master01->setPartyPower(static_cast<uint32_t>(GetPartyMonsterPower(m_partyMonsters.data(), 4)));
      m_master01->setMonsters(m_partyMonsters.data(), 4);
    }
    const auto* keyBytes = reinterpret_cast<const uint8_t*>(&profile.key_info);
    const uint8_t level = keyBytes[kKeyLevelByte];
    // Level 0 stands for no key and takes the branch that clears the key's name.
    if (level != 0) {
      // The record's key data under a custom key's header of its own.
      KEY_INFO key{};
      key.type = kCustomKeyType;
      // Bytes 0 to 15 of the record's key are left out, so apart from the type set above the
      // header stays zero. KEY_INFO must be at least 56 bytes long for this copy.
      std::memcpy(reinterpret_cast<uint8_t*>(&key) + kKeyHeaderBytes, keyBytes + kKeyHeaderBytes, kKeyDataBytes);
      // Zero-filled, so the name is terminated as long as fewer than 128 units are written.
      char16_t name[kKeyNameUnits] = {};
      Key::OnlineMakeCustomKeyName(&key, false, name);
      // Kept in a local because mesToUtf8 reads through a pointer into its buffer. The name goes
      // from UTF-16 to message bytes and then to UTF-8.
      const std::vector<unsigned char> mes = Corvane::Ui::Utils::utf16toMes(name);
      m_master01->setKey(Corvane::Ui::Utils::mesToUtf8(mes.data()), level);
    } else {
      m_master01->setKey("", 0);
    }
    // The rank setter is given the same points as setFamePoint; no rank is worked out here.
    m_master02->setFameRank(profile.fame_point);
    m_master02->setFamePoint(profile.fame_point);
    m_master02->setPlayTime(profile.play_sec);
    m_master02->setCompletion(completion(profile));
    m_master02->setMasterWonCount(static_cast<int32_t>(profile.master_of_won));
    m_details->setPages({m_master01.get(), m_master02.get()}, true);
    // Repeats the hiding when hideDetails(true) came before setup, since the calls above have just
    // written the values.
    if (m_hidden) m_master02->hideValues();
  }

  eDataType m_type;
  tovix2d::Node* m_shortParent;
  tovix2d::Node* m_detailsParent;
  // Each pointer keeps its page alive for as long as this object lives, whichever page Details is
  // showing.
  tovix2d::RefPtr<Short> m_short;
  tovix2d::RefPtr<PlayerData01> m_party;
  tovix2d::RefPtr<PlayerData01> m_standby;
  tovix2d::RefPtr<PlayerData02> m_records;
  tovix2d::RefPtr<Master01> m_master01;
  tovix2d::RefPtr<Master02> m_master02;
  tovix2d::RefPtr<Details> m_details;
  // Members and not locals, so the pointers passed to setMonsters stay valid after the filling
  // method returns; a later setup overwrites the contents in place.
  std::array<MONSTER_INFO, 4> m_partyMonsters{};
  std::array<MONSTER_INFO, 4> m_standbyMonsters{};
  std::string m_name;
  bool m_hidden = false;
};

}  // namespace

std::unique_ptr<MainData> MainData::create(eDataType type, tovix2d::Node& shortParent, tovix2d::Node& detailsParent) {
  return std::make_unique<MainDataImpl>(type, shortParent, detailsParent);
}

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
