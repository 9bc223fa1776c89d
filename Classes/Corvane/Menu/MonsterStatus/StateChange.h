#pragma once

#include <array>
#include <memory>
#include <vector>

#include <boost/optional.hpp>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterStatus/Base.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// A page of a battle monster's conditions: ten good ones on the left, ten bad ones on the right.
class StateChange : public Base {
public:
  static constexpr int kColumnRows = 10;

  struct Item {
    int32_t status;
    int32_t value;
    int32_t turns;
    int32_t column;  // 0 left (good), 1 right (bad)
  };
  struct ChangeList {
    std::vector<Item> left;
    std::vector<Item> right;
  };

  static std::unique_ptr<StateChange> create(std::shared_ptr<Resource> resource);
  // Without a battle monster the lists are empty.
  static ChangeList makeList(const MONSTER_INFO& info, const boost::optional<const BTLMNS&>& btlmns);
  static int calcPageMax(const ChangeList& list);

  tovix2d::Node* getRootNode() override { return m_root.get(); }
  virtual void setup(const ChangeList& list, int page, int pageMax);

protected:
  explicit StateChange(std::shared_ptr<Resource> resource);
  virtual void setRow(int row, int offset, int index, const std::vector<Item>& items);

private:
  std::shared_ptr<Resource> m_resource;
  tovix2d::RefPtr<tovix2d::Node> m_root;
  std::array<tovix2d::RefPtr<tovix2d::Node>, 2 * kColumnRows> m_rows;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
