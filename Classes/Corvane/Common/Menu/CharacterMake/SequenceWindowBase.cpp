#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Button/BackKeyBase.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

const char* const SequenceWindowBase::s_medium_name = "lab_category";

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
