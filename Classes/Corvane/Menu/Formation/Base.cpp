/*
 * Runs a formation menu made of a title bar, a status page and a formation window, all fed from
 * one shared Member. The constructor turns the uids of the Member into plate infos, setup builds
 * the three widgets, and setMonster brings the title and page to one monster. followSelection
 * polls the window and passes a newly selected uid on to setCurrentUid. The Member has to be
 * filled before construction, since the plate infos are made only once.
 */
#include "Corvane/Menu/Formation/Base.h"

#include <optional>
#include <utility>

#include "Corvane/Menu/Formation/Member.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Formation {
namespace {

// Keeps the order of uids and leaves out a uid without a record. The battle pointer refers to the
// element inside member.battleMonsters, so that vector must not grow or shrink while the infos are
// in use.
std::vector<MonsterPlateInfo> plateInfos(const Member& member, const std::vector<uint32_t>& uids) {
  std::vector<MonsterPlateInfo> infos;
  for (uint32_t uid : uids) {
    for (size_t i = 0; i < member.monsters.size(); ++i) {
      if (member.monsters[i].uid != uid) continue;
      const BTLMNS* battle = (i < member.battleMonsters.size() && member.battleMonsters[i])
                                 ? &*member.battleMonsters[i]
                                 : nullptr;
      infos.emplace_back(member.monsters[i], battle);
      break;
    }
  }
  return infos;
}

void addAdjusted(tovix2d::Node& parent, tovix2d::Node& node) {
  parent.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&parent) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

Base::Base(std::shared_ptr<Member> member, uint32_t currentUid)
    : m_currentUid(currentUid),
      m_member(std::move(member)),
      m_partyPlateInfos(plateInfos(*m_member, m_member->partyUids)),
      m_standbyPlateInfos(plateInfos(*m_member, m_member->standbyUids)) {}

// Defined here because the header only forward-declares the types held by the smart pointers.
Base::~Base() = default;

Base::InitializationParameter Base::initializationParameter() {
  return "2D/scene/field_formation/kz_menu_formation.ccreator";
}

std::unique_ptr<MonsterStatus::MainPageBase> Base::createPage() const { return MonsterStatus::MainPage::create(); }

void Base::setup() {
  setupCloseButton(enableCloseButton(), false);
  m_titleBar = Title::Main::create();
  if (tovix2d::Node* bar = m_titleBar->getRootNode()) addAdjusted(Tovix2dEx::child(nodeTree(), "node_header"), *bar);
  m_statusPage = createPage();
  if (tovix2d::Node* page = m_statusPage->getRootNode()) Tovix2dEx::child(nodeTree(), "node_window_status").addChild(page);
  m_formationWindow = Window::create(m_partyPlateInfos, m_standbyPlateInfos, true, false);
  if (m_currentUid != 0) m_formationWindow->select(m_currentUid);
  addAdjusted(Tovix2dEx::child(nodeTree(), "node_window_formation"), *m_formationWindow);
  // Uid 0 means no monster: the title gets a fixed message and the page stays hidden.
  if (m_currentUid != 0) {
    setMonster(m_currentUid);
  } else {
    m_titleBar->setTitleName(Ui::Utils::message(4, 17, 5));
  }
  m_statusPage->setVisible(m_currentUid != 0);
  // Comes last, so that an override finds the title bar, page and window in place.
  setupCallback();
}

void Base::setCurrentUid(uint32_t uid) {
  m_currentUid = uid;
  setMonster(uid);
}

void Base::followSelection() {
  Window* window = formationWindow();
  if (window == nullptr) return;
  const std::optional<MonsterPlateInfo> selected = window->selectedMonsterPlateInfo();
  if (!selected || selected->field == nullptr) return;
  const uint32_t uid = selected->field->uid;
  // m_selectedUid starts at 0, so the first selection seen is shown even if it is already the
  // current uid.
  if (uid != m_selectedUid) {
    m_selectedUid = uid;
    setCurrentUid(uid);
  }
}

void Base::setMonster(uint32_t uid) {
  const MONSTER_INFO* info = m_member->findMonsterInfo(uid);
  // A uid without a copy still yields the first copy here; info is null only when the Member is
  // empty.
  if (info == nullptr || m_titleBar == nullptr || m_statusPage == nullptr) return;
  m_titleBar->setMonsterName(*info);
  const BTLMNS* battle = m_member->findBTLMNS(uid);
  m_statusPage->setup(*info, battle != nullptr ? boost::optional<const BTLMNS&>(*battle) : boost::none);
  m_statusPage->setVisible(true);
}

void Base::enable(bool enable) {
  WindowBase::enable(enable);
  // The null checks let this run before setup has made the widgets.
  if (m_statusPage != nullptr) m_statusPage->enable(enable);
  if (m_formationWindow != nullptr) m_formationWindow->lockTouch(!enable);
}

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
