/*
 * Plays the contest of field traits at a battle's start, one step per frame, and applies the field
 * attribute of the last entry. BtlSTDuel_Init moves the matching entries from the caller's list
 * into g_mod; BtlSTDuel_Main then runs firstFrame once and running until the state is kFinished.
 * In running, the sub-step goes 10, 20, 30, 40 for an entry with a successor and 10, 20, 60 to 90
 * for the last, with a detour through 100 to 109 where BtlTkgIsMistHideAct holds. The step bytes
 * live outside g_mod and Init does not touch them, so the end of the duel must put sub back to 0.
 */
#include "Battle/BtlSTDuel.h"

#include <algorithm>
#include <memory>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatTbl.h"

namespace {

using BtlSeqDetail::hasFeat;
using BtlSeqDetail::present;
using BtlSeqDetail::StepByte;

enum : uint8_t { kFirstFrame, kRunning, kFinished };

constexpr int kDuelEffect = 95;

struct Module {
  uint8_t state;
  std::unique_ptr<BtlFeatPrio[]> list;
  int8_t count;
  uint8_t side;
  int efc;
  bool loaded;  // effect 95 was read
};

Module g_mod;

struct Steps {
  StepByte sub, cnt, pass, idx, camSide;
};

Steps& steps() {
  static Steps s;
  return s;
}

// These are trait numbers, while fieldOf takes the work number that Feat_GetFeatWork gives for a
// trait. The two lists are not interchangeable, even though 259 and 260 stand in both.
bool fieldFeat(int t) { return t == 127 || t == 236 || t == 255 || t == 256 || t == 259 || t == 260; }

bool count(unsigned char& cnt, int n) { return BtlSeqDetail::tempoPassed(cnt, n); }

struct Field {
  unsigned short bits;
  bool turns;  // extra turns by traits 368 and 868
};

// An unlisted work number gives no bits and no extra turns.
Field fieldOf(int work) {
  switch (work) {
    case 219: return {1, true};
    case 226: return {2, false};
    case 231: return {16, true};
    case 257: return {32, false};
    case 259: return {64, true};
    case 260: return {128, true};
    default: return {0, false};
  }
}

const BtlFeatPrio& current() { return g_mod.list[steps().idx()]; }

int invokeEffect(int work) {
  const ACTTBL* r = Action_GetActInfo(work);
  return r != nullptr ? r->efc_invoke : 0;
}

void announce() {
  Module& s = g_mod;
  Steps& st = steps();
  const BtlFeatPrio& e = current();
  // The camera is set again only when the speaking side changes, so two entries in a row from one
  // side keep the shot.
  if (st.camSide() != s.side) {
    BtlCam_SetCamOneSideFront(s.side);
    st.camSide() = s.side;
  }
  BtlEfc_SetEffectObject(kDuelEffect, e.mns, 255);
  D2BtlOpenWndMsgData(8, 0, Feat_GetMsg(e.feat), true, 2, D2BtlGetTextColor(Feat_IsPartnerFeat(e.feat)));
  BtlSnd_PlayStr(16777450, 1);
  st.cnt() = 0;
  st.sub() = 20;
}

void firstFrame() {
  Module& s = g_mod;
  BtlMns_SetMotAnimAll(0, true);
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  }
  // Entry 0 exists here: Init chooses kFirstFrame only with a count above 0 and takes no entry
  // without a monster.
  s.side = static_cast<uint8_t>(s.list[0].mns->side);
  BtlCam_SetCamOneSideFront(s.side);
  BtlCam_ClearMoveTgt();
  BtlEfc_ReadEffectData(kDuelEffect);
  s.loaded = true;
  s.state = kRunning;
}

void running() {
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.sub();
  unsigned char& cnt = st.cnt();
  if (sub == 0) {
    st.pass() = 1;
    st.idx() = 0;
    st.camSide() = s.side;
    cnt = 0;
    s.efc = 0;
    sub = 10;
    return;
  }
  if (sub == 10) {
    const BtlFeatPrio& e = current();
    if (BtlTkgIsMistHideAct(Feat_GetFeatWork(e.feat), e.mns, false)) {
      // No return here: the switch below runs step 100 in this same frame.
      sub = 100;
    } else {
      announce();
      return;
    }
  }
  switch (sub) {
    case 20:
      if (!count(cnt, 15)) return;
      sub = st.idx() >= s.count - 1 ? 60 : 30;
      return;
    case 30: {
      // From 255 the window takes 11 frames to vanish: ten steps of 25 leave 5, and the eleventh
      // is held at 0. Step 40 restores 255 before the next message opens.
      const int alpha = std::max(0, D2BtlGetAlpha() - 25);
      D2BtlSetAlpha(alpha);
      if (alpha > 0) return;
      D2BtlCloseWndMsgData();
      sub = 40;
      return;
    }
    case 40:
      ++st.idx();
      s.side = static_cast<uint8_t>(current().mns->side);
      D2BtlSetAlpha(255);
      sub = 10;
      return;
    case 60:
      if (!count(cnt, 30)) return;
      sub = 70;
      return;
    case 70: {
      const BtlFeatPrio& e = current();
      const int efc = invokeEffect(Feat_GetFeatWork(e.feat));
      const int side = e.mns->side;
      s.efc = 0;
      if (efc > 0) {
        BtlEfc_ReadEffectData(efc);
        if (BtlEfc_GetEffectPrmType(efc) != 0) {
          for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
            BTLMNS* m = BtlMns_GetBtlMns(side, slot);
            // With several monsters the last handle stays in s.efc, and step 80 waits for that one
            // alone.
            if (present(m)) s.efc = BtlEfc_SetEffectObject(efc, m, 255);
          }
        } else {
          s.efc = BtlEfc_SetEffectMap(efc, side);
        }
      }
      sub = 80;
      return;
    }
    case 80: {
      // A handle of 0 means no invoke effect was started, and the field is applied without
      // waiting.
      if (s.efc > 0 && !BtlEfc_CheckAnimEnd(s.efc)) return;
      const BtlFeatPrio& e = current();
      const Field f = fieldOf(Feat_GetFeatWork(e.feat));
      // Trait 868 is tested first, so a monster with both traits gets 2 extra turns, not 3.
      const int extra = !f.turns ? 0 : hasFeat(e.mns, 868) ? 2 : hasFeat(e.mns, 368) ? 1 : 0;
      BtlMain_AddFldAttr(f.bits, e.mns->side, extra);
      BtlMain_SetFldAttrStatus();
      BtlAppeal_AddAppeal(APPEAL_TYPE_DUEL, s.side, s.side, false);
      sub = 90;
      return;
    }
    case 90: {
      // idx has not moved since step 70, so this finds the same effect number that was read there.
      const int efc = invokeEffect(Feat_GetFeatWork(current().feat));
      if (efc > 0) BtlEfc_ReleaseEffectData(efc);
      D2BtlCloseWndMsgData();
      sub = 0;
      s.state = kFinished;
      return;
    }
    case 100:
      D2BtlOpenWndMsgData(8, 0, hasFeat(current().mns, 868) ? 868 : 368, true, 2, 0);
      cnt = 0;
      sub = 105;
      return;
    case 105:
      if (!count(cnt, 30)) return;
      D2BtlCloseWndMsgData();
      sub = 109;
      return;
    case 109: announce(); return;
    default:
      // A sub-step the duel never sets: end rather than stall the battle's start.
      sub = 0;
      s.state = kFinished;
      return;
  }
}

}  // namespace

void BtlSTDuel_InitStaticVariable() {
  g_mod.state = kFirstFrame;
  g_mod.list.reset();
  g_mod.count = 0;
  g_mod.side = 0;
  g_mod.efc = 0;
  g_mod.loaded = false;
}

bool BtlSTDuel_IsStartTokuseiDuel(const BtlFeatPrio* list, int length) {
  if (list == nullptr || !Btl_IsEnmyUser()) return false;
  int n = 0;
  for (int i = 0; i < length && list[i].feat != 0; ++i) {
    if (fieldFeat(list[i].feat) && list[i].mns != nullptr) ++n;
  }
  return n >= 2;
}

// Entries are taken until trait 0, the end of the list or 127 entries, the most the int8_t count
// holds. The duel's list has one zeroed entry more than the source.
void BtlSTDuel_Init(BtlFeatPrio* list, int length) {
  Module& s = g_mod;
  const int n = list != nullptr ? std::max(length, 0) : 0;
  s.list = std::make_unique<BtlFeatPrio[]>(static_cast<std::size_t>(n) + 1);
  // Every duel counts its own entries from 0.
  s.count = 0;
  s.loaded = false;
  int i = 0;
  while (i < n && list[i].feat != 0 && s.count < INT8_MAX) {
    if (!fieldFeat(list[i].feat) || list[i].mns == nullptr) {
      ++i;
      continue;
    }
    s.list[s.count++] = list[i];
    // The rest closes up over the taken entry, so i stays to look at the one that moved in. With
    // {127, 5, 236, 0}, taking 127 leaves {5, 236, 0, 0}; 5 is stepped over, and taking 236 leaves
    // {5, 0, 0, 0} with a count of 2.
    std::copy(list + i + 1, list + n, list + i);
    list[n - 1] = BtlFeatPrio{0, nullptr};
  }
  s.state = s.count > 0 ? kFirstFrame : kFinished;
}

int BtlSTDuel_Main() {
  Module& s = g_mod;
  switch (s.state) {
    case kFirstFrame: firstFrame(); return 0;
    case kRunning: running(); return 0;
    default: break;
  }
  // An empty duel reaches this point without having read the effect, and loaded also stops a
  // second release if Main is called again after the end.
  if (s.loaded) BtlEfc_ReleaseEffectData(kDuelEffect);
  s.loaded = false;
  return 1;
}

void BtlSTDuel_Term() {
  g_mod.list.reset();
  g_mod.count = 0;
}

namespace BtlSTDuelView {
int count() { return g_mod.count; }
const BtlFeatPrio* entry(int i) { return i >= 0 && i < g_mod.count ? &g_mod.list[i] : nullptr; }
}  // namespace BtlSTDuelView
