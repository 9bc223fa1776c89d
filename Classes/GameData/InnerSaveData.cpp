/*
 * Fills and checks the header of the save file held in memory. Filling goes in a fixed order: the
 * image if one is passed, then magic, version, size and the summary of the running game, and last
 * the two sums. Checking recalculates the sums from the bytes and compares them with the stored
 * ones. Header fields are reached by their byte offsets in the buffer, so the layout asserted for
 * the struct is the file format.
 */
#include "GameData/InnerSaveData.h"

#include <cstring>

#include "GameData/MnsPrm.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"

namespace {

constexpr std::size_t kMagicAt = offsetof(InnerSaveData, magic);
constexpr std::size_t kVersionAt = offsetof(InnerSaveData, version);
constexpr std::size_t kSizeAt = offsetof(InnerSaveData, size);
constexpr std::size_t kHeaderSumAt = offsetof(InnerSaveData, header_sum);
constexpr std::size_t kImageSumAt = offsetof(InnerSaveData, image_sum);
constexpr std::size_t kSummaryAt = offsetof(InnerSaveData, player_data);
constexpr int kSummaryFlag = 477;
constexpr int kSummarySlots = 4;
// Takes the top bit of the level byte, so level and mark can be told apart while levels stay below
// 128. Level 50 at its limit is stored as 178.
constexpr uint8_t kLevelLimitMark = 0x80;

uint32_t loadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void storeLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

void storeLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Every load of a save runs this over the whole image, and a cloud copy is summed three
// times on its way in: four words a load, summed side by side (a sum modulo 2^32 is the same
// in any order).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save words are summed as the host loads them");
// The alignment of 1 is needed because the image starts at byte 184, which is no multiple of 16.
// The may_alias attribute permits reading bytes of other types through these vectors.
typedef uint32_t FourWords __attribute__((vector_size(16), aligned(1), may_alias));
// For 23 bytes this adds one block of 16, the word at 16, and bytes 20 to 22 padded with a zero.
uint32_t sumWords(const uint8_t* p, std::size_t bytes) {
  FourWords lanes = {0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 16 <= bytes; i += 16) lanes += *reinterpret_cast<const FourWords*>(p + i);
  uint32_t sum = lanes[0] + lanes[1] + lanes[2] + lanes[3];
  for (; i + 4 <= bytes; i += 4) {
    uint32_t word;
    std::memcpy(&word, p + i, sizeof(word));
    sum += word;
  }
  if (i < bytes) {
    uint8_t last[4] = {0, 0, 0, 0};
    std::memcpy(last, p + i, bytes - i);
    sum += loadLe32(last);
  }
  return sum;
}

// Copies the bytes and answers their sum as sumWords would, in one pass: a save copies and sums
// its whole image, and a second pass over it cost the save a tenth of its write.
uint32_t copyAndSumWords(uint8_t* to, const uint8_t* from, std::size_t bytes) {
  // Four separate sums let the additions of one 64-byte block run without waiting for each other.
  // The 1780672 bytes after the header make exactly 27823 such blocks.
  FourWords a = {0, 0, 0, 0}, b = a, c = a, d = a;
  std::size_t i = 0;
  for (; i + 64 <= bytes; i += 64) {
    const FourWords w0 = *reinterpret_cast<const FourWords*>(from + i);
    const FourWords w1 = *reinterpret_cast<const FourWords*>(from + i + 16);
    const FourWords w2 = *reinterpret_cast<const FourWords*>(from + i + 32);
    const FourWords w3 = *reinterpret_cast<const FourWords*>(from + i + 48);
    *reinterpret_cast<FourWords*>(to + i) = w0;
    *reinterpret_cast<FourWords*>(to + i + 16) = w1;
    *reinterpret_cast<FourWords*>(to + i + 32) = w2;
    *reinterpret_cast<FourWords*>(to + i + 48) = w3;
    a += w0;
    b += w1;
    c += w2;
    d += w3;
  }
  const FourWords lanes = a + b + c + d;
  // The rest starts at a multiple of 64, so its words fall on the same boundaries as in sumWords.
  // The two ranges must not overlap, as memcpy requires.
  std::memcpy(to + i, from + i, bytes - i);
  return lanes[0] + lanes[1] + lanes[2] + lanes[3] + sumWords(to + i, bytes - i);
}

}  // namespace

uint32_t InnerSaveData::Magic() const { return loadLe32(GetBuffer() + kMagicAt); }
uint32_t InnerSaveData::Version() const { return loadLe32(GetBuffer() + kVersionAt); }
uint32_t InnerSaveData::Size() const { return loadLe32(GetBuffer() + kSizeAt); }
uint32_t InnerSaveData::StoredHeaderSum() const { return loadLe32(GetBuffer() + kHeaderSumAt); }
uint32_t InnerSaveData::StoredImageSum() const { return loadLe32(GetBuffer() + kImageSumAt); }

// The header sum covers these three words, so it has to be stored again after this call.
void InnerSaveData::SetMagicVersionSize(uint32_t fileVersion, uint32_t fileSize) {
  storeLe32(GetBuffer() + kMagicAt, kMagic);
  storeLe32(GetBuffer() + kVersionAt, fileVersion);
  storeLe32(GetBuffer() + kSizeAt, fileSize);
}

// Stops before the two stored sums; if it covered them, storing a sum would change the result.
uint32_t InnerSaveData::CalcHeaderSum() const { return sumWords(GetBuffer(), kHeaderSumEnd); }

uint32_t InnerSaveData::CalcImageSum(std::size_t imageEnd) const {
  // An end past the buffer is cut back to it, and one inside the header gives 0. An end of 200
  // sums bytes 184 to 199, four words.
  if (imageEnd > kBufferSize) imageEnd = kBufferSize;
  if (imageEnd <= kHeaderSize) return 0;
  return sumWords(GetBuffer() + kHeaderSize, imageEnd - kHeaderSize);
}

void InnerSaveData::StoreSums() {
  storeLe32(GetBuffer() + kHeaderSumAt, CalcHeaderSum());
  storeLe32(GetBuffer() + kImageSumAt, CalcImageSum());
}

uint32_t InnerSaveData::SetupInnerSaveData(const SAVEDATA& image) {
  const uint32_t imageSum = copyAndSumWords(GetBuffer() + kHeaderSize, reinterpret_cast<const uint8_t*>(&image),
                                            sizeof(SAVEDATA));
  // Must come before CalcHeaderSum, which covers the fields written here. The image sum is already
  // known from the copy, so StoreSums with its second pass over the image is not used.
  setupHeader();
  storeLe32(GetBuffer() + kHeaderSumAt, CalcHeaderSum());
  storeLe32(GetBuffer() + kImageSumAt, imageSum);
  return StoredHeaderSum();
}

uint32_t InnerSaveData::SetupInnerSaveData() {
  setupHeader();
  StoreSums();
  return StoredHeaderSum();
}

void InnerSaveData::setupHeader() {
  SetMagicVersionSize(kVersion, kBufferSize);
  const GAMEDATA& game = *SynGame_GetGameData();
  uint8_t* const summary = GetBuffer() + kSummaryAt;
  storeLe32(summary + offsetof(PlayerData, play_time), game.system.play_time);
  // Copies the whole 28-byte field, including what follows the end of the name.
  std::memcpy(summary + offsetof(PlayerData, player_name), game.player.name, sizeof(PlayerData::player_name));

  // The summary stops at the first empty party slot; the entries after it keep their bytes.
  int count = 0;
  // After the loop count is the number of slots copied, which is stored below as party_num.
  for (; count < kSummarySlots; ++count) {
    const MONSTER_INFO* monster = SynGame_GetPartyMonsterInfo(count);
    if (monster == nullptr) break;
    std::memcpy(summary + offsetof(PlayerData, monster_name) + 28 * count, monster->name, 28);
    storeLe16(summary + offsetof(PlayerData, monster_kind) + 2 * count, static_cast<uint16_t>(monster->kind));
    uint8_t level = monster->prm.level;
    if (level == SynGame_GetLevelLimit(monster->couple_plus)) level = static_cast<uint8_t>(level + kLevelLimitMark);
    summary[offsetof(PlayerData, monster_level) + count] = level;
  }
  storeLe16(summary + offsetof(PlayerData, map_id), static_cast<uint16_t>(game.fld_info.mapId));
  summary[offsetof(PlayerData, party_num)] = static_cast<uint8_t>(count);
  summary[offsetof(PlayerData, event_flag_477)] = static_cast<uint8_t>(SynGame_GetEvtBitFlg(kSummaryFlag));
}

bool InnerSaveData::IsHeaderValid() const {
  // The constants are compared first, so the sum is calculated only when magic, version and size
  // match.
  return Magic() == kMagic && Version() == kVersion && Size() == kBufferSize && StoredHeaderSum() == CalcHeaderSum();
}

// The header test comes first and spares the pass over the whole image when it fails.
bool InnerSaveData::IsInnerDataValid() const { return IsHeaderValid() && StoredImageSum() == CalcImageSum(); }
