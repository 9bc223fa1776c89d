/*
 * Runs a field item from its set-up to the moment its content is handed over. The item's data
 * lives in a record of the generator, looked up by index; the object itself holds only its state
 * and the progress of its opening. DoAction decides whether the player reaches it, Open arms the
 * sequence, and update then advances m_openStep, by at most one step a call, until EndOpen stops
 * it. Sound, messages, input and quests go through a shared set of optional hooks, with defaults
 * that let the sequence run on when a hook is empty.
 */
#include "Tarno/Field/FieldItem.h"

#include <cmath>

#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldItemGenerator.h"

using Vop::Mobile::Vector3;

namespace {

// One set for all items, created at first use, so it does not depend on the order in which static
// objects are set up.
FieldItem::Services& services() {
  static FieldItem::Services s;
  return s;
}

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kSeBase = 1u << 24;
constexpr int kMsgGroup = 12;
constexpr int kMsgSection = 1;
constexpr int kRockFlag = 1;
constexpr int kPodFlagOffset = 1100;

// Brings an angle into the range from -pi to pi. 3.5 pi becomes 1.5 pi by fmod and then -0.5 pi.
// After fmod the value is less than a full turn from zero, so one correction is enough; values
// that are not finite are returned unchanged.
float wrapPi(float a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, 2.0f * kPi);
  if (a > kPi) a -= 2.0f * kPi;
  if (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Sizes, player motion and sound for one kind of item. The angle is allowed to either side of the
// item's front, so 180 means reachable from all round and 120 leaves out a wedge at the back.
struct SymbolRow {
  float hit;
  float search;
  float angleDeg;
  int playerMotion;
  int openSe;  // 0 none
};

SymbolRow rowOf(int symbol) {
  switch (symbol) {
    case 6: case 7: return {FieldItem::POD_MOVE_HIT_SIZE, 10.0f, 180.0f, 13, 798};
    case 8: return {FieldItem::ROCK_MOVE_HIT_SIZE, 24.0f, 180.0f, 18, 372};
    case 9: case 10: case 11: return {FieldItem::TKRBOX_MOVE_HIT_SIZE, 21.0f, 120.0f, 14, 292};
    case 12: return {FieldItem::WELL_MOVE_HIT_SIZE, 22.0f, 180.0f, 17, 0};
    default: return {FieldItem::DEFAULT_MOVE_HIT_SIZE, FieldItem::ITEM_SEARCH_LENGTH, 180.0f, 14, 800};
  }
}

// Asks a yes-or-no hook; the caller names the answer that an empty hook stands for.
bool call(const std::function<bool()>& f, bool unset) { return f ? f() : unset; }

}  // namespace

void FieldItem::SetServices(const Services& s) { services() = s; }
const FieldItem::Services& FieldItem::GetServices() { return services(); }

FieldItem::FieldItem(FieldItemGenerator* generator, int dataIndex)
    : FieldObject(OBJECT_TYPE_ITEM), m_generator(generator), m_dataIndex(dataIndex) {
  setFloorHitMask(3);
}

FieldItem::~FieldItem() = default;

// --- the record ---

namespace {
// Null without a generator or when the generator has no record for the index. The record is looked
// up anew on each call, so callers see changes at once and have to check the result.
const FieldItemGenerator::ITEM_DATA* recordOf(const FieldItem& item) {
  return item.GetGenerator() != nullptr ? item.GetGenerator()->GetItemData(item.GetDataIndex()) : nullptr;
}
FieldItemGenerator::ITEM_DATA* recordOf(FieldItem& item) {
  return item.GetGenerator() != nullptr ? item.GetGenerator()->GetItemData(item.GetDataIndex()) : nullptr;
}
}  // namespace

// The answer -1 for a missing record matches no special symbol, so rowOf falls to its default row.
int FieldItem::GetType() const {
  const auto* d = recordOf(*this);
  return d != nullptr ? d->symbol : -1;
}
// Three cases matter to callers: 0 is an item with nothing in it, -1 is a record already emptied
// or missing, and other values name the content.
int FieldItem::GetItemId() const {
  const auto* d = recordOf(*this);
  return d != nullptr ? d->itemId : -1;
}
int FieldItem::GetItemVal() const {
  const auto* d = recordOf(*this);
  return d != nullptr ? d->value : 0;
}
int FieldItem::GetItemGrade() const {
  const auto* d = recordOf(*this);
  return d != nullptr ? d->grade : 0;
}
int FieldItem::GetCreateType() const {
  const auto* d = recordOf(*this);
  return d != nullptr ? d->createType : FieldItemGenerator::CREATE_NONE;
}
bool FieldItem::IsDeleteItemData() const {
  const auto* d = recordOf(*this);
  return d != nullptr && d->deleteWithObject != 0;
}
// The test for a positive id keeps the markers 0 and -1 away from the equipment lookup.
bool FieldItem::IsEquip(int itemId) { return itemId > 0 && SynGame_IsEquip(itemId); }
bool FieldItem::IsInitAddCamHitType() const {
  const int t = GetCreateType();
  return t >= 0 && t <= 2;
}

float FieldItem::GetHitSize(int symbol) { return rowOf(symbol).hit; }
float FieldItem::GetSearchLength(int symbol) { return checkAreaLengthAdujst(rowOf(symbol).search); }
float FieldItem::GetSearchAngle(int symbol) { return rowOf(symbol).angleDeg * kPi / 180.0f; }
int FieldItem::GetOpenStartPlayerAnim() const { return rowOf(GetType()).playerMotion; }
// A row with sound 0, as for symbol 12, stays silent.
void FieldItem::OpenSePlay() const {
  const int se = rowOf(GetType()).openSe;
  if (se != 0 && services().playSe) services().playSe(kSeBase + static_cast<uint32_t>(se));
}

// --- set-up ---

void FieldItem::init(int resource) {
  m_resource = resource;
  const int symbol = GetType();
  if (createModel(resource, false)) {
    setActive(true);
    const auto* d = recordOf(*this);
    // Taken means that the record was emptied by an earlier opening or that this object is already
    // marked opened.
    const bool taken = (d != nullptr && d->itemId == -1) || m_state == STATE_OPENED;
    if (IsTKRBOX(symbol) && taken) {
      // Frozen on the last frame of the opening.
      setMotion(1);
      setAnimFrame(static_cast<float>(getAnimTotalFrame() - 1));
      setAnimStepFrame(0.0f);
      m_state = STATE_OPENED;
    } else if (symbol == 12 && taken) {
      m_state = STATE_OPENED;
    }
    setShadowCaster(true);
  }
  // Collision and camera hit are set up even if the model could not be created.
  SetCollision(symbol);
  if (IsInitAddCamHitType()) AddCamHit();
}

void FieldItem::exit() { RemoveCamHit(); }

void FieldItem::AddCamHit() {
  // -1 means that nothing is registered. The check prevents a second registration, whose handle
  // would overwrite the first and leave it impossible to remove.
  if (m_camHit != -1 || !services().addCamHit) return;
  m_camHit = services().addCamHit(GetResId(GetType()) + 1, getRot().y, getPos());
}

void FieldItem::RemoveCamHit() {
  if (m_camHit == -1) return;
  if (services().removeCamHit) services().removeCamHit(m_camHit);
  m_camHit = -1;
}

// Items that are searched get one sphere around their origin, the others none. The reset comes
// first, so a repeated call does not pile up spheres.
void FieldItem::SetCollision(int symbol) {
  if (IsHitTypeItem(symbol)) {
    resetHitSphere();
    addHitSphere(1);
    setHitSphere(0, Vector3(), GetHitSize(symbol));
    setHitEnabled(true);
  } else {
    resetHitSphere();
    setHitEnabled(false);
  }
}

// Switches the sphere and m_hitEnabled together. The second is what IsActionArea and DoAction
// test, so a disabled item can be neither bumped into nor opened.
void FieldItem::SetHitEnable(bool on) {
  if (on) {
    SetCollision(GetType());
    m_hitEnabled = 1;
  } else {
    resetHitSphere();
    setHitEnabled(false);
    m_hitEnabled = 0;
  }
}

void FieldItem::ChangeMotion(int motion) {
  if (motion == m_motion) return;
  if (getMotion(motion) != nullptr) setMotion(motion);
  // Remembered even if the model lacks the motion, so the same request is not tried again.
  m_motion = motion;
}

// --- touch and search ---

bool FieldItem::IsGetDist() const {
  const FieldObject* p = Player();
  if (m_state != STATE_CLOSED || p == nullptr) return false;
  const Vector3 v = p->getPos() - getPos();
  // The squared distance is compared directly, so ITEM_GET_LENGHT is a squared length: a value of
  // 100 would mean a reach of 10.
  return v.x * v.x + v.y * v.y + v.z * v.z < ITEM_GET_LENGHT;
}

// Tests whether the actor is near enough, on an allowed side of the item and turned toward it.
// Only a closed, active item of the searched kind qualifies.
bool FieldItem::IsActionArea(const FieldObject* actor) const {
  const int symbol = GetType();
  if (actor == nullptr || !isActive() || m_hitEnabled == 0 || !IsHitTypeItem(symbol) || m_state != STATE_CLOSED)
    return false;
  const Vector3 v = actor->getPos() - getPos();
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // At distance zero there is no direction to measure, so it is refused. The negated comparison
  // also refuses a distance that is not a number.
  if (len == 0.0f || !(len <= GetSearchLength(symbol))) return false;
  // A well cannot be used from more than 2 units below it.
  if (symbol == 12 && v.y < -2.0f) return false;
  // Angle at which the actor stands as seen from the item's front. For a box the limit is 120
  // degrees, so an actor at 130 is turned away.
  const float fromItem = wrapPi(std::atan2(v.x, v.z) - getRot().y);
  if (!(std::fabs(fromItem) <= GetSearchAngle(symbol))) return false;
  // The opposite direction, from the actor to the item, measured against the way the actor faces.
  const float fromActor = wrapPi(std::atan2(-v.x, -v.z) - actor->getRot().y);
  return std::fabs(fromActor) <= checkAreaDegAdujst(ITEM_SEARCH_PLY_ANGLE);
}

// Entry point for the player's contact. Touch items need only closeness; searched ones must be the
// actor's current target, have a search press and pass IsActionArea. True means that the opening
// or its script was started, not that it is finished.
bool FieldItem::DoAction(FieldObject* actor) {
  if (actor == nullptr || actor->getType() != OBJECT_TYPE_PLAYER || !isActive() || m_hitEnabled == 0) return false;
  const int symbol = GetType();
  if (!IsHitTypeItem(symbol)) {
    if (m_state != STATE_CLOSED) return false;
    const Vector3 v = actor->getPos() - getPos();
    if (!(v.x * v.x + v.y * v.y + v.z * v.z < ITEM_GET_LENGHT)) return false;
  } else {
    if (actor->getActionTarget() != this) return false;
    const bool searched = services().searchInput
                              ? services().searchInput(symbol == 8 && SynGame_GetEvtBitFlg(kRockFlag) != 0, this)
                              : true;
    if (!searched || !IsActionArea(actor)) return false;
  }
  // Event items leave the opening to their script. Without that hook they open like the others.
  if (GetCreateType() == FieldItemGenerator::CREATE_EVENT && services().startTouchScript) {
    services().startTouchScript(this);
    return true;
  }
  Open();
  return true;
}

bool FieldItem::Open() { return Open(-1, -1, -1); }

// Opens nothing yet: it sets m_openRequest to 0, and update does the work from then on. A group of
// -1 lets the item choose its own message; any other group replaces it.
bool FieldItem::Open(int group, int section, int number) {
  m_openRequest = 0;
  m_openStep = 0;
  m_msgGroup = group;
  m_msgSection = section;
  m_msgNumber = number;
  m_questMessage = false;
  // Searched items hold the field and the input until ReleaseField. Touch items are picked up
  // while the field goes on.
  if (IsHitTypeItem(GetType())) {
    if (services().stopField) services().stopField(1);
    if (services().setInputState) services().setInputState(3);
  }
  return true;
}

// --- per frame ---

void FieldItem::update() {
  FieldObject::update();
  if (m_state == STATE_FLYING) MonsterItemUpdate();
  // 0 means an opening is under way. EndOpen sets it to -1, which ends the calls.
  if (m_openRequest == 0) ActionOpen();
}

// Chooses the sequence by symbol. While openBlocked answers yes, the step is kept and the sequence
// continues later from the same place.
void FieldItem::ActionOpen() {
  if (call(services().openBlocked, false)) return;
  const int symbol = GetType();
  if (symbol == 6 || symbol == 7) {
    OpenPod();
  } else if (symbol == 8) {
    OpenRock();
  } else if (IsTKRBOX(symbol)) {
    OpenBox();
  } else if (symbol == 12) {
    OpenWell();
  } else {
    OpenFree();
  }
}

FieldObject* FieldItem::Player() const {
  if (services().player) return services().player();
  FieldObjectScene* s = scene();
  return s != nullptr ? s->GetObject(FieldObjectScene::LIST_PLAYER, 0) : nullptr;
}

// Empty hooks count as key pressed and message closed, so an item without a message system does
// not wait forever.
bool FieldItem::KeyInput() const { return call(services().messageKeyInput, true); }
bool FieldItem::MessageClosed() const { return call(services().messageClosed, true); }

// A missing player or a finished motion counts as past, so the sequence cannot hang on it. With
// frame 14 and atLeast false it goes on from frame 15; with frame 20 and atLeast true, already at
// 20.
bool FieldItem::PlayerMotionPast(float frame, bool atLeast) const {
  const FieldObject* p = Player();
  if (p == nullptr || p->isMotionEnd()) return true;
  const float f = static_cast<float>(p->getAnimFrame());
  return atLeast ? f >= frame : f > frame;
}

// For a motion of 40 frames this is true from frame 21, or earlier if the motion has ended.
bool FieldItem::ObjectMotionPastHalf() const {
  return isMotionEnd() || static_cast<float>(getAnimFrame()) > static_cast<float>(getAnimTotalFrame()) * 0.5f;
}

// Counterpart of the hold taken in Open and InitMissiontGetGold.
void FieldItem::ReleaseField() {
  if (services().stopField) services().stopField(-1);
  if (services().setInputState) services().setInputState(0);
}

void FieldItem::Finish() {
  if (FieldObject* p = Player()) p->setMotion(GetOpenEndPlayerAnim());
  ReleaseField();
}

void FieldItem::EndOpen(int state) {
  m_state = state;
  m_openRequest = -1;
  m_openStep = -1;
}

// Giving comes first because the amount of gold is fixed in AddGetItem and the message text needs
// it.
void FieldItem::GiveWithMessage() {
  AddGetItem();
  ItemOpenEnd();
  SetMessage(GetOpenItemMessage());
}

// The basic sequence, which box, rock and well borrow in part: player motion, item motion, giving,
// then waiting for the message. Steps run 0, 1, 2, 3, 7, 9, with 8 added for a quest text and 3
// going straight to 9 when there is nothing inside. Changing a step number here affects the
// borrowers too.
void FieldItem::OpenPod() {
  switch (m_openStep) {
    case 0:
      m_state = STATE_OPENING;
      if (FieldObject* p = Player()) {
        p->setLoop(false);
        p->setMotion(GetOpenStartPlayerAnim());
      }
      m_openStep = 1;
      break;
    case 1:
      if (!PlayerMotionPast(14.0f, false)) return;
      setLoop(false);
      ChangeMotion(1);
      OpenSePlay();
      m_openStep = 2;
      break;
    case 2:
      if (!ObjectMotionPastHalf()) return;
      m_openStep = 3;
      break;
    case 3:
      if (GetItemId() != 0) {
        GiveWithMessage();
        m_openStep = 7;
      } else {
        m_openStep = 9;
      }
      break;
    case 7:
      if (!KeyInput()) return;
      // Must be asked while the record still holds the item; step 9 empties it.
      m_questMessage = GetItemId() > 0 && AdditionalQuestMessage();
      m_openStep = m_questMessage ? 8 : 9;
      break;
    case 8:
      if (!KeyInput()) return;
      m_openStep = 9;
      break;
    case 9:
      if (!MessageClosed()) return;
      Finish();
      CommonExitItemOpen();
      break;
    default:
      break;
  }
}

// Like the pod, but with steps 4 to 6 for equipment that no longer fits, and its own ending, which
// leaves the opened box standing instead of hiding it.
void FieldItem::OpenBox() {
  switch (m_openStep) {
    case 0: case 1: case 2:
      OpenPod();
      return;
    case 3: {
      const int item = GetItemId();
      if (item == 0) {
        m_openStep = 9;
      } else if (item == 511 || item == 512) {
        GiveWithMessage();
        m_openStep = 7;
      } else if (IsEquip(item) && SynGame_IsEquipMax()) {
        // The piece is given by the flow, which first lets the player make room.
        SetMessage(GetOpenItemMessage());
        m_openStep = 4;
      } else {
        const int number = GetOpenItemMessage();
        ExecuteAddGetItem();
        SetMessage(number);
        m_openStep = 7;
      }
      break;
    }
    case 4:
      if (!KeyInput()) return;
      if (services().forceCloseMessage) services().forceCloseMessage();
      m_flowTaken = false;
      if (services().startEquipFlow) services().startEquipFlow(GetItemId(), GetItemGrade());
      m_openStep = 5;
      break;
    case 5: {
      // Negative means the flow is still running, 1 that the piece was taken, anything else that
      // it was not. An empty hook counts as not taken.
      const int r = services().updateEquipFlow ? services().updateEquipFlow() : 0;
      if (r < 0) return;
      m_flowTaken = r == 1;
      m_openStep = 6;
      break;
    }
    case 6:
      // The taken flags are set only if the player really took the piece.
      if (m_flowTaken) ItemOpenEnd();
      m_openStep = 7;
      break;
    case 7: case 8:
      OpenPod();
      return;
    case 9:
      if (!MessageClosed()) return;
      Finish();
      CreanupItemData();
      EndOpen(STATE_OPENED);
      break;
    default:
      break;
  }
}

// With the flag set, the rock breaks and goes on through the pod's steps. Without it, steps 13, 12
// and 11 show a message, wait for a key and for closing, and end with the rock closed, so it can
// be tried again.
void FieldItem::OpenRock() {
  switch (m_openStep) {
    case 0:
      m_state = STATE_OPENING;
      if (SynGame_GetEvtBitFlg(kRockFlag) != 0) {
        if (FieldObject* p = Player()) {
          p->setLoop(false);
          p->setMotion(GetOpenStartPlayerAnim());
        }
        m_openStep = 1;
      } else {
        if (FieldObject* p = Player()) p->setMotion(0);
        m_openStep = 13;
      }
      break;
    case 1:
      if (!PlayerMotionPast(20.0f, true)) return;
      setLoop(false);
      ChangeMotion(1);
      OpenSePlay();
      if (services().worldEffect) services().worldEffect(563, getPos());
      m_openStep = 2;
      break;
    case 13:
      if (services().openMessage) services().openMessage(kMsgGroup, kMsgSection, 3, 0, true);
      if (m_generator != nullptr) m_generator->ForceCloseItemOpen();
      m_openStep = 12;
      break;
    case 12:
      if (!KeyInput()) return;
      m_openStep = 11;
      break;
    case 11:
      if (!MessageClosed()) return;
      // Only the field is released. Nothing was opened, so the record and the player's motion are
      // left alone.
      ReleaseField();
      EndOpen(STATE_CLOSED);
      break;
    default:
      OpenPod();
      break;
  }
}

void FieldItem::OpenWell() {
  switch (m_openStep) {
    case 0:
      m_state = STATE_OPENING;
      if (FieldObject* p = Player()) {
        // The player is turned first, as the camera is then given the player's new direction.
        p->setDirTarget(getPos());
        p->setLoop(false);
        p->setMotion(GetOpenStartPlayerAnim());
        if (services().turnCamera) services().turnCamera(p->getRot().y);
      }
      m_openStep = 1;
      break;
    case 1:
      if (!PlayerMotionPast(14.0f, false)) return;
      setLoop(false);
      // Step 2 is left out because the well starts no motion of its own to wait for.
      m_openStep = 3;
      break;
    case 3:
      if (GetItemId() != 0) GiveWithMessage();
      // An empty well also goes to step 7, so it passes the same key check as a full one.
      m_openStep = 7;
      break;
    case 9:
      if (!MessageClosed()) return;
      Finish();
      // The well keeps its record: the taken mark keeps it empty at the next map set-up.
      EndOpen(STATE_OPENED);
      break;
    default:
      OpenPod();
      break;
  }
}

// Touch items give their content in the first step, before any motion or message, so an early end
// loses nothing. The usual way is 0, 2, 3, 9, 11; the gold that ends a quest takes 8 and 7 between
// 3 and 9.
void FieldItem::OpenFree() {
  switch (m_openStep) {
    case 0:
      m_state = STATE_OPENING;
      if (GetItemId() != 0) {
        AddGetItem();
        ItemOpenEnd();
      }
      if (IsTargetMissionGold() && services().updateKeyPlayStatus) services().updateKeyPlayStatus();
      // Comes after the gold has been added, since it asks whether the quest has now been
      // fulfilled.
      InitMissiontGetGold();
      setLoop(false);
      ChangeMotion(1);
      m_openStep = 2;
      OpenSePlay();
      break;
    case 2:
      if (!ObjectMotionPastHalf()) return;
      m_openStep = 3;
      break;
    case 3:
      // Set before the message is opened, because OpenMesMissiontGetGold may replace it with 8.
      m_openStep = 9;
      if (GetItemId() == 0) break;
      if (IsTargetMissionGold()) {
        OpenMesMissiontGetGold();
      } else {
        SetMessage(GetOpenItemMessage());
      }
      break;
    case 7:
      if (!MessageClosed()) return;
      ExitMissiontGetGold();
      m_openStep = 9;
      break;
    case 8:
      if (!KeyInput()) return;
      m_openStep = 7;
      break;
    case 9:
      if (!isMotionEnd()) return;
      m_openStep = 11;
      break;
    case 11:
      CommonExitItemOpen();
      break;
    default:
      break;
  }
}

// Cuts a running opening short. The quest hold is released first: its test reads the item id,
// which CommonExitItemOpen overwrites with -1.
void FieldItem::ForceEndTouchItemOpen() {
  if (m_state != STATE_OPENING) return;
  ExitMissiontGetGold();
  CommonExitItemOpen();
}

// --- giving and messages ---

void FieldItem::AddGetItem() {
  const int item = GetItemId();
  if (item == 0) return;
  if (item == FieldItemGenerator::kGoldDrawn || item == FieldItemGenerator::kGoldFixed) {
    const int value = GetItemVal();
    int amount = value;
    if (item == FieldItemGenerator::kGoldDrawn) {
      // Drawn gold is half the value, rounded down, plus a random share of the rest: 101 gives 50
      // plus a draw with 51. The check avoids a draw with 0 or less.
      const int half = static_cast<int>(static_cast<float>(value) * 0.5f);
      amount = half + (value - half > 0 ? Vop::Random::RandInt(value - half) : 0);
    }
    // Kept so that the message can show the amount really given, not the record's value.
    m_goldGot = amount;
    AddGetGold();
    return;
  }
  PlayerGet();
}

void FieldItem::AddGetGold() {
  SynGame_AddGold(m_goldGot);
  if (services().addQuestGold) services().addQuestGold(m_goldGot);
}

// Equipment is added as one piece with its grade and ignores the value; for other items the value
// is the count.
void FieldItem::PlayerGet() {
  const int item = GetItemId();
  if (item <= 0) return;
  if (IsEquip(item)) {
    SynGame_AddEquip(item, GetItemGrade(), false);
  } else {
    SynGame_AddItem(item, static_cast<short>(GetItemVal()));
  }
}

void FieldItem::ExecuteAddGetItem() {
  if (GetItemId() != 0) AddGetItem();
  ItemOpenEnd();
}

// Returns the message number and also fills in the numbers or names the text needs, so it belongs
// directly before SetMessage.
int FieldItem::GetOpenItemMessage() {
  const int item = GetItemId();
  if (item == 0) return 0;
  if (item == FieldItemGenerator::kGoldDrawn || item == FieldItemGenerator::kGoldFixed) {
    if (services().setMacroNum) services().setMacroNum(0, m_goldGot);
    return 2;
  }
  return OpenMessage();
}

int FieldItem::OpenMessage() {
  const int item = GetItemId();
  if (services().setMacroItemName) services().setMacroItemName(0, item);
  if (IsEquip(item)) {
    // Grades 0 to 3 use messages 0, 4, 5 and 6; a grade outside that range falls back to 0.
    static constexpr int kByGrade[4] = {0, 4, 5, 6};
    const int g = GetItemGrade();
    return g >= 0 && g <= 3 ? kByGrade[g] : 0;
  }
  const int value = GetItemVal();
  // A single item has its own message without a number; other counts use message 1 and show the
  // count.
  if (value == 1) return 0;
  if (services().setMacroNum) services().setMacroNum(32, value);
  return 1;
}

void FieldItem::SetMessage(int number) {
  if (services().forceCloseMessage) services().forceCloseMessage();
  const bool searched = IsHitTypeItem(GetType());
  // Time 0 belongs to searched items, whose steps wait for a key press. Touch items use a window
  // time, as the player keeps moving.
  const int time = searched ? 0 : ITEM_GET_WINDOW_TIME;
  if (services().openMessage) {
    // A group handed to Open replaces all three message numbers, and the argument is then ignored.
    if (m_msgGroup == -1) {
      services().openMessage(kMsgGroup, kMsgSection, number, time, searched);
    } else {
      services().openMessage(m_msgGroup, m_msgSection, m_msgNumber, time, searched);
    }
  }
  if (GetItemId() != 0) SetOpenItemMessageSe();
}

void FieldItem::SetOpenItemMessageSe() const {
  if (services().playSe) services().playSe(kSeBase + kGetSe);
}

// Records that the item was taken, by the way it was created: a fixed item sets its event flag, a
// point item the field flag of its index. Symbol 7 sets a further flag 1100 higher, so event flag
// 25 also sets 1125.
void FieldItem::ItemOpenEnd() {
  const int type = GetCreateType();
  if (type == FieldItemGenerator::CREATE_FIX) {
    if (m_eventFlag != -1) SynGame_SetEvtBitFlg(m_eventFlag, 1);
  } else if (type == FieldItemGenerator::CREATE_POINT) {
    if (m_dataIndex >= 0 && m_dataIndex < FieldItemGenerator::FLD_ITEM_NUM) SynGame_SetFldItemFlg(m_dataIndex, true);
  }
  if (GetType() == 7 && m_eventFlag != -1) SynGame_SetEvtBitFlg(m_eventFlag + kPodFlagOffset, 1);
}

// The id -1 is the mark that init reads as taken. It differs from 0, which means the item held
// nothing from the start.
void FieldItem::CreanupItemData() {
  if (auto* d = recordOf(*this)) {
    d->itemId = -1;
    d->value = 0;
  }
}

void FieldItem::CommonExitItemOpen() {
  setActive(false);
  CreanupItemData();
  EndOpen(STATE_OPENED);
}

bool FieldItem::IsMissionTypeGold() const { return call(services().goldQuestRunning, false); }
// Depends on the record's id, so it turns false once the record has been emptied. Fixed gold does
// not count.
bool FieldItem::IsTargetMissionGold() const { return GetItemId() == FieldItemGenerator::kGoldDrawn && IsMissionTypeGold(); }

namespace {
bool questEnded() { return call(services().questEndFulfilled, false); }
}  // namespace

// The gold that ends the quest holds the field until its message is read.
void FieldItem::InitMissiontGetGold() {
  if (!IsTargetMissionGold() || !questEnded()) return;
  if (services().playerEndOfMove) services().playerEndOfMove();
  if (services().stopField) services().stopField(1);
  if (services().setInputState) services().setInputState(3);
}

void FieldItem::OpenMesMissiontGetGold() {
  if (!IsTargetMissionGold()) return;
  if (services().forceCloseMessage) services().forceCloseMessage();
  const bool ended = questEnded();
  if (ended) {
    // Read with a key press; meanwhile the quest's own end check waits.
    m_openStep = 8;
    if (services().questSuspend) services().questSuspend(true);
  }
  if (services().questProgressMessage) services().questProgressMessage();
  if (services().openMessage) services().openMessage(21, 16, 5, ended ? 0 : ITEM_GET_WINDOW_TIME, true);
  if (GetItemId() != 0) SetOpenItemMessageSe();
}

// Uses the same condition as InitMissiontGetGold, so the field is released only in the case in
// which that method held it.
void FieldItem::ExitMissiontGetGold() {
  if (!IsTargetMissionGold() || !questEnded()) return;
  ReleaseField();
  if (services().questSuspend) services().questSuspend(false);
}

// Shows the quest's text for this item, if there is one. The result tells OpenPod whether a second
// key press is needed in step 8.
bool FieldItem::AdditionalQuestMessage() {
  const int item = GetItemId();
  const unsigned char* text = nullptr;
  if (item == FieldItemGenerator::kGoldDrawn) {
    if (services().questGoldText) text = services().questGoldText();
  } else if (services().questItemText) {
    text = services().questItemText(item);
  }
  if (text == nullptr) return false;
  if (services().questProgressMessage) services().questProgressMessage();
  if (services().updateKeyPlayStatus) services().updateKeyPlayStatus();
  if (services().showText) services().showText(text);
  return true;
}

// --- flight ---

void FieldItem::SetFlight(const Vector3& start, const Vector3& end) {
  m_flightStart = start;
  m_flightEnd = end;
  m_flightFrame = 0;
}

void FieldItem::StartFlight(const Vector3& start, const Vector3& end, int frames, float gravity) {
  SetFlight(start, end);
  // At least one frame, because the flight divides by this number.
  m_flightFrames = frames > 0 ? frames : 1;
  m_gravity = gravity;
  m_state = STATE_FLYING;
}

// Moves the item along an arc, one frame per update, and closes it at the end so that it can be
// picked up. The height term starts at the start point and would meet the end at k = n. With
// gravity 1, 30 frames and level ground, the arc is 8 units high at k = 15.
void FieldItem::MonsterItemUpdate() {
  const int n = m_flightFrames > 0 ? m_flightFrames : 1;
  const int k = m_flightFrame;
  if (k < n) {
    const float g = m_gravity * 64.0f / 30.0f / 30.0f;
    const float fk = static_cast<float>(k);
    const float fn = static_cast<float>(n);
    Vector3 at;
    at.x = m_flightStart.x + (m_flightEnd.x - m_flightStart.x) / fn * (fk + 1.0f);
    at.z = m_flightStart.z + (m_flightEnd.z - m_flightStart.z) / fn * (fk + 1.0f);
    at.y = m_flightStart.y + (g * fn * 0.5f + (m_flightEnd.y - m_flightStart.y) / fn) * fk - g * fk * fk * 0.5f;
    setPos(at);
    ++m_flightFrame;
    return;
  }
  // The last update places the item exactly on the end point, whatever rounding the arc has
  // gathered.
  initPos(m_flightEnd, false);
  m_state = STATE_CLOSED;
  m_flightFrame = 0;
}
