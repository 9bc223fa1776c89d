/*
 * Runs the event scripts of a field and of its demos, one block at a time, and the walking routes
 * of the objects those scripts use. A trigger such as a talk, a mine or a wall stores its
 * parameters and creates a processor for a numbered block; UpdateScript then steps it once per
 * call until it finishes and is torn down. Scripts and routes address objects through one path
 * table, where entry 0 is the player. The processor writes its requests straight into fields of
 * this object, so these must be reset or read in step with its life. Routes stand still while a
 * block runs.
 */
#include "Script/sScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Math/Angle.h"
#include "Script/MessageWindow.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldCustomMonster.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldInput.h"
#include "Corvane/EndContents/TableData.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectSurface.h"
#include "Tarno/Field/FieldPlayer.h"
#include "android/log.h"

namespace {

// Relative names fit 32-byte buffers.
std::string relativeName(const char* format, const char* map) {
  char name[32];
  std::snprintf(name, sizeof name, format, map);
  return name;
}

// The number is padded to three digits, so demo 7 becomes "Demo/demo007.e".
std::string demoName(const char* format, int demoNo) {
  char name[32];
  std::snprintf(name, sizeof name, format, demoNo);
  return name;
}

// No demo is stored as -1, so IsSkippable also answers false while none is loaded.
bool demoSkippable(int demoNo) {
  switch (demoNo) {
    case -1: case 67: case 197: case 198: case 199: case 200: case 201: case 202: case 203: case 500: return false;
    default: return true;
  }
}

using Vop::Mobile::Vector3;

// The type tag is checked before the cast, so a null or non-NPC object gives null and callers need
// just one test.
FieldNpc* asNpc(FieldObject* object) {
  return object != nullptr && object->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(object)
                                                                                 : nullptr;
}

// The point at the object's height lies behind it: its forward direction points away.
bool pointBehind(const FieldObject& object, const Vector3& target) {
  const Vector3 d = target - object.getPos();
  const Vector3 f = object.getDirection();
  // Height plays no part. For an object at the origin facing +z, a point at z = -1 gives -1 and is
  // behind; a point exactly beside it gives 0 and is not.
  return f.x * d.x + f.z * d.z < 0.0f;
}

// The target is a copy, so giving it the object's height leaves the caller's point alone. The
// result is squared: a limit of 2.0 means about 1.41 units.
float groundDistSq(const FieldObject& object, Vector3 target) {
  target.y = object.getPos().y;
  const Vector3 d = target - object.getPos();
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

sScript::sScript() {
  for (EventMine& m : m_mine) m.Free();
  for (PathData& p : m_path) p.actions.reserve(kPathActionReserve);
  m_no_entry_btn.reserve(10);
}

sScript::~sScript() {
  // The processor was handed a pointer into a reader's script, and a demo may still run its end
  // block here, so this comes before the readers are released.
  EndRunning();
  ClearPathActions();
  m_demo_reader.Release();
  m_field_reader.Release();
}

void sScript::Initialize() {
  // Ending a block can still run script code that writes into the fields below through the flow
  // pointers, so they are reset afterwards.
  EndRunning();
  mDemoWorld = -1;
  mDemoMap = -1;
  m_return_world = -1;
  m_return_map = -1;
  m_demo_no = -1;
  m_next_demo = -1;
  m_demo_end_block = -1;
  m_return_transition = 0;
  m_bgm_lock[0] = m_bgm_lock[1] = 0;
  m_bgm_stop_request[0] = m_bgm_stop_request[1] = 0;
  mEndFlag = 0;
  mSkipDisable = 0;
  mSkipSettingChanged = 0;
  mSkipDisableSticky = 0;
  m_paused = false;
  ClearPathActions();
  for (Vector3& p : m_path_point) p = Vector3();
  InitProcesParameter();
}

// Empties the whole path table, the player's entry 0 included. A caller that needs the player
// there must put it back, as AreaChangeInit does.
void sScript::InitProcesParameter() {
  for (EventMine& m : m_mine) m.Free();
  ClearPaths();
  ScriptProcessor::Process::ClearStores();
}

bool sScript::ReadData(const char* map) {
  if (DemoLoaded()) return false;
  ReadFieldScriptData(map);
  ReadFieldArrangeData(map);
  // Path points are taken from the arrange data, so that has to be read first.
  ReadPathPosData();
  return true;
}

void sScript::ReadPathPosData() {
  const ScriptArrangeData& arrange = m_field_reader.GetArrangeData();
  const uint32_t count = arrange.Count();
  for (uint32_t i = 0; i < count; ++i) {
    const FBXPosDataFormat::POS_DATA_RECORD r = arrange.Record(i);
    // A point's number is in the third and fourth characters: "p_12" sets point 12. The second
    // character is not looked at, and a later record with the same number replaces the earlier
    // one.
    if (r.name[0] != 'p' && r.name[0] != 'P') continue;
    // A name shorter than four characters has no point number.
    if (std::memchr(r.name, '\0', 4) != nullptr) continue;
    const char a = r.name[2], b = r.name[3];
    if (a < '0' || a > '9' || b < '0' || b > '9') continue;
    SetPathPosData((a - '0') * 10 + (b - '0'), Vector3(r.pos[0], r.pos[1], r.pos[2]));
  }
}

void sScript::ReadFieldScriptData(const char* map) {
  m_field_reader.ReadScriptFile(relativeName("Field/%s.e", map).c_str());
}

void sScript::ReadFieldArrangeData(const char* map) {
  m_field_reader.ReadArrangeFile(relativeName("Field/%s.xbb.gz_kiv", map).c_str(), relativeName("%s.bin", map).c_str());
}

void sScript::ReleaseData() {
  if (!DemoLoaded()) m_field_reader.Release();
}

// A block that the script lacks leaves everything as it was, a running processor included; callers
// learn of a failed start just from m_processor. Event parameters must be in m_event_prm before
// the call.
void sScript::CreateProcessor(int block) {
  const bool demo = block == kBlockDemo;
  const ScriptReader& reader = demo ? m_demo_reader : m_field_reader;
  if (!reader.ExistEventBlock(block)) return;
  if (m_processor) TerminateProcessor();
  m_processor = std::make_unique<ScriptProcessor>(m_mine);
  m_processor->m_objects = this;
  m_processor->m_return_bgm = &m_return_bgm;
  LendFieldLinks();
  // The flow holds pointers to this object's own fields, so what a script requests outlives its
  // processor. UpdateScript reads m_next_demo this way to chain demos.
  ScriptFlowRequests& flow = m_processor->m_flow;
  flow.returnWorld = &m_return_world;
  flow.returnPoint = &m_return_point;
  flow.returnMap = &m_return_map;
  flow.returnPosSet = &m_return_pos_set;
  flow.returnPos = &m_return_pos;
  flow.returnDir = &m_return_dir;
  flow.returnStandTest = &m_return_stand_test;
  flow.returnFlipWeather = &m_return_flip_weather;
  flow.demoWorld = &mDemoWorld;
  flow.demoMap = &mDemoMap;
  flow.nextDemo = &m_next_demo;
  flow.returnTransition = &m_return_transition;
  flow.bgmLock = m_bgm_lock;
  flow.bgmStopRequest = m_bgm_stop_request;
  flow.skipDisable = &mSkipDisable;
  flow.skipDisableSticky = &mSkipDisableSticky;
  flow.skipSettingChanged = &mSkipSettingChanged;
  flow.mapChangePoint = &m_map_change_point;
  flow.dofOff = &m_dof_off;
  mEndFlag = 0;
  // Block 131 and mines that stop the player take control away here. Whether mine block 132 does
  // so depends on the mine whose id is in m_event_prm[0]. TerminateProcessor sets the input state
  // back to 0 for blocks 131 to 133.
  if (block == 131 || (block == 132 && IsStopMine(m_event_prm[0]))) {
    if (m_links.player != nullptr) m_links.player->Wait(true);
    if (m_links.input != nullptr) m_links.input->SetInputState(-1);
  }
  m_processor->SetScriptData(reader.GetScriptPtr(), reader.GetScriptSize(), reader.GetStartScriptCounter(block));
  m_processor->SetArrangeData(reader.GetArrangeData());
  int prmNum = 0;
  // Copies just the parameters the block was started with: block 133 gets path, item id, value and
  // type. For blocks not listed the shared m_prm values stay as the last block left them.
  switch (block) {
    case 131: case 132: case 134: case 135: case 145: case 221: prmNum = 1; break;
    case 133: case 247: prmNum = 4; break;
    case 148: prmNum = 3; break;
    default: break;
  }
  for (int i = 0; i < prmNum; ++i) ScriptProcessor::Process::m_prm[i] = static_cast<float>(m_event_prm[i]);
  // Kept for the teardown, which decides by it whether to return the input, and for the error log.
  m_start_block = block;
  mpCurrentScript = reader.GetScriptPtr();
}

// Can be called with no processor; it then still clears the demo parameters and the current script
// pointer.
void sScript::TerminateProcessor() {
  if (m_processor) {
    mEndFlag = 0;
    // The error text lives in the processor, so it is saved before the reset.
    NoteError();
    if (m_processor->m_control != nullptr) m_processor->m_control->ReleaseBlockLayouts();
    m_processor.reset();
    if (m_links.playerObject != nullptr) m_links.playerObject->setActive(true);
    // An unset inputTaskActive counts as yes; if it is set and answers false, the input state is
    // left alone.
    if (m_start_block >= 131 && m_start_block <= 133 && m_links.input != nullptr &&
        (!m_links.inputTaskActive || m_links.inputTaskActive()))
      m_links.input->SetInputState(0);
    // Freed after the processor that ran on this data, and before DemoParamReset wipes the demo
    // number.
    if (DemoLoaded()) m_demo_reader.Release();
  }
  mpCurrentScript = nullptr;
  m_dof_off = 0;
  DemoParamReset();
}

void sScript::Pause(bool pause) {
  // Twice the same would resume sounds held for other reasons.
  if (pause == m_paused) return;
  m_paused = pause;
  if (m_processor) m_processor->Pause(pause);
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->silent(pause);
}

void sScript::DemoParamReset() {
  m_demo_no = -1;
  mDemoWorld = -1;
  mDemoMap = -1;
  m_demo_end_block = -1;
}

void sScript::StartPreCheckDemo() {
  if (m_processor) return;
  // Clears mines, paths and script stores so that the pre-check block does not see leftovers of an
  // earlier script.
  InitProcesParameter();
  CreateProcessor(kBlockPreCheck);
}

void sScript::StartFieldScript_EventFieldMonsterJoin(int pathId, int kind, int enemyId, int sex) {
  if (m_processor) return;
  m_event_prm[0] = pathId;
  m_event_prm[1] = kind;
  m_event_prm[2] = enemyId;
  m_event_prm[3] = sex;
  CreateProcessor(247);
}

void sScript::CommonSetDemo(int demoNo) {
  // The old processor must go before the new demo is set up. If CreateProcessor had to end it
  // instead, the teardown would reset m_demo_no to -1 and could release the data just read.
  TerminateProcessor();
  m_demo_no = demoNo;
  m_next_demo = -1;
  m_demo_name = demoName("Demo/demo%03d.e", demoNo);
  m_demo_reader.ReadScriptFile(m_demo_name.c_str());
  m_demo_reader.ReadArrangeFile(demoName("Demo/demo%03d.xbb.gz_kiv", demoNo).c_str(),
                                demoName("demo%03d.bin", demoNo).c_str());
  // A demo starts with empty tables, so the field's mines and path entries are gone from here on.
  InitProcesParameter();
  CreateProcessor(kBlockDemo);
  m_demo_end_block = m_demo_reader.ExistEventBlock(kBlockDemoEnd) ? kBlockDemoEnd : -1;
  __android_log_print(ANDROID_LOG_INFO, "corvane", "demo script %s: %s", m_demo_name.c_str(),
                      m_processor ? "started" : "no demo block");
  if (!m_processor) {
    // Without block 250 nothing runs, and the demo script is not kept.
    m_demo_reader.Release();
    DemoParamReset();
  }
}

void sScript::StartDemoScript(int demoNo) {
  CommonSetDemo(demoNo);
  if (m_links.control != nullptr) m_links.control->ChangeDemo();
}

void sScript::StartDemoScript_Title(int demoNo) {
  CommonSetDemo(demoNo);
  // The title has no field links yet: the field controller itself takes the demo.
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ChangeDemo_Title();
}

// Gives the demo's closing block a single update on the same processor, which the caller then
// tears down. The parameter tells the script how it ended: 0 after a normal finish, 1 when it was
// cut short. It needs a live processor and an existing end block, which both callers check.
void sScript::RunDemoEndBlock(int param) {
  m_event_prm[0] = param;
  ScriptProcessor::Process::m_prm[0] = static_cast<float>(param);
  m_processor->ClearWaitCount();
  m_processor->SetScriptData(nullptr, 0, m_demo_reader.GetStartScriptCounter(kBlockDemoEnd));
  m_processor->Update();
}

// Returns whether the block still runs. While paused it advances nothing and reports the state
// unchanged.
bool sScript::UpdateScript() {
  if (!m_processor || m_paused) return IsRunning();
  const bool finished = m_processor->Update();
  // Runs after the script's step, so a move requested in this update takes effect in the same one.
  UpdateMoveRequests();
  if (finished) {
    if (m_demo_end_block != -1 && !m_processor->HasError()) RunDemoEndBlock(0);
    TerminateProcessor();
    return false;
  }
  // A chained demo replaces the running one without its end block. The result is false although a
  // new processor may be running, which also ends the loop in RunMineBlockToEnd.
  if (m_next_demo != -1) {
    StartDemoScript(m_next_demo);
    return false;
  }
  return true;
}

// Ends the block early but lets a demo without an error run its end block, so that its closing
// steps still happen.
void sScript::EndRunning() {
  if (m_processor) {
    m_processor->ForceEnd();
    if (m_demo_end_block != -1 && !m_processor->HasError()) RunDemoEndBlock(1);
  }
  TerminateProcessor();
}

void sScript::ForceEnd() {
  EndRunning();
}

void sScript::Shutdown() {
  if (m_processor) m_processor->Shutdown(m_demo_reader.GetStartScriptCounter(kBlockSkip));
  // A skipped demo ends here: the scene only waits for its sounds to stop.
  EndRunning();
  // Set last, because the teardown inside EndRunning clears it to 0.
  mEndFlag = 1;
}

void sScript::EndMenuWait() {
  if (m_processor) m_processor->m_menu_wait = 0;
}

bool sScript::IsMenuWait() const { return m_processor && m_processor->m_menu_wait != 0; }

bool sScript::IsSkippable() const { return demoSkippable(m_demo_no); }

bool sScript::isProcessorActive() const { return m_processor && m_processor->m_state != 2; }

// Entry 0 becomes the player, or empty if there is none. Making it active and opaque undoes a fade
// or hiding from before.
void sScript::SetPlayerPath() {
  FieldObject* player = m_links.playerObject;
  m_path[0].object = player;
  if (player == nullptr) return;
  player->setActive(true);
  player->setAlphaValue(1.0f);
}

void sScript::AreaChangeInit() {
  if (DemoLoaded()) return;
  InitProcesParameter();
  // Follows the reset above, which has just emptied entry 0.
  SetPlayerPath();
}

void sScript::AreaChangeRelease() {
  if (DemoLoaded()) return;
  if (m_processor) ForceEnd();
  // Drops the routes but keeps the objects in their entries; AreaChangeInit empties those.
  ClearPathActions();
}

void sScript::NoteError() {
  if (!m_processor || !m_processor->HasError()) return;
  m_last_error = m_processor->GetError();
  const char* where = m_start_block == kBlockDemo ? m_demo_name.c_str() : "field script";
  __android_log_print(ANDROID_LOG_WARN, "corvane", "event script %s block %d stopped: %s", where, m_start_block,
                      m_last_error.c_str());
}

void sScript::SetFieldLinks(FieldLinks links) {
  // The old field's player must not stay addressable once the field lends another or none.
  FieldObject* old = m_links.playerObject;
  // If the same player is lent again, its entry and route are kept.
  if (old != nullptr && m_path[0].object == old && links.playerObject != old) InitializePath(0);
  m_links = std::move(links);
  // The effect is forgotten without calling deleteEffect, since the callbacks now belong to the
  // new links. The next touch of a wall starts afresh.
  m_no_entry_effect = -1;
  m_no_entry_last = -1;
  // A running block outlives the field that lent it these (a demo leaving for its scene): it
  // must not reach the old field's control or player once that is gone.
  LendFieldLinks();
}

void sScript::LendFieldLinks() {
  if (!m_processor) return;
  m_processor->m_player = m_links.player;
  m_processor->m_want_stealth = m_links.wantStealth;
  m_processor->m_field = m_links.view;
  m_processor->m_control = m_links.control;
}

void sScript::ForceCloseWindow() {
  if (m_links.window != nullptr) m_links.window->ForceClose();
}

// Does nothing while a processor exists, so triggers do not interrupt each other. The parameter is
// stored first because CreateProcessor looks up the mine by it.
void sScript::StartWithPrm(int block, int prm0) {
  if (m_processor) return;
  m_event_prm[0] = prm0;
  CreateProcessor(block);
}

void sScript::StartFieldScript_EventFieldMonsterJoin(FieldObject* monster, int kind, int enemyId, int sex) {
  if (m_processor || monster == nullptr) return;
  const int path = SetPathObject(monster);
  if (path < 0) return;
  StartFieldScript_EventFieldMonsterJoin(path, kind, enemyId, sex);
}

void sScript::StartFieldScript_TalkNPC(FieldObject* npc) { StartWithPrm(131, SearchPathID(npc)); }

void sScript::StartFieldScript_GestureActNPC(FieldObject* npc) { StartWithPrm(134, SearchPathID(npc)); }

// An item outside the path table starts nothing, since the script reaches it by its path number.
void sScript::StartFieldScript_TouchItem(FieldObject* item, int itemId, int value, int type) {
  if (m_processor) return;
  const int path = SearchPathID(item);
  if (path < 0) return;
  m_event_prm[0] = path;
  m_event_prm[1] = itemId;
  m_event_prm[2] = value;
  m_event_prm[3] = type;
  CreateProcessor(133);
}

void sScript::StartFieldScript_EventBeforeChangeMap(int map) { StartWithPrm(145, map); }

void sScript::StartFieldScript_EventSetUseDodoz(int world, int map, int point) {
  if (m_processor) return;
  m_event_prm[0] = world;
  m_event_prm[1] = map;
  m_event_prm[2] = point;
  CreateProcessor(148);
}

// --- event mines ---

void sScript::RunMineBlockToEnd(int id) {
  m_event_prm[0] = id;
  CreateProcessor(132);
  int frames = 0;
  while (UpdateScript()) {
    if (++frames >= kMineRunBound) {
      // A mine block that never ends would hang the field in this call; it is stopped instead.
      __android_log_print(ANDROID_LOG_WARN, "corvane", "event mine %d: block still running after %d frames, stopped",
                          id, frames);
      ForceEnd();
      return;
    }
  }
}

// Handles one hit per call, the first in table order. A stopping mine is started and left to later
// UpdateScript calls; another kind is run to its end right here.
void sScript::EventMineUpdate(const FieldObject& player) {
  for (EventMine& mine : m_mine) {
    if (mine.IsFree() || !mine.CollisionCheck(player, true, m_links.input)) continue;
    if (IsRunning()) return;
    if (mine.m_stop != 0) {
      ForceCloseWindow();
      StartWithPrm(132, mine.m_id);
    } else {
      RunMineBlockToEnd(mine.m_id);
    }
    return;
  }
}

void sScript::EventMineUpdateOnlyNonStop(const FieldObject& player) {
  if (IsRunning()) return;
  const int hit = GetHitEventMineCollisionNonStop(player);
  if (hit >= 0) RunMineBlockToEnd(m_mine[hit].m_id);
}

// Returns the index in the mine table, not the mine's id; a caller that starts a block needs
// m_mine[hit].m_id.
int sScript::GetHitEventMineCollision(const FieldObject& player, bool requireSearch) const {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].CollisionCheck(player, requireSearch, m_links.input)) return i;
  }
  return -1;
}

int sScript::GetHitEventMineCollisionNonStop(const FieldObject& player) const {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].m_stop == 0 && m_mine[i].CollisionCheck(player, false, m_links.input))
      return i;
  }
  return -1;
}

void sScript::EventMine_GestureAct(const FieldObject& player) {
  if (IsRunning()) return;
  const int hit = EventMine::GetHitMineGestureAct(player, m_mine, kMineNum, IsRunning(), m_links.input);
  if (hit >= 0) StartWithPrm(135, m_mine[hit].m_id);
}

// The talk flag is written just on a hit, so the caller has to set it beforehand.
bool sScript::ButtonEventMineCheck(const FieldObject& player, bool* talk) const {
  for (const EventMine& mine : m_mine) {
    if (!mine.ButtonActionCollisionCheck(player)) continue;
    if (talk != nullptr) *talk = mine.m_talk != 0;
    return true;
  }
  return false;
}

// Sorts the mines into hits and misses. With all set no mine is tested: the whole table goes to
// misses and the result is false. The pointers lead into m_mine, whose entries are freed when the
// tables are reset.
bool sScript::ButtonEventMineIsActionArea(const FieldObject& player, std::vector<EventMine*>* hits,
                                          std::vector<EventMine*>* misses, bool all) {
  bool any = false;
  for (EventMine& mine : m_mine) {
    if (!all && mine.ButtonActionCollisionCheck(player)) {
      any = true;
      if (hits != nullptr) hits->push_back(&mine);
    } else if (misses != nullptr) {
      misses->push_back(&mine);
    }
  }
  return any;
}

bool sScript::IsStopMine(int id) const {
  for (const EventMine& mine : m_mine) {
    if (!mine.IsFree() && mine.m_id == id && mine.m_stop != 0) return true;
  }
  return false;
}

// --- no-entry walls ---

void sScript::SetNoEntryBtnCheckId(int id) { m_no_entry_btn.push_back(id); }

// Called with the id of the touched wall, or -1 for none. Walls registered through
// SetNoEntryBtnCheckId show an effect and wait for the search button; other walls start block 221
// at the first touch.
void sScript::StartFieldScript_TouchNoEntry(int id) {
  auto dropEffect = [this]() {
    if (m_no_entry_effect == -1) return;
    if (m_links.deleteEffect) m_links.deleteEffect(m_no_entry_effect);
    m_no_entry_effect = -1;
  };
  if (id == -1) dropEffect();
  if (!m_no_entry_btn.empty() && id == m_no_entry_last) return;
  const bool button = id != -1 && std::find(m_no_entry_btn.begin(), m_no_entry_btn.end(), id) != m_no_entry_btn.end();
  if (button) {
    // The first effect is shown once; when it is reported ended, the looping one takes over its
    // id.
    if (m_no_entry_effect == -1) {
      if (m_links.showPlayerEffect) m_no_entry_effect = m_links.showPlayerEffect(kNoEntryEffectFirst, false);
    } else if (m_links.isEffectEnd && m_links.isEffectEnd(m_no_entry_effect)) {
      if (m_links.showPlayerEffect) m_no_entry_effect = m_links.showPlayerEffect(kNoEntryEffectLoop, true);
    }
    if (m_links.input != nullptr && m_links.input->IsSearchInput(false, false) && !IsRunning()) {
      ForceCloseWindow();
      StartWithPrm(221, id);
    }
    // m_no_entry_last is not updated for a button wall, so the early return above does not stop
    // the next calls from checking the button.
    return;
  }
  dropEffect();
  // Staying at the wall does not start the block again. Stepping off stores -1, so the next touch
  // counts as new.
  if (id == m_no_entry_last) return;
  m_no_entry_last = id;
  if (id != -1 && !IsRunning()) {
    ForceCloseWindow();
    StartWithPrm(221, id);
  }
}

// --- path table ---

int32_t sScript::floatBits(float f) {
  int32_t v;
  std::memcpy(&v, &f, sizeof v);
  return v;
}

float sScript::bitsFloat(int32_t v) {
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

// Starts at entry 0, unlike SearchCreatePath, which leaves that entry to the player.
int sScript::SearchPath() const {
  for (int i = 0; i < kPathNum; ++i) {
    if (m_path[i].object == nullptr) return i;
  }
  return -1;
}

// Forgets the object without deleting it, as the table does not own what it points to. A current
// of -1 means there is no route.
void sScript::InitializePath(int path) {
  if (path < 0 || path >= kPathNum) return;
  PathData& p = m_path[path];
  p.object = nullptr;
  p.wait = 0;
  p.actions.clear();
  p.current = -1;
}

void sScript::ClearPaths() {
  for (int i = 0; i < kPathNum; ++i) InitializePath(i);
}

void sScript::ClearPathActions() {
  for (PathData& p : m_path) {
    p.actions.clear();
    p.current = -1;
    p.wait = 0;
  }
}

// Begins at 1, so entry 0 is never the answer; an object found nowhere else gives -1.
int sScript::SearchPathID(const FieldObject* object) const {
  if (object == nullptr) return -1;
  for (int i = 1; i < kPathNum; ++i) {
    if (m_path[i].object == object) return i;
  }
  return -1;
}

int sScript::SetPathObject(FieldObject* object) {
  if (object == nullptr) return -1;
  const int path = SearchPath();
  if (path >= 0) m_path[path].object = object;
  return path;
}

int sScript::SearchCreatePath() const {
  for (int i = 1; i < kPathNum; ++i) {
    if (m_path[i].object == nullptr) return i;
  }
  return -1;
}

int sScript::PutCreated(int path, FieldObject* object) {
  // Clears an old wait or route, so the new object does not start walking by itself.
  InitializePath(path);
  m_path[path].object = object;
  return path;
}

int sScript::CreatePath_Npc(int resource, int chara) {
  const int path = SearchCreatePath();
  if (path < 0 || m_links.objects == nullptr) return -1;
  // The NPC number decides person or monster.
  auto made = std::make_unique<FieldNpc>(chara);
  // The plain pointer is taken before the move, which leaves made empty. Ownership goes to the
  // object manager; the path table keeps just the pointer.
  FieldNpc* npc = made.get();
  m_links.objects->AddNpc(std::move(made), resource);
  return PutCreated(path, npc);
}

int sScript::CreatePath_NpcSubPlayer(int resource) {
  const int path = SearchCreatePath();
  if (path < 0 || m_links.objects == nullptr) return -1;
  auto made = std::make_unique<FieldNpc>();
  made->SetRole(FieldNpc::ROLE_FOLLOWER);
  FieldNpc* npc = made.get();
  m_links.objects->AddNpc(std::move(made), resource);
  return PutCreated(path, npc);
}

int sScript::CreatePath_CustomMonster(const int* parts, const Vop::Mobile::FloatColor* colours) {
  const int path = SearchCreatePath();
  if (path < 0 || m_links.objects == nullptr) return -1;
  auto made = std::make_unique<FieldCustomMonster>();
  made->SetRole(FieldNpc::ROLE_CUSTOM);
  FieldCustomMonster* monster = made.get();
  m_links.objects->AddCustomMonster(std::move(made), parts, colours);
  return PutCreated(path, monster);
}

int sScript::CreatePath_ObjectSurface(int resource) {
  const int path = SearchCreatePath();
  if (path < 0 || m_links.objects == nullptr) return -1;
  auto made = std::make_unique<FieldObjectSurface>();
  FieldObjectSurface* surface = made.get();
  m_links.objects->AddObjectSurface(std::move(made), resource);
  return PutCreated(path, surface);
}

int sScript::CreatePath_Gimmick(int definition, int resource, float x, float y, float z, float direction) {
  // The entry is found first: a gimmick arranged without one would stand in the field for good,
  // out of the scripts' reach.
  const int path = SearchCreatePath();
  if (path < 0 || m_links.gimmicks == nullptr) return -1;
  FieldGimmick* gimmick = m_links.gimmicks->ArrangeCreate(definition, resource, Vector3(x, y, z), direction, false);
  // The entry is filled after this check, so a failed creation leaves it free.
  if (gimmick == nullptr) return -1;
  return PutCreated(path, gimmick);
}

int sScript::CreatePath_Item(int symbol, int a, int b, int c, float x, float y, float z, float direction) {
  const int path = SearchCreatePath();
  if (path < 0 || m_links.items == nullptr) return -1;
  FieldItem* item = m_links.items->CreateEventItemData(symbol, a, b, c, Vector3(x, y, z), direction);
  if (item == nullptr) return -1;
  return PutCreated(path, item);
}

std::pair<int, int> sScript::GetEndContentsItemData() {
  const std::pair<int32_t, int32_t> d = Corvane::EndContents::getItemData();
  return {d.first, d.second};
}

void sScript::PlayNpcSE() {
  FieldNpc::PlayNpcSE([this](const FieldNpc::SeRequest& se) {
    if (m_links.playNpcSe) m_links.playNpcSe(se.id, se.volume, se.pan);
  });
}

FieldObject* sScript::GetPathObject(int path) const {
  return path >= 0 && path < kPathNum ? m_path[path].object : nullptr;
}

const sScript::PathData* sScript::GetPath(int path) const {
  return path >= 0 && path < kPathNum ? &m_path[path] : nullptr;
}

void sScript::SetPathPosData(int n, const Vector3& position) {
  // A number out of range is ignored here, and GetPathPosData answers a default vector for one.
  if (n >= 0 && n < kPathPointNum) m_path_point[n] = position;
}

Vector3 sScript::GetPathPosData(int n) const { return n >= 0 && n < kPathPointNum ? m_path_point[n] : Vector3(); }

// The first action starts the route at once; later ones are appended and wait for their turn. A
// move to a point number outside the table is refused, so stored moves have a valid index.
void sScript::AddPathAction(int path, int32_t kind, int32_t value) {
  if (GetPathObject(path) == nullptr) return;
  if (kind == PATH_MOVE && (value < 0 || value >= kPathPointNum)) return;
  PathData& p = m_path[path];
  p.actions.push_back(PathAction{kind, value});
  if (p.current != -1) return;
  p.current = 0;
  // UpdatePathAction steps an NPC's route only in mode 2, so the mode is set whenever a route
  // starts or moves on.
  if (FieldNpc* npc = asNpc(p.object)) npc->SetComMode(2);
  InitPathMove(path);
}

void sScript::InitPathMove(int path) {
  FieldObject* object = GetPathObject(path);
  if (object == nullptr) return;
  PathData& p = m_path[path];
  // A speed action lets the route go on at once; one full round ends the chain.
  for (std::size_t guard = 0; guard <= p.actions.size(); ++guard) {
    if (p.current < 0 || p.current >= static_cast<int>(p.actions.size())) return;
    PathAction& a = p.actions[static_cast<std::size_t>(p.current)];
    switch (a.kind) {
      case PATH_WAIT:
        p.wait = a.value;
        return;
      case PATH_MOTION:
        object->setAnimStepFrame(1.0f);
        // Values 0 to 71 are normal motions and 72 to 100 extended ones, so 75 plays extended
        // motion 3. Other values keep the current motion.
        if (a.value >= 0 && a.value <= 71)
          object->setMotion(a.value);
        else if (a.value >= 72 && a.value <= 100)
          object->setExtMotion(a.value - 72);
        return;
      case PATH_TURN_PLAYER:
        if (FieldObject* player = GetPathObject(0)) object->setDirLimitTarget(player->getPos(), bitsFloat(a.value));
        return;
      case PATH_SPEED: {
        const float speed = bitsFloat(a.value);
        object->setAnimStepFrame(speed);
        object->setSpeedRate(speed);
        if (FieldNpc* npc = asNpc(object)) npc->SetComMode(2);
        // Routes are circular: after the last action comes the first.
        p.current = p.current + 1 >= static_cast<int>(p.actions.size()) ? 0 : p.current + 1;
        continue;
      }
      case PATH_FADE_OUT:
        if (object->getAlpha() <= 0.0f) {
          object->setAlphaValue(0.0f);
          object->setActive(false);
          // The change is made in the stored list, so a route that comes round again does nothing
          // at this step.
          a.kind = PATH_DONE;
        }
        return;
      default:
        return;
    }
  }
}

// The path must be valid and hold an object and at least one action; the callers check this.
void sScript::NextPathAction(int path) {
  PathData& p = m_path[path];
  if (FieldNpc* npc = asNpc(p.object)) npc->SetComMode(2);
  p.current = p.current + 1 >= static_cast<int>(p.actions.size()) ? 0 : p.current + 1;
  InitPathMove(path);
}

// Begins the current action again from its start, so a wait gets its full count back.
// SetNextPathMove goes on to the following action instead.
void sScript::SetNowPathMove(int path) {
  const PathData* p = GetPath(path);
  if (p == nullptr || p->object == nullptr || p->current == -1 || p->actions.empty()) return;
  if (FieldNpc* npc = asNpc(p->object)) npc->SetComMode(2);
  InitPathMove(path);
}

void sScript::SetNowPathMove(FieldObject* object) {
  const int path = SearchPathID(object);
  if (path >= 0) SetNowPathMove(path);
}

void sScript::SetNextPathMove(int path) {
  const PathData* p = GetPath(path);
  if (p == nullptr || p->object == nullptr || p->current == -1 || p->actions.empty()) return;
  NextPathAction(path);
}

bool sScript::PathActionDone(const PathData& p) const {
  const PathAction& a = p.actions[static_cast<std::size_t>(p.current)];
  switch (a.kind) {
    case PATH_MOTION: case PATH_TURN_PLAYER: case PATH_SPEED: return true;
    case PATH_WAIT: return p.wait <= 0;
    case PATH_MOVE: {
      const Vector3 target = GetPathPosData(a.value);
      // The object must be near the point and also past it, so it walks over the point rather than
      // stopping short.
      return groundDistSq(*p.object, target) < 2.0f && pointBehind(*p.object, target);
    }
    // A fade is never reported done, so a route halts there until SetNextPathMove moves it on.
    default: return false;
  }
}

// The first pass steps the current actions and the second moves finished routes on, so a new
// action gets its first step in the next call. A wait of 3 counts 2, 1, 0 and ends in the third
// call.
void sScript::UpdatePathAction() {
  if (IsRunning()) return;
  if (m_links.fieldRunning && !m_links.fieldRunning()) return;
  auto routed = [](const PathData& p) {
    return p.object != nullptr && p.current >= 0 && p.current < static_cast<int>(p.actions.size());
  };
  for (PathData& p : m_path) {
    if (!routed(p)) continue;
    if (FieldNpc* npc = asNpc(p.object); npc != nullptr && npc->GetComMode() != 2) continue;
    const PathAction& a = p.actions[static_cast<std::size_t>(p.current)];
    if (a.kind == PATH_FADE_OUT) {
      // Takes about ten calls from opaque to invisible; the maximum keeps the alpha from going
      // below 0.
      p.object->setAlphaValue(std::max(0.0f, p.object->getAlpha() - 0.1f));
    } else if (a.kind == PATH_WAIT) {
      --p.wait;
    } else if (a.kind == PATH_MOVE) {
      Vector3 target = GetPathPosData(a.value);
      // Only the ground position counts, so a point higher or lower does not tilt the object's
      // heading.
      target.y = p.object->getPos().y;
      p.object->setDirLimitTarget(target, 0.4f);
      p.object->moveFront(0.0f);
    }
  }
  for (int i = 0; i < kPathNum; ++i) {
    if (routed(m_path[i]) && PathActionDone(m_path[i])) NextPathAction(i);
  }
}

// --- move and turn requests ---

void sScript::SetMovePlayerSpeed(bool run, float speed, FieldObject& object) {
  object.setMoveSpeed(run ? 2.2f : 0.266f);
  object.setSpeedRate(speed);
}

void sScript::SetMoveNpcSpeed(bool run, float speed, FieldNpc& npc) {
  if (run)
    npc.SetRunSpeed(speed);
  else
    npc.SetWalkSpeed(speed);
}

// Applies what the script asked for to each path object. A request stays in force over many
// updates until its goal is reached or the script changes it.
void sScript::UpdateMoveRequests() {
  if (!m_processor) return;
  for (int i = 0; i < kPathNum; ++i) {
    FieldObject* object = m_path[i].object;
    ScriptProcessor::MoveRequest* r = m_processor->GetMoveRequest(i);
    if (object == nullptr || r == nullptr) continue;
    if (r->speed != 0.0f) {
      FieldNpc* npc = asNpc(object);
      // The player and its followers share one way of moving, even when the player object stands
      // in an entry other than 0.
      if (i == 0 || object == m_links.playerObject || (npc != nullptr && npc->IsSubPlayer())) {
        SetMovePlayerSpeed(r->run != 0, r->speed, *object);
      } else if (npc != nullptr) {
        SetMoveNpcSpeed(r->run != 0, r->speed, *npc);
      } else {
        object->setMoveSpeed(r->speed);
        object->setSpeedRate(1.0f);
      }
      if (r->vertical != 0.0f) {
        // The request stays direct afterwards, even when the vertical part returns to 0.
        r->direct = 1;
        object->moveFrontDirect(r->vertical);
      } else if (r->direct != 0) {
        object->moveFrontDirect(0.0f);
      } else {
        object->moveFront(0.0f);
      }
      // Either condition is enough here: a fast object may jump past the small circle of about 0.7
      // units, and without the second test it would walk on.
      if (r->toPoint != 0 &&
          (groundDistSq(*object, r->target) < 0.5f || pointBehind(*object, r->target))) {
        r->toPoint = 0;
        r->speed = 0.0f;
      }
    }
    if (r->turn != 0.0f) {
      if (r->turnToPoint != 0) {
        // Turning to a point ends itself once the call reports true; a plain turn below is added
        // again in each update.
        if (object->setDirLimitTarget(r->target, r->turn)) {
          r->turnToPoint = 0;
          r->turn = 0.0f;
        }
      } else {
        float yaw = object->getRot().y + r->turn;
        // A turn from script data may be unbounded, or not a number at all.
        object->setDir(std::isfinite(yaw) ? Vop::WrapAngle(yaw) : 0.0f);
      }
    }
    // The tilt is not cleared here, so the pitch keeps changing by this amount per update until
    // the request changes.
    if (r->tilt != 0.0f) {
      object->setPitch(object->getRot().x + r->tilt);
    }
  }
}
