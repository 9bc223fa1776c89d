#pragma once

#include <array>
#include <memory>

#include "Corvane/Menu/MonsterStatus/Base.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// A page of two skills side by side, each with its entries; learned entries in normal colour.
class Skill : public Base {
public:
  static constexpr int kEntryNum = 10;

  static std::unique_ptr<Skill> create(std::shared_ptr<Resource> resource);

  tovix2d::Node* getRootNode() override { return m_root.get(); }
  // Shows skill slots 2 * page and 2 * page + 1.
  virtual void setup(const MONSTER_INFO& info, int page, int pageMax);

protected:
  explicit Skill(std::shared_ptr<Resource> resource);

private:
  struct Block {
    tovix2d::Node* node = nullptr;
    tovix2d::Node* name = nullptr;
    tovix2d::Node* mark = nullptr;
    std::array<tovix2d::RefPtr<tovix2d::Node>, kEntryNum> rows;
  };
  void setSkill(Block& block, const MONSTER_SKILL& slot);

  std::shared_ptr<Resource> m_resource;
  tovix2d::RefPtr<tovix2d::Node> m_root;
  std::array<Block, 2> m_blocks;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
