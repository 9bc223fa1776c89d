#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

class Main;

// The maker's texts: messages of group 23, file 0.
std::string makerMessage(int number);

// A window of the maker: a close button (none in a first making) that opens the cancel
// confirmation instead of closing.
class SequenceWindowBase : public ::Corvane::Menu::WindowBase {
public:
  static const char* const s_medium_name;

  void setup() override;
  int32_t update() override;
  virtual bool isEnableCancel();

  Main* getMain() const { return m_main; }

protected:
  explicit SequenceWindowBase(Main* main);

  Main* m_main;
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

  std::shared_ptr<::Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
