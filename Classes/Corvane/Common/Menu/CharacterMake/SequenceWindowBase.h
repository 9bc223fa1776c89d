#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

class Main;
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
namespace Menu {
namespace Choice {
class Main;
}
namespace Window {
namespace Modal {
class Infomation;
}
}  // namespace Window
}  // namespace Menu
namespace Common {
namespace Menu {
namespace CharacterMake {

// The maker's texts: messages of group 23, file 0.
std::string makerMessage(int number);

// An enabled list of one-tap rows under the node, row r titled by message titleOf(r).
std::shared_ptr<::Corvane::Menu::Choice::Main> createChoiceRows(tovix2d::Node& parent, int count,
                                                                std::function<int(int)> titleOf,
                                                                std::function<void(uint32_t)> decide);

// A window of the maker: a close button (none in a first making) that opens the cancel
// confirmation instead of closing.
class SequenceWindowBase : public ::Corvane::Menu::WindowBase {
public:
  static const char* const s_medium_name;

  void setup() override;
  int32_t update() override;
  virtual bool isEnableCancel();

  Main* getMain() const { return m_main; }
  void updateCallback(float dt) override;

protected:
  explicit SequenceWindowBase(Main* main);
  ~SequenceWindowBase() override;

  // The one-button introduction (title 322, the given text) goes up at the window's first update,
  // so that it stands above the window; the open-window sound follows half a second later. The
  // window is off while it shows.
  void requestIntroduction(int text) { m_introText = text; }
  // The window with its rows, where it has any.
  virtual void enableAll(bool on) { enable(on); }

  Main* m_main;

private:
  void openIntroduction();
  void closeIntroduction();

  tovix2d::RefPtr<::Corvane::Menu::Window::Modal::Infomation> m_intro;
  int m_introText = -1;
  float m_openSeDelay = 0.0f;
};

// A maker window with one radio list.
class SequenceListWindowBase : public SequenceWindowBase {
public:
  virtual int itemCount() = 0;
  virtual ::Corvane::Menu::List::Basic::Config listConfig() = 0;
  virtual void onChangeCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) = 0;
  virtual void onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info);
  virtual void onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo& info);
  virtual void onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo& info);
  void setupList();
  // Rows of two-tap items over the view, as many as itemCount.
  ::Corvane::Menu::List::Basic::Config twoTapListConfig(tovix2d::Node& view);
  // The first tap on a row selects it, a second tap decides it.
  static void decideOnSecondTap(const ::Corvane::Menu::List::ItemCallbackInfo& info);

  ::Corvane::Menu::List::RadioButton* getList() const { return m_list.get(); }

protected:
  explicit SequenceListWindowBase(Main* main) : SequenceWindowBase(main) {}
  void enableAll(bool on) override;

  std::shared_ptr<::Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
