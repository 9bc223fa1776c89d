/*
 * Draws an experience bar by shrinking a cover node over it, and swaps to a separate full picture
 * once no more experience can be earned.
 */
#include "Corvane/Battle/Menu/Result/ExpBar.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
namespace {

class ExpBarImpl final : public ExpBar {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_result/kz_window_exp_bar.ccreator";
  }

  void setup() override {
    m_empty = &Tovix2dEx::child(nodeTree(), "node_empty");
    m_full = &Tovix2dEx::child(nodeTree(), "spr_exp02");
    m_full->setVisible(false);
  }

  void setValue(int value, int max) override {
    // A span of 0 (a level whose next level needs no more) would divide by zero.
    const float scale = max > 0 ? 1.0f - static_cast<float>(value) / static_cast<float>(max) : 0.0f;
    // The cover shrinks as the value grows: 15 of 30 gives 0.5, 30 of 30 gives 0. The value is not
    // clamped here; 0 to max keeps the scale between 1 and 0.
    empty().setScaleX(scale);
  }

  // Nothing here shows the cover again, so a later setValue only scales a hidden node and the bar
  // stays full.
  void setFull() override {
    empty().setVisible(false);
    if (m_full == nullptr) m_full = &Tovix2dEx::child(nodeTree(), "spr_exp02");
    m_full->setVisible(true);
  }

private:
  tovix2d::Node& empty() {
    if (m_empty == nullptr) m_empty = &Tovix2dEx::child(nodeTree(), "node_empty");
    return *m_empty;
  }

  tovix2d::Node* m_empty = nullptr;
  tovix2d::Node* m_full = nullptr;
};

}  // namespace

tovix2d::RefPtr<ExpBar> ExpBar::create() { return Tovix2dEx::createNode<ExpBarImpl, ExpBar>(); }

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
