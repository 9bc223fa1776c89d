/*
 * Lists the effects on offer for one weapon and reports the player's choice to the owning frame
 * through callbacks. Three vectors run in parallel by row: the effect id, its gray state and its
 * new badge. Selecting a row stores its effect and informs the frame; deciding it either refuses
 * with a notice or calls the decide callback. update passes Close and Back on. The frame must set
 * a callback before its event occurs, since a missing one throws.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Select.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/EffectRules.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;
constexpr int kMiniPlateEffect = 9;

// A callback the frame must have set before the list runs.
void run(const std::function<void()>& f, const char* what) {
  // The file, line and function recorded here are those of this helper, so the name in what is the
  // part that tells which callback was missing.
  if (!f) throw std::runtime_error(makeStringForException(std::string("cond: !") + what + "\n", __FILE__, __LINE__, __func__));
  f();
}

class SelectImpl final : public Select {
public:
  explicit SelectImpl(unsigned uid) : m_uid(uid) {}
  using Forge::Base::setup;

  void setup() override {
    Forge::Base::setup(true);
    hideSidePanes();
    m_effects = getOfferedEffects();
    // Sized before the list is set up, because setupRow writes into both by row index.
    m_gray.assign(m_effects.size(), false);
    m_badge.assign(m_effects.size(), false);

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(getNodeRoot(), "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_effects.size());
    config.columnNum = 1;
    // One column with as many rows as effects, so scrolling has to reach the rows that do not fit.
    config.rowNum = static_cast<uint32_t>(m_effects.size());
    config.createItem = [] { return TwoTap::create(); };
    config.isScroll = true;
    m_list = Corvane::Menu::List::RadioButton::create(config);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(getNodeRoot(), "spr_text"), getMiniPlateTxt());
    // The caption picture is set above this exit, so it appears even when no list could be
    // created.
    if (!m_list) return;
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); },
                  [](const Corvane::Menu::List::ItemCallbackInfo&) {});
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // Unselecting a row is ignored, so m_selectEffect holds the last pick until another row
      // replaces it.
      if (info.isSelect) selected(info.index);
    });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo&) {
      if (isEnable()) decided();
    });
  }

  std::string getMiniPlateTxt() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateEffect); }

  int32_t update() override {
    const int32_t r = Forge::Base::update();
    if (r == Close) {
      // The callback runs before the new marks are cleared, so the frame can still tell which
      // effects are new. Back leaves the marks alone.
      run(m_close, "m_closeCallback");
      if (m_markSeen) markNewEffectsSeen();
    } else if (r == Back) {
      run(m_back, "m_backCallback");
    }
    return r;
  }

  void setDecideCallback(std::function<void()> f) override { m_decide = std::move(f); }
  void setSelectCallback(std::function<void()> f) override { m_select = std::move(f); }
  void setBackCallback(std::function<void()> f) override { m_back = std::move(f); }
  void setCloseCallback(std::function<void()> f) override { m_close = std::move(f); }
  void setMarkNewSeenOnClose(bool on) override { m_markSeen = on; }
  int getSelectEffect() const override { return m_selectEffect; }

  // Works on the effects fetched in setup; a change in what is offered needs a new setup.
  void refreshList() override {
    if (!m_list) return;
    m_list->filtering(static_cast<uint32_t>(m_effects.size()));
    m_list->touchCanceled();
  }

  const std::vector<int>& getEffects() const override { return m_effects; }
  // Filled by setupRow, so a row the list has not set up yet reads as false, just like a row out
  // of range.
  bool isRowGray(unsigned row) const override { return row < m_gray.size() && m_gray[row]; }
  bool hasBadge(unsigned row) const override { return row < m_badge.size() && m_badge[row]; }
  void selectRow(unsigned row) override {
    if (m_list && row < m_effects.size()) m_list->select(row, true);
  }
  // Follows the path of a player's taps, with the same enabled check and the same refusal.
  void decideRow(unsigned row) override {
    selectRow(row);
    if (isEnable()) decided();
  }

private:
  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    // The index test guards the writes to m_gray and m_badge below as well as the read here.
    if (row == nullptr || info.index >= m_effects.size()) return;
    const int effect = m_effects[info.index];
    row->setTitleRightOfIcon(getEquipEffectName(effect), 1);
    // Gray has two causes, but decided refuses just the second. An effect that is short of
    // material can still be opened, and the material window then shows what is missing.
    const bool gray = isMaterialShort(effect) || isOnWeapon(m_uid, effect);
    m_gray[info.index] = gray;
    row->setGrayOutAll(gray);
    m_badge[info.index] = isNewEffect(effect);
    row->setVisible(TwoTap::IconNew, m_badge[info.index]);
    row->setBtn(TwoTap::Decision, true);
  }

  void selected(unsigned index) {
    if (index >= m_effects.size()) return;
    m_selectEffect = m_effects[index];
    // Both fields are stored before the callback, which may ask getSelectEffect(). decided later
    // uses this stored answer and does not ask the weapon again.
    m_selectOnWeapon = isOnWeapon(m_uid, m_selectEffect);
    run(m_select, "m_selectCallback");
  }

  void decided() {
    // Zero means no row has been selected yet.
    if (m_selectEffect == 0) return;
    if (m_selectOnWeapon) {
      Corvane::Menu::Se::playNG();
      // An effect the weapon already carries gets a notice, and m_decide is not called.
      noticeWindow(Ui::Utils::message(4, 41, 13));
      return;
    }
    Corvane::Menu::Se::playDecide();
    run(m_decide, "m_decideCallback");
  }

  unsigned m_uid;
  std::vector<int> m_effects;
  std::vector<bool> m_gray;
  std::vector<bool> m_badge;
  int m_selectEffect = 0;
  bool m_selectOnWeapon = false;
  bool m_markSeen = false;
  std::function<void()> m_decide;
  std::function<void()> m_select;
  std::function<void()> m_back;
  std::function<void()> m_close;
  // May be null after setup, which is why refreshList and selectRow test it.
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create(unsigned int uid) { return Tovix2dEx::createNode<SelectImpl, Select>(uid); }

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
