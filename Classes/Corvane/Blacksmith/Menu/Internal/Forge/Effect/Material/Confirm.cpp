/*
 * Shows the materials an effect costs against what the player owns, and forges the effect onto the
 * weapon when the button is tapped. setup fills the slots and records whether anything is short;
 * tapForge then refuses with a notice or forges. The tap and the notice callbacks only raise
 * flags, which update turns into owner callbacks and the result codes Back and Close. A successful
 * forge leads to a completion notice and, if the weapon can take more, a question whether to
 * continue.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Material/Confirm.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Base/Exception.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/EffectRules.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {
namespace Material {

namespace {

using Corvane::Menu::Window::NoticeWindow;
constexpr int kMiniPlateMaterial = 10;
constexpr const char* kCompleteTitle = "武器強化完了";

// Keeps the low 16 bits as a signed number, so a count of 0xFFFF reads as -1 and counts as short.
int owned(int item) { return static_cast<int16_t>(SynGame_GetItemNum(item)); }

// The frame follows the item's icon code; an item without a table row gets code 0 and so bronze.
Confirm::eMaterialIcon frameOf(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  switch (row != nullptr ? ItemMsg_GetIconCode(row->icon_kind) : 0) {
    case 62: return Confirm::Gold;
    case 63: return Confirm::Silver;
    default: return Confirm::Bronze;
  }
}

class ConfirmImpl final : public Confirm {
public:
  ConfirmImpl(unsigned uid, unsigned effect) : m_uid(uid), m_effect(effect) {}
  using Forge::Base::setup;

  void setup() override {
    Forge::Base::setup(true);
    hideSidePanes();
    // update leaves m_finish set, so a window set up again would close at once without this reset.
    m_finish = false;
    tovix2d::Node& root = getNodeRoot();
    const int effect = static_cast<int>(m_effect);
    Tovix2dEx::child<tovix2d::Label>(root, "node_mini_header", "lab_index").setString(getEquipEffectName(effect));
    for (int k = 0; k < 3; ++k) {
      char name[16];
      // Scene names count from 1: k = 0 is node_material01.
      std::snprintf(name, sizeof(name), "node_material%02d", k + 1);
      tovix2d::Node& slot = Tovix2dEx::child(root, name);
      const int item = EquipEffect_GetMaterialId(effect, k);
      slot.setVisible(item != 0);
      // Material 0 marks an unused slot. It is hidden and passed over, and later slots are still
      // filled.
      if (item == 0) continue;
      const int need = EquipEffect_GetMaterialNum(effect, k);
      Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(slot, "spr_icon_item"), getMaterialIconPath(frameOf(item)));
      Tovix2dEx::child<tovix2d::Label>(slot, "lab_material_name").setString(Ui::Utils::message(3, 0, static_cast<uint16_t>(item)));
      Ui::Utils::setLabelNum(Tovix2dEx::child(slot, "lab_number_01"), need);
      Ui::Utils::setLabelNum(Tovix2dEx::child(slot, "lab_number_02"), owned(item));
      // Owning exactly the needed number is enough: 3 of 3 stays coloured, 2 of 3 turns the whole
      // slot gray.
      const bool short_ = owned(item) < need;
      for (const char* part : {"spr_icon_item", "lab_material_name", "lab_slash", "lab_number_01", "lab_number_02"}) {
        Corvane::Menu::Utils::setColorGray(Tovix2dEx::child(slot, part), short_);
      }
    }
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(root, "spr_text"), getMiniPlateTxt());
    // Taken once here and relied on by tapForge, so it describes the effect and stock at the time
    // of setup.
    m_shortage = isMaterialShort(effect);
    m_button = Corvane::Menu::Button::Basic::create();
    m_button->setup(&Tovix2dEx::child(root, "node_win_button", "node_btn_effect"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo&) { tapForge(); });
    m_button->expressEnable(!m_shortage);
  }

  std::string getMiniPlateTxt() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateMaterial); }
  // Stores the ids and nothing more; names, counts and m_shortage still describe the previous
  // effect until setup runs again.
  void setWeaponAndEffect(unsigned uid, unsigned effect) override {
    m_uid = uid;
    m_effect = effect;
  }
  void setCloseCallback(std::function<void()> f) override { m_close = std::move(f); }
  void setForgedCallback(std::function<void()> f) override { m_forgedCallback = std::move(f); }
  bool isShortage() const override { return m_shortage; }

  // Success is only noted in m_forged. The owner's callback and the completion notice follow from
  // update, outside the button's own handler.
  void tapForge() override {
    if (m_shortage) {
      Corvane::Menu::Se::playNG();
      noticeWindow(Ui::Utils::message(4, 41, 12));
      return;
    }
    Corvane::Menu::Se::playItemGet();
    // A weapon with no free slot left takes nothing, and nothing follows.
    if (forge(m_uid, static_cast<int>(m_effect))) m_forged = true;
  }

  int32_t update() override {
    const int32_t r = Forge::Base::update();
    if (m_forged) {
      // Cleared before the callback, so one forge is reported once.
      m_forged = false;
      if (m_forgedCallback) m_forgedCallback();
      openCompleteText();
    }
    // Tested ahead of closing: the player wants another effect, so the window reports Back and
    // m_close is not called, even if the base reports Close in the same pass.
    if (m_continue) {
      m_continue = false;
      return Back;
    }
    if (m_finish || r == Close) {
      if (m_close) m_close();
      return Close;
    }
    return r;
  }

private:
  void openCompleteText() {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    box->setIndexText(kCompleteTitle);
    // The forge has already been done at this point, so the weapon's name comes from
    // getNameBeforeForge instead of its present state.
    box->setText(getNameBeforeForge(m_uid) + "　に\n" + getEquipEffectName(static_cast<int>(m_effect)) +
                 "　をつけて　強化した！");
    // The box may outlast other references to this window; the captured reference keeps it alive
    // until the callback is released. The window stores no reference to the box, so it adds no
    // ownership cycle.
    tovix2d::RefPtr<ConfirmImpl> self(this);
    box->setCallback([self](NoticeWindow&, NoticeWindow::eButton) { self->openCompleteWindow(); });
  }

  // A weapon that can take no further effect skips the question and closes. Otherwise Yes leads to
  // Back and No to Close, both through update.
  void openCompleteWindow() {
    if (!canForgeAgain(m_uid)) {
      m_finish = true;
      return;
    }
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::No, NoticeWindow::Yes}, false, true);
    box->setIndexText(kCompleteTitle);
    box->setText("続けてこの武器を　強化しますか？");
    tovix2d::RefPtr<ConfirmImpl> self(this);
    box->setCallback([self](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        self->m_continue = true;
      } else {
        self->m_finish = true;
      }
    });
  }

  unsigned m_uid;
  unsigned m_effect;
  bool m_finish = false;
  bool m_forged = false;
  bool m_continue = false;
  bool m_shortage = false;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
  std::function<void()> m_close;
  std::function<void()> m_forgedCallback;
};

}  // namespace

tovix2d::RefPtr<Confirm> Confirm::create(unsigned int uid, unsigned int effect) {
  return Tovix2dEx::createNode<ConfirmImpl, Confirm>(uid, effect);
}

std::string Confirm::getMaterialIconPath(eMaterialIcon icon) {
  switch (icon) {
    case Silver: return "icon_material_silver.png";
    case Gold: return "icon_material_gold.png";
    // Covers Bronze and any value outside the enum.
    default: return "icon_material_bronze.png";
  }
}

}  // namespace Material
}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
