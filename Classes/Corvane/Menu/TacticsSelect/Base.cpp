/*
 * Builds the tactics screen of a monster by hanging a title bar, a status page and the tactics
 * window on named nodes of one scene. setupCloseButton does all the building, so it must run
 * before setStatus, which uses the title and the page without a null check. The decision itself is
 * made inside the window, and update turns it into the Back result.
 */
#include "Corvane/Menu/TacticsSelect/Base.h"

#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/TacticsSelect/Window.h"
#include "Corvane/Menu/Title/Main.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace TacticsSelect {

Base::Base(MONSTER_INFO& info, const BTLMNS* battleMonster) : m_info(info), m_battleMonster(battleMonster) {}

// The page goes before the title bar, as in the status panel.
Base::~Base() {
  m_page.reset();
  m_title.reset();
}

std::unique_ptr<MonsterStatus::MainPageBase> Base::createPage() const { return MonsterStatus::MainPage::create(); }

void Base::setupCloseButton(bool closeButton, bool backButton) {
  WindowBase::setupCloseButton(closeButton, backButton);
  m_title = Title::Main::create();
  tovix2d::Node& header = Tovix2dEx::child(nodeTree(), "node_header");
  header.addChild(m_title->getRootNode());
  if (dynamic_cast<tovix2d::Scene*>(&header) == nullptr) Tovix2dEx::adjustPosition(*m_title->getRootNode());
  m_page = createPage();
  Tovix2dEx::child(nodeTree(), "node_window_status").addChild(m_page->getRootNode());
  m_window = Window::Basic::create(m_info);
  Tovix2dEx::child(nodeTree(), "node_window_strategy").addChild(m_window.get());
  setStatus();
}

void Base::setStatus() {
  m_title->setMonsterName(m_info);
  if (m_battleMonster != nullptr) {
    m_page->setup(m_info, *m_battleMonster);
  } else {
    m_page->setup(m_info, boost::none);
  }
}

int32_t Base::update() {
  const int32_t proc = WindowBase::update();
  // A non-zero result of the base class wins; a decision is looked at only when the base reports
  // 0.
  if (proc != 0) return proc;
  return m_window != nullptr && m_window->isDecided() ? static_cast<int32_t>(Back) : 0;
}

}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
