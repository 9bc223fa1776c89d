/*
 * Implements the static view as a column of layout cells, one for each node added, in a container
 * under the given parent. Adding or removing cells does not place them, so refreshList must follow
 * to lay out the column from the top down. The cell vector and the container's children change
 * together.
 */
#include <vector>

#include "Corvane/Menu/List/View/Base.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Layout.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace View {
namespace {

class BasicImpl final : public Basic {
public:
  BasicImpl(tovix2d::Node* parent, unsigned rowNum) {
    m_container = tovix2d::RefPtr<tovix2d::Node>(tovix2d::Node::create());
    parent->addChild(m_container.get());
    // Only reserves memory; more cells than this may be added.
    m_cells.reserve(rowNum);
  }

  void refreshList() override {
    if (m_cells.empty()) return;
    tovix2d::Node* parent = m_container->getParent();
    const tovix2d::Size size = parent != nullptr ? parent->getContentSize() : tovix2d::Size::ZERO;
    // The first cell's height serves as the step for the whole column, so the cells are expected
    // to be equally high.
    const float step = m_cells.front()->getContentSize().height;
    // Positions are centres, hence the half step: a parent 300 high with cells of 100 gives y =
    // 250, 150 and 50.
    float y = size.height - step * 0.5f;
    for (const auto& cell : m_cells) {
      cell->setPosition(size.width * 0.5f, y);
      y -= step;
    }
  }

  tovix2d::Node* getListItem(int32_t index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= m_cells.size()) return nullptr;
    // This is the layout cell around the node, not the node that was passed to addListItem.
    return m_cells[static_cast<std::size_t>(index)].get();
  }

  void addListItem(tovix2d::Node* node, bool /*centre*/) override {
    tovix2d::RefPtr<tovix2d::ui::Layout> cell(tovix2d::ui::Layout::create());
    cell->setContentSize(node->getContentSize());
    cell->addChild(node);
    // The cell only wraps the row, so it takes no touches itself.
    cell->setTouchEnabled(false);
    m_container->addChild(cell.get());
    m_cells.push_back(cell);
  }

  // Dropped cells leave the container too: they are never shown again.
  void removeListItem(int32_t index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= m_cells.size()) return;
    m_cells[static_cast<std::size_t>(index)]->removeFromParent();
    m_cells.erase(m_cells.begin() + index);
  }

  void removeAllListItems() override {
    for (const auto& cell : m_cells) cell->removeFromParent();
    m_cells.clear();
  }

private:
  tovix2d::RefPtr<tovix2d::Node> m_container;
  std::vector<tovix2d::RefPtr<tovix2d::ui::Layout>> m_cells;
};

}  // namespace

std::unique_ptr<Basic> Basic::create(tovix2d::Node* parent, unsigned rowNum) {
  return std::make_unique<BasicImpl>(parent, rowNum);
}

}  // namespace View
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
