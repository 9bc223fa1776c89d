/*
 * Wraps the member list panel in a menu window. The panel is made in initializeCallback and joins
 * the scene in setup; enabling and returning are passed on to it. The mode decides which buttons
 * the window gets and is handed to the panel as well.
 */
#include "Corvane/Farm/Menu/MemberList.h"

#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

using Corvane::Menu::eMEMBERLISTMODE;
using Corvane::Menu::WinMemberList;

class MemberListImpl final : public MemberList {
public:
  explicit MemberListImpl(eMEMBERLISTMODE mode) : m_mode(mode) {}

  void initializeCallback() override {
    WindowBase::initializeCallback();
    // The panel receives a getter, so the manager is looked up at each use and not fixed at
    // creation.
    m_panel = WinMemberList::create(m_mode, [this] { return getMenuManager(); });
  }

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  // The blank scene holds no button places: the buttons are made where this list wants them.
  void setup() override {
    tovix2d::Node* root = getRootNode();
    (root != nullptr ? *root : nodeTree()).addChild(m_panel.get());
    setupCloseButton(false, m_mode == Corvane::Menu::eMEMBERLISTMODE_FIELD);
    if (m_mode == Corvane::Menu::eMEMBERLISTMODE_COUPLING) WindowBase::addBackButton(true);
  }

  // Forced, since the screen just left may have changed the name or values of the monster still
  // selected.
  void returnSetup() override { m_panel->refreshSelection(true); }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (proc == Back || proc == Close) SynGame_SortMonster();
    return proc;
  }

  void addBackButton() override {
    // In field mode this call adds no back button.
    if (m_mode == Corvane::Menu::eMEMBERLISTMODE_FIELD) return;
    WindowBase::addBackButton(true);
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The panel is null until initializeCallback has run, so an earlier enable reaches only the
    // window.
    if (m_panel) m_panel->enable(on);
  }

  eMEMBERLISTMODE getMode() const override { return m_mode; }
  WinMemberList& panel() override { return *m_panel; }

private:
  tovix2d::RefPtr<WinMemberList> m_panel;
  eMEMBERLISTMODE m_mode;
};

}  // namespace

tovix2d::RefPtr<MemberList> MemberList::create(eMEMBERLISTMODE mode) {
  return Tovix2dEx::createNode<MemberListImpl, MemberList>(mode);
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
