#pragma once

#include <memory>
#include <string>
#include <vector>

struct MONSTER_INFO;

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// A view of one monster record for the breeding lists; it does not own the record.
class MonsterInfo {
public:
  using EK_RANK = int;

  explicit MonsterInfo(const MONSTER_INFO* info) : m_info(info) {}

  const MONSTER_INFO* info() const { return m_info; }
  unsigned char rank() const;
  int level() const;
  bool alive() const;
  bool isNeo() const { return rank() == 9; }
  // Known to the player and at least level 10.
  bool canCoupling() const;
  bool isIdentifiable() const;
  std::string getLevelString() const;
  // The rank text, then "+" while a plus value is set, followed by the value when asked.
  std::string getRankString(bool withPlus) const;

  // Kinds 0-2047 with a strong number that are not custom monsters, of that rank at step 0.
  static std::vector<short> listMonstersWithoutCustomMonster(EK_RANK rank);
  static bool hasBeenNakama(short kind);
  static std::vector<MonsterInfo> makeMonsterInfos();
  static std::vector<MonsterInfo> makeMonsterInfosForAutoCoupling();
  // A record for showing a kind, owned by the caller.
  static std::unique_ptr<MONSTER_INFO> makeMonsterInfo(short kind);
  // A new kept monster of the kind at level 1; 0, with nothing written, when the list is full.
  static unsigned int addDefaultMonster(short kind);
  static unsigned char defaultRank(short kind);
  static std::string getDefaultRankMsg(short kind);

private:
  const MONSTER_INFO* m_info;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
