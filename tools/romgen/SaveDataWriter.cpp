/*
 * Gathers the parts of a save through setters and lays them out in one go as a little-endian file.
 * The setters check slots and limits and only keep the values; bytes() then stores them at fixed
 * offsets in a zeroed buffer, so whatever was not set reads as 0. The setters may be called in any
 * order, though keys are numbered as they are added. The header comes last, because its checksums
 * cover bytes written before.
 */
#include "romgen/SaveDataWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace romgen {

namespace {

constexpr uint32_t kMagic = 0x6B737473;
constexpr uint32_t kVersion = 3;
constexpr std::size_t kHeaderSize = 184;
// The header sum stops before the two stored sums, at 176 and 180, so neither has to account for
// itself or for the other.
constexpr std::size_t kHeaderSumEnd = 176;
constexpr std::size_t kHeaderSumAt = 176;
constexpr std::size_t kImageSumAt = 180;

// Offsets within the save image.
constexpr std::size_t kGameData = 8;
// Offsets here are relative to the image; bytes() adds the 184 header bytes to each.
constexpr std::size_t kSystemPlayTime = kGameData + 0;
constexpr std::size_t kSystemKeyUids = kGameData + 8;
constexpr std::size_t kPlayer = kGameData + 32;
constexpr std::size_t kPlayerName = kPlayer + 0;
constexpr std::size_t kPlayerNameSize = 28;
constexpr std::size_t kPlayerGold = kPlayer + 28;
constexpr std::size_t kPlayerParty = kPlayer + 36;
constexpr std::size_t kPlayerStandby = kPlayer + 52;
constexpr std::size_t kPlayerItems = kPlayer + 68;
constexpr std::size_t kPlayerMenuItems = kPlayer + 2116;
constexpr std::size_t kPartySets = kGameData + 3316;
constexpr std::size_t kEventNumberFlags = kGameData + 3848;
// The bit flags follow directly after 128 bytes of numeric flags, one byte each.
constexpr std::size_t kEventBitFlags = kEventNumberFlags + 128;
// 36 bytes of name and four 4-byte uids.
constexpr std::size_t kPartySetSize = 52;
constexpr std::size_t kPartySetNameSize = 36;
constexpr std::size_t kFieldInfo = kGameData + 4640;
constexpr std::size_t kFieldMapId = kFieldInfo + 4;
constexpr std::size_t kFieldPos = kFieldInfo + 16;
constexpr std::size_t kFieldDir = kFieldInfo + 28;
constexpr std::size_t kFieldTime = kFieldInfo + 32;
constexpr std::size_t kGiantAppear = kFieldInfo + 820 + 12;
constexpr std::size_t kGiantPoint = kFieldInfo + 820 + 13;
constexpr std::size_t kCrossEgg = kGameData + 5536;
constexpr std::size_t kCrossEggKind = kCrossEgg + 132;
constexpr std::size_t kCrossEggOfferingSize = 8;
constexpr std::size_t kKeys = kGameData + 6760;
constexpr std::size_t kKeySize = 56;
constexpr uint8_t kKeyTypeCustom = 4;
constexpr std::size_t kMaster = kGameData + 19280;
constexpr std::size_t kMasterNameSize = 52;
constexpr std::size_t kMasterParty = kMaster + 488;
// Nothing is written behind the monster records, which is what lets bytes() end the image after
// the last one used.
constexpr std::size_t kMonsters = 1332776;
constexpr std::size_t kMonsterSize = 360;

// Within one kept monster record.
constexpr std::size_t kMonName = 0;
constexpr std::size_t kMonNameSize = 28;
constexpr std::size_t kMonUid = 28;
constexpr std::size_t kMonKind = 32;
constexpr std::size_t kMonStep = 34;
constexpr std::size_t kMonSleep = 63;
constexpr std::size_t kPrm = 64;
constexpr std::size_t kMonSkills = 222;
// Two bytes each up to the four fight values, which fill 8 to 15 and end where the level starts.
constexpr std::size_t kPrmHpMax = kPrm + 0;
constexpr std::size_t kPrmMpMax = kPrm + 2;
constexpr std::size_t kPrmHp = kPrm + 4;
constexpr std::size_t kPrmMp = kPrm + 6;
constexpr std::size_t kPrmAttack = kPrm + 8;
constexpr std::size_t kPrmLevel = kPrm + 16;
constexpr std::size_t kPrmDeath = kPrm + 21;

// Stores without a bounds check, like the other helpers here; the setters' slot checks keep the
// offsets inside the buffer.
void le16(std::vector<unsigned char>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void le32(std::vector<unsigned char>& b, std::size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
}

// A trailing partial word counts as padded with zeros.
uint32_t sumWords(const std::vector<unsigned char>& b, std::size_t from, std::size_t to) {
  uint32_t sum = 0;
  for (std::size_t at = from; at < to; at += 4) {
    uint32_t word = 0;
    // The bytes 01 00 00 00 02 make the words 1 and 2, so the sum is 3. Sums wrap at 32 bits.
    for (std::size_t k = 0; k < 4 && at + k < to; ++k) word |= static_cast<uint32_t>(b[at + k]) << (8 * k);
    sum += word;
  }
  return sum;
}

void leFloat(std::vector<unsigned char>& b, std::size_t at, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  le32(b, at, bits);
}

// Text longer than the field is cut without a terminator, and shorter text relies on the buffer
// being zeroed beforehand.
void copyCut(std::vector<unsigned char>& b, std::size_t at, const std::vector<unsigned char>& text, std::size_t size) {
  std::copy_n(text.begin(), std::min(text.size(), size), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The upper end is exclusive: slot 4 of 4 throws "party slot 4 out of range".
void checkSlot(int slot, int count, const char* what) {
  if (slot < 0 || slot >= count) throw std::runtime_error(std::string(what) + " " + std::to_string(slot) + " out of range");
}

// Works at any offset, as the same record layout serves both the kept monsters and the copies in
// the master's party.
void writeMonster(std::vector<unsigned char>& b, std::size_t at, const SaveDataWriter::Monster& m) {
  copyCut(b, at + kMonName, m.name, kMonNameSize);
  le32(b, at + kMonUid, m.uid);
  le16(b, at + kMonKind, static_cast<uint16_t>(m.kind));
  b[at + kMonStep] = m.step;
  b[at + kMonSleep] = m.asleep ? 1 : 0;
  le16(b, at + kPrmHpMax, m.hpmax);
  le16(b, at + kPrmMpMax, m.mpmax);
  le16(b, at + kPrmHp, m.hp);
  le16(b, at + kPrmMp, m.mp);
  for (std::size_t k = 0; k < 4; ++k) le16(b, at + kPrmAttack + 2 * k, m.fight[k]);
  b[at + kPrmLevel] = m.level;
  b[at + kPrmDeath] = m.dead ? 1 : 0;
  for (std::size_t k = 0; k < m.skills.size(); ++k) {
    // Four bytes a skill, id then points: the third skill has its id at 230 and its points at 232
    // of the record.
    le16(b, at + kMonSkills + 4 * k, m.skills[k][0]);
    le16(b, at + kMonSkills + 4 * k + 2, m.skills[k][1]);
  }
}

}  // namespace

void SaveDataWriter::setGold(int32_t gold) {
  if (gold < 0 || gold > 999999) throw std::runtime_error("gold " + std::to_string(gold) + " is not 0-999999");
  m_gold = gold;
}

void SaveDataWriter::setParty(int slot, uint32_t uid) {
  checkSlot(slot, 4, "party slot");
  m_party[static_cast<std::size_t>(slot)] = uid;
}

void SaveDataWriter::setStandby(int slot, uint32_t uid) {
  checkSlot(slot, 4, "standby slot");
  m_standby[static_cast<std::size_t>(slot)] = uid;
}

void SaveDataWriter::setMonster(int record, const Monster& monster) {
  checkSlot(record, kMonsterCount, "monster record");
  // Setting a record again replaces it. Gaps are allowed and come out as zeroed records.
  m_monsters[record] = monster;
}

void SaveDataWriter::setPartySet(int index, const PartySet& set) {
  checkSlot(index, kPartySetCount, "favourite");
  m_partySets[index] = set;
}

void SaveDataWriter::setMenuItem(int slot, uint8_t item) {
  checkSlot(slot, kMenuItemSlots, "menu item slot");
  if (item > 12) throw std::runtime_error("menu item " + std::to_string(item) + " is not 0-12");
  m_menuItems[slot] = item;
}

void SaveDataWriter::setItemCount(int item, uint16_t count) {
  checkSlot(item, kItemIds, "item id");
  m_items[item] = count;
}

void SaveDataWriter::setEventFlag(int flag) {
  checkSlot(flag, kEventFlags, "event flag");
  // Repeated flags may pile up here; setting the same bit twice in bytes() changes nothing.
  m_eventFlags.push_back(flag);
}

void SaveDataWriter::setEventNumber(int index, uint8_t value) {
  checkSlot(index, kEventNumbers, "numeric event flag");
  m_eventNumbers[index] = value;
}

void SaveDataWriter::addCustomKey(const CustomKey& key) {
  if (m_keys.size() >= static_cast<std::size_t>(kKeyCount)) throw std::runtime_error("more than 200 keys");
  m_keys.push_back(key);
}

std::vector<unsigned char> SaveDataWriter::bytes() const {
  // The map is sorted by record number, so its last entry has the highest one. With no monsters
  // the -1 gives a count of 0 and the image ends at kMonsters.
  const int lastMonster = m_monsters.empty() ? -1 : m_monsters.rbegin()->first;
  // A single monster in record 2 still makes room for three: 1332776 + 3 * 360 = 1333856 bytes.
  const std::size_t imageSize = kMonsters + kMonsterSize * static_cast<std::size_t>(lastMonster + 1);
  std::vector<unsigned char> b(kHeaderSize + imageSize, 0);
  const std::size_t image = kHeaderSize;

  copyCut(b, image + kPlayerName, m_playerName, kPlayerNameSize);
  le32(b, image + kSystemPlayTime, m_playTime);
  le32(b, image + kPlayerGold, static_cast<uint32_t>(m_gold));
  for (std::size_t k = 0; k < 4; ++k) {
    le32(b, image + kPlayerParty + 4 * k, m_party[k]);
    le32(b, image + kPlayerStandby + 4 * k, m_standby[k]);
  }
  le16(b, image + kFieldMapId, static_cast<uint16_t>(m_field.mapId));
  for (std::size_t k = 0; k < 3; ++k) leFloat(b, image + kFieldPos + 4 * k, m_field.pos[k]);
  leFloat(b, image + kFieldDir, m_field.dir);
  leFloat(b, image + kFieldTime, m_field.time);
  b[image + kGiantAppear] = m_giant.appear;
  b[image + kGiantPoint] = m_giant.point;
  for (std::size_t k = 0; k < m_egg.offerings.size(); ++k) {
    const EggOffering& o = m_egg.offerings[k];
    const std::size_t at = image + kCrossEgg + kCrossEggOfferingSize * k;
    le16(b, at, static_cast<uint16_t>(o.monsterKind));
    b[at + 2] = o.sex;
    b[at + 3] = o.flags;
    le32(b, at + 4, o.skillSelect);
  }
  b[image + kCrossEggKind] = m_egg.storedKind;
  for (const auto& [slot, item] : m_menuItems) b[image + kPlayerMenuItems + static_cast<std::size_t>(slot)] = item;
  for (const auto& [item, count] : m_items) le16(b, image + kPlayerItems + 2 * static_cast<std::size_t>(item), count);
  for (const int flag : m_eventFlags) {
    // Flag 13 is bit 5 of byte 1, so 0x20 is set there; the OR keeps the other flags of that byte.
    b[image + kEventBitFlags + static_cast<std::size_t>(flag / 8)] |= static_cast<unsigned char>(1u << (flag % 8));
  }
  for (const auto& [index, value] : m_eventNumbers) b[image + kEventNumberFlags + static_cast<std::size_t>(index)] = value;
  for (const auto& [index, set] : m_partySets) {
    const std::size_t at = image + kPartySets + kPartySetSize * static_cast<std::size_t>(index);
    copyCut(b, at, set.name, kPartySetNameSize);
    for (std::size_t k = 0; k < 4; ++k) le32(b, at + kPartySetNameSize + 4 * k, set.uids[k]);
  }
  for (const auto& [record, m] : m_monsters) writeMonster(b, image + kMonsters + kMonsterSize * static_cast<std::size_t>(record), m);
  // Key records: uid, type, material, the time it is usable from, then the custom key data from byte 16.
  for (std::size_t k = 0; k < m_keys.size(); ++k) {
    const CustomKey& key = m_keys[k];
    const std::size_t at = image + kKeys + kKeySize * k;
    // Uids count from 1 in the order the keys were added.
    le32(b, at, static_cast<uint32_t>(k + 1));
    b[at + 4] = kKeyTypeCustom;
    b[at + 5] = key.material;
    // Usable since midnight of 1 January 2010: a key dated earlier rests out of reach.
    le16(b, at + 8, 2010);
    b[at + 10] = 1;
    b[at + 11] = 1;
    b[at + 16] = key.firstKeyword;
    b[at + 17] = key.secondKeyword;
    b[at + 18] = key.level;
    le32(b, at + 20, key.seed);
  }
  // Equals the last key uid given out: three keys have uids 1 to 3 and 3 is stored here.
  le32(b, image + kSystemKeyUids, static_cast<uint32_t>(m_keys.size()));
  // The master's party holds copies of the kept records.
  copyCut(b, image + kMaster, m_master.name, kMasterNameSize);
  for (std::size_t k = 0; k < m_master.party.size(); ++k) {
    const uint32_t uid = m_master.party[k];
    // An empty place keeps its zeroed record; the others are not moved up.
    if (uid == 0) continue;
    // Searched only now, so the master may be set before the monsters are. Should two records
    // share a uid, the lower record number is taken.
    const auto kept = std::find_if(m_monsters.begin(), m_monsters.end(), [uid](const auto& r) { return r.second.uid == uid; });
    if (kept == m_monsters.end()) throw std::runtime_error("the master's party names uid " + std::to_string(uid) + ", no kept monster");
    writeMonster(b, image + kMasterParty + kMonsterSize * k, kept->second);
  }

  // Magic, version and size have to be in place before the header sum, which covers them. The size
  // is that of the whole file, header included.
  le32(b, 0, kMagic);
  le32(b, 4, kVersion);
  le32(b, 8, static_cast<uint32_t>(b.size()));
  le32(b, kHeaderSumAt, sumWords(b, 0, kHeaderSumEnd));
  // Has to follow the last write into the image, or the stored sum would not match. The image
  // starts at byte 184, so the order of the two sums does not matter.
  le32(b, kImageSumAt, sumWords(b, kHeaderSize, b.size()));
  return b;
}

}  // namespace romgen
