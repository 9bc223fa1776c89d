/*
 * Mirrors the engine's remaining command time in one label. setup looks the label up once, and
 * updateCallback then calls refresh, which rereads the engine and rewrites the text.
 */
#include "Corvane/Battle/Menu/TimeLimit.h"

#include <cstdio>

#include "Battle/BtlMain.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace {

const tovix2d::Color4B kRed(255, 56, 56, 255);
const tovix2d::Color4B kWhite(255, 255, 255, 255);

class TimeLimitImpl final : public TimeLimit {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_menu_bt_time.ccreator";
  }

  void setup() override {
    m_root = &nodeTree();
    m_time = &Tovix2dEx::child(*m_root, "node_farm_time");
    m_value = &Tovix2dEx::child<tovix2d::Label>(*m_time, "lab_value");
  }

  tovix2d::Size getWindowSize() override {
    return Tovix2dEx::child(nodeTree(), "win_std_modal_01").getContentSize();
  }

  void refresh() override {
    // Before setup has run there is no label, so an early call does nothing.
    if (m_value == nullptr) return;
    if (!BtlMain_CheckTimeUpRule()) {
      // The UTF-8 bytes of the infinity sign; the label keeps its present colour on this path.
      m_value->setString("\xE2\x88\x9E");
      return;
    }
    int rest = BtlMain_GetBtlCmdRestTime();
    if (rest < 0) rest = 0;
    char text[16];
    // Pads to two places, so 7 becomes " 7"; the buffer holds any 32-bit value.
    std::snprintf(text, sizeof(text), "%2d", rest);
    m_value->setString(text);
    // Set on each timed refresh, so a red label turns white again when the clock restarts.
    Ui::Utils::setLabelColor(*m_value, BtlMain_CheckRedBtlCmdRestTime() ? kRed : kWhite);
  }

  void updateCallback(float /*dt*/) override { refresh(); }

private:
  tovix2d::Node* m_root = nullptr;
  tovix2d::Node* m_time = nullptr;
  tovix2d::Label* m_value = nullptr;
};

}  // namespace

tovix2d::RefPtr<TimeLimit> TimeLimit::create() {
  return Tovix2dEx::createNode<TimeLimitImpl, TimeLimit>();
}

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
