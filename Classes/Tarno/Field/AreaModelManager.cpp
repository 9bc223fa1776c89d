/*
 * Loads the models of a field map's areas, hangs them and a cloned ground model in a scene layer,
 * and swaps area sets as the view or a demo moves on. Area models sit in one map under names built
 * from key, LOD, area and bank. Without LOD mode a single cloned model is loaded at the start.
 * With it, CheckChangeArea, called repeatedly, takes a state machine from check through load,
 * create and swap to drop. The new set is built under the other bank while the old one stays
 * attached, and the old one goes after the swap.
 */
#include "Tarno/Field/AreaModelManager.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "Graphics/ShadowMapManager.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tarno/Field/FieldResManager.h"

using Vop::Mobile::ModelBasic;

AreaModelManager::AreaModelManager(float shadowColor, Links links)
    : m_shadowColor(shadowColor), m_links(std::move(links)) {}

AreaModelManager::~AreaModelManager() { DropModels(); }

// Cleanup is called on clones alone; the LOD models come from the resource manager, which is told
// to release them by Delete_AreaList or Exit.
void AreaModelManager::DropModels() {
  if (m_groundModel != nullptr) {
    DetachAreaModel(m_groundModel);
    m_groundModel->cleanup();
  }
  m_groundModel = nullptr;
  for (auto& [name, entry] : m_models) {
    DetachAreaModel(entry.model);
    if (entry.cloned && entry.model != nullptr) entry.model->cleanup();
  }
  m_models.clear();
}

// The name is the map key, so creating, attaching and deleting must pass the same four values.
// With LOD 1, area 7 and bank true the key is followed by "_L1_007_F". Key and suffix have to fit
// into 63 characters.
std::string AreaModelManager::AreaModelName(const char* key, int lod, int area, bool bank) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_L%d_%03d_%c", key != nullptr ? key : "", lod, area, bank ? 'F' : 'B');
  return name;
}

// A model that already has a parent stays where it is, so attaching twice does nothing.
void AreaModelManager::Attach(ModelBasic* model) {
  if (model != nullptr && m_links.layer != nullptr && model->getParent() == nullptr) m_links.layer->Attach(model);
}

void AreaModelManager::DetachAreaModel(ModelBasic* model) {
  if (model == nullptr || model->getParent() == nullptr) return;
  if (m_links.layer != nullptr && model->getParent() == m_links.layer) {
    m_links.layer->Detach(model);
  } else {
    model->removeFromParent();
  }
}

void AreaModelManager::Init(bool lodMode) {
  m_lodMode = lodMode;
  if (lodMode) {
    StartLod();
  } else {
    StartOne();
  }
  if (m_links.resMan != nullptr) m_groundModel = m_links.resMan->cloneModel(FieldResManager::kSlotMapGround);
  Attach(m_groundModel);
  m_forcedPos = Vop::Mobile::Vector3();
}

// The start waits for the one model; a load that failed ends the wait with no model.
void AreaModelManager::StartOne() {
  FieldResManager* res = m_links.resMan;
  const int area = m_links.playerStartArea;
  if (res == nullptr) return;
  // Blocks the calling thread in 10 ms sleeps. Nothing in the wait drives the load, unlike the
  // preload_update loop in StartLod.
  res->StartLoadAreaOne(Key(), area);
  while (!res->IsLoadAreaOne()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (res->IsFailedAreaOne()) {
    std::fprintf(stderr, "area model %s area %d not loaded: no readable model file\n", Key(), area);
    return;
  }
  res->SetupLoadAreaOne();
  CreateAreaModelOne(Key(), area);
  Attach(GetAreaModel(AreaModelName(Key(), 1, area, true)));
}

void AreaModelManager::StartLod() {
  m_current = std::make_unique<CalcNeedAreaForSplit4>(m_links.floor);
  m_previous = std::make_unique<CalcNeedAreaForSplit4>(m_links.floor);
  m_bank = true;
  // A demo starts with no area set; its first one comes through ForceChangeAreaLod and the state
  // machine.
  if (m_links.demo) {
    m_demoMode = true;
  } else {
    m_current->Init(m_links.startPos, m_links.startAngle);
    m_current->InitList();
    *m_previous = *m_current;
    Load_AreaList(m_current->GetList(), Key(), m_bank);
    // IsLoadAreaLod is true while loading goes on, the opposite sense of IsLoadAreaOne, so this
    // pumps the loader until the start set is complete.
    if (m_links.resMan != nullptr) {
      while (m_links.resMan->IsLoadAreaLod()) m_links.resMan->preload_update(true);
    }
    SetupAndCreate_AreaList(m_current->GetList(), Key(), m_bank);
    Attach_AreaList(m_current->GetList(), Key(), m_bank);
  }
  m_switchState = Vop::State<int, 0>();
}

void AreaModelManager::Exit() {
  // The models leave the scene and the map before the resource manager releases the data they came
  // from.
  DropModels();
  m_current.reset();
  m_previous.reset();
  if (m_links.resMan != nullptr) {
    m_links.resMan->ReleaseAreaOne();
    m_links.resMan->ReleaseAreaLodAll();
  }
}

void AreaModelManager::Update() {
  const Vop::Mobile::Base::FogBase* fog = m_links.fog ? m_links.fog() : nullptr;
  if (fog == nullptr) return;
  if (m_groundModel != nullptr) m_groundModel->attachEnv(fog, m_links.camera);
  // Includes models that are created but not yet attached, so a new set already has its fog and
  // camera when it is swapped in.
  for (auto& [name, entry] : m_models) {
    if (entry.model != nullptr) entry.model->attachEnv(fog, m_links.camera);
  }
}

void AreaModelManager::CheckChangeArea() {
  if (m_lodMode) CheckChangeAreaLod();
}

void AreaModelManager::Pause(bool pause) {
  // Resuming sets a step of 1 whatever the step was before the pause. The ground model is left
  // alone.
  const float step = pause ? 0.0f : 1.0f;
  for (auto& [name, entry] : m_models) {
    if (entry.model == nullptr) continue;
    entry.model->setCurrentSkeletalAnimStepFrame(step);
    entry.model->setCurrentMaterialAnimStepFrame(step);
    entry.model->setCurrentVisibilityAnimStepFrame(step);
  }
}

void AreaModelManager::AddShadowReceiver() {
  if (m_links.shadow == nullptr) return;
  if (m_groundModel != nullptr) m_links.shadow->AddShadowReceiver(*m_groundModel);
  for (auto& [name, entry] : m_models) {
    if (entry.model != nullptr) m_links.shadow->AddShadowReceiver(*entry.model);
  }
}

void AreaModelManager::CreateAreaModelLod(const char* key, int area, int lod, bool bank) {
  Entry& entry = m_models[AreaModelName(key, lod, area, bank)];
  entry.area = area;
  entry.model = m_links.resMan != nullptr ? m_links.resMan->GetAreaModelLod(key, area, lod, bank) : nullptr;
}

void AreaModelManager::CreateAreaModelOne(const char* key, int area) {
  Entry& entry = m_models[AreaModelName(key, 1, area, true)];
  entry.area = area;
  // A repeated call for the same area finds the earlier clone in its entry, which must be cleaned
  // up before the pointer is replaced.
  if (entry.cloned && entry.model != nullptr) entry.model->cleanup();
  entry.model = m_links.resMan != nullptr ? m_links.resMan->cloneModel(FieldResManager::kSlotAreaOne) : nullptr;
  entry.cloned = true;
}

void AreaModelManager::Attach_AreaList(const List& list, const char* key, bool bank) {
  // Indexing adds an empty entry for an unknown name, so loops over m_models must test for a null
  // model. Detach_AreaList looks names up without adding any.
  for (const auto& info : list) Attach(m_models[AreaModelName(key, info.lod, info.area, bank)].model);
}

void AreaModelManager::Detach_AreaList(const List& list, const char* key, bool bank) {
  for (const auto& info : list) DetachAreaModel(GetAreaModel(AreaModelName(key, info.lod, info.area, bank)));
}

void AreaModelManager::Delete_AreaList(const List& list, const char* key, bool bank) {
  for (const auto& info : list) {
    const auto it = m_models.find(AreaModelName(key, info.lod, info.area, bank));
    if (it != m_models.end()) {
      DetachAreaModel(it->second.model);
      m_models.erase(it);
    }
    // Released even without a map entry: a set cancelled in LOD_CREATE has been requested from the
    // resource manager but has no entries yet.
    if (m_links.resMan != nullptr) m_links.resMan->ReleaseAreaLod(key, info.area, info.lod, bank);
  }
}

void AreaModelManager::Load_AreaList(const List& list, const char* key, bool bank) {
  if (m_links.resMan == nullptr) return;
  for (const auto& info : list) m_links.resMan->StartLoadAreaLod(key, info.area, info.lod, bank, m_links.decayTex);
}

// Call only once the loads have ended; each resource is set up before its model is fetched.
void AreaModelManager::SetupAndCreate_AreaList(const List& list, const char* key, bool bank) {
  for (const auto& info : list) {
    if (m_links.resMan != nullptr) m_links.resMan->SetupLoadAreaLod(key, info.area, info.lod, bank);
    CreateAreaModelLod(key, info.area, info.lod, bank);
  }
}

void AreaModelManager::DetachGroundModel() { DetachAreaModel(m_groundModel); }

void AreaModelManager::DetachAllArea() {
  for (auto& [name, entry] : m_models) DetachAreaModel(entry.model);
}

void AreaModelManager::CheckChangeAreaLod() {
  if (m_stopUpdating || m_current == nullptr || m_previous == nullptr) return;
  Vop::State<int, 0>& s = m_switchState;
  // A case that chooses no next state stays in its own and runs again at the next call.
  s.nextState = s.state;
  switch (s.state) {
    case LOD_CHECK: {
      if (!m_demoMode) {
        Vop::Mobile::Vector3 target = m_links.startPos;
        float angle = m_links.startAngle;
        if (m_links.cameraView) m_links.cameraView(&target, &angle);
        m_current->Init(target, angle);
      } else if (m_forcedState == 1) {
        m_current->Init(m_forcedPos, m_forcedAngle);
      }
      if (m_previous->GetAreaId() == -1 && m_current->GetAreaId() != -1) {
        m_current->InitList();
        // The new set takes the free bank. If the shown set is F, m_bank turns false and the new
        // names end in B, so an area and LOD found in both sets gets two entries, and dropping the
        // old one leaves the new one intact. Until the drop, !m_bank names the old set.
        m_bank = !m_bank;
        s.nextState = LOD_LOAD;
      } else if (m_demoMode && m_forcedState == 1) {
        // The request needs no load, so it ends here and ForceWaitChangeAreaLod stops holding its
        // caller.
        m_forcedState = 0;
      }
      break;
    }
    case LOD_LOAD:
      Load_AreaList(m_current->GetList(), Key(), m_bank);
      s.nextState = LOD_CREATE;
      break;
    case LOD_CREATE:
      if (m_links.resMan != nullptr && m_links.resMan->IsLoadAreaLod()) {
        std::this_thread::yield();
        break;
      }
      SetupAndCreate_AreaList(m_current->GetList(), Key(), m_bank);
      s.nextState = LOD_SWAP;
      // State 2 means loaded and waiting for the swap.
      if (m_demoMode) m_forcedState = 2;
      break;
    case LOD_SWAP:
      // A demo picks the moment of the swap with ForceSwitchChangeAreaLod. An earlier ask is kept
      // until this state is reached.
      if (m_demoMode && !m_swapAsked) break;
      m_swapAsked = false;
      if (m_demoMode) m_forcedState = 0;
      Detach_AreaList(m_previous->GetList(), Key(), !m_bank);
      Attach_AreaList(m_current->GetList(), Key(), m_bank);
      s.nextState = LOD_DROP;
      break;
    case LOD_DROP:
      // The old list is needed for the deletion, so it is overwritten by the current one only
      // afterwards.
      Delete_AreaList(m_previous->GetList(), Key(), !m_bank);
      *m_previous = *m_current;
      AddShadowReceiver();
      s.nextState = LOD_CHECK;
      break;
    default:
      break;
  }
  s.Update();
}

// Call before CancelLodLoading, which flips the bank and leaves this state. Only in LOD_DROP is
// the new set already swapped in while the old one still exists, so only there must the old one be
// put back.
void AreaModelManager::PreCancelLodLoading() {
  if (m_switchState.state != LOD_DROP || m_current == nullptr || m_previous == nullptr) return;
  Detach_AreaList(m_current->GetList(), Key(), m_bank);
  Attach_AreaList(m_previous->GetList(), Key(), !m_bank);
}

void AreaModelManager::CancelLodLoading() {
  switch (m_switchState.state) {
    case LOD_CREATE:
    case LOD_SWAP:
    case LOD_DROP:
      // From LOD_CREATE on, the new set has been requested under m_bank and must be released.
      // Flipping the bank afterwards makes it name the old set again.
      if (m_current != nullptr) Delete_AreaList(m_current->GetList(), Key(), m_bank);
      m_bank = !m_bank;
      break;
    case LOD_LOAD:
      // The check has flipped the bank but nothing is requested yet, so flipping back is enough.
      m_bank = !m_bank;
      break;
    case LOD_CHECK:
      break;
    default:
      m_stopUpdating = false;
      return;
  }
  // Idle has no case in CheckChangeAreaLod, so switching rests until RestartCheckArea.
  m_switchState.nextState = LOD_IDLE;
  m_switchState.Update();
  m_stopUpdating = false;
}

void AreaModelManager::RestartCheckArea() {
  m_switchState.state = LOD_CHECK;
  m_switchState.nextState = LOD_CHECK;
}

void AreaModelManager::ForceChangeAreaLod(const Vop::Mobile::Vector3& pos, float angle) {
  // A request made while another is pending is dropped, not queued.
  if (!m_lodMode || m_forcedState != 0) return;
  m_forcedState = 1;
  m_forcedPos = pos;
  m_forcedAngle = angle;
}

// Polled after ForceChangeAreaLod, with CheckChangeArea called in between to advance the states.
// True means no request is open or the new set awaits its swap; without LOD mode the answer is
// false.
bool AreaModelManager::ForceWaitChangeAreaLod() {
  if (!m_lodMode) return false;
  if (m_links.resMan != nullptr) m_links.resMan->preload_update(true);
  return m_forcedState == 0 || m_forcedState == 2;
}

void AreaModelManager::ForceSwitchChangeAreaLod() {
  if (m_lodMode) m_swapAsked = true;
}

void AreaModelManager::DebugDetachLod(int lod) {
  if (m_current == nullptr) return;
  for (const auto& info : m_current->GetList()) {
    if (info.lod == lod) DetachAreaModel(GetAreaModel(AreaModelName(Key(), info.lod, info.area, m_bank)));
  }
}

void AreaModelManager::DebugAttachLod(int lod) {
  if (m_current == nullptr) return;
  for (const auto& info : m_current->GetList()) {
    if (info.lod == lod) Attach(GetAreaModel(AreaModelName(Key(), info.lod, info.area, m_bank)));
  }
}

void AreaModelManager::DebugAttachGround() { Attach(m_groundModel); }

ModelBasic* AreaModelManager::GetAreaModel(const std::string& name) const {
  const auto it = m_models.find(name);
  return it != m_models.end() ? it->second.model.get() : nullptr;
}

std::vector<std::string> AreaModelManager::GetModelNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_models) names.push_back(name);
  return names;
}

// Counts area models with any parent, not just the layer; the ground model is not included.
int AreaModelManager::GetAttachedNum() const {
  int attached = 0;
  for (const auto& [name, entry] : m_models) {
    if (entry.model != nullptr && entry.model->getParent() != nullptr) ++attached;
  }
  return attached;
}
