/*
 * Shows the monsters of both battle sides as plates in one panel, with arrows running between them
 * and a window base that can be greyed. Creation takes a snapshot of the valid monsters, sizes a
 * Party per side from it, fills the plates, then makes the two arrow sets. Later calls narrow from
 * both sides to one side to one member, where the plate is looked up and skipped if null. Taps
 * travel the other way, from a plate to the single callback held here. Arrow calls count their
 * candidates from the hand-over data at the time of the call, not from the snapshot.
 */
#include "Corvane/Battle/Menu/Object/Status.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/ActionArrow.h"
#include "Corvane/Battle/Menu/Object/Monster.h"
#include "Corvane/Battle/Menu/Party.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/EnmyKind.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

constexpr int kSlots = 4;

// The outer index is the side and the inner one the position. Both this table and the three-name
// one go to Party::setup along with the member count.
const std::array<std::array<std::string, 4>, 2> kFourNames = {
    {{"node_ms_a01", "node_ms_a02", "node_ms_a03", "node_ms_a04"},
     {"node_ms_e_a01", "node_ms_e_a02", "node_ms_e_a03", "node_ms_e_a04"}}};
const std::array<std::array<std::string, 3>, 2> kThreeNames = {
    {{"node_ms_b01", "node_ms_b02", "node_ms_b03"}, {"node_ms_e_b01", "node_ms_e_b02", "node_ms_e_b03"}}};

// What is remembered of a monster at creation. Nothing here rewrites it afterwards, so later
// changes reach the plates only through setters such as setTactics and refreshDown.
struct Record {
  int32_t tactics = 0;
  bool down = false;
  bool gone = false;
};

// The tests run in an order that matters: the pointers are checked before they are followed, and a
// kind of 0 or less is turned down before EnmyKind_CheckValid sees it.
bool holdsValidMonster(const BTLMNS* m) {
  return m != nullptr && m->exist != 0 && m->info != nullptr && m->info->kind > 0 && EnmyKind_CheckValid(m->info->kind);
}

// How many of the side's four hand-over slots hold a monster.
int handOverCount(int side) {
  int n = 0;
  for (int i = 0; i < kSlots; ++i) {
    // The hand-over data has separate getters for allies and enemies, so side 0 picks the first
    // and any other value the second. A null entry or a kind of 0 or less is not counted.
    const BTLDLVR_PARTY* p = side == 0 ? BtlDlvr_GetPartyAllyInfo(i) : BtlDlvr_GetPartyEnmyInfo(i);
    if (p != nullptr && p->info.kind > 0) ++n;
  }
  return n;
}

class StatusImpl final : public Status {
public:
  explicit StatusImpl(const std::function<Member*()>& factory)
      : m_parties{Party::create(factory), Party::create(factory)} {}

  // Must run once and before setParty, which takes its member counts from these records; a second
  // run would append to them. With two valid monsters on a side, its vector ends with size 2 and
  // Party::setup is told 2.
  void readMembers() {
    for (int side = 0; side < 2; ++side) {
      std::vector<Record>& records = m_records.at(static_cast<size_t>(side));
      records.reserve(kSlots);
      for (int slot = 0; slot < kSlots; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (!holdsValidMonster(m)) continue;
        records.push_back(Record{m->prm.tactics, m->prm.death != 0, m->info->absent != 0});
      }
    }
  }

  void setParty(tovix2d::Node* parent) {
    for (int side = 0; side < 2; ++side) {
      const auto s = static_cast<size_t>(side);
      const std::vector<Record>& records = m_records[s];
      m_parties[s]->setup(parent, static_cast<unsigned>(records.size()), kFourNames[s], kThreeNames[s]);
      for (size_t i = 0; i < records.size(); ++i) {
        Monster* plate = monster(static_cast<eSide>(side), static_cast<int>(i));
        if (plate == nullptr) continue;
        BTLMNS* m = BtlMns_GetBtlMns(side, static_cast<int>(i));
        plate->setup(m);
        // Either flag is enough to grey the plate: death 1 with absent 0 gives down true and gone
        // false, so it starts grey.
        plate->setGray(records[i].down || records[i].gone);
        // Only the player's plates receive HP, MP and tactics. The opponent's tactics are recorded
        // too, but their plates get nullopt instead.
        if (side == Player) {
          plate->setHp(BtlMns_GetPrmHp(m), BtlMns_GetPrmHpMax(m, true, true));
          plate->setMp(BtlMns_GetPrmMp(m), BtlMns_GetPrmMpMax(m, true, true));
          plate->setTactics(records[i].tactics);
        } else {
          plate->setTactics(std::nullopt);
        }
        const int index = static_cast<int>(i);
        // m_touch is read when the tap happens, not when the plate is set up, so setCallback may
        // come after creation or replace an earlier callback. Until one is set, taps do nothing.
        plate->setTapCallback([this, side, index] {
          if (m_touch) m_touch(static_cast<eSide>(side), index);
        });
      }
    }
  }

  // The arrow methods use both arrow sets without a null check, so this has to run before any of
  // them.
  void setArrows(tovix2d::Node* parent) {
    m_arrowsToPlayer = ActionArrow::create(parent);
    m_arrowsToEnemy = ActionArrow::create(parent);
    m_windowBase = &Tovix2dEx::child(*parent, "spr_win_base");
  }

  void setCallback(TouchCallback callback) override { m_touch = std::move(callback); }

  void setEnable(bool enable, bool keepColour) override {
    setEnable(Player, enable, keepColour);
    setEnable(Enemy, enable, keepColour);
    // Only this both-sides form touches the window base; enabling one side or one member leaves
    // its colour alone. With keepColour true it stays as it was, even when enabling.
    if (!keepColour) setWindowGray(!enable);
  }
  void setEnable(eSide side, bool enable, bool keepColour) override {
    for (int i = 0; i < kSlots; ++i) setEnable(side, i, enable, keepColour);
  }
  void setEnable(eSide side, int index, bool enable, bool keepColour) override {
    if (Monster* m = monster(side, index)) m->setEnable(enable, keepColour);
  }

  void setCanSelect(bool canSelect, bool blinking) override {
    setCanSelect(Player, canSelect, blinking);
    setCanSelect(Enemy, canSelect, blinking);
  }
  void setCanSelect(eSide side, bool canSelect, bool blinking) override {
    for (int i = 0; i < kSlots; ++i) setCanSelect(side, i, canSelect, blinking);
  }
  // The window base goes grey even when the member is made unselectable; only the enabling
  // of every side or setWindowGray restores it.
  void setCanSelect(eSide side, int index, bool canSelect, bool blinking) override {
    // Without a plate at this index nothing changes, the window base included.
    if (Monster* m = monster(side, index)) {
      m->setCursorFrame(canSelect, blinking);
      setWindowGray(true);
    }
  }

  void setSelected(bool selected) override {
    setSelected(Player, selected);
    setSelected(Enemy, selected);
  }
  void setSelected(eSide side, bool selected) override {
    for (int i = 0; i < kSlots; ++i) setSelected(side, i, selected);
  }
  void setSelected(eSide side, int index, bool selected) override {
    if (Monster* m = monster(side, index)) m->setChosen(selected);
  }

  void showArrow(int actor, eSide side, int target) override {
    tovix2d::Node* from = arrowNode(Player, actor);
    tovix2d::Node* to = arrowNode(side, target);
    if (from == nullptr || to == nullptr) return;
    // A single target is passed as an array of one. The pointers lead to a parameter and a local,
    // so they are good only for the duration of the call.
    arrowsTo(side).drawLines(actor, *from, side, 1, &target, &to);
  }

  // The reverse of showArrowsToSide: many actors, one target. Each player member that passes
  // BtlMns_CheckAction gets its own scout line under its own index, so hideArrows can later clear
  // it by actor.
  void showArrowsToEnemy(int target) override {
    tovix2d::Node* to = arrowNode(Enemy, target);
    if (to == nullptr) return;
    const int count = handOverCount(Player);
    for (int i = 0; i < count; ++i) {
      tovix2d::Node* from = arrowNode(Player, i);
      if (from == nullptr || !BtlMns_CheckAction(BtlMns_GetBtlMns(Player, i))) continue;
      m_arrowsToEnemy->drawScoutLines(i, *from, Enemy, 1, &target, &to);
    }
  }

  void showArrowsToSide(int actor, eSide side, bool presentOnly) override {
    tovix2d::Node* from = arrowNode(Player, actor);
    if (from == nullptr) return;
    const int count = handOverCount(side);
    // The two vectors are filled together, so entry n of one belongs to entry n of the other. If
    // members 0 and 2 qualify, targets is {0, 2} and the count is 2. When none qualify, drawLines
    // is still called, with a count of 0.
    std::vector<int> targets;
    std::vector<tovix2d::Node*> nodes;
    for (int i = 0; i < count; ++i) {
      if (presentOnly && !BtlMns_CheckExsit(BtlMns_GetBtlMns(side, i))) continue;
      tovix2d::Node* to = arrowNode(side, i);
      if (to == nullptr) continue;
      targets.push_back(i);
      nodes.push_back(to);
    }
    arrowsTo(side).drawLines(actor, *from, side, static_cast<int>(nodes.size()), targets.data(), nodes.data());
  }

  // An actor's lines may have been drawn towards either side, so both sets are cleared for it.
  void hideArrows(int actorSlot) override {
    m_arrowsToPlayer->clearLines(actorSlot);
    m_arrowsToEnemy->clearLines(actorSlot);
  }
  void hideAllArrows() override {
    m_arrowsToPlayer->clearAllLines();
    m_arrowsToEnemy->clearAllLines();
  }
  void setArrowsGray(bool gray) override {
    m_arrowsToPlayer->setGray(gray);
    m_arrowsToEnemy->setGray(gray);
  }

  void refreshDown(eSide side, int index) override {
    if (Monster* m = monster(side, index)) m->applyGray();
  }
  void setTactics(eSide side, int index, std::optional<int32_t> tactics) override {
    if (Monster* m = monster(side, index)) m->setTactics(tactics);
  }
  void setHp(int index, int hp, int hpMax) override {
    if (Monster* m = monster(Player, index)) m->setHp(hp, hpMax);
  }
  void setMp(int index, int mp, int mpMax) override {
    if (Monster* m = monster(Player, index)) m->setMp(mp, mpMax);
  }
  void setItemWait(eSide side, int index, bool wait) override {
    if (Monster* m = monster(side, index)) m->setItemHighlight(wait);
  }
  // Runs over the recorded members rather than all four slots: with three records on one side and
  // one on the other, four plates are set.
  void setItemWaitAll(bool wait) override {
    for (int side = 0; side < 2; ++side) {
      const int n = static_cast<int>(m_records[static_cast<size_t>(side)].size());
      for (int i = 0; i < n; ++i) setItemWait(static_cast<eSide>(side), i, wait);
    }
  }
  void playDeath(eSide side, int index) override {
    if (Monster* m = monster(side, index)) m->playDeath();
  }
  void playDamage(eSide side, int index) override {
    if (Monster* m = monster(side, index)) m->playDamage();
  }
  void playRecovery(eSide side, int index) override {
    if (Monster* m = monster(side, index)) m->playRecovery();
  }
  void playAction(eSide side, int index) override {
    if (Monster* m = monster(side, index)) m->playAction();
  }
  void setWindowGray(bool gray) override {
    // The window base is null until setArrows has looked it up, and the call then does nothing.
    if (m_windowBase != nullptr) Corvane::Menu::Utils::setGrayOutNode(*m_windowBase, gray);
  }

private:
  // A side above 1 is a programming error.
  Monster* monster(eSide side, int index) const {
    const std::shared_ptr<Party>& party = m_parties.at(static_cast<size_t>(side));
    // Party hands back a Member made by the caller's factory, so the cast yields null for a null
    // member or one that is not a Monster. The public setters rely on that to skip it. A side
    // outside the array makes at() throw.
    return dynamic_cast<Monster*>(party->getMember(index));
  }
  // Where a member's lines start or end: its place in the panel.
  tovix2d::Node* arrowNode(eSide side, int index) const {
    Monster* m = monster(side, index);
    if (m == nullptr) return nullptr;
    // The parent is preferred; a plate without one stands in as the end point itself.
    return m->getParentNode() != nullptr ? m->getParentNode() : m;
  }
  // The set is chosen by the side the lines point to, not by the actor's side.
  ActionArrow& arrowsTo(eSide side) {
    return *std::array<ActionArrow*, 2>{m_arrowsToPlayer.get(), m_arrowsToEnemy.get()}.at(static_cast<size_t>(side));
  }

  std::array<std::vector<Record>, 2> m_records;
  std::array<std::shared_ptr<Party>, 2> m_parties;
  TouchCallback m_touch;
  tovix2d::RefPtr<ActionArrow> m_arrowsToPlayer;
  tovix2d::RefPtr<ActionArrow> m_arrowsToEnemy;
  tovix2d::RefPtr<tovix2d::Node> m_windowBase;
};

}  // namespace

// The order is fixed: the records give the party sizes, and the arrows are ready before the caller
// gets the object. Both sides build their members with the same factory.
std::shared_ptr<Status> Status::create(tovix2d::Node* parent, std::function<Member*()> factory) {
  auto status = std::make_shared<StatusImpl>(factory);
  status->readMembers();
  status->setParty(parent);
  status->setArrows(parent);
  return status;
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
