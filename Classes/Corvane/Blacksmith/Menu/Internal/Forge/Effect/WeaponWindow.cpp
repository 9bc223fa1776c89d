/*
 * Shows one weapon's plate inside the blacksmith scene, with a help pane for the chosen effect.
 * Setup builds the plate and shows the weapon as recorded; later setWeapon calls go straight to
 * the plate. Closing is only a flag here, which update turns into its result.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/WeaponWindow.h"

#include "Base/Exception.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {

namespace {

class WeaponWindowImpl final : public WeaponWindow {
public:
  explicit WeaponWindowImpl(unsigned uid) : m_uid(uid) {
    m_openEffect = 1;
    m_closeEffect = 1;
  }

  void setup() override {
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_win_left", "lab_index").setString(Ui::Utils::message(4, 41, 4));
    // The help pane stays hidden until showEffectHelp has a text for it.
    Tovix2dEx::child(nodeTree(), "node_win_txt").setVisible(false);
    m_plate = WeaponPlate::create();
    tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
    root.addChild(m_plate.get());
    // Only a root that is not itself a scene gets the adjustment; setPosition comes last, so its
    // value is the one that stands.
    if (dynamic_cast<tovix2d::Scene*>(&root) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    m_plate->setPosition(getWeaponPosition());
    m_plate->setWeapon(m_uid, 0, false);
  }

  int32_t update() override { return m_close ? Close : 0; }

  void setWeapon(unsigned uid, int effect, bool preview) override { m_plate->setWeapon(uid, effect, preview); }
  void showEffectHelp(int effect) override {
    tovix2d::Node& pane = Tovix2dEx::child(nodeTree(), "node_win_txt");
    pane.setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(pane, "lab_txt").setString(getEquipEffectHelp(effect));
  }
  // Nothing closes here: the next update answers Close, and a call with false before then
  // withdraws the request.
  void requestClose(bool on) override { m_close = on; }
  tovix2d::Vec2 getWeaponPosition() override { return Tovix2dEx::child(nodeTree(), "node_win_weapon").getPosition(); }
  // Valid only after setup, which creates the plate.
  WeaponPlate& getPlate() const override { return *m_plate; }

private:
  unsigned m_uid;
  tovix2d::RefPtr<WeaponPlate> m_plate;
  bool m_close = false;
};

}  // namespace

tovix2d::RefPtr<WeaponWindow> WeaponWindow::create(unsigned int uid) {
  return Tovix2dEx::createNode<WeaponWindowImpl, WeaponWindow>(uid);
}

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
