/*
 * Shows the picture of an icon number and turns touches on its panel into calls of the owner's
 * callback. The icon is fixed at construction and checked when the scene is set up, where the
 * sprite and the touch listener are made. The callback receives the tab itself, so one handler can
 * serve several tabs and tell them apart by getIcon.
 */
#include "Corvane/Menu/TwoColumnList/Tab.h"

#include <array>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace {

// Indexed by the eIcon value, so the order must follow the enum; entry 9 shows the same picture as
// entry 0.
constexpr std::array<const char*, Tab::IconNum> kPictures = {
    "icon_item_all.png",        "icon_item_recovery.png",  "icon_item_field.png",     "icon_item_battle.png",
    "icon_item_meat.png",       "icon_item_secret_skill.png", "icon_item_stone.png",  "icon_item_key.png",
    "icon_item_other.png",      "icon_item_all.png",       "icon_weapon_sword_l.png", "icon_weapon_spear_l.png",
    "icon_weapon_ax_l.png",     "icon_weapon_hammer_l.png", "icon_weapon_wand_l.png", "icon_weapon_claw_l.png",
    "icon_weapon_whip_l.png",
};

class TabImpl final : public Tab {
public:
  explicit TabImpl(eIcon icon) : m_icon(icon) {}
  ~TabImpl() override {
    // The listener's callback captures this, so it must leave the dispatcher before the tab goes.
    if (m_listener) m_listener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    // Keeps the lookup below in range: 16 passes, while 17 and 18 raise.
    VOP_THROW_IF(m_icon < 0 || m_icon >= IconNum, "tab icon %d has no picture", static_cast<int>(m_icon));
    Ui::Utils::addSprite(Tovix2dEx::child(*this, "node_icon"), kPictures[static_cast<std::size_t>(m_icon)], true,
                         "spr_addsprite");
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(*this, "node_pnl_2list"), 0));
    m_listener->setCallbackEndedAndCanceled([this](tovix2d::Touch*, tovix2d::Node*) {
      if (!m_touchEnable || !m_callback) return;
      // Calls a copy, since the callback may replace m_callback while it runs.
      TapCallback callback = m_callback;
      callback(*this);
    });
  }

  eIcon getIcon() const override { return m_icon; }
  void setTouchEnable(bool on) override { m_touchEnable = on; }
  void setCallbackTap(TapCallback callback) override { m_callback = std::move(callback); }
  void setGrayOut(bool on) override { Utils::setGrayOutNode(Tovix2dEx::child(*this, "node_icon"), on); }

private:
  eIcon m_icon;
  bool m_touchEnable = true;
  TapCallback m_callback;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
};

}  // namespace

tovix2d::RefPtr<Tab> Tab::create(eIcon icon) { return Tovix2dEx::createNode<TabImpl, Tab>(icon); }

}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
