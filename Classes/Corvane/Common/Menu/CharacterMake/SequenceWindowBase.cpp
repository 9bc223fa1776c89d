/*
 * Supplies what the maker's windows share: message texts, simple choice rows, an introduction, a
 * close button that asks first, and a radio list. On each update a requested introduction is
 * opened before the base class runs, and a Close caused by the close button is then turned into
 * Main's cancel question while the window stays. List windows call setupList, which takes its
 * configuration from the subclass and forwards list events to virtual methods.
 */
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

const char* const SequenceWindowBase::s_medium_name = "lab_category";

namespace {
constexpr float kOpenSeDelay = 0.5f;
constexpr int kIntroductionTitle = 322;
using Infomation = ::Corvane::Menu::Window::Modal::Infomation;
}  // namespace

// The number is narrowed to 16 bits, so it must lie between 0 and 65535.
std::string makerMessage(int number) { return Ui::Utils::message(23, 0, static_cast<unsigned short>(number)); }

std::shared_ptr<::Corvane::Menu::Choice::Main> createChoiceRows(tovix2d::Node& parent, int count,
                                                                std::function<int(int)> titleOf,
                                                                std::function<void(uint32_t)> decide) {
  ::Corvane::Menu::List::Basic::Config config;
  config.itemNum = static_cast<uint32_t>(count);
  config.columnNum = 1;
  // One column with a row per item: a count of 3 gives three rows.
  config.rowNum = config.itemNum;
  config.createItem = [] {
    return std::shared_ptr<::Corvane::Menu::List::Item::Basic>(::Corvane::Menu::Choice::Item::Basic::create());
  };
  std::shared_ptr<::Corvane::Menu::Choice::Main> choice = ::Corvane::Menu::Choice::Main::create(config);
  // titleOf and decide are moved into callbacks that run later, so whatever they capture must live
  // as long as the list.
  choice->setup(
      [titleOf = std::move(titleOf)](const ::Corvane::Menu::List::ItemCallbackInfo& info) {
        if (auto* row = dynamic_cast<::Corvane::Menu::Choice::Item::Basic*>(info.item.get())) {
          row->setTitle(makerMessage(titleOf(static_cast<int>(info.index))));
        }
      },
      nullptr);
  choice->setCallbackOnDecideSingle(
      [decide = std::move(decide)](const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
  parent.addChild(&VOP_REF_OF_THROW(choice->getRootNode()));
  choice->setEnable(true);
  return choice;
}

SequenceWindowBase::SequenceWindowBase(Main* main) : m_main(main) {
  m_menuId = 0;
  m_closeTargetId = 1;
  m_backTargetId = 0;
}

SequenceWindowBase::~SequenceWindowBase() {
  // The callback captures this, while the manager was handed its own reference to the modal.
  if (m_intro) m_intro->removeBackKeyCallback();
}

void SequenceWindowBase::openIntroduction() {
  m_openSeDelay = kOpenSeDelay;
  m_intro = Infomation::create(Infomation::Decide);
  m_intro->setIndex(makerMessage(kIntroductionTitle));
  m_intro->setText(makerMessage(m_introText));
  m_intro->setCallbackTap(Infomation::Decision, [this](const ::Corvane::Menu::Button::CallbackInfo&) { closeIntroduction(); });
  m_intro->setBackKeyCallback([this] { closeIntroduction(); });
  if (::Corvane::Menu::Manager* manager = m_main != nullptr ? m_main->getManager() : nullptr) {
    manager->push(tovix2d::RefPtr<::Corvane::Menu::Base>(m_intro.get()));
  }
  // A virtual call, so a list window switches off its rows as well.
  enableAll(false);
}

void SequenceWindowBase::closeIntroduction() {
  // The button and the back key both lead here. The first call clears m_intro, so a second one
  // does nothing.
  if (!m_intro || m_intro->getProc() == Close) return;
  ::Corvane::Menu::Se::playDecide();
  m_intro->setCloseProc();
  m_intro->removeBackKeyCallback();
  m_intro = nullptr;
}

void SequenceWindowBase::updateCallback(float dt) {
  // Zero or less means no sound is pending, which also keeps it from playing twice. From 0.5, two
  // steps of 0.25 reach 0 and play it on the second.
  if (m_openSeDelay <= 0.0f) return;
  m_openSeDelay -= dt;
  if (m_openSeDelay <= 0.0f) ::Corvane::Menu::Se::playOpenWindow();
}

void SequenceWindowBase::setup() {
  // A first making cannot be cancelled.
  if (m_main != nullptr && m_main->getCreateType() != Main::eCreateType_First) setupCloseButton(true, false);
}

// Without a close button, as in a first making, this is false and update passes Close on
// unchanged.
bool SequenceWindowBase::isEnableCancel() { return getCloseButton() != nullptr && getCloseButton()->getProc() == Close; }

int32_t SequenceWindowBase::update() {
  if (m_introText >= 0) {
    openIntroduction();
    // Reset only after openIntroduction has read the number; -1 stands for no request, so the
    // introduction opens once per request.
    m_introText = -1;
  }
  const int32_t result = WindowBase::update();
  if (result == Close && isEnableCancel()) {
    if (m_main != nullptr) m_main->setupCancelModal();
    // The button's proc would otherwise stay at Close and raise the question again. Resetting and
    // enabling it lets the player press it again after answering No, and returning 0 hides the
    // Close from the caller.
    getCloseButton()->setProc(0);
    getCloseButton()->enable(true);
    return 0;
  }
  return result;
}

void SequenceListWindowBase::enableAll(bool on) {
  enable(on);
  // The list does not exist until setupList has run.
  if (m_list) m_list->setEnableItemAll(on, true);
}

// Empty defaults, so a subclass overrides only the events it needs; onChangeCallback has no
// default because it fills in the rows.
void SequenceListWindowBase::onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo&) {}
void SequenceListWindowBase::onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo&) {}
void SequenceListWindowBase::onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo&) {}

::Corvane::Menu::List::Basic::Config SequenceListWindowBase::twoTapListConfig(tovix2d::Node& view) {
  ::Corvane::Menu::List::Basic::Config config;
  // The configuration keeps the address of the view, not a copy, so the node must outlast its use.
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
  // An item that is not a Panel keeps its own decide mode.
  if (auto* panel = dynamic_cast<::Corvane::Menu::List::Item::Panel*>(info.item.get())) {
    panel->setDecideMode(::Corvane::Menu::List::Item::Panel::SecondTapDecides);
  }
}

// Relies on the subclass's listConfig and so cannot be called from this class's constructor, where
// that override is not yet active.
void SequenceListWindowBase::setupList() {
  ::Corvane::Menu::List::Basic::Config config = listConfig();
  m_list = ::Corvane::Menu::List::RadioButton::create(config);
  if (!m_list) return;
  // The lambdas hold a bare this, so the list must not call them after the window is gone.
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
