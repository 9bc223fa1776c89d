/*
 * Collects the party's orders for a turn: pick a monster, pick its action, pick a target if the
 * action needs one, and start over until each monster that can take orders has a valid one.
 * `m_current` gathers one order across these steps, and `decideAction` copies it into the result
 * under the monster's slot. `classifyTarget` reads the action's packed word to tell whether a
 * target step is needed, and `isInvalid` uses the same classes to check stored orders. The state
 * of the action list is remembered per monster uid.
 */
#include "Corvane/Battle/Menu/Logic/OrderSequence.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Logic/Util.h"
#include "Corvane/Battle/Menu/Object/ActList.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace OrderSequence {
namespace {

using Object::ActList;
using Object::Status;

// Ids from here up are treated as skills, both for the list opened first and for the target help
// text.
constexpr int kFirstSkill = 8;
constexpr int kKindRevive = 3;
constexpr int kKindAnyOfSide = 0xA;
// Compared with the row's `prm_kind`, not with a part of the packed word.
constexpr int kNoSelfTarget = 4;
// Values of a row's `mp` that are shown as a message in place of a number; the first and the third
// share one message.
constexpr int kCostAll = 10000;
constexpr int kCostHalf = 10001;
constexpr int kCostAllToo = 10002;

// The packed target word cut into its four low hex digits, lowest first: 0x1A02 gives range 2,
// side 0, kind 10, top 1. `value` keeps the whole word for the comparisons with 0x1000.
struct Word {
  int range, side, kind, top;
  unsigned value;
};

Word wordOf(int act) {
  const ACTTBL* row = Action_GetActInfo(act);
  // A missing row reads as word 0, which `classifyTarget` turns into `AllyOne`.
  const unsigned t = row != nullptr ? row->kind : 0u;
  return Word{static_cast<int>(t & 0xF), static_cast<int>((t >> 4) & 0xF), static_cast<int>((t >> 8) & 0xF),
              static_cast<int>((t >> 12) & 0xF), t};
}

// The range check matters because the member is -1 between orders.
BTLMNS* ally(int member) { return member >= 0 && member < 4 ? BtlMns_GetBtlMns(0, member) : nullptr; }

bool holdsMonster(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->info != nullptr; }

}  // namespace

bool Result::Action::isInvalid() const {
  if (Action_IsInvalid(act)) return true;
  const bool validActor = act >= 0 && static_cast<uint32_t>(member) < 4;
  // `classifyTarget` writes target fields, so a copy takes them and the stored order stays as it
  // is.
  Action scratch = *this;
  const eTargetKind k = classifyTarget(act, member, scratch);
  // A slot outside 0-3 (-1 as well) names no target.
  const bool slotValid = static_cast<uint32_t>(targetSlot) < 4;
  if (k == Self || k == AllyOne) {
    // With the top digit set, a valid actor is enough: word 0x2000 is `AllyOne` but needs no
    // target slot.
    if (wordOf(act).value > 0xFFF) return !validActor;
    return !(validActor && targetSet && targetSide != 2 && slotValid);
  }
  if (k == AllyRevive) return !(validActor && targetSide == 0 && slotValid);
  // For enemy and side-wide classes the slot is not looked at, so the 5 stored for side-wide
  // actions passes.
  return !validActor;
}

bool isCanOrder(const BTLMNS* m) { return m != nullptr && BtlMns_CheckExsit(m) && BtlMns_CheckSelectOrder(m); }

// Slots that cannot take an order are left out of both counts. With three that can and two valid
// orders the answer is false; with none that can it is true.
bool isInputedAllMember(const Result& result) {
  int orderable = 0;
  int valid = 0;
  for (int slot = 0; slot < 4; ++slot) {
    if (!isCanOrder(BtlMns_GetBtlMns(0, slot))) continue;
    ++orderable;
    if (!result.actions[static_cast<size_t>(slot)].isInvalid()) ++valid;
  }
  return orderable == valid;
}

// The tests run from special to general and the first match wins, so their order is part of the
// rule. `into` gets a side only where the word alone settles it; for `Self`, `EnemyOne`, `AllyOne`
// and `AllyRevive` it is left untouched and the caller fills it in.
eTargetKind classifyTarget(int act, int member, Result::Action& into) {
  const Word w = wordOf(act);
  if (w.range == 2 || w.range == 3 || w.side == 2) {
    // Word 0x0002 is `Self`, while 0x1002 is `SideAll` on side 0.
    if (w.value < 0x1000) return Self;
    into.targetSet = true;
    into.targetSide = 0;
    return SideAll;
  }
  if (w.side == 5) {
    into.targetSet = true;
    // Word 0x0050 means one enemy plus the actor; 0x1050 means both sides.
    into.targetSide = w.value < 0x1000 ? 1 : 0;
    return w.value < 0x1000 ? EnemyOneAndSelf : BothSidesAny;
  }
  if (w.side == 3) {
    into.targetSet = true;
    into.targetSide = 1;
    return BothSides;
  }
  const BTLMNS* actor = ally(member);
  // Range 1 widens to the whole side only if the actor passes the all-range check. Word 0x0011 is
  // then `SideAll` on side 1; otherwise, or without an actor, it is `EnemyOne`.
  if ((w.range == 1 && actor != nullptr && BtlMns_CheckAllRngAtck(actor, act)) || w.side == 4 || w.top == 1) {
    into.targetSet = true;
    into.targetSide = w.side != 0 ? 1 : 0;
    return w.side == 0 && w.kind == kKindAnyOfSide ? SideAllAny : SideAll;
  }
  if (w.side != 0) return EnemyOne;
  return w.kind == kKindRevive ? AllyRevive : AllyOne;
}

// An empty slot can pass for an action aimed at the other side, so callers check `holdsMonster`
// first.
bool canTarget(int member, int side, int slot, int act) {
  const BTLMNS* m = slot >= 0 && slot < 4 ? BtlMns_GetBtlMns(side, slot) : nullptr;
  if (holdsMonster(m) && m->info->absent != 0) return false;
  const Word w = wordOf(act);
  // Has to come before the death test, which would refuse the very monsters a revival is meant
  // for.
  if (w.kind == kKindRevive) return m != nullptr && BtlMns_IsRevive(m);
  if (m != nullptr && m->prm.death != 0) return false;
  if (w.side != 0) return true;
  const ACTTBL* row = Action_GetActInfo(act);
  return !(slot == member && row != nullptr && row->prm_kind == kNoSelfTarget);
}

namespace {

class RunnerImpl final : public Runner {
public:
  ~RunnerImpl() override {
    if (m_list) m_list->removeFromParent();
  }

  void setResult(const Result& r) override { result() = r; }
  void resetResult() override { result().reset(); }

protected:
  // Only the order in progress is cleared. Orders already in the result survive a new start until
  // `resetResult` or `setResult` replaces them.
  std::optional<Sequence> onStart() override {
    m_targetKind.reset();
    m_current.targetSet = false;
    m_current.act = -1;
    m_current.member = -1;
    m_current.targetSlot = -1;
    return SelectMember;
  }

  void onFinish(bool /*decided*/) override {
    // The reference is kept, because `finish` can be running inside the list's own decide
    // callback.
    if (m_list) m_list->removeFromParent();
  }

  void onBegin(Sequence s) override {
    Status* status = objects().status.get();
    switch (s) {
      case SelectMember:
        setBackButtonCallbackFinish(true);
        showHelp(Ui::Utils::message(1, 1, 27));
        showSelectionDark(true);
        if (status != nullptr) {
          status->setCanSelect(Status::Enemy, false, true);
          for (int slot = 0; slot < 4; ++slot) {
            const BTLMNS* m = BtlMns_GetBtlMns(0, slot);
            if (!holdsMonster(m)) continue;
            status->setCanSelect(Status::Player, slot, isCanOrder(m),
                                 result().actions[static_cast<size_t>(slot)].isInvalid());
          }
          status->setCallback([this](Status::eSide, int index) {
            // Set before the step change, as `beginSelectAction` looks up the monster by it.
            m_current.member = index;
            changeSequence(SelectAction);
          });
        }
        break;
      case SelectAction:
        beginSelectAction();
        break;
      case SelectTarget:
        beginSelectTarget();
        break;
    }
  }

  void onEnd(Sequence s) override {
    switch (s) {
      case SelectMember:
        clearPlateSelection();
        break;
      case SelectAction:
        // Runs while `m_current.member` still names the monster the list was opened for.
        rememberListKind();
        if (m_list) m_list->close();
        if (objects().listDark) objects().listDark->setVisible(false);
        break;
      case SelectTarget:
        if (Status* status = objects().status.get()) status->setSelected(Status::Player, m_current.member, false);
        clearPlateSelection();
        break;
    }
    showHelp(std::nullopt);
    if (objects().backButton) objects().backButton->unregistTouchCallback();
  }

private:
  struct HistoryEntry {
    uint32_t uid = 0;
    ActList::InputHistory history;
  };

  static uint32_t uidOf(const BTLMNS* m) { return holdsMonster(m) ? m->info->uid : 0u; }

  void beginSelectAction() {
    showHelp(Ui::Utils::message(1, 1, 26));
    if (objects().listDark) objects().listDark->setVisible(true);
    BTLMNS* m = ally(m_current.member);
    if (!holdsMonster(m) || objects().menuRoot == nullptr) return;
    ActList::InputHistory history;
    bool remembered = false;
    for (const HistoryEntry& e : m_history) {
      if (e.uid != 0 && e.uid == m->info->uid) {
        history = e.history;
        remembered = true;
        break;
      }
    }
    // First visit for this monster: the list opens on kind 1 if at least one of the 64 ids is a
    // valid skill, else on kind 0. Ids 1, 2 and 12 give kind 1 when 12 is valid.
    if (!remembered) {
      history.listKind = 0;
      for (int i = 0; i < 64; ++i) {
        const int id = m->info->act_list[i];
        if (id >= kFirstSkill && !Action_IsInvalid(id)) {
          history.listKind = 1;
          break;
        }
      }
    }
    if (m_list) m_list->removeFromParent();
    m_list = ActList::create(*objects().menuRoot);
    ActList::IndividualData data;
    data.index = m_current.member;
    data.actionCount = m->act_num;
    data.actions = m->act_list;
    data.skills = m->info->act_list;
    tovix2d::RefPtr<Object::TextWindow> help(dynamic_cast<Object::TextWindow*>(objects().helpWindow.get()));
    m_list->setup(data, [this](int act) { onDecideAction(act); }, help, history);
    setBackButtonSequence(SelectMember);
  }

  void onDecideAction(int act) {
    m_current.act = act;
    // Fills in the side where the action fixes it; the cases below complete the other classes.
    const eTargetKind k = classifyTarget(act, m_current.member, m_current);
    m_targetKind = k;
    switch (k) {
      case SideAll:
      case SideAllAny:
      case BothSides:
      case BothSidesAny:
        // No single slot is meant; a value outside 0-3 keeps it from naming one.
        m_current.targetSlot = 5;
        decideAction();
        return;
      case AllyOne:
      case AllyRevive:
        m_current.targetSide = 0;
        m_current.targetSet = true;
        changeSequence(SelectTarget);
        return;
      case EnemyOne:
      case EnemyOneAndSelf: {
        m_current.targetSide = 1;
        m_current.targetSet = true;
        int count = 0;
        int only = -1;
        // With exactly one possible enemy the target step is skipped: if slots 0 and 2 are filled
        // and 0 is dead, slot 2 is taken at once. With none the step still opens, and its help
        // text changes.
        for (int slot = 0; slot < 4; ++slot) {
          if (!holdsMonster(BtlMns_GetBtlMns(1, slot)) || !canTarget(m_current.member, 1, slot, act)) continue;
          ++count;
          only = slot;
        }
        if (count == 1) {
          m_current.targetSlot = only;
          decideAction();
        } else {
          changeSequence(SelectTarget);
        }
        return;
      }
      case Self:
        m_current.targetSide = 0;
        m_current.targetSet = true;
        m_current.targetSlot = m_current.member;
        decideAction();
        return;
    }
  }

  void beginSelectTarget() {
    Status* status = objects().status.get();
    int selectable = 0;
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        if (!holdsMonster(BtlMns_GetBtlMns(side, slot))) continue;
        const bool c = (!m_current.targetSet || m_current.targetSide == side) &&
                       canTarget(m_current.member, side, slot, m_current.act);
        const Status::eSide s = side == 0 ? Status::Player : Status::Enemy;
        if (status != nullptr) {
          status->setCanSelect(s, slot, c, true);
          // Marks the actor's plate when it cannot be a target itself; `onEnd` removes the mark.
          if (!c && side == 0 && slot == m_current.member) status->setSelected(Status::Player, slot, true);
        }
        selectable += c ? 1 : 0;
      }
    }
    int message = 0;
    // Each kind of action has one text for when a target exists and one for when none does. The
    // skill texts come with macros for name and cost.
    if (m_current.act < kFirstSkill) {
      message = selectable > 0 ? 23 : 21;
    } else {
      message = selectable > 0 ? 24 : 22;
      fillSkillMacros();
    }
    showHelp(Ui::Utils::message(1, 1, static_cast<unsigned short>(message)));
    showSelectionDark(true);
    if (status != nullptr) {
      status->setCallback([this](Status::eSide side, int index) {
        m_current.targetSide = Status::toSynGameValue(side);
        m_current.targetSet = true;
        m_current.targetSlot = index;
        decideAction();
      });
    }
    setBackButtonSequence(SelectAction);
  }

  // Macro 0 gets the action's name text, macro 32 its cost, either as a fixed message or as a
  // number worked out for the actor.
  void fillSkillMacros() {
    const int act = m_current.act;
    SetMcrMesBuf_ExitMsg(GetMessageStartPoint(5, 0, static_cast<unsigned short>(act)), 0);
    const ACTTBL* row = Action_GetActInfo(act);
    const int code = row != nullptr ? row->mp : 0;
    if (code == kCostAll || code == kCostAllToo || code == kCostHalf) {
      SetMcrMesBuf_ExitMsg(GetMessageStartPoint(4, 29, code == kCostHalf ? 1 : 0), 32);
      return;
    }
    const BTLMNS* m = ally(m_current.member);
    const int mp = m != nullptr ? BtlMns_GetPrmMp(m) : 0;
    const FEAT* feat = holdsMonster(m) ? &m->info->feat : nullptr;
    char text[16];
    // The cast to 16 bits limits the text to six characters, such as -32768, so the buffer is
    // large enough.
    std::snprintf(text, sizeof(text), "%d", static_cast<int16_t>(Action_GetActMp(act, mp, feat, nullptr)));
    const std::vector<unsigned char> bytes = Ui::Utils::utf8toMes(text);
    SetMcrMesBuf(bytes.data(), static_cast<int>(bytes.size()), 32);
  }

  void decideAction() {
    Status* status = objects().status.get();
    const int member = m_current.member;
    // Only the drawing depends on this test; the order is stored below in either case.
    if (m_current.targetSet && status != nullptr && m_targetKind) {
      const Status::eSide side = m_current.targetSide == 0 ? Status::Player : Status::Enemy;
      // A monster may be given a new order, so the lines of its former one go first.
      status->hideArrows(member);
      switch (*m_targetKind) {
        case Self:
        case AllyOne:
        case AllyRevive:
        case EnemyOne: status->showArrow(member, side, m_current.targetSlot); break;
        case SideAll: status->showArrowsToSide(member, side, true); break;
        case SideAllAny: status->showArrowsToSide(member, side, false); break;
        case BothSides:
        case BothSidesAny:
          status->showArrowsToSide(member, Status::Player, false);
          status->showArrowsToSide(member, Status::Enemy, false);
          break;
        case EnemyOneAndSelf:
          status->showArrow(member, side, m_current.targetSlot);
          status->showArrow(member, Status::Player, member);
          break;
      }
    }
    // Stored before the completeness check, which reads it. `at` throws for a member outside 0-3.
    result().actions.at(static_cast<size_t>(member)) = m_current;
    if (isInputedAllMember(result())) {
      finish(true);
    } else {
      changeSequence(SelectMember);
    }
    // Cleared only after the step change: `onEnd` still needs the member to unmark its plate and
    // to file the list's state.
    m_current.targetSet = false;
    m_current.act = -1;
    m_current.member = -1;
    m_current.targetSlot = -1;
  }

  // Kept for the monster: its own entry, else the first naming no kept monster any more.
  void rememberListKind() {
    if (!m_list) return;
    const uint32_t uid = uidOf(ally(m_current.member));
    if (uid == 0) return;
    // If all eight entries belong to other kept monsters, nothing is stored and the next visit
    // chooses the list by the skill scan again.
    for (HistoryEntry& e : m_history) {
      if (e.uid == uid || SynGame_GetMonsterInfo(e.uid) == nullptr) {
        e.uid = uid;
        e.history = m_list->getInputHistory();
        return;
      }
    }
  }

  void clearPlateSelection() {
    if (Status* status = objects().status.get()) {
      status->setCanSelect(false, true);
      // Removed together with the selection, so that a later touch cannot reach a step that has
      // ended.
      status->setCallback(nullptr);
    }
    showSelectionDark(false);
  }

  void showSelectionDark(bool shown) { Util::showSelectionDark(objects(), shown); }
  void showHelp(const std::optional<std::string>& text) { Util::showHelp(objects(), text); }

  tovix2d::RefPtr<ActList> m_list;
  std::array<HistoryEntry, 8> m_history{};
  // Class of the chosen action, kept across the target step because `decideAction` picks the lines
  // to draw by it.
  std::optional<eTargetKind> m_targetKind;
  Result::Action m_current;
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<RunnerImpl>(); }

}  // namespace OrderSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
