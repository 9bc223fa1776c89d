#pragma once

#include <array>
#include <memory>

#include "Corvane/Menu/List/Basic.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Menu {
namespace Choice {

// A single-selection list inside a window frame of its own whose height follows the number of
// row groups. The caller adds the root node to its tree.
class Main : public List::RadioButton {
public:
  static std::shared_ptr<Main> create(List::Basic::Config& config);
  ~Main() override;

  bool init(List::Basic::Config& config);
  void initEnd() override;
  void resize(unsigned rowCount, const tovix2d::Size& itemSize);
  void setFrameVisible(bool on);
  tovix2d::Node* getRootNode() const { return m_root.get(); }
  tovix2d::Node* getListViewNode() const { return m_parts[3]; }

protected:
  Main() = default;

private:
  tovix2d::RefPtr<tovix2d::Node> m_root;
  tovix2d::Node* m_window = nullptr;
  // "spr_win_wood", "spr_win_flame", "spr_win_dent", "node_list_view", "spr_dent_l", "spr_dent_r".
  std::array<tovix2d::Node*, 6> m_parts{};
};

// The same over a frame that the caller's own scene holds; the frame must outlive the window.
class RefMain : public List::RadioButton {
public:
  static std::shared_ptr<RefMain> create(List::Basic::Config& config, tovix2d::Node& frame);

  bool init(List::Basic::Config& config, tovix2d::Node& frame);
  void initEnd() override;
  void resize(unsigned rowCount, const tovix2d::Size& itemSize);
  void setFrameVisible(bool on);
  tovix2d::Node* getListViewNode() const { return m_parts[3]; }

protected:
  RefMain() = default;

private:
  tovix2d::Node* m_frame = nullptr;
  // "spr_win_wood", "spr_win_flame", "spr_win_dent", "node_list_view".
  std::array<tovix2d::Node*, 4> m_parts{};
};

}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
