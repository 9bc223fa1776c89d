/*
 * Shows a selectable list under a parent node and passes selection requests on to it. create makes
 * the node; initializeCallback then builds the Choice::Main, attaches its root to the parent and
 * gives it the two setup callbacks. The selection itself lives in m_choice; until that exists, the
 * selection methods do nothing or answer false.
 */
#include "Corvane/Title/Menu/CharacterSelect/ChoiceList.h"

#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {
namespace {

// Supplies initializationParameter from the parent and the animation manager. Both are held as
// plain pointers, which keep nothing alive, so both must still exist when it is called.
class ChoiceListImpl final : public ChoiceList {
public:
  ChoiceListImpl(tovix2d::Node& parent, ::creator::AnimationManager& animation,
                 const Corvane::Menu::List::Basic::Config& config, ItemCallback itemSetup, ItemCallback panelSetup)
      : ChoiceList(parent, config, std::move(itemSetup), std::move(panelSetup)), m_node(&parent), m_animation(&animation) {}

  InitializationParameter initializationParameter() override { return InitializationParameter(*m_node, *m_animation); }

private:
  tovix2d::Node* m_node;
  ::creator::AnimationManager* m_animation;
};

}  // namespace

tovix2d::RefPtr<ChoiceList> ChoiceList::create(tovix2d::Node& parent, ::creator::AnimationManager& animation,
                                               const Corvane::Menu::List::Basic::Config& config, ItemCallback itemSetup,
                                               ItemCallback panelSetup) {
  return Tovix2dEx::createNode<ChoiceListImpl, ChoiceList>(parent, animation, config, std::move(itemSetup),
                                                           std::move(panelSetup));
}

ChoiceList::ChoiceList(tovix2d::Node& parent, const Corvane::Menu::List::Basic::Config& config, ItemCallback itemSetup,
                       ItemCallback panelSetup)
    : m_parent(&parent), m_config(config), m_itemSetup(std::move(itemSetup)), m_panelSetup(std::move(panelSetup)) {}

ChoiceList::~ChoiceList() = default;

void ChoiceList::initializeCallback() {
  m_choice = Corvane::Menu::Choice::Main::create(m_config);
  tovix2d::Node& root = VOP_REF_OF_THROW(m_choice->getRootNode());
  m_parent->addChild(&root);
  // Directly under a scene the root keeps its position; under any other parent it is adjusted.
  if (dynamic_cast<tovix2d::Scene*>(m_parent) == nullptr) Tovix2dEx::adjustPosition(root);
  // Comes last, so the setup works on a list that is already attached and placed.
  m_choice->setup(m_itemSetup, m_panelSetup);
}

void ChoiceList::deselectAll() {
  if (m_choice) m_choice->unselectAll();
}

void ChoiceList::deselect(int32_t index) {
  // The sign is tested before the cast: -1 would otherwise turn into index 4294967295.
  if (!m_choice || index < 0) return;
  m_choice->select(static_cast<uint32_t>(index), false);
}

void ChoiceList::select(int32_t index) {
  if (!m_choice || index < 0) return;
  m_choice->select(static_cast<uint32_t>(index), true);
  // Plays even if the item was already selected; deselect and deselectAll make no sound here.
  Corvane::Menu::Se::playSe(Corvane::Menu::Se::Select);
}

bool ChoiceList::isSelected(int32_t index) const {
  // Without this test, -1 would be compared as 4294967295. A list not yet built has nothing
  // selected.
  if (!m_choice || index < 0) return false;
  for (uint32_t i : m_choice->getSelectIndices()) {
    if (i == static_cast<uint32_t>(index)) return true;
  }
  return false;
}

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
