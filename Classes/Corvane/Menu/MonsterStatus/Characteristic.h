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

// A page of twenty traits.
class Characteristic : public Base {
public:
  static constexpr int kRowNum = 20;

  static std::unique_ptr<Characteristic> create(std::shared_ptr<Resource> resource);

  // The traits of a kept monster in the order the trait rules give them; duplication traits
  // are listed only when congenital.
  static std::vector<int> makeList(const MONSTER_INFO& info, bool withoutEquipment);
  // The traits of the kind as the encyclopedia shows it.
  static std::vector<int> makeListLibrary(const MONSTER_INFO& info);
  static int calcPageMax(const std::vector<int>& list);

  tovix2d::Node* getRootNode() override { return m_root.get(); }
  virtual void setup(const std::vector<int>& list, int page, int pageMax);

protected:
  explicit Characteristic(std::shared_ptr<Resource> resource);

private:
  std::shared_ptr<Resource> m_resource;
  tovix2d::RefPtr<tovix2d::Node> m_root;
  std::array<tovix2d::RefPtr<ListCharacteristic>, kRowNum> m_rows;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
