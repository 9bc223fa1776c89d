/*
 * Edits the tactics of the allies on a private copy of the monster records, swinging between a
 * step that picks a plate and a step that shows the tactics window. onTouch finds the record
 * behind the plate and stores it in m_chosen, which the window step needs. onDecide writes the
 * picked value into that record, marks the slot as changed and goes back to the plates. onFinish
 * then copies the tactics of the listed allies into the result.
 */
#include "Corvane/Battle/Menu/Logic/TacticsSequence.h"

#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace TacticsSequence {
namespace {

using Object::Status;

class RunnerImpl final : public Runner {
public:
  ~RunnerImpl() override { dropWindow(); }

protected:
  std::optional<eSequence> onStart() override {
    result().reset();
    // This refills m_monsters, and m_chosen points into that vector, so the pointer is cleared
    // with it and must be set anew by a touch.
    Object::Tactics::initPartyStandbyMonsterInfoArrays(m_uids, m_monsters);
    m_chosen = nullptr;
    if (Status* status = objects().status.get()) status->setArrowsGray(true);
    return SelectTacticsMember;
  }

  // The decided flag does not matter, as back is the normal way out. Unchanged allies are reported
  // too: after picking 3 for slot 2, tactics[2] is 3 with changed[2] true, while slot 0 carries
  // its present value with changed[0] false.
  void onFinish(bool /*decided*/) override {
    for (size_t i = 0; i < m_uids.size() && i < 4; ++i) {
      for (const Object::BattleMonsterInfo& info : m_monsters) {
        if (info.monster.uid != m_uids[i]) continue;
        result().tactics[i] = info.monster.prm.tactics;
        break;
      }
    }
    if (Status* status = objects().status.get()) status->setArrowsGray(false);
  }

  void onBegin(eSequence s) override {
    Status* status = objects().status.get();
    if (s == SelectTacticsMember) {
      setBackButtonCallbackFinish(true);
      Util::showSelectionDark(objects(), true);
      Util::showHelp(objects(), Ui::Utils::message(1, 1, 28));
      if (status == nullptr) return;
      status->setCanSelect(Status::Enemy, false, true);
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(0, slot);
        if (m == nullptr || m->info == nullptr) continue;
        status->setCanSelect(Status::Player, slot, BtlMns_CheckSelectTactics(m), true);
      }
      status->setWindowGray(true);
      status->setCallback([this](Status::eSide side, int index) { onTouch(side, index); });
      return;
    }
    // m_chosen must be set here; onTouch does so before it changes to this step. Any window still
    // attached is dropped first, so two are not shown at once.
    setBackButtonSequence(SelectTacticsMember);
    dropWindow();
    m_window = Object::Tactics::create(m_chosen->monster, &m_chosen->battleMonster);
    if (objects().menuRoot != nullptr) objects().menuRoot->addChild(m_window.get());
    m_window->setup();
    m_window->setDecideCallback([this](int value) { onDecide(value); });
    if (objects().listDark) objects().listDark->setVisible(true);
  }

  void onEnd(eSequence s) override {
    if (s == EditTactics) {
      dropWindow();
      if (objects().listDark) objects().listDark->setVisible(false);
      return;
    }
    Util::showSelectionDark(objects(), false);
    Util::showHelp(objects(), std::nullopt);
    if (Status* status = objects().status.get()) {
      status->setCanSelect(false, true);
      status->setCallback(nullptr);
    }
  }

private:
  // Plate index, uid list position and ally slot agree while the party has no gap; a plate
  // outside the list is not a member this run knows, and is ignored.
  void onTouch(Status::eSide side, int index) {
    // The cast to size_t is reached only after the check for a negative index, which would
    // otherwise turn into a huge number.
    if (side != Status::Player || index < 0 || static_cast<size_t>(index) >= m_uids.size()) return;
    Object::BattleMonsterInfo* chosen = nullptr;
    for (Object::BattleMonsterInfo& info : m_monsters) {
      if (info.monster.uid == m_uids[static_cast<size_t>(index)]) {
        chosen = &info;
        break;
      }
    }
    if (chosen == nullptr) return;
    m_side = side;
    m_index = index;
    m_chosen = chosen;
    changeSequence(EditTactics);
  }

  void onDecide(int value) {
    m_chosen->monster.prm.tactics = static_cast<uint8_t>(value);
    if (Status* status = objects().status.get()) {
      status->setTactics(m_side, m_index, value);
      status->hideArrows(m_index);
    }
    // The slot counts as changed even if the picked value equals the old one.
    result().changed.at(static_cast<size_t>(m_index)) = true;
    changeSequence(SelectTacticsMember);
  }

  // The window is dropped from inside its own decide callback: it is kept until the next drop.
  void dropWindow() {
    if (!m_window) return;
    m_window->removeFromParent();
    m_retired = std::move(m_window);
  }

  std::vector<uint32_t> m_uids;
  std::vector<Object::BattleMonsterInfo> m_monsters;
  Status::eSide m_side = Status::Player;
  int m_index = 0;
  Object::BattleMonsterInfo* m_chosen = nullptr;
  tovix2d::RefPtr<Object::Tactics> m_window;
  tovix2d::RefPtr<Object::Tactics> m_retired;
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<RunnerImpl>(); }

}  // namespace TacticsSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
