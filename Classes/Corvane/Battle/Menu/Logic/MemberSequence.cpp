/*
 * Runs the member change as a single step around a formation panel built anew for each run. The
 * owner's `update` calls drive the panel while it is open. Confirming copies the panel's two rows
 * into the result, compares them with the rows it opened with, and finishes; back finishes with
 * the cleared result. `onFinish` takes the panel off the scene but retains it, as the call may
 * come from the panel itself.
 */
#include "Corvane/Battle/Menu/Logic/MemberSequence.h"

#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Formation.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Menu/Formation/Member.h"
#include "Corvane/Menu/Formation/Window.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace MemberSequence {
namespace {

using Corvane::Menu::MonsterPlateInfo;
using Object::Status;

// A plate without a field becomes uid 0: plates 7, none, 9 give {7, 0, 9, 0}. The last 0 is not
// written here but left from `Reset` in `onStart`. More than four plates make `at` throw.
void fill(std::array<uint32_t, 4>& into, const std::vector<MonsterPlateInfo>& plates) {
  for (size_t i = 0; i < plates.size(); ++i) into.at(i) = plates[i].field != nullptr ? plates[i].field->uid : 0;
}

class Runner_Impl final : public Runner {
public:
  ~Runner_Impl() override { dropPanel(); }

  void update() override {
    if (m_panel) m_panel->update();
  }
  bool isRunning() const override { return m_running; }
  tovix2d::Node* panel() const override { return m_panel.get(); }

protected:
  std::optional<Sequence> onStart() override {
    result().Reset();
    m_running = true;
    return EditMembers;
  }

  void onBegin(Sequence /*s*/) override {
    setBackButtonCallbackFinish(true);
    if (Status* status = objects().status.get()) {
      status->setEnable(false, false);
      status->setWindowGray(true);
      status->setArrowsGray(true);
    }
    dropPanel();
    m_panel = Object::Formation::create(BtlMns_GetBtlMnsUid(0, 0));
    if (objects().menuRoot != nullptr) objects().menuRoot->addChild(m_panel.get());
    m_panel->setup();
    m_panel->enableDecideButton([this](Corvane::Menu::Formation::Window& window) { onDecide(window); });
    if (objects().listDark) objects().listDark->setVisible(true);
  }

  void onEnd(Sequence /*s*/) override {
    if (Status* status = objects().status.get()) status->setArrowsGray(false);
    if (objects().listDark) objects().listDark->setVisible(false);
  }

  void onFinish(bool /*decided*/) override {
    m_running = false;
    dropPanel();
  }

private:
  void onDecide(Corvane::Menu::Formation::Window& window) {
    const std::vector<MonsterPlateInfo> party = window.party();
    const std::vector<MonsterPlateInfo> standby = window.standby();
    fill(result().party, party);
    fill(result().standby, standby);
    // Compared before `finish`, since `onFinish` drops the panel that holds the opening rows.
    // Confirming without a change therefore reports the same as back.
    result().decided = !unchanged();
    finish(true);
  }

  // The rows as the panel opened them: the battle's own party and standby uids.
  bool unchanged() const {
    const Corvane::Menu::Formation::Member& start = m_panel->members();
    auto same = [](const std::array<uint32_t, 4>& now, const std::vector<uint32_t>& before) {
      for (size_t i = 0; i < now.size(); ++i) {
        // Order counts, and a short opening row is padded with 0: {7, 9, 0, 0} equals an opening
        // row of 7, 9 but not one of 9, 7.
        if (now[i] != (i < before.size() ? before[i] : 0u)) return false;
      }
      return true;
    };
    return same(result().party, start.partyUids) && same(result().standby, start.standbyUids);
  }

  // The panel is dropped from inside its decide callback: it is kept until the next drop.
  void dropPanel() {
    // Returning here also keeps the retired panel from being overwritten by null.
    if (!m_panel) return;
    m_panel->removeFromParent();
    m_retired = std::move(m_panel);
  }

  tovix2d::RefPtr<Object::Formation> m_panel;
  tovix2d::RefPtr<Object::Formation> m_retired;
  bool m_running = false;
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<Runner_Impl>(); }

}  // namespace MemberSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
