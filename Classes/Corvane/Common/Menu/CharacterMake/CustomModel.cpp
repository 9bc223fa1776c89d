/*
 * Keeps a displayed model in step with a record that its owner may edit at any time. An update
 * takes touch input, applies the transform, then compares the live record with the shown one: a
 * colour difference repaints the standing model, a shape difference replaces it over two updates.
 * Loading turns the record into character ids, builds and attaches the model, and lists its
 * playable motions. onCreate must come before the first onUpdate, because it makes the shown
 * record that updates compare with.
 */
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"

#include <cstring>
#include <string>

#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "BattleView/BattleCharacterResManager.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "GameData/CharacterID.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/MultiModel.h"
#include "Resource/ModelSettingAnalysis.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

std::shared_ptr<CUSTOMMONSTER_PARAM> zeroRecord() {
  auto p = std::make_shared<CUSTOMMONSTER_PARAM>();
  std::memset(static_cast<void*>(p.get()), 0, sizeof(CUSTOMMONSTER_PARAM));
  return p;
}

bool sameShape(const CUSTOMMONSTER_PARAM& a, const CUSTOMMONSTER_PARAM& b) {
  return std::memcmp(a.parts_id, b.parts_id, sizeof a.parts_id) == 0 &&
         std::memcmp(a.no_parts, b.no_parts, sizeof a.no_parts) == 0 && a.kind == b.kind;
}

bool sameColours(const CUSTOMMONSTER_PARAM& a, const CUSTOMMONSTER_PARAM& b) {
  return std::memcmp(a.parts_color, b.parts_color, sizeof a.parts_color) == 0;
}

// Motion-view steps of the maker: the index played, the next one and whether it loops.
struct ViewStep {
  int played;
  int next;
  bool loop;
};
// After a load m_motionView is 2, so the first tap plays 2 once and stores 3. When that ends
// onUpdate returns to 0, the next tap plays 3, and the one after loops 5 until a further tap plays
// 0 and stores 2 again.
constexpr ViewStep kViewSteps[] = {{0, 2, true}, {2, 3, false}, {3, 5, false}, {5, 0, true}};

// From the initial 2 the calls give 1, 3, 5, 0, then 1 again; 2 is left out once the walk has
// started.
int libraryNext(int shown) {
  switch (shown) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 5;
    case 4: return 1;
    case 5: return 0;
    default: return 1;
  }
}

}  // namespace

std::unique_ptr<CustomModel> CustomModel::create() { return std::make_unique<CustomModel>(); }

CustomModel::CustomModel() : m_current(zeroRecord()) {}

CustomModel::~CustomModel() {
  // The model goes while the resource manager still exists; plain member destruction would destroy
  // m_res first, as it is declared after m_model.
  dropModel();
  if (m_res) m_res->Exit();
}

bool CustomModel::onCreate(GfxRenderRoot* root, const Vop::Mobile::Base::FogBase* fog,
                           Vop::Mobile::Base::CameraBase* camera) {
  // The fog and camera are held as plain pointers and handed to each model that load builds, so
  // they must stay valid for as long as models can load.
  m_fog = fog;
  m_camera = camera;
  m_res = std::make_unique<BattleCharacterResManager>(BattleCharacterResManager::FromResources(StaticInstance::mResourceMgr.get()));
  m_res->Init();
  m_previous = zeroRecord();
  m_shown = zeroRecord();
  m_saved = zeroRecord();
  if (!mKeepCustomData) {
    // This replaces the record object itself, so a pointer taken from getCustomData before
    // onCreate must be fetched again.
    m_current = zeroRecord();
    m_loaded = load(root, m_current.get());
    if (m_loaded && !m_motionList.empty()) playEntry(0);
    return true;
  }
  unload(m_shown.get());
  m_loaded = load(root, m_current.get());
  *m_shown = *m_current;
  afterLoad(m_loaded);
  setVisible(true);
  return true;
}

void CustomModel::afterLoad(bool loaded) {
  if (m_motionList.empty()) {
    m_motion = 0;
  } else if (m_motion >= static_cast<int>(m_motionList.size())) {
    m_motion = static_cast<int>(m_motionList.size()) - 1;
  }
  // Entry 0 is already playing here, so the next tap has to start at step 2; a stored 0 would make
  // that tap merely repeat idle.
  if (!m_motionList.empty() && loaded) {
    playEntry(0);
    m_motionView = 2;
  }
}

void CustomModel::setCustomData(const CUSTOMMONSTER_PARAM* data) {
  if (data != nullptr) std::memcpy(static_cast<void*>(m_current.get()), data, sizeof(CUSTOMMONSTER_PARAM));
}

void CustomModel::setSaveCustomData() {
  if (!m_saved) m_saved = zeroRecord();
  *m_saved = *m_current;
}

bool CustomModel::isChangedFromSaveParam() const {
  if (!m_saved) return true;
  return !sameShape(*m_current, *m_saved) || !sameColours(*m_current, *m_saved);
}

bool CustomModel::mustChangeModel() const { return !m_shown || !sameShape(*m_current, *m_shown); }

// Reads the shown record, so a newly set body type appears here only once the rebuild has
// finished.
int CustomModel::getKind() const { return m_shown ? m_shown->kind : 0; }

void CustomModel::setVisible(bool visible) {
  m_visible = visible;
  if (m_model) m_model->setVisible(visible);
}

// The index is a position in m_motionList, not an animation number. If animation 1 has no name,
// the list is 0, 2, 3 and entry 1 plays animation 2.
void CustomModel::playEntry(int index) {
  if (!m_model) return;
  if (index < 0 || index >= static_cast<int>(m_motionList.size())) {
    Vop::ReportDataFile(m_model->getFolderName(), "has no motion entry " + std::to_string(index));
    return;
  }
  m_motion = index;
  m_model->setMotion(m_motionList[static_cast<std::size_t>(index)], kBlendFrames);
}

void CustomModel::inputApply(const ViewPlayer::TouchController& touch) {
  // A touch counts once, when it first shows as a tap on the model.
  const bool tap = touch.isShortTouch();
  if (m_rotateByTouch && tap && !m_wasShortTouch) setMotionView();
  // Stored even while touch rotation is off, so a tap that is already held when rotation is
  // enabled does not count as new.
  m_wasShortTouch = tap;
  if (m_rotateByTouch) m_rotate.y += touch.getTurnDelta().x;
}

void CustomModel::onUpdate(GfxRenderRoot* root, const ViewPlayer::TouchController* touch, bool withInput) {
  if (withInput) {
    if (touch != nullptr) inputApply(*touch);
    // Entries 0 and 5 are resting poses and stay until something changes them; other entries fall
    // back to idle here, but only in updates with input.
    if (m_model && m_motion != 0 && m_motion != 5 && (m_model->isCurrentSkeletalAnimEnd() || m_model->isLoop())) {
      playEntry(0);
    }
  }
  applyTransform();
  modelChangeProc(root);
}

void CustomModel::applyTransform() {
  if (!m_model) return;
  m_model->setRotateAndTranslate(m_rotate, m_trans);
  m_model->setScale(m_scale.x, m_scale.y, m_scale.z);
}

void CustomModel::modelChangeProc(GfxRenderRoot* root) {
  const bool changed = !sameShape(*m_current, *m_shown);
  *m_previous = *m_current;
  if (changed || !m_attached) {
    rebuild(root);
  } else if (!sameColours(*m_current, *m_shown)) {
    setModelColor();
    // Without this copy the colours would still differ and the model would be repainted on each
    // update.
    std::memcpy(m_shown->parts_color, m_current->parts_color, sizeof m_shown->parts_color);
  }
}

void CustomModel::rebuild(GfxRenderRoot* root) {
  if (m_phase == 0) {
    // Detaching needs the model, so it precedes the drop. It also clears m_attached, which brings
    // the next update back here for the second phase even if the record has been changed back
    // meanwhile.
    detachModel(root);
    dropModel();
    m_phase = 1;
    return;
  }
  if (!mKeepCustomData) {
    // Compared before load, which overwrites the shown colours with the live ones.
    const bool recolour = !sameColours(*m_current, *m_shown);
    // Releases by the ids of the old record, so it must run before m_shown is overwritten.
    unload(m_shown.get());
    m_loaded = load(root, m_current.get());
    *m_shown = *m_current;
    afterLoad(m_loaded);
    if (recolour) setModelColor();
  }
  // The switched model shows; owners keep the ones they hide out of sight.
  m_phase = 0;
  setVisible(true);
}

bool CustomModel::load(GfxRenderRoot* root, const CUSTOMMONSTER_PARAM* record) {
  m_motionList.clear();
  if (record == nullptr) return false;
  const int id0 = CharacterID::GetCustomMonster_ChrId(record, 0);
  // The model cannot be built without slot 0, whereas a failed read in slots 1 to 3 only passes -1
  // for that slot.
  if (id0 <= 0) return false;
  int ids[4] = {id0, 0, 0, 0};
  for (int slot = 1; slot < 4; ++slot) {
    int id = CharacterID::GetCustomMonster_ChrId(record, slot);
    // Empty slots are passed on unread.
    if (id < CharacterID::kCustomPartSecondBase && m_res && !m_res->Read(id, false)) id = -1;
    ids[slot] = id;
  }
  m_model = MultiModel::create(ids[0], ids[1], ids[2], ids[3], CharacterID::GetCustomMonster_Effect_ChrId(record));
  if (!m_model) return false;
  m_model->attachEnv(m_fog, m_camera);
  setModelColor();
  std::memcpy(m_shown->parts_color, m_current->parts_color, sizeof m_shown->parts_color);
  m_model->setMipmapDisable();
  if (root != nullptr) {
    root->Attach(m_model.get());
    m_attached = true;
  }
  createMotionList();
  applyTransform();
  return true;
}

void CustomModel::unload(const CUSTOMMONSTER_PARAM* record) {
  if (!m_res || record == nullptr) return;
  for (int slot = 0; slot < 4; ++slot) m_res->Release(CharacterID::GetCustomMonster_ChrId(record, slot));
  m_res->Release(CharacterID::GetCustomMonster_Motion_ChrId(record));
  m_res->Release(CharacterID::GetCustomMonster_Effect_ChrId(record));
}

void CustomModel::setModelColor() {
  if (!m_model) return;
  Vop::Mobile::FloatColor c[4];
  for (int i = 0; i < 4; ++i) {
    const tovix2d::Color4F f = CustomMonsterData::GetColor(m_current.get(), i);
    c[i] = Vop::Mobile::FloatColor(f.r, f.g, f.b, f.a);
  }
  m_model->setPartsColor(c[0], c[1], c[2], c[3]);
}

void CustomModel::createMotionList() {
  m_motionList.clear();
  if (!m_model || !m_model->settings()) return;
  const auto& lists = m_model->settings()->animList.lists;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i].skeletalAnimName.empty()) m_motionList.push_back(static_cast<int>(i));
  }
}

void CustomModel::dropModel() {
  if (!m_model) return;
  if (m_model->getParent() != nullptr) m_model->removeFromParent();
  // A detached model has no parent to clean it up: its running motion would keep it alive.
  m_model->cleanup();
  m_model = nullptr;
}

void CustomModel::detachModel(GfxRenderRoot* root) {
  if (!m_attached) return;
  if (root != nullptr && m_model) root->Detach(m_model.get());
  m_attached = false;
}

void CustomModel::setMotionView() {
  // Taps are ignored during the one-shot motions 2 and 3 and between the two phases of a rebuild.
  if (m_phase == 1 || !m_model || (m_motion != 0 && m_motion != 5)) return;
  for (const ViewStep& s : kViewSteps) {
    if (s.played != m_motionView) continue;
    playEntry(s.played);
    m_motionView = s.next;
    m_model->setLoop(s.loop);
    return;
  }
  // An index off the cycle starts it again from idle.
  playEntry(0);
  m_motionView = 2;
  m_model->setLoop(true);
}

void CustomModel::resetMotionView() {
  // Zeroing both values gets past the guard in setMotionView and selects the idle step, leaving 2
  // for the next tap.
  m_motion = 0;
  m_motionView = 0;
  setMotionView();
}

void CustomModel::setLibraryMotionView() {
  if (m_phase == 1) return;
  // Here m_motionView holds the entry just chosen, not the next one as in setMotionView. It
  // advances even if the list lacks that entry, so a missing 3 is followed by 5.
  const int next = libraryNext(m_motionView);
  m_motion = next;
  m_motionView = next;
  playEntry(next);
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
