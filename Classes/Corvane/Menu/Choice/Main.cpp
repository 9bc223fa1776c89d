/*
 * Fits a window frame around a single-selection list so that its height follows the rows. Main
 * loads a frame of its own, while RefMain works on one the caller supplies; both find the parts by
 * name, hand the list view node to the base class through config, and resize in initEnd. The parts
 * are reached by index, so the name and tiled arrays must keep the same order.
 */
#include "Corvane/Menu/Choice/Main.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace {

class CreatorImpl final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_win_list.ccreator"; }
  void initializeCallback() override { Menu::Base::setupRootNode(nodeTree(), false); }
};

// Every part keeps its width and grows by what the list view grows.
void resizePart(tovix2d::Node* part, float height, float listHeight, bool tiled) {
  if (part == nullptr) return;
  // Keeps the margin a part has around the list view. With a list 100 high, a part 140 high and
  // three rows of 50, the part becomes 150 + (140 - 100) = 190 and the list view itself 150.
  const tovix2d::Size size(part->getContentSize().width, height + (part->getContentSize().height - listHeight));
  auto* sprite = dynamic_cast<tovix2d::Sprite*>(part);
  if (tiled && sprite != nullptr) {
    Ui::Utils::resizeTiledSprite(*sprite, size);
  } else {
    part->setContentSize(size);
  }
}

}  // namespace

std::shared_ptr<Main> Main::create(List::Basic::Config& config) {
  std::shared_ptr<Main> window(new Main());
  if (!window->init(config)) return nullptr;
  return window;
}

Main::~Main() { m_root = nullptr; }

bool Main::init(List::Basic::Config& config) {
  m_root = Tovix2dEx::createNode<CreatorImpl, tovix2d::Node>();
  m_window = Tovix2dEx::findChild(*m_root, "win_list_1line");
  const char* names[] = {"spr_win_wood", "spr_win_flame", "spr_win_dent", "node_list_view", "spr_dent_l", "spr_dent_r"};
  for (std::size_t i = 0; i < m_parts.size(); ++i) {
    m_parts[i] = m_window != nullptr ? Tovix2dEx::findChild(*m_window, names[i]) : nullptr;
  }
  // Must be set before the base init receives config. The list view is the one required part; the
  // others may be null, and resizePart skips them.
  config.listViewNode = &VOP_REF_OF_THROW(m_parts[3]);
  return List::RadioButton::init(config);
}

void Main::initEnd() {
  // An empty list has no first item to measure, so the frame keeps its loaded height. Otherwise
  // the first item's height stands for every row.
  if (getItems().empty()) return;
  resize(getRowNum(), getItems().front()->getSize());
}

void Main::resize(unsigned rowCount, const tovix2d::Size& itemSize) {
  const float height = itemSize.height * static_cast<float>(rowCount);
  // Read before the loop because the loop resizes m_parts[3] itself; the dents after it still need
  // the old height to work out their margin.
  const float list = m_parts[3]->getContentSize().height;
  const bool tiled[] = {true, false, false, false, true, true};
  for (std::size_t i = 0; i < m_parts.size(); ++i) resizePart(m_parts[i], height, list, tiled[i]);
  getView().refreshList();
}

// Switches just the wood and flame sprites; the dent and the list view stay as they are.
void Main::setFrameVisible(bool on) {
  if (m_parts[0] != nullptr) m_parts[0]->setVisible(on);
  if (m_parts[1] != nullptr) m_parts[1]->setVisible(on);
}

std::shared_ptr<RefMain> RefMain::create(List::Basic::Config& config, tovix2d::Node& frame) {
  std::shared_ptr<RefMain> window(new RefMain());
  if (!window->init(config, frame)) return nullptr;
  return window;
}

bool RefMain::init(List::Basic::Config& config, tovix2d::Node& frame) {
  // The frame belongs to the caller, and the pointers in m_parts lead into it; nothing is retained
  // here.
  m_frame = &frame;
  const char* names[] = {"spr_win_wood", "spr_win_flame", "spr_win_dent", "node_list_view"};
  for (std::size_t i = 0; i < m_parts.size(); ++i) m_parts[i] = Tovix2dEx::findChild(frame, names[i]);
  config.listViewNode = &VOP_REF_OF_THROW(m_parts[3]);
  return List::RadioButton::init(config);
}

void RefMain::initEnd() {
  if (getItems().empty()) return;
  resize(getRowNum(), getItems().front()->getSize());
}

void RefMain::resize(unsigned rowCount, const tovix2d::Size& itemSize) {
  const float height = itemSize.height * static_cast<float>(rowCount);
  // As in Main, the old list height is taken before the list view is resized, so calling this
  // again with the same rows leaves the sizes unchanged.
  const float list = m_parts[3]->getContentSize().height;
  const bool tiled[] = {true, false, false, false};
  for (std::size_t i = 0; i < m_parts.size(); ++i) resizePart(m_parts[i], height, list, tiled[i]);
  getView().refreshList();
}

void RefMain::setFrameVisible(bool on) {
  if (m_parts[0] != nullptr) m_parts[0]->setVisible(on);
  if (m_parts[1] != nullptr) m_parts[1]->setVisible(on);
}

}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
