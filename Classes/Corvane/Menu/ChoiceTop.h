#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}

// The top window of a counter: a header over one column of choices titled from m_itemTexts.
// Rows decide only while the window is enabled.
class ChoiceTop : public WindowBase {
public:
  using WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual void setItemList() = 0;
  virtual std::string getHeaderText() const = 0;
  virtual unsigned getItemNum() const { return 1; }
  virtual void onDecided(const List::DecideSingleCallbackInfo& /*info*/) {}

  void returnSetup() override { enable(true); }
  void enable(bool on) override;
  void makeConfig(List::Basic::Config& config) const;
  Choice::Main* getChoice() const { return m_choice.get(); }

protected:
  // With grayWithoutEquipment the rows look greyed while the player owns no equipment at all,
  // yet they still open their screens.
  explicit ChoiceTop(bool grayWithoutEquipment = false) : m_grayWithoutEquipment(grayWithoutEquipment) {}
  ~ChoiceTop() override;

  // The gold carried, in the lower box of the windows that show it.
  void refreshStatus();

  // Enabling a row's button restores its look, so any grey is drawn again here.
  virtual void redrawGray() {}

  std::vector<std::string> m_itemTexts;

private:
  tovix2d::RefPtr<Header> m_header;
  std::shared_ptr<Choice::Main> m_choice;
  bool m_grayWithoutEquipment;
};

}  // namespace Menu
}  // namespace Corvane
