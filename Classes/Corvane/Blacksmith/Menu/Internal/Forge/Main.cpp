/*
 * Runs the forge of one weapon as two menu stacks side by side. Selecting an effect previews it in
 * the weapon window, deciding pushes the material window over the list, and a finished forge
 * refreshes both the list and the weapon. Closing the list or the material window also asks the
 * weapon window to close, since the screen ends only when neither manager has a menu left.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Main.h"

#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Material/Confirm.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Select.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/WeaponWindow.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

namespace {

using Effect::Material::Confirm;

class MainImpl final : public Main {
public:
  explicit MainImpl(unsigned uid) : m_uid(uid) {}

  // The menus' callbacks hold a plain pointer to this object, so both managers are emptied before
  // it goes. A manager is null here when setup never ran.
  ~MainImpl() override {
    for (Corvane::Menu::Manager* manager : {m_effectSide.get(), m_weaponSide.get()}) {
      if (manager != nullptr) manager->popAll();
    }
  }

  void setup() override {
    m_effectSide = Corvane::Menu::Manager::create();
    m_weaponSide = Corvane::Menu::Manager::create();
    addChild(m_effectSide.get());
    addChild(m_weaponSide.get());

    m_list = Effect::Select::create(m_uid);
    m_list->setMarkNewSeenOnClose(true);
    m_window = Effect::WeaponWindow::create(m_uid);
    // The list is the first menu of its manager, yet it has a back button.
    m_list->m_openEffect = 1;
    m_list->m_closeEffect = 1;
    m_list->m_forceBackButton = true;

    // The callbacks use m_window, so it is created before them, and they are all in place before
    // either menu is pushed.
    m_list->setDecideCallback([this] { openMaterial(); });
    m_list->setSelectCallback([this] {
      const int effect = m_list->getSelectEffect();
      m_effect = effect;
      m_window->setWeapon(m_uid, effect, true);
      m_window->showEffectHelp(effect);
    });
    m_list->setCloseCallback([this] { m_window->requestClose(true); });
    m_list->setBackCallback([this] { m_window->requestClose(true); });

    m_effectSide->push(tovix2d::RefPtr<Corvane::Menu::Base>(m_list.get()));
    m_weaponSide->push(tovix2d::RefPtr<Corvane::Menu::Base>(m_window.get()));
  }

  int32_t update() override {
    const int32_t effectResult = m_effectSide->update();
    // The weapon side's result is dropped; only whether it still has a menu counts.
    m_weaponSide->update();
    if (m_effectSide->hasMenu() || m_weaponSide->hasMenu()) return 0;
    // After a forge the answer is Back whatever the effect side returned; otherwise that result is
    // passed on, with Back in place of 0.
    if (m_forged) return Back;
    return effectResult != 0 ? effectResult : Back;
  }

  Effect::Select& getEffectList() const override { return *m_list; }
  Effect::WeaponWindow& getWeaponWindow() const override { return *m_window; }
  bool isForged() const override { return m_forged; }

private:
  void openMaterial() {
    m_effect = m_list->getSelectEffect();
    const auto effect = static_cast<unsigned>(m_effect);
    m_material = Confirm::create(m_uid, effect);
    m_material->setWeaponAndEffect(m_uid, effect);
    m_material->setCloseCallback([this] { m_window->requestClose(true); });
    // The list is refreshed after the forge, so its rows can follow the materials left, and the
    // weapon is shown as recorded, without a preview.
    m_material->setForgedCallback([this] {
      m_forged = true;
      m_list->refreshList();
      m_window->setWeapon(m_uid, 0, false);
    });
    m_effectSide->push(tovix2d::RefPtr<Corvane::Menu::Base>(m_material.get()));
    m_window->showEffectHelp(m_effect);
  }

  unsigned m_uid;
  int m_effect = 0;
  bool m_forged = false;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_effectSide;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_weaponSide;
  tovix2d::RefPtr<Effect::Select> m_list;
  tovix2d::RefPtr<Effect::WeaponWindow> m_window;
  tovix2d::RefPtr<Confirm> m_material;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(unsigned int uid) { return Tovix2dEx::createNode<MainImpl, Main>(uid); }

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
