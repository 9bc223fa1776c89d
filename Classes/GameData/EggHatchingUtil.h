#pragma once

#include <utility>

struct EGG_INFO;
struct MONSTER_INFO;

// The five egg places of the game record (egg_kind 255: empty). Places outside 0-4 read as
// empty and change nothing.
EGG_INFO* SynGame_GetEggInfo(int place);

// Eggs set to hatch: what an egg holds is decided when it is set, and the monster is built
// from it once its time has passed.
class EggHatchingUtil {
 public:
  static constexpr int kPlaceNum = 5;
  static constexpr unsigned char kEmpty = 255;
  static constexpr int kNameBufferSize = 512;

  static unsigned char ItemIdToEggKind(short itemId);
  static short EggKindToItemId(unsigned char kind);
  static bool CheckHaveEgg();

  static bool IsEggHatching(int place);
  // Anything but one of the five egg items leaves the record unchanged.
  static void CreateNewEgg(EGG_INFO& egg, unsigned short itemId);
  static void SetupEggHatching(int place, unsigned short itemId);
  static void SetupEggHatchingFromKind(int place, int kind);
  static unsigned char GetHatchingEggKind(int place);
  static short GetHatchingEggMonsterKind(int place);
  static unsigned char GetHatchingEggExpRate(int place);
  static void AddHatchingEggExp(int place, int gain);
  static void FinishHatchingEgg(int place);

  // Whether the stamp and the local time now both convert and now is not earlier, and the
  // seconds between them.
  static std::pair<bool, long long> GetEggHatchedElapsedSecond(int place);
  static bool IsEggHatchedElapasedSecond(int place);
  static unsigned GetEggHatchedSecondFromKind(unsigned kind);

  // The name in message code, cut at a whole character to fit `size` bytes with its end code.
  // Answers the bytes before the end code.
  static unsigned GetEggName(unsigned char* out, unsigned size, int place);
  static void SetMcrBufEggName(int place, unsigned slot);

  static void GetHatchedMonsteInfo(int place, MONSTER_INFO* monster);
  static void SetHatchedMonsterStatus(int place, unsigned monsterUid);

  static void SetHatchedMenuChoice(unsigned choice);
  static unsigned GetHatchedMenuChoice();
  static void SetHatchedMenuIndex(int index);
  static int GetHatchedMenuIndex();
  static void ClearHatchedMenuIndex();

 private:
  static unsigned eggChoice;
  static int eggIndex;
};
