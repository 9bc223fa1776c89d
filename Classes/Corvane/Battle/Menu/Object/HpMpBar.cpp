#include "Corvane/Battle/Menu/Object/HpMpBar.h"

#include <algorithm>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

class HpMpBarImpl final : public HpMpBar {
public:
  explicit HpMpBarImpl(int32_t type) : m_type(type) {}

  bool init() override {
    if (!tovix2d::Node::init()) return false;
    setName(m_type == Hp ? "hp_bar" : "mp_bar");
    m_empty = tovix2d::Node::create();
    m_empty->setName("node_empty");
    addChild(m_empty);
    return true;
  }

  void setValue(int current, int maximum) override {
    const float rest = maximum > 0 ? 1.0f - static_cast<float>(current) / static_cast<float>(maximum) : 1.0f;
    m_empty->setScaleX(std::clamp(rest, 0.0f, 1.0f));
  }

  int32_t type() const override { return m_type; }

private:
  int32_t m_type;
  tovix2d::Node* m_empty = nullptr;
};

}  // namespace

tovix2d::RefPtr<HpMpBar> HpMpBar::create(int32_t type) {
  tovix2d::RefPtr<HpMpBar> bar = tovix2d::adoptRef<HpMpBar>(new HpMpBarImpl(type));
  bar->init();
  return bar;
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
