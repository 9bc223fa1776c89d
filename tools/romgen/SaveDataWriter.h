#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace romgen {

// "savedata": the game's save file, written short as a load accepts it: the 184-byte header
// (magic "stsk", version 3, the file's own length, the header and image sums of 32-bit
// little-endian words), then the save image up to the last kept monster written. Only the
// fields below are set; every other byte is 0.
class SaveDataWriter {
public:
  struct Monster {
    uint32_t uid = 0;
    int16_t kind = 0;
    // 0 the kind's own form; 1 the rank-9 form (a kind of rank 9 has only that), which the menus
    // show as an unknown monster while neo breeding is locked.
    uint8_t step = 0;
    uint8_t level = 1;
    uint16_t hpmax = 1;
    uint16_t hp = 1;
    uint16_t mpmax = 0;
    uint16_t mp = 0;
    // The fighting parameters: attack, defence, agility and wisdom.
    std::array<uint16_t, 4> fight{};
    // The six skill slots: skill id (0 an empty slot) and the points given to it.
    std::array<std::array<uint16_t, 2>, 6> skills{};
    bool dead = false;
    bool asleep = false;
    std::vector<unsigned char> name;  // message code, at most 28 bytes kept
  };
  // Where the game goes on: the field block's map, the player's position and direction, the
  // schedule time of the day.
  struct Field {
    int16_t mapId = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float dir = 0.0f;
    float time = 0.0f;
  };
  // The Dedazaduzi's saved state: appear state (0 undecided, 1 out, 2 asleep, 3 gone), point.
  struct Giant {
    uint8_t appear = 0;
    uint8_t point = 0;
  };
  // The altar egg in the cross-title record: the stored kind byte (0 no egg, 1-5 egg kind 0-4)
  // and the ten offerings as they lie in the save.
  struct EggOffering {
    int16_t monsterKind = 0;
    uint8_t sex = 0;
    uint8_t flags = 0;  // bit 0 present, bit 1 lucky master, bit 2 filler
    uint32_t skillSelect = 0;
  };
  struct Egg {
    uint8_t storedKind = 0;
    std::array<EggOffering, 10> offerings{};
  };
  // The player's own foreign master as the masters' hub keeps it: its name (message code) and
  // the kept monsters, by uid, of its party row (0 an empty place).
  struct Master {
    std::vector<unsigned char> name;
    std::array<uint32_t, 4> party{};
  };
  // A custom key held: its two keyword ids, level, material and the seed its world is decided
  // from. Keys take uids 1, 2, ... in the order added.
  struct CustomKey {
    uint8_t firstKeyword = 0;
    uint8_t secondKeyword = 0;
    uint8_t level = 1;
    uint8_t material = 0;
    uint32_t seed = 0;
  };
  struct PartySet {
    std::vector<unsigned char> name;  // message code; empty leaves the record empty
    std::array<uint32_t, 4> uids{};
  };

  static constexpr int kMonsterCount = 1000;
  static constexpr int kPartySetCount = 10;
  static constexpr int kMenuItemSlots = 12;
  static constexpr int kItemIds = 1024;
  static constexpr int kEventFlags = 83 * 32;
  static constexpr int kEventNumbers = 128;
  static constexpr int kKeyCount = 200;

  void setPlayerName(std::vector<unsigned char> name) { m_playerName = std::move(name); }
  // The player's gold, 0 to 999,999; more throws.
  void setGold(int32_t gold);
  // The play time in seconds: a save that was played has some, and only such a save is
  // offered to continue.
  void setPlayTime(uint32_t seconds) { m_playTime = seconds; }
  // Slots 0-3; an out-of-range slot throws.
  void setParty(int slot, uint32_t uid);
  void setStandby(int slot, uint32_t uid);
  // Record 0-999 of the kept monsters.
  void setMonster(int record, const Monster& monster);
  // Favourite 0-9.
  void setPartySet(int index, const PartySet& set);
  // The root menu's command held in slot 0-11 (the game's menu item numbers, 0-12).
  void setMenuItem(int slot, uint8_t item);
  // How many of item id 0-1023 the bag holds.
  void setItemCount(int item, uint16_t count);
  // Event bit flag 0-2655 set, as the story has set it.
  void setEventFlag(int flag);
  // Numeric event flag 0-127 (a byte: the story's stage, say) set to the value.
  void setEventNumber(int index, uint8_t value);

  void setField(const Field& field) { m_field = field; }
  void setGiant(const Giant& giant) { m_giant = giant; }
  void setEgg(const Egg& egg) { m_egg = egg; }
  // bytes() throws when a uid of its party is no kept monster.
  void setMaster(const Master& master) { m_master = master; }
  // Throws past 200 keys.
  void addCustomKey(const CustomKey& key);

  std::vector<unsigned char> bytes() const;

private:
  std::vector<unsigned char> m_playerName;
  uint32_t m_playTime = 0;
  int32_t m_gold = 0;
  std::array<uint32_t, 4> m_party{};
  std::array<uint32_t, 4> m_standby{};
  std::map<int, Monster> m_monsters;
  std::map<int, PartySet> m_partySets;
  std::map<int, uint8_t> m_menuItems;
  std::map<int, uint16_t> m_items;
  std::vector<int> m_eventFlags;
  std::map<int, uint8_t> m_eventNumbers;
  Field m_field;
  Giant m_giant;
  Egg m_egg;
  Master m_master;
  std::vector<CustomKey> m_keys;
};

}  // namespace romgen
