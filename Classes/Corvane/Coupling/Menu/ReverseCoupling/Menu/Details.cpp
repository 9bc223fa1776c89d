/*
 * Fills a layout panel with one COUPLING_INFO: the child on a detail plate and the entries of
 * grand_sires on four plates of their own. initializeCallback creates the plates and both buttons,
 * so it has to run before show, which writes into them. show keeps a copy of the recipe in m_info,
 * and the decide button passes a copy of that on to the owner's callback. After hide, getInfo
 * returns a default record.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/Details.h"

#include <array>
#include <cstdio>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/GrandSiresPlate.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace Menu {

namespace {

constexpr const char* kSource = "Coupling/Menu/ReverseCoupling/Menu/Details";
// Kind of a plate that has no monster yet. It is above 0, so the plate still loads an icon
// picture, which the question flag then hides.
constexpr int kUnknownKind = 2047;

class DetailsImpl final : public Details {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_detail.ccreator";
  }

  void initializeCallback() override {
    // Direct children: the child detail plate has nodes of the same names inside.
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    tovix2d::Node& prefab = ::refOfThrow(root.getChildByName("prefab_child_detail"),
                                         "root.getChildByName(\"prefab_child_detail\")", kSource, __LINE__,
                                         "initializeCallback");
    m_child = Coupling::ChildDetail::create(InitializationParameter(prefab, *animationManager()));
    tovix2d::Node& plates = ::refOfThrow(root.getChildByName("node_plt_detail"),
                                         "root.getChildByName(\"node_plt_detail\")", kSource, __LINE__,
                                         "initializeCallback");
    for (int k = 0; k < kPlateNum; ++k) {
      char name[32];
      // Node names count from 01: k = 0 gives node_monster_plate01 and k = 3 gives
      // node_monster_plate04.
      std::snprintf(name, sizeof(name), "node_monster_plate%02d", k + 1);
      auto& plate = m_plates[static_cast<size_t>(k)];
      plate = GrandSiresPlate::create();
      Tovix2dEx::child(plates, name).addChild(plate.get());
      // A null record with the question flag gives the unknown name until show supplies a monster.
      plate->setMonster(kUnknownKind, nullptr, true);
    }
    tovix2d::Node& buttons = ::refOfThrow(root.getChildByName("node_button_set"),
                                          "root.getChildByName(\"node_button_set\")", kSource, __LINE__,
                                          "initializeCallback");
    m_close = Corvane::Menu::Button::Basic::create();
    m_close->setup(&Tovix2dEx::child(buttons, "node_btn_close"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playClose();
      // The callback is looked up at the press, so the owner may set it after creation. Without
      // one the press just plays the sound, as calling an empty std::function would throw.
      if (m_onClose) m_onClose();
    });
    m_decide = Corvane::Menu::Button::Basic::create();
    m_decide->setup(&Tovix2dEx::child(buttons, "node_btn_decision"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo&) {
                      Corvane::Menu::Se::playDecide();
                      // A copy: the callback may hide the panel, which clears the shown recipe.
                      if (m_onDecide) m_onDecide(COUPLING_INFO(m_info));
                    });
  }

  void setCloseCallback(std::function<void()> callback) override { m_onClose = std::move(callback); }
  void setDecideCallback(std::function<void(COUPLING_INFO)> callback) override { m_onDecide = std::move(callback); }

  // Copies the recipe before anything is drawn, so the decide button and getInfo refer to the
  // recipe on screen.
  void show(const COUPLING_INFO& info) override {
    m_info = info;
    if (info.child != nullptr) m_child->setMonster(*info.child, false);
    for (int k = 0; k < kPlateNum; ++k) {
      const MONSTER_INFO* g = info.grand_sires[k];
      if (g == nullptr) continue;
      // The question flag comes from the kind through the library helper, not from the recipe, so
      // one recipe can mix named and unknown grandparents.
      m_plates[static_cast<size_t>(k)]->setMonster(g->kind, g, Corvane::Field::Menu::Library::Helper::isQuestionIcon(g->kind));
    }
    // Set at each show, so a recipe with all_known false disables the button even if the previous
    // one had enabled it.
    m_decide->setEnable(info.all_known);
    setVisible(true);
  }

  void hide() override {
    m_info = COUPLING_INFO{};
    setVisible(false);
  }

  const COUPLING_INFO& getInfo() const override { return m_info; }
  // at() throws std::out_of_range outside 0 to 3; a negative k turns into a huge size_t and throws
  // as well.
  GrandSiresPlate& getPlate(int k) override { return *m_plates.at(static_cast<size_t>(k)); }

private:
  COUPLING_INFO m_info;
  tovix2d::RefPtr<Coupling::ChildDetail> m_child;
  std::array<tovix2d::RefPtr<GrandSiresPlate>, kPlateNum> m_plates;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_close;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decide;
  std::function<void()> m_onClose;
  std::function<void(COUPLING_INFO)> m_onDecide;
};

}  // namespace

tovix2d::RefPtr<Details> Details::create() { return Tovix2dEx::createNode<DetailsImpl, Details>(); }

}  // namespace Menu
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
