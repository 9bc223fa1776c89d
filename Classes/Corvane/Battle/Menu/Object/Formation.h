#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Menu/Formation/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The party formation window set up for a member change in battle: the battle members with
// their battle records, the battle status page, no close button. The selection in the window
// chooses the monster shown.
class Formation : public Corvane::Menu::Formation::Base {
public:
  using DecideCallback = std::function<void(Corvane::Menu::Formation::Window&)>;

  // `currentUid` is the monster shown first.
  static tovix2d::RefPtr<Formation> create(uint32_t currentUid);

  // Follows the window's selection; never ends the panel.
  int32_t update() override;
  // An empty function disables the decide button.
  void enableDecideButton(DecideCallback callback);
  bool enableCloseButton() const override { return false; }
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> createPage() const override;
  // The battle's rows as the panel opened.
  const Corvane::Menu::Formation::Member& members() const { return *member(); }

  Formation(std::shared_ptr<Corvane::Menu::Formation::Member> member, uint32_t currentUid)
      : Base(std::move(member), currentUid) {}
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
