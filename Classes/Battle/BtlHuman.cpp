/*
 * Keeps the two tamers who stand behind the monsters: which character each one is, its created
 * model and the motion numbers it can play. BtlHuman_Init clears the shared module record,
 * BtlHuman_CopyDlvrToHuman fills in the tamers, BtlHuman_ReadData loads resources and creates the
 * models, and BtlHuman_Arrange places them; the order matters because each step uses what the one
 * before stored. Later calls that touch a model go through usable(), so a side without one is
 * skipped or gets a fallback value. BtlHuman_Update starts queued motions, and
 * BtlHuman_ReleaseData gives the resources back.
 */
#include "Battle/BtlHuman.h"

#include <cstdio>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleCharacterManager.h"
#include "BattleView/BattleCharacterResManager.h"
#include "BattleView/BattleEffectPort.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "GameData/CharacterID.h"

namespace {

struct MotionRow {
  const char* name;
  int16_t motion[kBtlHumanMotionSlotNum];
};

// Rows 4-48: the other tamers, whose every slot plays the model's motion 00.
const char* otherTamer(int row) {
  // Static storage, because the MotionRow built by rowOf keeps only the pointer. A name is written
  // on its first use: row 7 gives "n007", which fits the 8 bytes.
  static char names[kBtlHumanMotionRowNum][8];
  if (row == 48) return "m863";
  if (names[row][0] == '\0') std::snprintf(names[row], sizeof names[row], "n%03d", row);
  return names[row];
}

// Ids without a row, 0 included, come back with a null name, which BtlHuman_GetMotionName turns
// into false.
MotionRow rowOf(int model) {
  switch (model) {
    case 1: return {"balek", {36, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    case 2: return {"vuse", {36, 40, 41, 42, 43, 37, 38, 39, 63, 1}};
    case 3: return {"eyo", {36, 40, 41, 42, 43, 37, 38, 39, 63, 1}};
    case 49: return {"fig_m_00", {36, 40, 41, 42, 43, 37, 38, 39, 63, 1}};
    case 50: return {"fig_f_00", {36, 40, 41, 42, 43, 37, 38, 39, 63, 1}};
    case 51: return {"dm001", {21, 31, 32, 33, 34, 28, 29, 30, 63, 1}};
    case 52: return {"balek", {21, 31, 32, 33, 34, 28, 29, 30, 63, 1}};
    case 53: return {"cool", {21, 31, 32, 33, 34, 28, 29, 30, 63, 1}};
    case 54: return {"synthe", {21, 31, 32, 33, 34, 28, 29, 30, 63, 1}};
    case 55: return {"elder", {21, 31, 32, 33, 34, 28, 29, 30, 63, 1}};
    default: break;
  }
  if (model >= 4 && model <= 48) return {otherTamer(model), {}};
  return {nullptr, {}};
}

// Slots 0, 2, 4, 6, 8 and 9 loop; the others play once.
bool loops(int slot) { return slot == 0 || slot == 2 || slot == 4 || slot == 6 || slot == 8 || slot == 9; }

struct Module {
  BTLHUMAN human[2];
  uint8_t present[2];
  // Slot to start once the current motion has ended; -1 means none, and BtlHuman_Update skips 0 as
  // well.
  int8_t pending[2];
  int8_t pendingFlag[2];
};

Module& mod() {
  static Module m;
  return m;
}

bool validSide(int side) { return side == 0 || side == 1; }

// A record counts only while it is present, has a model object and has a nonzero model id.
// BtlHuman_ReleaseData clears just the id, so this check is what keeps the stale chr pointer from
// being used.
BTLHUMAN* usable(int side) {
  if (!validSide(side)) return nullptr;
  BTLHUMAN& h = mod().human[side];
  return mod().present[side] != 0 && h.chr != nullptr && h.model != 0 ? &h : nullptr;
}

BattleMain* view() { return BattleMain::GetInstance(); }

BattleMap* map() {
  BattleMain* v = view();
  return v != nullptr ? v->GetMap() : nullptr;
}

// Resources are requested before CreateHuman, for the character and, when it has one, the separate
// character that supplies its motions. Figures skip the motion lookup and keep zeros in each slot.
void readSide(int side) {
  BTLHUMAN& h = mod().human[side];
  BattleMain* v = view();
  if (v == nullptr) return;
  const int n = BtlHuman_GetChrNo(h.model, h.outfit);
  h.chrNo = n;
  if (BattleCharacterResManager* res = v->GetCharacterResMan()) {
    res->Read(n, false);
    const int motionChr = CharacterID::GetMotion_ChrId(n, true);
    if (motionChr != -1) res->Read(motionChr, false);
  }
  h.chr = v->GetCharacterManager().CreateHuman(side, 0, n, h.outfit);
  for (int& m : h.motion) m = 0;
  if (h.chr != nullptr && CharacterID::IsFigure(n) == 0) {
    char name[32];
    for (int slot = 0; slot < kBtlHumanMotionSlotNum; ++slot) {
      if (!BtlHuman_GetMotionName(h.model, slot, name, sizeof name)) break;
      const int motion = h.chr->GetMotNo(name);
      // A lookup result of 0 or below is stored as 0, the mark for a slot without a motion.
      h.motion[slot] = motion > 0 ? motion : 0;
    }
  }
  if (h.chr != nullptr) BtlHuman_SetMotAnim(side, 0, 1);
}

}  // namespace

// Outfits count from 1 for player ids: model 3 with outfit 2 becomes 2 - 1 + 76 = 77, while the
// other player ids start at 56. Outfit 0 leaves the model id as it is.
int BtlHuman_GetChrNo(int model, int outfit) {
  if (CharacterID::IsPlayer(model) != 0 && outfit >= 1) return outfit - 1 + (model == 3 ? 76 : 56);
  return model;
}

bool BtlHuman_GetMotionName(int model, int slot, char* out, std::size_t size) {
  // Player ids 56-95 have no row: they get no motions rather than a read past the table.
  if (model < 0 || model >= kBtlHumanMotionRowNum || slot < 0 || slot >= kBtlHumanMotionSlotNum || out == nullptr) {
    return false;
  }
  const MotionRow row = rowOf(model);
  if (row.name == nullptr) return false;
  // Model 2, slot 1 gives "vuse_40"; model 5 gives "n005_00" for any slot, since its row holds
  // only zeros.
  return std::snprintf(out, size, "%s_%02d", row.name, row.motion[slot]) > 0;
}

const BTLHUMAN* BtlHuman_GetHuman(int side) { return validSide(side) ? &mod().human[side] : nullptr; }

void BtlHuman_Init() {
  mod() = Module{};
  mod().pending[0] = mod().pending[1] = -1;
}

// A side without a delivered tamer is skipped, not cleared, so the module must have been
// initialised beforehand.
void BtlHuman_CopyDlvrToHuman() {
  const BTLDLVR_HUMAN* from[2] = {BtlDlvr_GetAllyHuman(0), BtlDlvr_GetEnmyHuman(0)};
  for (int side = 0; side < 2; ++side) {
    if (from[side] == nullptr || from[side]->model == 0) continue;
    mod().human[side].model = from[side]->model;
    mod().human[side].outfit = from[side]->outfit;
    mod().present[side] = 1;
  }
}

int BtlHuman_ReadData() {
  int read = 0;
  for (int side = 0; side < 2; ++side) {
    if (mod().present[side] == 0 || mod().human[side].model == 0) continue;
    readSide(side);
    ++read;
  }
  return read;
}

void BtlHuman_Arrange() {
  for (int side = 0; side < 2; ++side) {
    BTLHUMAN* h = usable(side);
    if (h == nullptr) continue;
    Vop::Mobile::Vector3 pos = map() != nullptr ? map()->GetHumanMapPos(side, BtlMns_GetPrtyLargeOverNo(side))
                                                : Vop::Mobile::Vector3();
    // A single tamer stands on the centre line.
    pos.x = 0.0f;
    h->chr->position = pos;
    h->chr->rotation.y = BattleMap::GetMapDir(side);
  }
}

// A queued motion waits for the current one to reach its last frame. With no usable tamer or no
// standing motion there is nothing to wait for, and the entry is dropped after the attempt to play
// it.
int BtlHuman_Update() {
  for (int side = 0; side < 2; ++side) {
    Module& md = mod();
    if (md.pending[side] < 1) continue;
    const BTLHUMAN* h = usable(side);
    if (h != nullptr && h->motion[0] != 0 && h->chr->GetNowMotAnimFrame() < h->chr->GetMotAnimMaxFrame()) continue;
    BtlHuman_SetMotAnim(side, md.pending[side], md.pendingFlag[side]);
    md.pending[side] = -1;
  }
  return 1;
}

// Mirrors the loads of readSide, using the stored chrNo to find the same two resources. Clearing
// the model id makes a second call release nothing.
int BtlHuman_ReleaseData() {
  int released = 0;
  BattleMain* v = view();
  for (int side = 0; side < 2; ++side) {
    BTLHUMAN* h = usable(side);
    if (h == nullptr) continue;
    if (v != nullptr) {
      v->GetCharacterManager().DeleteHuman(side, 0);
      if (BattleCharacterResManager* res = v->GetCharacterResMan()) {
        res->Release(h->chrNo);
        const int motionChr = CharacterID::GetMotion_ChrId(h->chrNo, true);
        if (motionChr != -1) res->Release(motionChr);
      }
    }
    // The pointer stays but no longer counts: the model went with the character manager.
    h->model = 0;
    ++released;
  }
  return released;
}

int BtlHuman_Draw() { return 1; }

// Slot 0 is passed on even when its motion number is 0; another slot without a motion is ignored,
// and the current one keeps playing.
void BtlHuman_SetMotAnim(int side, int slot, int flag) {
  BTLHUMAN* h = usable(side);
  if (h == nullptr || slot < 0 || slot >= kBtlHumanMotionSlotNum) return;
  if (slot != 0 && h->motion[slot] == 0) return;
  h->chr->SetMotAnim(h->motion[slot], flag != 0);
  h->chr->SetLoop(loops(slot));
}

// Queues the next slot even if the first could not be played, replacing an earlier entry. A plain
// BtlHuman_SetMotAnim leaves the queue alone, so a queued slot can still follow it.
void BtlHuman_SetMotAnimSeries(int side, int slot, int next, int flag) {
  BtlHuman_SetMotAnim(side, slot, flag);
  if (!validSide(side)) return;
  mod().pending[side] = static_cast<int8_t>(next);
  mod().pendingFlag[side] = static_cast<int8_t>(flag);
}

// Reports true when there is no tamer or no standing motion, so that callers polling for the end
// do not wait forever.
bool BtlHuman_CheckMotAnimEnd(int side) {
  const BTLHUMAN* h = usable(side);
  if (h == nullptr || h->motion[0] == 0) return true;
  return h->chr->GetNowMotAnimFrame() >= h->chr->GetMotAnimMaxFrame();
}

void BtlHuman_SetDisp(int side, bool on) {
  if (BTLHUMAN* h = usable(side)) h->chr->SetDisp(on);
}

void BtlHuman_SetAlpha(int side, int alpha) {
  if (BTLHUMAN* h = usable(side)) h->chr->SetAlpha(static_cast<unsigned char>(alpha));
}

void BtlHuman_SetSkipAnimMode(int side, bool on) {
  if (BTLHUMAN* h = usable(side)) h->chr->SetAnimationSkipFlag(on);
}

void BtlHuman_SetPos(int side, const Vop::Mobile::Vector3& pos) {
  if (BTLHUMAN* h = usable(side)) h->chr->position = pos;
}

void BtlHuman_SetDir(int side, float radians) {
  if (BTLHUMAN* h = usable(side)) h->chr->rotation.y = radians;
}

// A nonzero flag, or a side without a usable tamer, gives the player's place on the map instead.
Vop::Mobile::Vector3 BtlHuman_GetPos(int side, int flag) {
  const BTLHUMAN* h = flag == 0 ? usable(side) : nullptr;
  return h != nullptr ? h->chr->position : BtlHuman_GetPlyrPos();
}

Vop::Mobile::Vector3 BtlHuman_GetPlyrPos() {
  return map() != nullptr ? map()->GetHumanMapPos(0, BtlMns_GetPrtyLargeOverNo(0)) : Vop::Mobile::Vector3();
}

float BtlHuman_GetPlyrDir() { return BattleMap::GetMapDir(0); }
float BtlHuman_GetDir(int side) { return BattleMap::GetMapDir(side); }
bool BtlHuman_GetHumanNum(int flag) { return mod().present[flag == 0 ? 0 : 1] != 0; }

// Returns -1 without a usable player tamer or an effect port; the scale is set only on a handle
// that is not negative.
int BtlHuman_SetPlyrEffect(int effect) {
  BTLHUMAN* h = usable(0);
  BattleMain* v = view();
  BattleEffectPort* port = v != nullptr ? v->GetEffectMan() : nullptr;
  if (h == nullptr || port == nullptr) return -1;
  const int handle = port->setBoneEffectFromAttach(effect, h->chr, 1);
  if (handle >= 0) port->setEffectScale(handle, 0.3f);
  return handle;
}
