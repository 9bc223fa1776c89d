/*
 * Shows a party row and an optional standby row of monster plates and lets the player rearrange
 * them by dragging. Touch callbacks only record the selection and the release; updateCallback then
 * works out, frame by frame, a preview of each row for the touch position. While the drag lasts
 * the preview drives the highlights, and on release commit turns it into the new row contents.
 * Plates of other widgets use the same preview through setExternalDragPlate and dropExternalPlate.
 * The saved party changes only in writeBack.
 */
#include "Corvane/Menu/Formation/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>

#include "Base/Exception.h"
#include "Battle/BtlMns.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSlot.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Formation {
namespace {

constexpr int kAllBits = ~0;
constexpr int kSlotCount = 4;
constexpr const char* kClip = "c_member_change";
using Plates = std::deque<MonsterPlate*>;

// slotSize counts from 0: a plate of size 0 takes 1 slot, one of size 1 takes 2.
int slotsOf(const MonsterPlate& p) { return p.monsterPlateInfo().slotSize() + 1; }

int slotsOf(const Plates& plates) {
  int t = 0;
  for (const MonsterPlate* p : plates) t += slotsOf(*p);
  return t;
}

bool contains(const Plates& plates, const MonsterPlate* p) {
  return std::find(plates.begin(), plates.end(), p) != plates.end();
}

int positionOf(const Plates& plates, const MonsterPlate* p) {
  auto it = std::find(plates.begin(), plates.end(), p);
  return it != plates.end() ? static_cast<int>(it - plates.begin()) : -1;
}

// The battle record decides when there is one; an info with neither record counts as not living.
bool isLiving(const MonsterPlateInfo& info) {
  if (info.battleMonster != nullptr) return info.battleMonster->prm.death == 0;
  return info.field != nullptr && info.field->prm.death == 0;
}

// One row. plates is what is shown, preview is what a drop at the current position would give, and
// infos is the content as of the last rebuild. initial keeps the content given at construction for
// isPartyUnchanged. The plate pointers do not own; m_all does.
struct Row {
  int index = 0;
  int slotCount = kSlotCount;
  std::vector<MonsterPlateInfo> infos;
  std::vector<MonsterPlateInfo> initial;
  Plates plates;
  Plates preview;
  MonsterSlot* slot = nullptr;
  bool showMark = false;
  std::vector<MonsterPlate*> spare;
  tovix2d::Node* back = nullptr;
  bool backShown = false;

  // Counts slots, not plates: two plates taking 1 and 2 slots leave 1 of 4 free.
  int freeSlots() const { return slotCount - slotsOf(plates); }
  // The plates of the row that its preview leaves out.
  Plates pushedOut() const {
    Plates out;
    for (MonsterPlate* p : plates) {
      if (!contains(preview, p)) out.push_back(p);
    }
    return out;
  }
};

class WindowImpl final : public Window {
public:
  WindowImpl(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby, bool withStandby,
             bool showAssignMark)
      : m_with_standby(withStandby) {
    // Without a standby row the standby argument is dropped and m_rows[1] does not exist, so each
    // access to it has to be guarded by m_with_standby. The vector is not resized later, which
    // keeps Row pointers valid.
    m_rows.resize(withStandby ? 2 : 1);
    m_rows[0].infos = std::move(party);
    if (withStandby) m_rows[1].infos = std::move(standby);
    for (Row& r : m_rows) {
      r.initial = r.infos;
      r.showMark = showAssignMark;
    }
  }

  ~WindowImpl() override {
    // The listener's callback captures this, so it must leave the dispatcher before the window is
    // gone.
    if (m_decision_listener != nullptr) m_decision_listener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_formation.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    for (size_t i = 0; i < m_rows.size(); ++i) {
      Row& r = m_rows[i];
      r.index = static_cast<int>(i);
      tovix2d::RefPtr<MonsterSlot> slot = MonsterSlot::create();
      slot->set(r.infos);
      tovix2d::Node& slotParent = Tovix2dEx::child(nodeTree(), i == 0 ? "node_member_slot_party" : "node_member_slot_status");
      slotParent.addChild(slot.get());
      if (dynamic_cast<tovix2d::Scene*>(&slotParent) == nullptr) Tovix2dEx::adjustPosition(*slot);
      r.slot = slot.get();
      // Each row gets four plates at once. With 3 infos, plates 0 to 2 are shown and the fourth,
      // with an empty info, waits in spare outside the scene tree.
      for (int k = 0; k < kSlotCount; ++k) {
        const bool shown = k < static_cast<int>(r.infos.size());
        MonsterPlate& p = makePlate(shown ? r.infos[static_cast<size_t>(k)] : MonsterPlateInfo(nullptr, nullptr), r);
        if (shown) {
          r.plates.push_back(&p);
          root.addChild(&p);
        } else {
          r.spare.push_back(&p);
        }
      }
      layout(r);
      r.back = &Tovix2dEx::child(nodeTree(), i == 0 ? "node_back_plate_party" : "node_back_plate_standby");
      showBack(r, false);
    }
    tovix2d::Node& favorite = Tovix2dEx::child(nodeTree(), "node_favorite");
    favorite.setVisible(!m_with_standby);
    if (!m_with_standby) {
      Tovix2dEx::child<tovix2d::Label>(favorite, "lab_plate").setString(Ui::Utils::message(4, 17, 28));
      Tovix2dEx::child(nodeTree(), "node_back_plate_standby").setVisible(false);
      // The favourite caption stands in the standby panel's place.
      if (tovix2d::Node* panel = Tovix2dEx::findChild(nodeTree(), "node_win_standby")) panel->setVisible(false);
    }
    m_decision_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_win_button", "node_btn_decision"),
                                                   [this](tovix2d::Node&) {
                                                     if (!m_decide_cb) return;
                                                     Se::playDecide();
                                                     // Calls a copy, so the callback may replace
                                                     // m_decide_cb without destroying the function that
                                                     // is running.
                                                     const auto call = m_decide_cb;
                                                     call(*this);
                                                   }));
    m_party_empty = Tovix2dEx::findChild<tovix2d::Label>(root, "lab_no_monster_party");
    m_standby_empty = Tovix2dEx::findChild<tovix2d::Label>(root, "lab_no_monster_stanby");
    // Either label may be absent from the layout. Those found start hidden, and updateDecideButton
    // below shows them for empty rows.
    for (tovix2d::Label* l : {m_party_empty, m_standby_empty}) {
      if (l == nullptr) continue;
      l->setString(Ui::Utils::message(4, 26, 102));
      l->setVisible(false);
    }
    updateDecideButton();
  }

  // Handles one case a frame: the window's own plate being dragged or just released, else an
  // external plate being dragged, else the idle state, which clears the highlights and back panels
  // left over from a drag.
  void updateCallback(float) override {
    MonsterPlate* s = m_selected;
    const std::optional<tovix2d::Vec2> drag = s != nullptr ? s->touchMovedPosition() : std::nullopt;
    if (s != nullptr && (drag || m_released)) {
      // On release the stored position is used, as the plate may no longer report one.
      dragFrame(*s, m_released ? m_release_position : *drag);
    } else if (m_external != nullptr && m_external->touchMovedPosition()) {
      externalPreview(*m_external->touchMovedPosition());
      for (Row& r : m_rows) highlight(r, m_external);
    } else {
      for (Row& r : m_rows) {
        for (MonsterPlate* p : r.plates) {
          if (p != s) p->setVisibleEffect(false);
        }
        // Tested first, because showBack would otherwise go to the animation manager for both rows
        // in each idle frame.
        if (r.backShown) showBack(r, false);
      }
    }
    // A release is handled in one update only; leaving the flag set would repeat the drop in the
    // next frame.
    m_released = false;
  }

  // --- rows and selection ---

  std::vector<MonsterPlateInfo> party() const override { return m_rows[0].infos; }
  // Throws std::out_of_range when the window was made without a standby row.
  std::vector<MonsterPlateInfo> standby() const override { return standbyRow().infos; }

  void clearSelect() override {
    for (Row& r : m_rows) {
      for (MonsterPlate* p : r.plates) p->setVisibleEffect(false);
    }
    m_selected = nullptr;
  }

  void select(unsigned uid) override {
    for (Row& r : m_rows) {
      for (MonsterPlate* p : r.plates) {
        const bool match = p->uid() == uid;
        p->setVisibleEffect(match);
        if (match) m_selected = p;
      }
    }
  }

  std::optional<MonsterPlateInfo> selectedMonsterPlateInfo() const override {
    if (m_selected == nullptr) return std::nullopt;
    return m_selected->monsterPlateInfo();
  }

  bool isSelectedPlateTouching() const override { return m_selected != nullptr && m_selected->isTouching(); }

  // Hooks the spare plates as well, since applyList may bring them into a row later. An empty
  // callback removes the hooks.
  void setDoubleTouchCallback(PlateCallback f) override {
    m_double_cb = std::move(f);
    for (Row& r : m_rows) {
      auto hook = [&](MonsterPlate* p) {
        if (!m_double_cb) {
          p->setDoubleTouchCallback(nullptr);
          return;
        }
        p->setDoubleTouchCallback([this](MonsterPlate& plate) {
          // A double touch on a plate that is not selected only selects it; the callback runs for
          // the selected plate.
          if (&plate != m_selected) {
            touchBegan(plate);
          } else if (m_double_cb) {
            const auto call = m_double_cb;
            call(plate);
          }
        });
      };
      for (MonsterPlate* p : r.plates) hook(p);
      for (MonsterPlate* p : r.spare) hook(p);
    }
  }

  // The number is the count of free slots in the dragged plate's row. Without a drag the answer is
  // a null plate and 0.
  std::pair<MonsterPlate*, int> getDraggingPlate() const override {
    if (m_selected == nullptr || !m_selected->touchMovedPosition()) return {nullptr, 0};
    const Row* r = rowOf(m_selected);
    return {m_selected, r != nullptr ? r->freeSlots() : 0};
  }

  void setDropOutsideCallback(DropOutsideCallback f) override { m_outside_cb = std::move(f); }

  void replacePlateInfo(MonsterPlate& plate, const MonsterPlateInfo& info) override {
    m_changed = true;
    if (Row* r = rowOf(&plate)) {
      plate.setVisibleEffect(false);
      plate.resetMonsterPlateInfo(info);
      plate.playIconEffect();
      // Brings infos up to date with the plate; updateDecideButton reads infos and so has to come
      // after it.
      rebuild(*r);
    }
    updateDecideButton();
    m_selected = nullptr;
  }

  void removePlate(MonsterPlate& plate) override {
    m_changed = true;
    if (Row* r = rowOf(&plate)) {
      // The plate is kept as a spare and not destroyed; rebuild then closes the gap by centring
      // the remaining plates.
      toSpare(*r, &plate);
      rebuild(*r);
    }
    updateDecideButton();
    m_selected = nullptr;
  }

  // --- plates of other widgets ---

  void setExternalDragPlate(MonsterPlate* plate) override { m_external = plate; }

  std::optional<std::optional<std::vector<MonsterPlateInfo>>> dropExternalPlate(
      MonsterPlate& plate, const tovix2d::Vec2& position) override {
    using Answer = std::optional<std::optional<std::vector<MonsterPlateInfo>>>;
    // Three answers are possible. An empty outer optional means the drop missed the rows; a set
    // outer with an empty inner one means it hit a row panel but was refused; a list, possibly
    // empty, means it was accepted and holds the infos pushed out.
    Row* target = externalPreview(position, &plate);
    if (target == nullptr) {
      for (Row& r : m_rows) {
        if (Tovix2dEx::isContains(*r.back, position)) return Answer(std::optional<std::vector<MonsterPlateInfo>>());
      }
      return Answer();
    }
    if (isUnknownIcon(plate.monsterPlateInfo().field)) return Answer(std::optional<std::vector<MonsterPlateInfo>>());
    std::vector<MonsterPlateInfo> out;
    // pushedOut returns a copy, so toSpare may erase from the row during the loop. The infos are
    // read before commit, which clears the preview and may give spare plates new contents.
    for (MonsterPlate* p : target->pushedOut()) {
      out.push_back(p->monsterPlateInfo());
      toSpare(*target, p);
    }
    m_changed = true;
    // Takes over the info of the external plate; the plate itself does not join the row.
    commit(plate);
    return Answer(std::optional<std::vector<MonsterPlateInfo>>(std::move(out)));
  }

  bool isCustomMonsterPushedOut() override {
    if (m_external == nullptr || !m_external->touchMovedPosition()) return false;
    // Recomputes the preview for the current touch position, which also updates the back panels,
    // so this query is not free of side effects.
    Row* target = externalPreview(*m_external->touchMovedPosition(), m_external);
    if (target == nullptr) return false;
    for (MonsterPlate* p : target->pushedOut()) {
      const MONSTER_INFO* m = p->monsterPlateInfo().field;
      if (m != nullptr && EnmyKind_CheckCustomMonster(m->kind)) return true;
    }
    return false;
  }

  // --- decision and game state ---

  void showDecideButtonWhenChanged(bool on) override {
    // Mode 1 shows the button only after a change, mode 2 without one; both also need a living
    // party member.
    m_decide_mode = on ? 1 : 0;
    updateDecideButton();
  }
  void showDecideButton(bool on) override {
    m_decide_mode = on ? 2 : 0;
    updateDecideButton();
  }
  void setDecideCallback(DecideCallback f) override { m_decide_cb = std::move(f); }
  bool isChanged() const override { return m_changed; }

  // Compares record pointers position by position with the initial party. Swapping A, B to B, A
  // gives false and swapping back gives true again, while isChanged stays true.
  bool isPartyUnchanged() const override {
    const Row& r = m_rows[0];
    if (r.infos.size() != r.initial.size()) return false;
    for (size_t i = 0; i < r.infos.size(); ++i) {
      if (r.infos[i].field != r.initial[i].field || r.infos[i].battleMonster != r.initial[i].battleMonster) return false;
    }
    return true;
  }

  void writeBack() override {
    // Checked first: a window without a standby row must not leave the saved rows cleared.
    const Row& standbyRow = this->standbyRow();
    SynGame_ClearPartyAndStandby();
    // Saves from left to right, so the row order becomes the saved order; an info without a record
    // is passed on as uid 0.
    for (const MonsterPlateInfo& i : m_rows[0].infos) SynGame_AddParty(i.field != nullptr ? i.field->uid : 0u);
    for (const MonsterPlateInfo& i : standbyRow.infos) SynGame_AddStandby(i.field != nullptr ? i.field->uid : 0u);
  }

  void lockTouch(bool lock) override {
    for (Row& r : m_rows) {
      for (MonsterPlate* p : r.plates) p->enablePause(lock);
    }
    if (m_decision_listener != nullptr) m_decision_listener->setDisable(lock, kAllBits);
  }

  void resetMembers(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby) override {
    // Runs while the old plates are still in their rows, so that their effects are switched off
    // too.
    clearSelect();
    applyList(m_rows[0], party);
    if (m_with_standby) applyList(m_rows[1], standby);
    // applyList changes only the plates; rebuild makes infos, slot display and positions follow.
    for (Row& r : m_rows) rebuild(r);
    m_changed = true;
    updateDecideButton();
  }

  std::vector<MonsterPlate*> rowPlates(int row) const override {
    // Row 0 is the party and 1 the standby row; at() throws for a row that does not exist.
    const Row& r = m_rows.at(static_cast<size_t>(row));
    return std::vector<MonsterPlate*>(r.plates.begin(), r.plates.end());
  }

private:
  const Row& standbyRow() const {
    if (!m_with_standby) throw std::out_of_range("Formation::Window: no standby row");
    return m_rows[1];
  }

  MonsterPlate& makePlate(const MonsterPlateInfo& info, const Row& r) {
    tovix2d::RefPtr<MonsterPlate> plate = MonsterPlate::create(info);
    plate->setVisibleDeath(true, false);
    plate->enableTapAnimation(true);
    plate->enableDrag(true);
    plate->setVisibleSizeIcon(true);
    plate->setVisibleStatusIcon(true);
    plate->setVisiblePartyStandbyIcon(r.showMark);
    plate->setSelectCallback([this](MonsterPlate& p) { touchBegan(p); });
    // Only records the release; the drop itself is done by the next updateCallback. The z order
    // goes back to 0 after touchBegan raised it to keep the plate above its siblings.
    plate->setReleaseCallback([this](MonsterPlate& p, const tovix2d::Vec2& at) {
      p.setLocalZOrder(0);
      m_released = true;
      m_release_position = at;
    });
    // This reference keeps the plate alive while it has no parent, which the raw pointers in the
    // rows rely on.
    m_all.push_back(plate);
    return *plate;
  }

  void touchBegan(MonsterPlate& p) {
    // Has to come first, as it clears m_selected and the effects of the shown plates.
    clearSelect();
    m_selected = &p;
    p.setVisibleEffect(true);
    p.setLocalZOrder(1);
  }

  // Gives null for a spare plate and for a plate of another widget.
  Row* rowOf(const MonsterPlate* p) {
    for (Row& r : m_rows) {
      if (contains(r.plates, p)) return &r;
    }
    return nullptr;
  }
  const Row* rowOf(const MonsterPlate* p) const {
    for (const Row& r : m_rows) {
      if (contains(r.plates, p)) return &r;
    }
    return nullptr;
  }

  // Numbers start at 1: the first marker of row 0 is node_monster_plate_party01, the second of row
  // 1 node_monster_plate_status02.
  tovix2d::Node* marker(const Row& r, int number) {
    char name[48];
    std::snprintf(name, sizeof(name), "node_monster_plate_%s%02d", r.index == 0 ? "party" : "status", number);
    return Tovix2dEx::findChild(nodeTree(), name);
  }

  tovix2d::Node& requiredMarker(const Row& r, int number) {
    return ::refOfThrow(marker(r, number), "findMonsterPlateMarkerNode(index)", "Classes/Corvane/Menu/Formation/Window",
                        0, "monsterPlateMarkerNode");
  }

  // Centres the plates between the first and last marker, one marker pitch apart whatever their
  // slot size. With markers at x 0, 100, 200 and 300 the centre is 150, so two plates stand at 100
  // and 200, three at 50, 150 and 250. Markers 1 and 2 are required; the search for more ends at
  // the first number missing.
  void layout(Row& r) {
    const tovix2d::Vec2 first = requiredMarker(r, 1).getPosition();
    const float x1 = requiredMarker(r, 2).getPositionX();
    const float pitch = std::fabs(x1 - first.x);
    float last = x1;
    for (int n = 3; tovix2d::Node* m = marker(r, n); ++n) last = m->getPositionX();
    const float c = (first.x + last) / 2;
    const float n = static_cast<float>(r.plates.size());
    for (size_t k = 0; k < r.plates.size(); ++k) {
      r.plates[k]->setPosition(tovix2d::Vec2(c - (n * pitch - pitch) / 2 + static_cast<float>(k) * pitch, first.y));
    }
  }

  void showBack(Row& r, bool show) {
    // Stored before the early return, so the flag is right even without an animation manager.
    r.backShown = show;
    r.back->setVisible(show);
    creator::AnimationManager* anim = animationManager();
    if (anim == nullptr) return;
    if (show) {
      anim->playAnimationClip(r.back, kClip);
    } else if (anim->hasAnimationClip(r.back, kClip)) {
      anim->stopAnimationClip(r.back, kClip);
    }
  }

  // Acts only on a change. The previews call this in every frame of a drag, and calling showBack
  // each time would play the clip anew.
  void setBack(Row& r, bool show) {
    if (show != r.backShown) showBack(r, show);
  }

  void toSpare(Row& r, MonsterPlate* p) {
    auto it = std::find(r.plates.begin(), r.plates.end(), p);
    if (it == r.plates.end()) return;
    r.plates.erase(it);
    r.spare.push_back(p);
    // Without clean-up: the plate comes back later with its listeners and clips.
    p->removeFromParentAndCleanup(false);
  }

  // Has to follow each change to plates, since party(), writeBack and the decide button read
  // infos.
  void rebuild(Row& r) {
    r.infos.clear();
    for (MonsterPlate* p : r.plates) r.infos.push_back(p->monsterPlateInfo());
    r.slot->set(r.infos);
    layout(r);
  }

  // The row's plates take the new list by position; surplus plates become spare ones, missing
  // ones come from the spares.
  void applyList(Row& r, const std::vector<MonsterPlateInfo>& list) {
    while (r.plates.size() > list.size()) toSpare(r, r.plates.back());
    // Plates are reused by position: with plates P1, P2 and a list of three, P1 and P2 take the
    // first two infos and a spare or new plate takes the third. A plate can thus show another
    // monster afterwards.
    for (size_t k = 0; k < list.size(); ++k) {
      if (k < r.plates.size()) {
        r.plates[k]->resetMonsterPlateInfo(list[k]);
        continue;
      }
      MonsterPlate* p = nullptr;
      if (!r.spare.empty()) {
        p = r.spare.back();
        r.spare.pop_back();
      } else {
        p = &makePlate(list[k], r);
      }
      Tovix2dEx::child(nodeTree(), "node_root").addChild(p);
      p->resetMonsterPlateInfo(list[k]);
      r.plates.push_back(p);
    }
  }

  // 0: the row is not concerned; 1: insertion; 2: exchange.
  int previewRow(Row& r, MonsterPlate& s, const tovix2d::Vec2& at) {
    // Starts from the current plates, so an answer of 0 leaves a preview that changes nothing.
    r.preview = r.plates;
    if (!Tovix2dEx::isContains(*r.back, at)) return 0;
    if (r.plates.empty()) {
      r.preview.push_back(&s);
      return 1;
    }
    // The only plate of a row has no other place to go within it.
    if (r.plates.size() == 1 && r.plates.front() == &s) return 0;
    // Finds the plate nearest to the touch: d is its index and e its signed horizontal distance,
    // negative to the left. On a tie the plate further left wins.
    int d = 0;
    float e = 0;
    for (size_t i = 0; i < r.plates.size(); ++i) {
      tovix2d::Node& node = r.plates[i]->touchNode();
      float dist = 0;
      if (r.plates[i] == &s) {
        tovix2d::Node* parent = node.getParent();
        dist = (parent != nullptr ? parent->convertToNodeSpace(at).x : at.x) +
               (parent != nullptr ? Tovix2dEx::positionForAdjust(node).x : 0.0f);
      } else {
        const float x = node.convertToNodeSpace(at).x;
        const float w = node.getContentSize().width;
        // Within the plate's width the distance is 0, otherwise it is measured from the anchor.
        // With width 80 and anchor 0.5, x 30 gives 0, x 100 gives 60 and x -20 gives -60.
        dist = (x >= 0 && x <= w) ? 0.0f : x - w * node.getAnchorPoint().x;
      }
      if (i == 0 || std::fabs(dist) < std::fabs(e)) {
        d = static_cast<int>(i);
        e = dist;
      }
    }
    if (r.preview[static_cast<size_t>(d)] == &s) return 0;
    // Only a touch beside the outer edge of the first or last plate counts as an insertion;
    // between two plates the nearer one is the target of an exchange.
    const bool front = e < 0 && d == 0;
    const bool back = e > 0 && d == static_cast<int>(r.preview.size()) - 1;
    const int own = positionOf(r.preview, &s);
    // Move within the plate's own row, so the slot total stays the same. In A, B, C, dragging C to
    // the left of A gives C, A, B, and dragging C onto A gives C, B, A.
    if (own >= 0) {
      if (front || back) {
        r.preview.erase(r.preview.begin() + own);
        if (front) {
          r.preview.push_front(&s);
        } else {
          r.preview.push_back(&s);
        }
        return 1;
      }
      std::swap(r.preview[static_cast<size_t>(own)], r.preview[static_cast<size_t>(d)]);
      return 2;
    }
    int answer = 2;
    if (front) {
      r.preview.push_front(&s);
      d = 0;
      answer = 1;
    } else if (back) {
      r.preview.push_back(&s);
      d = static_cast<int>(r.preview.size()) - 1;
      answer = 1;
    } else {
      r.preview[static_cast<size_t>(d)] = &s;
    }
    // A plate from elsewhere may overfill the row. Neighbours are then dropped at d+1, d-1, d+2,
    // d-2 and so on until the rest fits; d itself is not visited. If S (2 slots) replaces A in
    // A(1), B(1), C(2), the total is 5, so B goes and S, C remain with 4.
    int t = slotsOf(r.preview);
    std::vector<bool> gone(r.preview.size(), false);
    for (int k = 1; t > r.slotCount && k <= 2 * r.slotCount; ++k) {
      const int at2 = (k % 2 == 1) ? d + (k + 1) / 2 : d - k / 2;
      if (at2 < 0 || at2 >= static_cast<int>(r.preview.size()) || gone[static_cast<size_t>(at2)]) continue;
      gone[static_cast<size_t>(at2)] = true;
      t -= slotsOf(*r.preview[static_cast<size_t>(at2)]);
    }
    Plates kept;
    for (size_t i = 0; i < r.preview.size(); ++i) {
      if (!gone[i]) kept.push_back(r.preview[i]);
    }
    r.preview = kept;
    return answer;
  }

  // Previews every row; the first one concerned is the hovered row, the later ones are reset.
  Row* previewRows(MonsterPlate& s, const tovix2d::Vec2& at) {
    Row* hovered = nullptr;
    for (Row& r : m_rows) {
      if (hovered != nullptr) {
        // Resetting the later rows keeps the plate from being previewed as a newcomer in two rows
        // at once.
        r.preview = r.plates;
        setBack(r, false);
        continue;
      }
      const int answer = previewRow(r, s, at);
      setBack(r, answer != 0);
      if (answer != 0) hovered = &r;
    }
    return hovered;
  }

  void dragFrame(MonsterPlate& s, const tovix2d::Vec2& at) {
    Row* hovered = previewRows(s, at);
    if (hovered != nullptr && m_with_standby) {
      // For a plate that comes from the other row, the plates it pushes out take its place there.
      // With party A, B and standby C, D, dragging A onto D first gives the party preview D, A, B;
      // the loop below removes A, leaving D, B against C, A.
      Row& other = m_rows[hovered == &m_rows[0] ? 1 : 0];
      const int place = positionOf(other.preview, &s);
      if (place >= 0) {
        const Plates out = hovered->pushedOut();
        other.preview.insert(other.preview.begin() + place, out.begin(), out.end());
      }
      for (Row& r : m_rows) {
        // The hovered row is the one with its back panel shown, so the dragged plate stays only in
        // that row's preview.
        if (!r.backShown) {
          if (auto it = std::find(r.preview.begin(), r.preview.end(), &s); it != r.preview.end()) r.preview.erase(it);
        }
      }
      // An exchange has to fit both rows. If a 1-slot plate leaves a full row and a 2-slot one
      // would come in, that row would need 5 slots, so both previews return to the current order.
      if (slotsOf(m_rows[0].preview) > m_rows[0].slotCount || slotsOf(m_rows[1].preview) > m_rows[1].slotCount) {
        for (Row& r : m_rows) r.preview = r.plates;
      }
    }
    if (hovered != nullptr) {
      if (m_released) {
        commit(s);
        Se::playMonsterSet();
      } else {
        for (Row& r : m_rows) highlight(r, &s);
      }
      return;
    }
    if (!m_released) {
      // No row is hovered, so previews equal plates and this switches the highlights off.
      for (Row& r : m_rows) highlight(r, &s);
      return;
    }
    if (!m_outside_cb) return;
    for (Row& r : m_rows) {
      // A release on a panel that changes nothing, such as on the plate's own place, is not a drop
      // outside.
      if (Tovix2dEx::isContains(*r.back, at)) return;
    }
    const Row* own = rowOf(&s);
    const auto call = m_outside_cb;
    call(*this, s, at, own != nullptr ? own->freeSlots() : 0);
  }

  // The target row of a plate of another widget, or none.
  Row* externalPreview(const tovix2d::Vec2& at, MonsterPlate* plate = nullptr) {
    // Without a plate argument m_external is used and must not be null.
    MonsterPlate& e = plate != nullptr ? *plate : *m_external;
    Row* target = nullptr;
    for (Row& r : m_rows) {
      if (target != nullptr) {
        r.preview = r.plates;
        setBack(r, false);
        continue;
      }
      const int answer = previewRow(r, e, at);
      setBack(r, answer != 0);
      if (answer == 0) continue;
      // An insertion must not push a plate out, whereas an exchange may. In a full row A, B, C, D
      // of 1-slot plates, a drop to the left of A is refused, while a drop on B replaces B. The
      // panel of the refused row stays shown.
      if (answer == 1 && !r.pushedOut().empty()) {
        r.preview = r.plates;
        continue;
      }
      target = &r;
    }
    return target;
  }

  void highlight(Row& r, const MonsterPlate* x) {
    // Lights the plates that would leave or change their order. Plates merely shifted by an
    // insertion stay dark: from A, B to S, A, B the row grows by 1 and A goes from 0 to 1. From A,
    // B, C to C, B, A with C dragged, only A lights up.
    const int grow = static_cast<int>(r.preview.size()) - static_cast<int>(r.plates.size());
    for (size_t i = 0; i < r.plates.size(); ++i) {
      MonsterPlate* p = r.plates[i];
      if (p == x) continue;
      const int j = positionOf(r.preview, p);
      const int at = static_cast<int>(i);
      p->setVisibleEffect(r.preview.empty() || j < 0 || (at != j && at + grow != j));
    }
  }

  void commit(MonsterPlate& s) {
    // Read first, because applyList may give this plate another monster.
    const uint32_t uid = s.uid();
    std::vector<std::vector<MonsterPlateInfo>> lists;
    // All previews are copied to infos before a plate is changed; the second row's preview may
    // hold plates that applyList overwrites while handling the first.
    for (Row& r : m_rows) {
      std::vector<MonsterPlateInfo> list;
      for (MonsterPlate* p : r.preview) list.push_back(p->monsterPlateInfo());
      lists.push_back(std::move(list));
      r.preview.clear();
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
      Row& r = m_rows[i];
      m_changed = m_changed || r.backShown;
      // A copy, since rebuild below replaces infos and the effects need the old order.
      const std::vector<MonsterPlateInfo> before = r.infos;
      applyList(r, lists[i]);
      bool any = false;
      for (MonsterPlate* p : r.plates) {
        const MONSTER_INFO* m = p->monsterPlateInfo().field;
        // Plays the icon effect on plates whose record was not in this row before.
        if (std::none_of(before.begin(), before.end(), [m](const MonsterPlateInfo& b) { return b.field == m; })) {
          p->playIconEffect();
          any = true;
        }
      }
      // With no newcomer and an equal count the row was at most reordered, so the effect goes to
      // the positions whose record differs: 0 and 2 when A, B, C becomes C, B, A.
      if (!any && before.size() == r.plates.size()) {
        for (size_t k = 0; k < r.plates.size(); ++k) {
          if (r.plates[k]->monsterPlateInfo().field != before[k].field) r.plates[k]->playIconEffect();
        }
      }
      rebuild(r);
      for (MonsterPlate* p : r.plates) {
        const bool match = p->uid() == uid;
        p->setVisibleEffect(match);
        // The selection follows the monster, not the plate: after swapping A and B, the second
        // plate shows A and becomes the selected one.
        if (match) m_selected = p;
      }
    }
    updateDecideButton();
  }

  // Reads infos, so it has to run after rebuild. Without a living party member the button is
  // hidden in every mode.
  void updateDecideButton() {
    const bool living = std::any_of(m_rows[0].infos.begin(), m_rows[0].infos.end(), isLiving);
    Tovix2dEx::child(nodeTree(), "node_win_button")
        .setVisible(living && (m_decide_mode == 2 || (m_decide_mode == 1 && m_changed)));
    if (m_party_empty != nullptr) m_party_empty->setVisible(m_rows[0].infos.empty());
    if (m_standby_empty != nullptr && m_with_standby) m_standby_empty->setVisible(m_rows[1].infos.empty());
  }

  // Index 0 is the party; index 1 exists only with m_with_standby.
  std::vector<Row> m_rows;
  MonsterPlate* m_selected = nullptr;
  // Set by the release callback and used up by the next updateCallback; m_release_position has a
  // meaning only while this is true.
  bool m_released = false;
  tovix2d::Vec2 m_release_position;
  DecideCallback m_decide_cb;
  bool m_with_standby;
  // Once true it stays true for the life of the window, even if the old order is restored.
  bool m_changed = false;
  // 0 hides the button, 1 shows it after a change, 2 shows it regardless of changes.
  int m_decide_mode = 0;
  // Borrowed from another widget and read in updateCallback, so it has to be reset to null before
  // that plate is destroyed.
  MonsterPlate* m_external = nullptr;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_decision_listener;
  DropOutsideCallback m_outside_cb;
  PlateCallback m_double_cb;
  tovix2d::Label* m_party_empty = nullptr;
  tovix2d::Label* m_standby_empty = nullptr;
  // Every plate made, shown or spare: plates are never destroyed while the window lives.
  std::vector<tovix2d::RefPtr<MonsterPlate>> m_all;
};

}  // namespace

tovix2d::RefPtr<Window> Window::create(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby,
                                       bool withStandby, bool showAssignMark) {
  return Tovix2dEx::createNode<WindowImpl, Window>(std::move(party), std::move(standby), withStandby, showAssignMark);
}

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
