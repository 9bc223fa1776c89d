/*
 * Runs the life of an egg in a hatching place of the save image. CreateNewEgg draws the name
 * words, monster kind, bonus and skill and stamps the local time; experience or elapsed time then
 * shows how far the egg is; GetHatchedMonsteInfo turns the stored draws into a monster record, and
 * FinishHatchingEgg empties the place. Places are reached through SynGame_GetEggInfo, which does
 * the range check. The draws are kept in the egg, so asking again does not change its kind, but
 * the hatched parameters get a new random bonus on each conversion.
 */
#include "GameData/EggHatchingUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "GameData/BattleRecords.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EnmyKindName.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "Math/Random.h"
#include "tovix2d/base/Date.h"

unsigned EggHatchingUtil::eggChoice = 254;
int EggHatchingUtil::eggIndex = -1;

namespace {

constexpr int kEggKindNum = 5;
constexpr int kLotteryEgg = 4;
// This table and the next two are indexed by egg kind: kind 1 is item 265, hatches after 21600
// seconds (6 hours) and needs 10000 experience.
constexpr short kEggItem[kEggKindNum] = {264, 265, 266, 267, 600};
constexpr unsigned kHatchSecond[kEggKindNum] = {7200, 21600, 43200, 86400, 86400};
constexpr int32_t kExpNeed[kEggKindNum] = {1000, 10000, 100000, 1000000, 2000000};

constexpr int kCandidateMax = 300;
constexpr int kSkillPointMax = 999;
constexpr int kLevelMax = 100;
// The kind the eggs fall back to when nothing else fits.
constexpr int kFallbackKind = 1;

// Weights of the first word, one row per egg kind 0 to 3. Each row adds up to 100, as pick()
// expects; row 0 is 15 + 5 * 17. The column drawn is also the row of kEggSkill.
constexpr uint8_t kAdorn1Weight[4][36] = {
    {15, 17, 17, 17, 17, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {7, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 5, 5, 3},
};
// Weights of the middle word, again 100 to a row; row 2 is 8 * 5 + 20 + 4 * 10. The column drawn
// is also the index into kAdorn2Families.
constexpr uint8_t kAdorn2Weight[4][13] = {
    {10, 10, 10, 10, 10, 10, 10, 0, 30, 0, 0, 0, 0},
    {10, 10, 10, 10, 10, 10, 10, 0, 30, 0, 0, 0, 0},
    {5, 5, 5, 5, 5, 5, 5, 5, 20, 10, 10, 10, 10},
    {5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 10, 15, 15},
};
// Weights of the last word. The column drawn selects the bonus range in kCouplePlus, and the
// weight moves to the right with the egg kind, so higher kinds reach higher bonuses.
constexpr uint8_t kAdorn3Weight[4][16] = {
    {10, 20, 20, 20, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10, 0, 0, 0, 0, 10, 20, 20, 20, 20, 0, 0, 0, 0, 0, 0},
    {10, 0, 0, 0, 0, 0, 0, 0, 10, 20, 20, 20, 20, 0, 0, 0},
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 20, 20, 20},
};

// Families (bit f) a monster of each middle word may come from; family 0 always may.
constexpr uint16_t kAdorn2Families[13] = {
    1 << 1,
    1 << 2,
    1 << 3,
    1 << 4,
    1 << 5,
    1 << 6,
    1 << 7,
    1 << 8,
    0x1FE,
    (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
    (1 << 5) | (1 << 6) | (1 << 7) | (1 << 8),
    (1 << 1) | (1 << 3) | (1 << 5) | (1 << 8),
    (1 << 2) | (1 << 4) | (1 << 6) | (1 << 7),
};

// Both ends belong to the range.
struct RankRange {
  int low;
  int high;
};
// A rank has four bits, so the 15 of the last entry sets no upper limit.
constexpr RankRange kEggRank[4] = {{0, 3}, {0, 6}, {4, 7}, {6, 15}};

// Covers base to base + range - 1: {5, 11} gives 5 to 15. A range of 1 means the base itself,
// without a draw.
struct PlusRange {
  int base;
  int range;
};
constexpr PlusRange kCouplePlus[16] = {{0, 1},   {0, 3},   {0, 6},   {0, 6},   {0, 11},  {0, 11},  {5, 11},  {5, 11},
                                       {10, 11}, {10, 11}, {15, 11}, {15, 11}, {20, 11}, {20, 11}, {25, 11}, {25, 11}};

// One row per first word, from which one of four skills is drawn. Row 0, an egg without a first
// word, holds zeros, which means no extra skill.
constexpr uint16_t kEggSkill[36][4] = {
    {0, 0, 0, 0},         {143, 146, 149, 152}, {187, 188, 189, 190}, {76, 95, 104, 105},   {59, 65, 60, 61},
    {385, 387, 388, 389}, {144, 147, 150, 153}, {2, 5, 8, 14},        {111, 113, 115, 117}, {224, 225, 226, 227},
    {99, 100, 101, 240},  {49, 50, 51, 52},     {212, 214, 215, 216}, {137, 138, 139, 140}, {386, 390, 391, 425},
    {133, 134, 135, 136}, {183, 184, 185, 186}, {17, 23, 70, 11},     {112, 114, 116, 118}, {257, 259, 260, 261},
    {177, 178, 241, 242}, {179, 180, 181, 182}, {121, 122, 197, 232}, {394, 411, 413, 414}, {392, 408, 412, 415},
    {129, 130, 131, 132}, {218, 220, 221, 222}, {141, 213, 219, 228}, {38, 248, 249, 252},  {209, 238, 239, 247},
    {32, 120, 217, 245},  {124, 250, 251, 254}, {194, 244, 230, 223}, {26, 287, 246, 253},  {41, 44, 47, 255},
    {402, 409, 416, 417},
};

// Library numbers of the kinds a lottery egg may hold, one list per middle word.
constexpr uint16_t kLottery0[] = {467, 484, 487, 488, 490, 491, 504, 521, 530, 532, 549, 562, 565, 589, 599, 600, 610,
                                  611, 612, 615, 619, 624, 626, 628, 645, 654, 656, 657, 665, 673, 674, 675, 677, 685,
                                  696, 699, 705, 711, 717, 718, 719, 720, 721, 722, 726, 727, 735, 738, 749, 752, 761,
                                  762, 763, 764, 765, 766, 767, 768, 769, 770, 785, 792, 793, 799, 800, 817, 819, 820,
                                  821, 824, 825, 829, 830, 831, 836, 837, 838, 847, 854, 861, 865, 866, 887};
constexpr uint16_t kLottery1[] = {661, 662, 663, 664, 669, 670, 671, 672, 780, 781,
                                  782, 783, 850, 851, 852, 853, 862, 863, 864, 900};
constexpr uint16_t kLottery2[] = {658, 659, 660, 732, 743, 744, 745, 746, 747, 748, 750, 756, 771, 772, 773, 774, 775,
                                  776, 796, 797, 798, 801, 803, 818, 822, 826, 827, 832, 833, 839, 841, 842, 843, 844,
                                  848, 856, 857, 858, 859, 867, 868, 869, 870, 871, 873, 875, 876, 877, 878, 879, 880,
                                  881, 882, 883, 884, 885, 886, 888, 890, 891, 892, 894, 896, 897, 898, 899};
constexpr uint16_t kLottery3[] = {777, 778, 779, 784, 786, 787, 788, 789, 790, 791, 794, 795, 802,
                                  804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 814, 815, 816,
                                  823, 828, 834, 835, 840, 845, 846, 849, 855, 860, 872, 874, 895};
constexpr uint16_t kLottery4[] = {455, 457, 458, 460, 464, 465, 466, 472, 473, 474, 475, 479, 480, 481, 489, 495, 496,
                                  497, 498, 500, 505, 506, 509, 510, 511, 512, 514, 517, 518, 519, 523, 524, 525, 526,
                                  531, 535, 536, 537, 538, 543, 544, 550, 551, 552, 553, 557, 561, 563, 564, 566, 567,
                                  568, 569, 573, 575, 578, 579, 580, 581, 589, 590, 595, 596, 597, 598, 602, 605, 606,
                                  608, 616, 617, 618, 623, 625, 629, 637, 638, 639, 644, 649, 650, 651, 655, 666, 668,
                                  676, 678, 679, 680, 682, 686, 687, 688, 690, 691, 692, 698, 700, 701, 707, 712, 713,
                                  714, 715, 724, 725, 728, 731, 733, 736, 739, 740, 742, 753, 754, 755, 758};
constexpr uint16_t kLottery5[] = {456, 459, 461, 462, 463, 468, 469, 470, 471, 476, 477, 478, 482, 483, 485, 486, 492,
                                  493, 494, 499, 501, 502, 503, 507, 508, 513, 515, 516, 520, 522, 527, 528, 529, 533,
                                  534, 539, 540, 541, 542, 545, 546, 547, 548, 554, 555, 556, 558, 559, 560, 570, 571,
                                  572, 574, 576, 577, 582, 583, 584, 585, 586, 587, 591, 592, 593, 594, 601, 603, 604,
                                  607, 609, 613, 614, 620, 621, 622, 627, 630, 631, 632, 633, 634, 635, 636, 640, 641,
                                  642, 643, 646, 647, 648, 652, 653, 667, 681, 683, 684, 689, 693, 694, 695, 697, 702,
                                  703, 704, 706, 708, 709, 710, 716, 723, 729, 730, 734, 737, 741, 751, 757, 759, 760};
// The counts in kLottery are plain numbers. These checks stop the build when a list changes
// length, before a draw could run past its end or miss its tail.
static_assert(sizeof(kLottery0) / 2 == 83 && sizeof(kLottery1) / 2 == 20 && sizeof(kLottery2) / 2 == 66 &&
                  sizeof(kLottery3) / 2 == 39 && sizeof(kLottery4) / 2 == 117 && sizeof(kLottery5) / 2 == 119,
              "lottery list lengths");

struct LotteryList {
  int below;  // the draw out of 1000 that selects this list is below this
  const uint16_t* numbers;
  int count;
};
// The limits are cumulative: the lists get 60, 20, 20, 150, 375 and 375 draws out of 1000. They
// have to rise and end at 1000.
constexpr LotteryList kLottery[6] = {
    {60, kLottery0, 83},  {80, kLottery1, 20},   {100, kLottery2, 66},
    {250, kLottery3, 39}, {625, kLottery4, 117}, {1000, kLottery5, 119},
};

// Message file of the egg names: section 0 first words, 1 middle words, 4 middle words of
// lottery eggs, 2 last words, 3 the closing word.
constexpr unsigned char kNameFile = 16;
constexpr unsigned char kFirstWords = 0;
constexpr unsigned char kMiddleWords = 1;
constexpr unsigned char kLastWords = 2;
constexpr unsigned char kClosingWord = 3;
constexpr unsigned char kLotteryMiddleWords = 4;

// The unsigned parameter lets one comparison refuse negative numbers too, as they wrap to large
// ones.
bool validKind(unsigned kind) { return kind < static_cast<unsigned>(kEggKindNum); }

// The weighted draw of the eggs: one draw out of 100 walked down the weights; entries that
// `allowed` refuses still use up their weight.
template <std::size_t N, class Allowed>
int pick(const uint8_t (&weight)[N], Allowed allowed) {
  // With row 0 of kAdorn1Weight a draw of 40 shrinks to 25, then to 8, and 8 is below 17, so entry
  // 2 is chosen.
  int r = Vop::Random::RandInt(100);
  for (int k = 0; k < static_cast<int>(N); ++k) {
    // A refused entry leaves r negative, so the next allowed entry with a weight takes the draw.
    // The test for 0 keeps a weightless entry from taking it.
    if (weight[k] != 0 && r < weight[k] && allowed(k)) return k;
    r -= weight[k];
  }
  return 0;
}

template <std::size_t N>
int pick(const uint8_t (&weight)[N]) {
  return pick(weight, [](int) { return true; });
}

// Lists the kinds that fit the egg, in ascending order; past kCandidateMax the higher kinds drop
// out. eggKind has to be 0 to 3 and adorn2 0 to 12, since both index their tables directly.
std::vector<int16_t> candidates(int eggKind, int adorn2) {
  std::vector<int16_t> list;
  const RankRange rank = kEggRank[eggKind];
  const uint16_t families = kAdorn2Families[adorn2];
  for (int kind = 1; kind < kEnmyKindNum && static_cast<int>(list.size()) < kCandidateMax; ++kind) {
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    // The low four bits are the rank, the rest the family: 0x35 is rank 5 of family 3, which
    // middle word 9 (families 1 to 4) lets in.
    const int r = row->rank_family & 0x0F;
    const int family = row->rank_family >> 4;
    if (r < rank.low || r > rank.high) continue;
    if ((row->size_flags & 0x40) == 0) continue;
    if (family != 0 && (families & (1u << family)) == 0) continue;
    list.push_back(static_cast<int16_t>(kind));
  }
  return list;
}

int16_t chooseKind(int eggKind, int adorn2) {
  const std::vector<int16_t> all = candidates(eggKind, adorn2);
  std::vector<int16_t> fresh;
  for (int16_t kind : all) {
    // Kinds whose record 3 is still 0 go first; once no candidate is left without one, the whole
    // list is open again.
    if (SynGame_GetMonsterNakamaRecord(kind, 3) == 0) fresh.push_back(kind);
  }
  const std::vector<int16_t>& list = fresh.empty() ? all : fresh;
  // Without candidates the draw below would be out of 0.
  if (list.empty()) return kFallbackKind;
  return list[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(list.size())))];
}

void createLotteryEgg(EGG_INFO& egg) {
  egg.egg_kind = kLotteryEgg;
  // Zero in both words also settles what CreateNewEgg derives from them: a bonus of 0 and no extra
  // skill.
  egg.adorn1 = 0;
  egg.adorn3 = 0;
  const int r = Vop::Random::RandInt(1000);
  // A draw of 300 passes the limits 60, 80, 100 and 250 and stops below 625, at list 4. The list
  // number doubles as the middle word.
  int list = 0;
  while (list < 5 && r >= kLottery[list].below) ++list;
  egg.adorn2 = static_cast<uint8_t>(list);
  const LotteryList& l = kLottery[list];
  const int number = l.numbers[Vop::Random::RandInt(l.count)];
  // Set before the search, so a library number that no kind carries leaves the fallback in place.
  egg.mons_kind = kFallbackKind;
  for (int kind = 0; kind < kEnmyKindNum; ++kind) {
    // The library number is in the low 13 bits; the first kind that carries it wins.
    if ((EnmyKind_GetEnmyKindInfo(kind)->library_no & 0x1FFF) == number) {
      egg.mons_kind = static_cast<int16_t>(kind);
      break;
    }
  }
}

// Appends message code to out[*at], whole characters only, leaving room for the end code.
// Answers false when the text had to be cut.
bool appendText(unsigned char* out, unsigned size, unsigned* at, const unsigned char* text) {
  const unsigned length = GameData_MsgLen(text);
  unsigned n = 0;
  bool whole = true;
  while (n < length) {
    // A message code may take more than one byte, so the walk goes code by code and a cut falls
    // between two codes.
    const unsigned code = static_cast<unsigned>(GameData_MsgCodeSize(text[n]));
    // size must be at least 2, or size - 2 wraps around; GetEggName checks that. With a size of 16
    // the text ends at byte 13 at the latest.
    if (n + code > length || *at + n + code > size - 2) {
      whole = false;
      break;
    }
    n += code;
  }
  if (n > 0) std::memcpy(out + *at, text, n);
  *at += n;
  return whole;
}

time_t eggStamp(const EGG_INFO& egg) {
  // The month goes in less one, just as GetEggHatchedElapsedSecond passes the current month; if
  // the two differed, the elapsed time would be off by a month.
  return tovix2d::Time::getSecond(egg.year, egg.month - 1, egg.day, egg.hour, egg.minute, egg.second);
}

}  // namespace

// Points into the live game data, so writes through it change the state to be saved. A non-null
// answer says that the place exists, not that it holds an egg.
EGG_INFO* SynGame_GetEggInfo(int place) {
  if (place < 0 || place >= EggHatchingUtil::kPlaceNum) return nullptr;
  return &SynGame_GetGameData()->event_flg.egg_info[place];
}

unsigned char EggHatchingUtil::ItemIdToEggKind(short itemId) {
  for (int kind = 0; kind < kEggKindNum; ++kind) {
    if (kEggItem[kind] == itemId) return static_cast<unsigned char>(kind);
  }
  return kEmpty;
}

short EggHatchingUtil::EggKindToItemId(unsigned char kind) { return validKind(kind) ? kEggItem[kind] : 0; }

bool EggHatchingUtil::CheckHaveEgg() {
  // Looks at the items held, not at the hatching places.
  return std::any_of(std::begin(kEggItem), std::end(kEggItem), [](short item) { return SynGame_GetItemNum(item) > 0; });
}

bool EggHatchingUtil::IsEggHatching(int place) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  return egg != nullptr && egg->egg_kind != kEmpty;
}

void EggHatchingUtil::CreateNewEgg(EGG_INFO& egg, unsigned short itemId) {
  const unsigned char kind = ItemIdToEggKind(static_cast<short>(itemId));
  // An item that is no egg leaves the record as it was.
  if (!validKind(kind)) return;
  if (kind == kLotteryEgg) {
    createLotteryEgg(egg);
  } else {
    egg.egg_kind = kind;
    egg.adorn1 = static_cast<uint8_t>(pick(kAdorn1Weight[kind]));
    // The mixed middle words belong to the two larger eggs only.
    const bool mixedAllowed = kind >= 2;
    // In rows 0 and 1 the refused words 7 and 9 to 12 have weight 0 as well, so opening one of
    // them to a small egg takes a change in the table and here.
    egg.adorn2 = static_cast<uint8_t>(
        pick(kAdorn2Weight[kind], [mixedAllowed](int k) { return mixedAllowed || (k != 7 && k < 9); }));
    egg.adorn3 = static_cast<uint8_t>(pick(kAdorn3Weight[kind]));
    // The middle word limits the families, so it has to be drawn before the kind.
    egg.mons_kind = chooseKind(kind, egg.adorn2);
  }
  egg.exp = 0;
  // At level 1 GetHatchedMonsteInfo adds no level-up gains.
  egg.level = 1;
  // The mask keeps the index within the 16 ranges whatever the record holds.
  const PlusRange plus = kCouplePlus[egg.adorn3 & 0x0F];
  egg.couple_plus = static_cast<uint8_t>(plus.range > 1 ? plus.base + Vop::Random::RandInt(plus.range) : plus.base);
  egg.skill_id = kEggSkill[egg.adorn1 < 36 ? egg.adorn1 : 0][Vop::Random::RandInt(4)];
  // Hatching time counts from this stamp. The elapsed time is taken against the same local clock,
  // so both places have to change together.
  const tovix2d::Date& now = tovix2d::Date::getCurrentLocal();
  egg.second = now.second;
  egg.minute = now.minute;
  egg.hour = now.hour;
  egg.day = now.day;
  egg.month = now.month;
  egg.year = now.year;
}

void EggHatchingUtil::SetupEggHatching(int place, unsigned short itemId) {
  if (EGG_INFO* egg = SynGame_GetEggInfo(place)) CreateNewEgg(*egg, itemId);
}

void EggHatchingUtil::SetupEggHatchingFromKind(int place, int kind) {
  if (kind < 0 || kind >= kEggKindNum) return;
  // Goes through the item id so that both ways of setting up an egg share CreateNewEgg.
  SetupEggHatching(place, static_cast<unsigned short>(kEggItem[kind]));
}

unsigned char EggHatchingUtil::GetHatchingEggKind(int place) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  return egg != nullptr ? egg->egg_kind : kEmpty;
}

short EggHatchingUtil::GetHatchingEggMonsterKind(int place) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  return egg != nullptr ? egg->mons_kind : 0;
}

unsigned char EggHatchingUtil::GetHatchingEggExpRate(int place) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  if (egg == nullptr || !validKind(egg->egg_kind)) return 0;
  // Percentage rounded down: 2550 of 10000 gives 25. The widening comes before the multiplication,
  // which could overflow 32 bits.
  const long long rate = static_cast<long long>(egg->exp) * 100 / kExpNeed[egg->egg_kind];
  return static_cast<unsigned char>(std::min<unsigned>(static_cast<unsigned char>(rate), 100));
}

void EggHatchingUtil::AddHatchingEggExp(int place, int gain) {
  EGG_INFO* egg = SynGame_GetEggInfo(place);
  if (egg == nullptr || !validKind(egg->egg_kind)) return;
  // The sum is formed in 64 bits so that it cannot overflow before the cap. A kind 0 egg at 900
  // that gains 500 stops at 1000.
  const long long exp = static_cast<long long>(egg->exp) + gain;
  egg->exp = static_cast<int32_t>(std::min<long long>(exp, kExpNeed[egg->egg_kind]));
}

void EggHatchingUtil::FinishHatchingEgg(int place) {
  // Resets the kind alone. The other fields keep the last egg's values, and
  // GetHatchingEggMonsterKind still reads them, so whether an egg is there has to be asked with
  // IsEggHatching.
  if (EGG_INFO* egg = SynGame_GetEggInfo(place)) egg->egg_kind = kEmpty;
}

std::pair<bool, long long> EggHatchingUtil::GetEggHatchedElapsedSecond(int place) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  if (egg == nullptr || egg->egg_kind == kEmpty) return {false, 0};
  const time_t t0 = eggStamp(*egg);
  const tovix2d::Date& now = tovix2d::Date::getCurrentLocal();
  const time_t t1 = tovix2d::Time::getSecond(now.year, now.month - 1, now.day, now.hour, now.minute, now.second);
  // A stamp that cannot be converted, or a clock set back before the start, makes the answer
  // invalid. The difference is handed out even then, so read it after checking the first value.
  const bool valid = t0 != -1 && t1 != -1 && t1 >= t0;
  return {valid, static_cast<long long>(t1) - static_cast<long long>(t0)};
}

bool EggHatchingUtil::IsEggHatchedElapasedSecond(int place) {
  const std::pair<bool, long long> elapsed = GetEggHatchedElapsedSecond(place);
  // An empty place has no valid time and answers false before the kind is looked up. The limit is
  // widened to 64 bits for the comparison.
  return elapsed.first && elapsed.second >= GetEggHatchedSecondFromKind(GetHatchingEggKind(place));
}

unsigned EggHatchingUtil::GetEggHatchedSecondFromKind(unsigned kind) {
  // An unknown kind never hatches by time.
  return validKind(kind) ? kHatchSecond[kind] : 0xFFFFFFFFu;
}

unsigned EggHatchingUtil::GetEggName(unsigned char* out, unsigned size, int place) {
  // appendText relies on this room for the two end-code bytes; with less, nothing is written.
  if (out == nullptr || size < 2) return 0;
  unsigned at = 0;
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  bool room = true;
  if (egg != nullptr && egg->egg_kind != kEmpty) {
    // Word 0 means that the egg has no first word; the same holds for the last word below. The
    // middle word has no such value, and its 0 is a real entry.
    if (egg->adorn1 != 0) room = appendText(out, size, &at, GameData_Message(kNameFile, kFirstWords, egg->adorn1));
    const unsigned char middle = egg->egg_kind == kLotteryEgg ? kLotteryMiddleWords : kMiddleWords;
    // Once a word has been cut the rest is dropped, even if a shorter one would still fit, so the
    // name has no gap in the middle.
    if (room) room = appendText(out, size, &at, GameData_Message(kNameFile, middle, egg->adorn2));
    if (room && egg->adorn3 != 0) {
      room = appendText(out, size, &at, GameData_Message(kNameFile, kLastWords, egg->adorn3));
    }
  }
  // For an empty place the name is the closing word alone.
  if (room) appendText(out, size, &at, GameData_Message(kNameFile, kClosingWord, 0));
  out[at] = kMsgEndCode0;
  out[at + 1] = kMsgEndCode1;
  // The length leaves out the two end-code bytes.
  return at;
}

void EggHatchingUtil::SetMcrBufEggName(int place, unsigned slot) {
  unsigned char name[kNameBufferSize];
  GetEggName(name, sizeof(name), place);
  GameData_SetMacroMessage(name, static_cast<int>(slot));
}

// Fills the record in place. uid and step are read but not set here, so the caller has to provide
// them; skill_point is added to, not started afresh. An empty place leaves the record untouched.
void EggHatchingUtil::GetHatchedMonsteInfo(int place, MONSTER_INFO* monster) {
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  if (egg == nullptr || monster == nullptr || egg->egg_kind == kEmpty) return;
  MONSTER_INFO& m = *monster;
  MONSTER_PARAM& p = m.prm;

  m.kind = egg->mons_kind;
  const uint16_t inherent = EnmyKind_GetEnmyKindInfo(m.kind)->skill;
  std::memset(m.skill, 0, sizeof(m.skill));
  // The skill that belongs to the kind takes the first slot; the one drawn for the egg follows
  // below unless it is 0 or the same skill, which would otherwise be listed twice.
  m.skill[0] = {inherent, 0};
  Skill_UpdateRecord(static_cast<int>(m.uid), m.step, inherent, 0);
  if (egg->skill_id != 0 && egg->skill_id != inherent) {
    m.skill[1] = {egg->skill_id, 0};
    Skill_UpdateRecord(static_cast<int>(m.uid), m.step, egg->skill_id, 0);
  }
  const int skills = static_cast<int>(
      std::count_if(std::begin(m.skill), std::end(m.skill), [](const MONSTER_SKILL& s) { return s.id != 0; }));

  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m.kind);
  // The order has to match BTLPARAM and the maxima below, as the loops pair them by index.
  int16_t* six[6] = {&p.hpmax, &p.mpmax, &p.attack, &p.defense, &p.quick, &p.wise};
  for (int i = 0; i < 6; ++i) *six[i] = static_cast<int16_t>(row->def_param[i]);
  p.hp = p.hpmax;
  p.mp = p.mpmax;
  p.level = 1;
  m.couple_plus = egg->couple_plus;
  m.sex = static_cast<uint8_t>(EnmyKind_GetMonsterSex(m.kind));
  std::memset(m.name, 0, sizeof(m.name));
  EnmyKind_GetName(m.name, m.kind, m.step);

  // A stored level past the level cap would read past the skill-point table.
  const int target = std::min<int>(egg->level, kLevelMax);
  // Gains are gathered over the level-ups and added once after the loop, on top of the kind's
  // starting values.
  BTLPARAM gains = {};
  int skillPoints = 0;
  while (p.level < target) {
    ++p.level;
    GameData_AddAbilityPoint(&gains, m.uid, p.level);
    // A fifth of the points per skill, rounded up at each level: 2 skills at 6 points give (12 +
    // 4) / 5 = 3.
    skillPoints += (skills * GameData_SkillPoint(p.level) + 4) / 5;
  }
  for (int i = 0; i < 6; ++i) *six[i] = static_cast<int16_t>(*six[i] + gains.prm[i]);
  p.skill_point = static_cast<int16_t>(p.skill_point + skillPoints);

  // Adds 0 to 10 percent, drawn anew for each parameter and rounded down: 55 with a draw of 7
  // becomes 58.
  for (int i = 0; i < 6; ++i) *six[i] = static_cast<int16_t>(*six[i] * (100 + Vop::Random::RandInt(11)) / 100);

  using MaxQuery = uint32_t (*)(const MONSTER_INFO*);
  // These queries take the whole record, so kind, step and couple_plus are filled in before.
  // Capping comes last because the gains and the random bonus can pass the maximum.
  const MaxQuery maxima[6] = {EnmyKind_GetHpMaxByMonsterInfo,       EnmyKind_GetMpMaxByMonsterInfo,
                              EnmyKind_GetKougekiMaxByMonsterInfo,  EnmyKind_GetSyubiMaxByMonsterInfo,
                              EnmyKind_GetSubayasaMaxByMonsterInfo, EnmyKind_GetKashikosaMaxByMonsterInfo};
  for (int i = 0; i < 6; ++i) {
    const int cap = static_cast<int>(maxima[i](&m) & 0xFFFF);
    if (*six[i] > cap) *six[i] = static_cast<int16_t>(cap);
  }
  if (p.skill_point > kSkillPointMax) p.skill_point = kSkillPointMax;

  const int type = EnmyKind_GetExpType(m.kind, m.step);
  // Experience is set to what the level reached requires, and next_exp to the level after it.
  p.exp = MnsPrm_GetLevelExp(type, p.level);
  p.next_exp = MnsPrm_GetLevelExp(type, p.level + 1);
  // The level is then read back from the experience with couple_plus taken into account, which
  // makes the stored level the one this lookup gives.
  p.level = static_cast<uint8_t>(MnsPrm_GetLevel(type, p.exp, m.couple_plus));

  p.equip_info = {};
  m.icon = static_cast<int16_t>(SynGame_GetMonsterIconIndex(m.kind, false));
  // Filled again, because the maxima have changed since the first time.
  p.hp = p.hpmax;
  p.mp = p.mpmax;
}

void EggHatchingUtil::SetHatchedMonsterStatus(int place, unsigned monsterUid) {
  // Converts straight into the monster's own record; an unknown uid does nothing. The egg stays in
  // its place until FinishHatchingEgg is called.
  if (MONSTER_INFO* m = SynGame_GetMonsterInfo(monsterUid)) GetHatchedMonsteInfo(place, m);
}

void EggHatchingUtil::SetHatchedMenuChoice(unsigned choice) { eggChoice = choice; }
unsigned EggHatchingUtil::GetHatchedMenuChoice() { return eggChoice; }
void EggHatchingUtil::SetHatchedMenuIndex(int index) { eggIndex = index; }
int EggHatchingUtil::GetHatchedMenuIndex() { return eggIndex; }
// -1 is also the starting value, so a cleared index looks the same as one not yet set.
void EggHatchingUtil::ClearHatchedMenuIndex() { eggIndex = -1; }
