#pragma once

#include <memory>
#include <string>

#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/WindowBase.h"

namespace creator {
class AnimationManager;
}

namespace Corvane {
namespace Menu {
namespace Window {

// A title bar over a single-selection choice window. The subclass names the title and fills
// the choice list's configuration; it may set the optional nodes in preSetupCallback.
class TitleAndChoice : public WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/field_strategy/kz_menu_strategy_top.ccreator";

  ~TitleAndChoice() override;

  InitializationParameter initializationParameter() override { return kSceneFile; }
  void setup() override;
  void enable(bool on) override;

  virtual void preSetupCallback() {}
  virtual void setupCallback() {}
  virtual void enableCallback(bool /*on*/) {}
  virtual void makeConfig(List::Basic::Config& config) const = 0;
  virtual std::string titleName() const = 0;
  virtual unsigned int itemNum() const = 0;
  virtual const char* titleNodeName() const { return "node_header"; }
  virtual const char* itemNodeName() const { return "node_win_3line"; }
  virtual bool hasCloseButton() const { return true; }

  Title::Main* getTitle() const { return m_title.get(); }
  Choice::Main* getChoice() const { return m_choice.get(); }
  Choice::RefMain* getRefChoice() const { return m_refChoice.get(); }

protected:
  TitleAndChoice() = default;

  // The choice list's frame grows about its middle, its rows from the list view's foot: puts
  // the frame's middle on the middle of its slot and the rows on the frame's middle.
  void centreChoiceInSlot();

  // Optional, set before set-up: a frame of this scene for the choice list, and a title node
  // with the manager of its clips.
  tovix2d::Node* m_refFrame = nullptr;
  tovix2d::Node* m_titleNode = nullptr;
  creator::AnimationManager* m_titleAnimation = nullptr;

private:
  std::unique_ptr<Title::Main> m_title;
  std::shared_ptr<Choice::Main> m_choice;
  std::shared_ptr<Choice::RefMain> m_refChoice;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
