#pragma once

#include <cstddef>
#include <string>

struct CUSTOMMONSTER_PARAM;

// Character ids 0-2588 name every figure that is drawn: heroes and their outfits, people,
// avatar figures, monster kinds (id = kind + 136), the parts of the custom monsters and the
// hero motion sets. The class tests answer 1 or 0.
class CharacterID {
 public:
  static constexpr int kNum = 2589;
  static constexpr int kMonsterBase = 136;
  static constexpr int kCustomPartBase = 2184;
  static constexpr int kCustomPartSecondBase = 2364;
  static constexpr int kCustomAnimationBase = 2352;
  static constexpr int kCustomEffectBase = 2358;

  static int IsValid(int id);
  static int IsHuman(int id);
  static int IsPlayer(int id);
  static int IsEyo(int id);
  static int IsVuse(int id);
  static int IsNpc(int id);
  static int IsFigure(int id);
  static int IsMonster(int id);
  static int IsCustomMonster(int id);
  static int IsCustomMonsterAnimation(int id);
  static int IsCustomMonsterEffect(int id);
  static int IsMotion(int id);

  // The base name of the model files; empty for an id outside 0-2588.
  static std::string ModelName(int id);
  static std::string MasterModelName(int id);
  static std::string MonsterModelName(int kind);
  static std::string FieldMonsterModelName(int kind);

  // -1 without a record or for a slot outside 0-3.
  static int GetCustomMonster_ChrId(const CUSTOMMONSTER_PARAM* c, int slot);
  static int GetCustomMonster_Motion_ChrId(const CUSTOMMONSTER_PARAM* c);
  static int GetCustomMonster_Effect_ChrId(const CUSTOMMONSTER_PARAM* c);
  static int GetMotion_ChrId(int id, bool flag);

  // The model folder of the id, cut to N - 1 characters.
  template <std::size_t N>
  static char* ModelPath(int id, char (&buffer)[N]) {
    static_assert(N > 0, "room for the terminator");
    return ModelPathInto(id, buffer, N);
  }

 private:
  static char* ModelPathInto(int id, char* buffer, std::size_t size);
};
