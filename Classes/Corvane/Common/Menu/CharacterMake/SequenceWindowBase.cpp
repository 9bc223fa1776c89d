#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

const char* const SequenceWindowBase::s_medium_name = "lab_category";

std::string makerMessage(int number) { return Ui::Utils::message(23, 0, static_cast<unsigned short>(number)); }

SequenceWindowBase::SequenceWindowBase(Main* main) : m_main(main) {
  m_menuId = 0;
  m_closeTargetId = 1;
  m_backTargetId = 0;
}

void SequenceWindowBase::setup() {
  // A first making cannot be cancelled.
  if (m_main != nullptr && m_main->getCreateType() != Main::eCreateType_First) setupCloseButton(true, false);
}

bool SequenceWindowBase::isEnableCancel() { return getCloseButton() != nullptr && getCloseButton()->getProc() == Close; }

int32_t SequenceWindowBase::update() {
  const int32_t result = WindowBase::update();
  if (result == Close && isEnableCancel()) {
    if (m_main != nullptr) m_main->setupCancelModal();
    getCloseButton()->setProc(0);
    getCloseButton()->enable(true);
    return 0;
  }
  return result;
}

void SequenceListWindowBase::onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo&) {}
void SequenceListWindowBase::onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo&) {}
void SequenceListWindowBase::onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo&) {}

::Corvane::Menu::List::Basic::Config SequenceListWindowBase::twoTapListConfig(tovix2d::Node& view) {
  ::Corvane::Menu::List::Basic::Config config;
  config.listViewNode = &view;
  config.itemNum = static_cast<uint32_t>(itemCount());
  config.columnNum = 1;
  config.rowNum = config.itemNum;
  config.createItem = [] {
    return std::shared_ptr<::Corvane::Menu::List::Item::Basic>(::Corvane::Menu::Choice::Item::TwoTap::create());
  };
  config.isScroll = false;
  return config;
}

void SequenceListWindowBase::decideOnSecondTap(const ::Corvane::Menu::List::ItemCallbackInfo& info) {
  if (auto* panel = dynamic_cast<::Corvane::Menu::List::Item::Panel*>(info.item.get())) {
    panel->setDecideMode(::Corvane::Menu::List::Item::Panel::SecondTapDecides);
  }
}

void SequenceListWindowBase::setupList() {
  ::Corvane::Menu::List::Basic::Config config = listConfig();
  m_list = ::Corvane::Menu::List::RadioButton::create(config);
  if (!m_list) return;
  m_list->setup([this](const ::Corvane::Menu::List::ItemCallbackInfo& info) { onChangeCallback(info); },
                [this](const ::Corvane::Menu::List::ItemCallbackInfo& info) { onPreSetupCallback(info); });
  m_list->setCallbackOnSelect([this](const ::Corvane::Menu::List::SelectCallbackInfo& info) { onSelectCallback(info); });
  m_list->setCallbackOnDecideSingle(
      [this](const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecideCallback(info); });
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
