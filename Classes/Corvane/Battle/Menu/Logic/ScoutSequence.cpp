/*
 * Lets the player pick the enemy to scout, as two steps that share the status plates, the help
 * window and the back button. The selecting step opens the plates of enemies that are present. A
 * touch asks the engine, and the answer either finishes the run with the slot in the result or
 * leads to the refused step. From there the back button returns to the selecting step, and onEnd
 * takes back the callbacks that onBegin set.
 */
#include "Corvane/Battle/Menu/Logic/ScoutSequence.h"

#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace ScoutSequence {
namespace {

using Object::Status;

// The engine's answers to a scouting request.
constexpr int kScoutAllowed = 0;
constexpr int kScoutRefused = 1;

class Runner_Impl final : public Runner {
protected:
  std::optional<Sequence> onStart() override {
    result().reset();
    if (Status* status = objects().status.get()) status->setArrowsGray(true);
    Util::showSelectionDark(objects(), true);
    return SelectScoutTarget;
  }

  void onFinish(bool /*decided*/) override {
    Util::showHelp(objects(), std::nullopt);
    if (Status* status = objects().status.get()) status->setArrowsGray(false);
    Util::showSelectionDark(objects(), false);
  }

  // The refused step leaves the help window alone, since onTouchEnemy has just put the reason
  // there. Going back to the selecting step runs the lower part again, which replaces that text
  // and reopens the plates.
  void onBegin(Sequence s) override {
    if (s == ScoutRefused) {
      setBackButtonSequence(SelectScoutTarget);
      Corvane::Menu::Se::playNG();
      return;
    }
    Util::showHelp(objects(), Ui::Utils::message(1, 1, 25));
    if (Status* status = objects().status.get()) {
      status->setCanSelect(Status::Player, false, true);
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
        // A slot without a monster or without its info is skipped before BtlMns_CheckExsit is
        // asked, and its plate keeps the state it had.
        if (m == nullptr || m->info == nullptr) continue;
        status->setCanSelect(Status::Enemy, slot, BtlMns_CheckExsit(m), true);
      }
      status->setCallback([this](Status::eSide side, int index) {
        if (side == Status::Enemy) onTouchEnemy(index);
      });
    }
    setBackButtonCallbackFinish(false);
  }

  void onEnd(Sequence s) override {
    if (s == SelectScoutTarget) {
      if (Status* status = objects().status.get()) {
        status->setCanSelect(false, true);
        status->setCallback(nullptr);
      }
    }
    if (objects().backButton) objects().backButton->unregistTouchCallback();
  }

private:
  void onTouchEnemy(int index) {
    // The engine learns only whether the slot is other than the first: slot 0 asks with false,
    // slots 1 to 3 with true.
    const int answer = BtlSct_CheckScoutEnable(index != 0);
    if (answer == kScoutAllowed) {
      result().decided = true;
      result().target = index;
      if (Status* status = objects().status.get()) {
        status->hideAllArrows();
        status->showArrowsToEnemy(index);
      }
      Corvane::Menu::Se::playDecide();
      finish(true);
    } else if (answer == kScoutRefused) {
      Util::showHelp(objects(), Ui::Utils::message(1, 4, 3));
      changeSequence(ScoutRefused);
    }
    // A full keep (5) is refused before the run starts; the step stays open.
  }
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<Runner_Impl>(); }

}  // namespace ScoutSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
