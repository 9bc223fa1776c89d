/*
 * Serialises a profile into its fixed-size record by appending each field in order to an Out
 * buffer, least significant byte first and with no padding for alignment. The order of the calls
 * is the format itself: moving or resizing one shifts everything behind it. Eight monster records
 * of equal size sit inside the profile, and the official form puts a 16-byte header before it.
 * Over-long input throws std::invalid_argument, while a total that misses the expected size throws
 * std::logic_error. The size checks cannot notice two fields of equal width being swapped.
 */
#include "romgen/MasterProfileWriter.h"

#include <stdexcept>

namespace romgen {

namespace {

constexpr std::size_t kMonsterSize = 356;
constexpr int kKindNum = 2048;
constexpr uint8_t kCustomKeyType = 4;

class Out {
public:
  void u8(unsigned v) { m_bytes.push_back(static_cast<unsigned char>(v)); }
  void u16(unsigned v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void zeros(std::size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
  // Nothing is cut: a longer text throws. A text of exactly size bytes fills the field with no
  // zero behind it, so a reader has to stop at the field's width.
  void field(const std::vector<unsigned char>& text, std::size_t size, const char* what) {
    if (text.size() > size) throw std::invalid_argument(std::string(what) + " longer than its field");
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    zeros(size - text.size());
  }
  void field(const std::string& text, std::size_t size, const char* what) {
    field(std::vector<unsigned char>(text.begin(), text.end()), size, what);
  }
  std::size_t size() const { return m_bytes.size(); }
  // Moves the buffer out, so size() has to be checked before this call and the Out not used
  // afterwards.
  std::vector<unsigned char> take() { return std::move(m_bytes); }

private:
  std::vector<unsigned char> m_bytes;
};

void monster(Out& o, const MasterProfileWriter::Monster& m) {
  // Only the uid decides whether a slot is empty; the other fields are then ignored. The full
  // width is still written so that later slots keep their offsets.
  if (m.uid == 0) {
    o.zeros(kMonsterSize);
    return;
  }
  if (m.skills.size() > 6) throw std::invalid_argument("a monster with more than six skills");
  const std::size_t start = o.size();
  o.field(m.name, 28, "a monster name");
  o.u32(m.uid);
  o.u16(static_cast<uint16_t>(m.kind));
  o.u8(m.step);
  o.u8(m.sex);
  o.zeros(16);  // optional traits
  o.zeros(6);   // individual values
  o.u8(m.plus);
  o.zeros(3);  // guest, breed count, asleep
  // Parameters: maxima, then HP and MP full.
  o.u16(static_cast<uint16_t>(m.stats[0]));
  o.u16(static_cast<uint16_t>(m.stats[1]));
  o.u16(static_cast<uint16_t>(m.stats[0]));
  o.u16(static_cast<uint16_t>(m.stats[1]));
  for (int i = 2; i < 6; ++i) o.u16(static_cast<uint16_t>(m.stats[static_cast<std::size_t>(i)]));
  o.u8(m.level);
  o.zeros(5);   // check byte, tactics, defeat, field status, check byte
  o.zeros(8);   // experience, next experience
  o.zeros(4);   // skill points, power
  o.zeros(16);  // action sets
  o.zeros(4);   // check bytes
  o.zeros(12);  // nothing worn
  o.zeros(90);  // family
  // Six pairs of four bytes are written whatever the list holds: with two skills, the last four
  // pairs are 0, 0.
  for (std::size_t i = 0; i < 6; ++i) {
    o.u16(i < m.skills.size() ? m.skills[i].first : 0);
    o.u16(i < m.skills.size() ? m.skills[i].second : 0);
  }
  o.u16(0);  // icon
  // 0xFFFF is -1 as a signed 16-bit value, so these 112 bytes differ from the zeros of an empty
  // slot.
  for (int i = 0; i < 56; ++i) o.u16(0xFFFF);
  if (o.size() - start != kMonsterSize) throw std::logic_error("monster record size");
}

}  // namespace

std::vector<unsigned char> MasterProfileWriter::bytes(const Profile& p) {
  Out o;
  o.field(p.name, 52, "the name");
  o.u32(p.famePoint);
  o.u32(p.playSeconds);
  std::array<uint32_t, 64> joined{};
  for (int kind : p.joinedKinds) {
    if (kind < 0 || kind >= kKindNum) throw std::invalid_argument("a joined kind outside 0-2047");
    // One bit per kind, 64 words of 32 bits: kind 70 sets bit 6 of word 2. The range check above
    // keeps the index inside the array.
    joined[static_cast<std::size_t>(kind / 32)] |= 1u << (kind % 32);
  }
  for (uint32_t word : joined) o.u32(word);
  o.field(p.comment, 92, "the comment");
  o.u8(p.trophy);
  // The key: always type 4; date and time zero.
  o.u32(p.key.uid);
  o.u8(kCustomKeyType);
  o.u8(p.key.material);
  o.zeros(2);  // clear, check byte
  o.zeros(4 + 3);
  o.u8(p.key.firstKeyword);
  o.u8(p.key.secondKeyword);
  o.u8(p.key.level);
  o.u8(0);
  o.u32(p.key.seed);
  o.zeros(24 + 4 + 2 + 2);  // author log
  o.u32(p.wins);
  o.u32(p.stagePoint);
  o.u32(p.ranking);
  o.u32(p.highestRanking);
  o.u32(p.rankedWins);
  for (const Monster& m : p.party) monster(o, m);
  for (const Monster& m : p.standby) monster(o, m);
  o.u8(p.avatar);
  o.u8(p.clothes);
  o.u16(p.battleWinCount);
  o.u16(p.couplingCount);
  o.u16(p.keyGetCount);
  o.u8(p.changeLooks);
  o.u32(p.masterWins);
  for (uint8_t v : p.custom.parts) o.u8(v);
  for (uint8_t v : p.custom.colors) o.u8(v);
  for (uint8_t v : p.custom.noParts) o.u8(v);
  o.u8(p.custom.character);
  o.u8(p.custom.kind);
  o.u8(p.custom.sex);
  o.field(p.battleComment, 92, "the battle comment");
  o.zeros(40);
  // Catches a field added, dropped or resized without kSize being changed to match.
  if (o.size() != kSize) throw std::logic_error("profile record size");
  return o.take();
}

std::vector<unsigned char> MasterProfileWriter::bytes(const Official& official) {
  Out o;
  // The low half goes first, which together with u32 makes the id one little-endian 64-bit value.
  o.u32(static_cast<uint32_t>(official.uniqueId & 0xFFFFFFFFu));
  o.u32(static_cast<uint32_t>(official.uniqueId >> 32));
  o.u32(official.avatarId);
  o.u32(official.rewardKind);
  std::vector<unsigned char> out = o.take();
  // Calls the Profile overload, which makes its own size check; 16 + 3,492 gives the 3,508 tested
  // below.
  const std::vector<unsigned char> profile = bytes(official.profile);
  out.insert(out.end(), profile.begin(), profile.end());
  if (out.size() != kOfficialSize) throw std::logic_error("official master record size");
  return out;
}

}  // namespace romgen
