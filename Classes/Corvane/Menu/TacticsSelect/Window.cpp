/*
 * Shows the tactics plates and runs their two-touch choice. Each plate calls touched with its own
 * value: a value other than the current one moves the selection, the current one is stored in the
 * monster record and ends the choice. After that m_decided blocks further touches, and the owner
 * learns of the decision by polling isDecided or through the callback. The monster is held by
 * pointer, so it must outlive the window.
 */
#include "Corvane/Menu/TacticsSelect/Window.h"

#include <array>
#include <cstdio>
#include <utility>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TacticsSelect/Item.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace TacticsSelect {
namespace Window {
namespace {

bool isTactics(int t) { return t >= 0 && t < Basic::kTacticsNum; }

class BasicImpl final : public Basic {
public:
  explicit BasicImpl(MONSTER_INFO& info) : m_info(&info) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_strategy.ccreator"; }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_root = &Tovix2dEx::child(nodeTree(), "node_root");
    tovix2d::Node& window = Tovix2dEx::child(*m_root, "node_window_strategy");
    for (int t = 0; t < kTacticsNum; ++t) {
      m_plates[static_cast<size_t>(t)] = Item::Basic::create(t, [this](int value) { touched(value); });
      char name[32];
      // Slot nodes count from 1, so tactics 0 goes into node_strategy01.
      std::snprintf(name, sizeof(name), "node_strategy%02d", t + 1);
      Tovix2dEx::child(window, name).addChild(m_plates[static_cast<size_t>(t)].get());
    }
    m_description = &Tovix2dEx::child<tovix2d::Label>(*m_root, "lab_description");
    // A damaged record may hold a value without a plate: then nothing is selected yet.
    m_selected = m_info->prm.tactics;
    show(m_selected);
  }

  tovix2d::Node* getRootNode() override { return m_root; }
  bool isDecided() const override { return m_decided; }
  void setDecideCallback(std::function<void(int)> callback) override { m_decideCallback = std::move(callback); }
  int getSelected() const override { return m_selected; }

private:
  // Lights the plate of t and fills in its description, but doesn't clear the plate lit before;
  // touched does that first.
  void show(int t) {
    if (!isTactics(t)) {
      m_description->setString("");
      return;
    }
    m_plates[static_cast<size_t>(t)]->setSelected(true);
    // The descriptions are consecutive messages: tactics 0 reads number 8 and tactics 4 reads
    // number 12.
    m_description->setString(Ui::Utils::message(0, 0, static_cast<unsigned short>(8 + t)));
  }

  void touched(int t) {
    if (m_decided) return;
    if (t == m_selected) {
      m_info->prm.tactics = static_cast<uint8_t>(t);
      // Set before the callback runs, so a touch arriving from inside it is ignored.
      m_decided = true;
      Se::playDecide();
      if (m_decideCallback) m_decideCallback(t);
      return;
    }
    // The stored value may have no plate: with 7 in the record there is nothing to switch off, and
    // indexing m_plates with it would run past the array.
    if (isTactics(m_selected)) m_plates[static_cast<size_t>(m_selected)]->setSelected(false);
    show(t);
    m_selected = t;
    Se::playSelect();
  }

  MONSTER_INFO* m_info;
  std::array<tovix2d::RefPtr<Item::Basic>, kTacticsNum> m_plates;
  tovix2d::Label* m_description = nullptr;
  int m_selected = 0;
  bool m_decided = false;
  std::function<void(int)> m_decideCallback;
  tovix2d::Node* m_root = nullptr;
};

}  // namespace

tovix2d::RefPtr<Basic> Basic::create(MONSTER_INFO& info) { return Tovix2dEx::createNode<BasicImpl, Basic>(info); }

}  // namespace Window
}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
