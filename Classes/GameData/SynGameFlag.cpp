/*
 * Gives range-checked access to the flag families in the game record. Most calls pass their word
 * array and its size in bits to getBit or setBit, which reject a bad number before BitWords
 * touches memory. Guide and trophy setters go through setWithNewMark instead, which keeps a second
 * array of new marks in step. Outfit flags have no storage of their own and are a window into the
 * event bit flags. The common flags differ from the rest in taking a mask, with no range check.
 */
#include "GameData/SynGameFlag.h"

#include "GameData/BitWords.h"
#include "GameData/SaveData.h"

namespace {

constexpr unsigned kEvtNumFlgNum = 128;
// Counted in bits: 83 words of 32 make 2656. Word 39 is among them, and its top four bits hold the
// number kept by SynGame_AddRakuRakuCouplingCount.
constexpr unsigned kEvtBitFlgNum = 83 * 32;
constexpr unsigned kGuideFlgNum = 64;
constexpr unsigned kTrophyFlgNum = 256;
constexpr unsigned kFldItemFlgNum = 512;
constexpr unsigned kFldMnsEncountFlgNum = 128;
constexpr unsigned kHatchedEggNum = 5;
constexpr int kClothesFlgBase = 200;
constexpr int kClothesNum = 22;
constexpr int kClothesItemBase = 1024;

EVENT_FLG& evt() { return SynGame_GetGameData()->event_flg; }
FLD_INFO& fld() { return SynGame_GetGameData()->fld_info; }

// Numbers are taken as unsigned so that negative ones fall outside every family.
bool inRange(int n, unsigned count) { return static_cast<unsigned>(n) < count; }

// A number out of range answers 0, which a caller cannot tell from a flag that is off.
int getBit(const uint32_t* words, unsigned count, int n) {
  return inRange(n, count) ? BitWords::Get(words, static_cast<unsigned>(n)) : 0;
}

int setBit(uint32_t* words, unsigned count, int n, bool on) {
  return inRange(n, count) ? BitWords::Set(words, static_cast<unsigned>(n), on) : 0;
}

// A flag earned for the first time is marked new; clearing leaves the mark alone.
int setWithNewMark(uint32_t* flags, uint32_t* marks, unsigned count, int n, int on) {
  if (!inRange(n, count)) return 0;
  const int before = BitWords::Set(flags, static_cast<unsigned>(n), on != 0);
  // Only a change from off to on raises the mark, so setting a flag that is already on does not
  // bring back a mark the player has seen. A flag that was cleared and is set again does count as
  // new.
  if (on != 0 && before == 0) BitWords::Set(marks, static_cast<unsigned>(n), true);
  return before;
}

}  // namespace

int SynGame_GetEvtNumFlg(int pos) { return inRange(pos, kEvtNumFlgNum) ? evt().num_flg[pos] : 0; }

// Answers the former number, not just 0 or 1, as these flags hold a whole value.
int SynGame_SetEvtNumFlg(int pos, unsigned char value) {
  if (!inRange(pos, kEvtNumFlgNum)) return 0;
  const int before = evt().num_flg[pos];
  evt().num_flg[pos] = value;
  return before;
}

int SynGame_GetEvtBitFlg(int bit) { return getBit(evt().bit_flg, kEvtBitFlgNum, bit); }

int SynGame_SetEvtBitFlg(int bit, int on) { return setBit(evt().bit_flg, kEvtBitFlgNum, bit, on != 0); }

int SynGame_GetGuideBitFlg(int bit) { return getBit(evt().guide_flg, kGuideFlgNum, bit); }

int SynGame_SetGuideBitFlg(int bit, int on) {
  return setWithNewMark(evt().guide_flg, evt().guide_new_flg, kGuideFlgNum, bit, on);
}

int SynGame_GetGuideBitFlg_new(int bit) { return getBit(evt().guide_new_flg, kGuideFlgNum, bit); }

// Touches the mark alone; the guide flag itself keeps its state.
int SynGame_SetGuideBitFlg_new(int bit, int on) { return setBit(evt().guide_new_flg, kGuideFlgNum, bit, on != 0); }

int SynGame_GetTrophyBitFlg(int bit) { return getBit(evt().trophy_flg, kTrophyFlgNum, bit); }

int SynGame_SetTrophyBitFlg(int bit, int on) {
  return setWithNewMark(evt().trophy_flg, evt().trophy_new_flg, kTrophyFlgNum, bit, on);
}

int SynGame_GetTrophyBitFlg_new(int bit) { return getBit(evt().trophy_new_flg, kTrophyFlgNum, bit); }

int SynGame_SetTrophyBitFlg_new(int bit, int on) {
  return setBit(evt().trophy_new_flg, kTrophyFlgNum, bit, on != 0);
}

// Other clothes ids would land on story flags next to the outfit range.
int SynGame_IsClothesFlg(int clothes) {
  // Clothes id 21 reads event bit 221, the last of the range; 22 is refused and reads 0.
  return inRange(clothes, kClothesNum) ? SynGame_GetEvtBitFlg(kClothesFlgBase + clothes) : 0;
}

int SynGame_SetClothesFlg(int clothes) {
  return inRange(clothes, kClothesNum) ? SynGame_SetEvtBitFlg(kClothesFlgBase + clothes, 1) : 0;
}

// Failure is -1 because 0 is a real clothes id: item 1024 gives 0, 1045 gives 21, and both 1023
// and 1046 give -1.
int SynGame_GetClothesIdFromItemId(int item) {
  const int clothes = item - kClothesItemBase;
  return inRange(clothes, kClothesNum) ? clothes : -1;
}

// The mask may hold several bits, which are switched together while the other bits keep their
// state. A mask of 0 changes nothing.
void SynGame_SetCommonFlag(int mask, bool on) {
  uint32_t& word = SynGame_GetGameData()->common_flg.bit_flg;
  const uint32_t m = static_cast<uint32_t>(mask);
  word = on ? (word | m) : (word & ~m);
}

// True when at least one bit of the mask is on, not necessarily all: mask 6 against a word of 2
// answers true.
bool SynGame_GetCommonFlag(int mask) {
  return (SynGame_GetGameData()->common_flg.bit_flg & static_cast<uint32_t>(mask)) != 0;
}

int SynGame_GetFldItemFlg(int bit) { return getBit(fld().fldItemFlg, kFldItemFlgNum, bit); }

int SynGame_SetFldItemFlg(int bit, bool on) { return setBit(fld().fldItemFlg, kFldItemFlgNum, bit, on); }

unsigned short SynGame_GetFldItemRandSeed() { return fld().itemRandSeed; }

void SynGame_SetFldItemRandSeed(unsigned short seed) { fld().itemRandSeed = seed; }

int SynGame_GetFldMnsEncountFlg(int bit) { return getBit(fld().fldMnsEncountFlg, kFldMnsEncountFlgNum, bit); }

int SynGame_SetFldMnsEncountFlg(int bit, bool on) {
  return setBit(fld().fldMnsEncountFlg, kFldMnsEncountFlgNum, bit, on);
}

// Answers the index from before the step, so the caller uses the returned one and the record
// already holds the next. After 126 comes 127, and after 127 the next would be 128, so it returns
// to 1. An index still at 0 is answered once and then moves to 1.
unsigned SynGame_GetFldMnsEncountIdx(bool advance) {
  const unsigned current = fld().fldMnsEncountIdx;
  if (advance) {
    const unsigned next = current + 1;
    fld().fldMnsEncountIdx = next >= kFldMnsEncountFlgNum ? 1 : next;
  }
  return current;
}

// Index and flags are reset together, so the cycle starts again at 1 with no encounter marked.
void SynGame_FldMnsEncountReset() {
  fld().fldMnsEncountIdx = 1;
  for (uint32_t& word : fld().fldMnsEncountFlg) word = 0;
}

bool SynGame_IsHatchedEgg(int egg) {
  // The range test must stand first, since it keeps a bad number from indexing the array. Eggs use
  // one array element each, not one bit.
  return inRange(egg, kHatchedEggNum) && SynGame_GetGameData()->check_tropy_info.hatched_egg[egg] != 0;
}

void SynGame_SetHatchedEgg(int egg) {
  if (inRange(egg, kHatchedEggNum)) SynGame_GetGameData()->check_tropy_info.hatched_egg[egg] = 1;
}

bool SynGame_IsChangeSizeOtherSizeToTSize() {
  return SynGame_GetGameData()->check_tropy_info.change_size_other_to_t != 0;
}

// A one-way mark: the setter takes no value and can only turn it on, as with its counterpart
// below.
void SynGame_SetChangeSizeOtherSizeToTSize() { SynGame_GetGameData()->check_tropy_info.change_size_other_to_t = 1; }

bool SynGame_IsChangeSizeTSizeToOtherSize() {
  return SynGame_GetGameData()->check_tropy_info.change_size_t_to_other != 0;
}

void SynGame_SetChangeSizeTSizeToOtherSize() { SynGame_GetGameData()->check_tropy_info.change_size_t_to_other = 1; }

unsigned char SynGame_GetMagazineFlg() { return SynGame_GetGameData()->player.magazine_flg; }

unsigned char SynGame_SetMagazineFlg(unsigned char value) {
  const unsigned char before = SynGame_GetGameData()->player.magazine_flg;
  SynGame_GetGameData()->player.magazine_flg = value;
  return before;
}

signed char SynGame_GetBtlQuickLevel() { return SynGame_GetGameData()->player.btlQuickLevel; }

void SynGame_SetBtlQuickLevel(signed char level) { SynGame_GetGameData()->player.btlQuickLevel = level; }
