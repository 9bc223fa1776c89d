#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Corvane/Menu/MonsterStatus/Base.h"
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// Appends the display entries of the monster's tolerances, (attribute - 1) * 8 + level, ordered
// by level 0, 2 to 7 and by attribute within a level; level 1 is left out. Answers the list's
// length, or -1 with nothing appended for kind 0.
int createToleranceList(std::vector<unsigned char>& list, const MONSTER_INFO& info);
// Level 6 is absorption only for the attributes that can absorb.
bool isTolerLevelAbsorb(int attribute, int level);

// A page of twenty tolerance entries.
class Resistance : public Base {
public:
  static constexpr int kRowNum = 20;

  static std::unique_ptr<Resistance> create(std::shared_ptr<Resource> resource);
  static std::vector<unsigned char> makeList(const MONSTER_INFO& info);
  static int calcPageMax(const std::vector<unsigned char>& list);

  tovix2d::Node* getRootNode() override { return m_root.get(); }
  virtual void setup(const std::vector<unsigned char>& list, int page, int pageMax);

protected:
  explicit Resistance(std::shared_ptr<Resource> resource);

private:
  std::shared_ptr<Resource> m_resource;
  tovix2d::RefPtr<tovix2d::Node> m_root;
  std::array<tovix2d::RefPtr<ListCharacteristic>, kRowNum> m_rows;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
