#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/List/Basic.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {
class AnimationManager;
}

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Title {
namespace Menu {
namespace CharacterSelect {

// The two-row hero list, built on a node of the screen's own scene instead of a file of its
// own: the list window goes under that node.
class ChoiceList : public Tovix2dEx::CreatorHelper {
public:
  using ItemCallback = Corvane::Menu::List::Basic::ItemCallback;

  static tovix2d::RefPtr<ChoiceList> create(tovix2d::Node& parent, ::creator::AnimationManager& animation,
                                            const Corvane::Menu::List::Basic::Config& config, ItemCallback itemSetup,
                                            ItemCallback panelSetup);
  ~ChoiceList() override;

  virtual void deselectAll();
  virtual void deselect(int32_t index);
  // Marks the row and plays the select sound; -1 is ignored.
  virtual void select(int32_t index);

  Corvane::Menu::Choice::Main* getChoice() const { return m_choice.get(); }
  bool isSelected(int32_t index) const;

protected:
  ChoiceList(tovix2d::Node& parent, const Corvane::Menu::List::Basic::Config& config, ItemCallback itemSetup,
             ItemCallback panelSetup);
  void initializeCallback() override;

private:
  tovix2d::Node* m_parent;
  Corvane::Menu::List::Basic::Config m_config;
  ItemCallback m_itemSetup;
  ItemCallback m_panelSetup;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
