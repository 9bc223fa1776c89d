// What the search button would act on, and the talk and action icons over it.
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldPlayerCall.h"

using FieldPlayerCall::call;
using Vop::Mobile::Vector3;

namespace {
constexpr int32_t kStateJump = 14;
constexpr int32_t kStateJumpPlace = 15;
constexpr int32_t kStateHole = 16;
constexpr int32_t kStateSwim = 18;
constexpr int32_t kItemKindNoStop = 8;
constexpr int32_t kIconTalk = 0;
constexpr int32_t kIconAction = 1;
constexpr int32_t kIconJump = 2;
}  // namespace

// `best` is both input and output: an object already in it sets the distance to beat, so chained
// calls over several lists end with the nearest of them all. The result says whether this list
// replaced it, not whether `best` is set. With an NPC at distance 5 in `best` and a gimmick at 7,
// the gimmick search returns false and the NPC stays. A tie also keeps the earlier object.
bool FieldPlayer::SearchList(int32_t list, const FieldObject*& best) const {
  float bestDist = best != nullptr ? (best->getPos() - getPos()).length() : 1e8f;
  bool replaced = false;
  if (!m_links.candidates) return false;
  for (const FieldObject* o : m_links.candidates(list)) {
    if (o == nullptr) continue;
    const float d = (o->getPos() - getPos()).length();
    // The distance is compared first, so the area test runs just for objects that could win.
    if (d < bestDist && call(m_links.inActionArea, list, *o)) {
      best = o;
      bestDist = d;
      replaced = true;
    }
  }
  return replaced;
}

bool FieldPlayer::npcIsTalkArea(const FieldObject*& best) const {
  // Both searches are stored before the `||`, because short-circuiting would skip the master list
  // once an NPC was found, and a nearer master would be missed.
  const bool npc = SearchList(LIST_NPC, best);
  const bool master = SearchList(LIST_MASTER, best);
  return npc || master;
}

bool FieldPlayer::GimmickIsActionArea(const FieldObject*& best) const { return SearchList(LIST_GIMMICK, best); }

bool FieldPlayer::ItemIsActionArea(const FieldObject*& best) const { return SearchList(LIST_ITEM, best); }

bool FieldPlayer::CheckNearGimmick_StopAutoRun() const {
  return mActionTarget != nullptr && mActionTarget->getType() == OBJECT_TYPE_GIMMICK && !call(m_links.airPlate, *mActionTarget);
}

bool FieldPlayer::CheckNearItem_StopAutoRun() const {
  return mActionTarget != nullptr && mActionTarget->getType() == OBJECT_TYPE_ITEM &&
         call(m_links.itemKind, *mActionTarget) != kItemKindNoStop;
}

// Clears the display only; `mActionTarget` and `mSearchKind` keep their values.
void FieldPlayer::DeleteSearchEffect() {
  m_actionIcons[kIconAction].hide();
  m_actionIcons[kIconTalk].hide();
  call(m_links.stickButton, kIconAction, false);
  call(m_links.stickButton, kIconTalk, false);
  call(m_links.stickButton, kIconJump, false);
}

// Picks the target and search kind first, then updates icons and buttons from them. A running
// script, an unready field or a held field each leave every flag false, so the second half hides
// everything. A talk partner alone leaves the kind at SEARCH_NONE.
void FieldPlayer::SetSearchEffect() {
  mActionTarget = nullptr;
  mSearchKind = SEARCH_NONE;
  bool talk = false;
  bool action = false;
  bool buttons = false;
  const FieldObject* candidate = nullptr;
  if (call(m_links.scriptRuns)) {
    mSearchKind = SEARCH_SCRIPT;
  } else if (!call(m_links.fieldReady)) {
    mSearchKind = SEARCH_NOT_READY;
  } else if (FieldHeld()) {
    mSearchKind = SEARCH_STOPPED;
  } else {
    buttons = true;
    bool mineTalk = false;
    if (mState == kStateSwim) {
      if (WaterMoveEndIsActionArea()) {
        candidate = this;
        mSearchKind = SEARCH_WATER_OUT;
        action = true;
      }
    } else if (call(m_links.buttonMine, &mineTalk)) {
      mSearchKind = SEARCH_MINE;
      talk = mineTalk;
      action = !mineTalk;
    } else {
      talk = npcIsTalkArea(candidate);
      // True only if a gimmick is nearer than the talk partner already in `candidate`, which is
      // why it may cancel the talk. The item search below overrides both in the same way.
      if (GimmickIsActionArea(candidate)) {
        talk = false;
        mSearchKind = SEARCH_GIMMICK;
        action = true;
      }
      if (ItemIsActionArea(candidate)) {
        talk = false;
        mSearchKind = SEARCH_ITEM;
        action = true;
      }
      // Entering water is offered only when no object is in reach; the player then stands in as
      // the target.
      if (candidate == nullptr) {
        if (WaterMoveBeginIsActionArea()) {
          candidate = this;
          mSearchKind = SEARCH_WATER_IN;
          action = true;
        } else if (WaterMoveEndIsActionArea()) {
          candidate = this;
          mSearchKind = SEARCH_WATER_OUT;
          action = true;
        }
      }
    }
  }
  // Without a stick the kind is already set, but `mActionTarget` stays null and the icons are left
  // as they were.
  if (!call(m_links.hasStick)) return;
  mActionTarget = candidate;
  const EventMine* mine = mSearchKind == SEARCH_MINE ? call(m_links.nearestButtonMine) : nullptr;
  const bool autoRun = call(m_links.autoRun);
  const bool jump = buttons && autoRun && mAreaChangeMove == 0 && mState != kStateJump && mState != kStateJumpPlace &&
                    mState != kStateSwim;
  // Auto-run narrows the action icon to things that should stop the run, using the same item and
  // gimmick tests as the StopAutoRun checks. The search kind is not changed.
  if (autoRun) {
    if (mSearchKind == SEARCH_WATER_IN || mSearchKind == SEARCH_WATER_OUT) action = false;
    if (mSearchKind == SEARCH_ITEM && candidate != nullptr) action = call(m_links.itemKind, *candidate) != kItemKindNoStop;
    if (mSearchKind == SEARCH_GIMMICK && candidate != nullptr) action = !call(m_links.airPlate, *candidate);
  }
  Corvane::Field::ActionIcon& talkIcon = m_actionIcons[kIconTalk];
  Corvane::Field::ActionIcon& actionIcon = m_actionIcons[kIconAction];
  if (talk) {
    talkIcon.setTarget(mine != nullptr ? nullptr : candidate, mine);
    talkIcon.show();
  } else {
    talkIcon.hide();
  }
  call(m_links.stickButton, kIconTalk, talk);
  if (action) {
    actionIcon.setTarget(mine != nullptr ? nullptr : candidate, mine);
    actionIcon.show();
  } else {
    // Read before `hide()`, so that the run is stopped only on the update where the icon goes from
    // shown to hidden while a button mine is present.
    const bool wasShown = actionIcon.isShown();
    actionIcon.hide();
    bool ignored = false;
    if (wasShown && call(m_links.buttonMine, &ignored)) StopAutoRun(true);
  }
  call(m_links.stickButton, kIconAction, action);
  // Jump has the lowest priority: a talk or an action takes its place.
  call(m_links.stickButton, kIconJump, jump && mState != kStateHole && !action && !talk);
}
