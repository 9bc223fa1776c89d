/*
 * Runs an event block's binary records as up to four tasks and answers lookups of named arrange
 * points and event mines. SetScriptData supplies the record area and starts slot 0; each Update
 * then walks the slots, and RunTurn fetches and dispatches records until a slot's stop flag is
 * set. The current task is found through m_cur, so code that runs a slot has to set m_cur first.
 * SetArrangeData sorts points into lists by the first letters of their names, and the searches
 * read numbers from fixed places in those names. Fail ends all four slots and makes Update report
 * the block as finished.
 */
#include "Script/ScriptProcessor.h"

#include <algorithm>
#include <cstring>

#include "Math/Angle.h"
#include "Script/EventMine.h"

float ScriptProcessor::Process::m_var[kVarNum];
float ScriptProcessor::Process::m_reg[kRegNum];
float ScriptProcessor::Process::m_prm[kPrmNum];

// Wipes the values for all processors, not just one, because the stores are static.
void ScriptProcessor::Process::ClearStores() {
  std::memset(m_var, 0, sizeof m_var);
  std::memset(m_reg, 0, sizeof m_reg);
  std::memset(m_prm, 0, sizeof m_prm);
}

namespace {

// Callers check the name's length with hasChars first, as nothing here stops at the NUL.
int digit(const char* name, int i) { return name[i] - '0'; }

// Characters 0..i-1 are not NUL, so reading position i stays inside the name.
bool hasChars(const char* name, int n) { return std::strlen(name) >= static_cast<std::size_t>(n); }

int two(const char* name, int i) { return 10 * digit(name, i) + digit(name, i + 1); }

// The number sits in characters 3-5: "eye012" gives 0 + 10 + 2 = 12.
int three(const char* name) { return 100 * digit(name, 3) + 10 * digit(name, 4) + digit(name, 5); }

using Points = std::vector<ScriptProcessor::SCRIPT_POS_DATA>;

// The first match in arrange order wins; a later record with the same number is not reached.
const ScriptProcessor::SCRIPT_POS_DATA* findThree(const Points& list, int n) {
  for (const auto& p : list) {
    if (hasChars(p.name, 6) && three(p.name) == n) return &p;
  }
  return nullptr;
}

const ScriptProcessor::SCRIPT_POS_DATA* findTwo(const Points& list, int n) {
  for (const auto& p : list) {
    if (hasChars(p.name, 5) && two(p.name, 3) == n) return &p;
  }
  return nullptr;
}

// Objects and items: "e" names carry only a number, "o"/"i" names a group and a number.
const ScriptProcessor::SCRIPT_POS_DATA* findGrouped(const Points& list, char letter, int group, int n) {
  // An "e" name matches whatever group was asked for. "o_03_12" has its group in characters 2-3
  // and its number in 5-6, so it answers to group 3, number 12.
  for (const auto& p : list) {
    if (p.name[0] == 'e') {
      if (hasChars(p.name, 5) && two(p.name, 3) == n) return &p;
    } else if (p.name[0] == letter) {
      if (hasChars(p.name, 7) && two(p.name, 2) == group && two(p.name, 5) == n) return &p;
    }
  }
  return nullptr;
}

}  // namespace

ScriptProcessor::ScriptProcessor(EventMine* mines) : m_mine(mines) {
  std::memset(m_process, 0, sizeof m_process);
  m_eye_point.reserve(50);
  m_target_point.reserve(50);
  m_demo_pos.reserve(50);
  m_no_entry_point.reserve(20);
  m_mine_point.reserve(20);
  m_item_point.reserve(10);
  m_npc_point.reserve(50);
  m_object_point.reserve(20);
  m_player_point.reserve(20);
}

ScriptProcessor::~ScriptProcessor() = default;

// The two halves work apart: a null area keeps the one already set, and a negative start leaves
// slot 0 as it is.
void ScriptProcessor::SetScriptData(uint8_t* area, uint32_t size, int32_t start) {
  if (area != nullptr) {
    m_script = area;
    m_script_size = size;
  }
  if (start >= 0) {
    m_process[0].m_pc = start;
    m_process[0].m_active = 1;
    m_state = 1;
    m_cur = 0;
  }
}

// Records are appended, so a second call adds to the lists, and on a duplicate number the earlier
// record is the one found.
void ScriptProcessor::SetArrangeData(const ScriptArrangeData& member) {
  const uint32_t count = member.Count();
  for (uint32_t i = 0; i < count; ++i) {
    const SCRIPT_POS_DATA r = member.Record(i);
    const char a = r.name[0];
    const char b = a != '\0' ? r.name[1] : '\0';
    // Tested before the other "e" names, because the switch below has no case for 'y' and would
    // drop eye points.
    if ((a == 'E' || a == 'e') && b == 'y' && r.name[2] == 'e') {
      m_eye_point.push_back(r);
    } else if (a == 'E' || a == 'e') {
      switch (b) {
        case 'A': case 'a': m_no_entry_point.push_back(r); break;
        case 'E': case 'e': m_mine_point.push_back(r); break;
        case 'I': case 'i': m_item_point.push_back(r); break;
        case 'M': case 'm': case 'N': case 'n': m_npc_point.push_back(r); break;
        case 'O': case 'o': m_object_point.push_back(r); break;
        case 'P': case 'p': m_player_point.push_back(r); break;
        default: break;
      }
    } else if (a == 'I' || a == 'i') {
      m_item_point.push_back(r);
    } else if (a == 'M' || a == 'm' || a == 'N' || a == 'n') {
      m_npc_point.push_back(r);
    } else if (a == 'O' || a == 'o') {
      m_object_point.push_back(r);
    } else if (a == 'p') {
      m_demo_pos.push_back(r);
    } else if (a == 't') {
      m_target_point.push_back(r);
    }
  }
}

SCROPR_STRC* ScriptProcessor::FetchRecord() {
  const int32_t pc = Current().m_pc;
  if (m_script == nullptr) {
    Fail("no record area");
    return nullptr;
  }
  // The order matters: the sign is checked before the cast, and the offset against the size before
  // the subtraction, which would otherwise wrap. With a size of 100, offset 96 leaves 4 bytes, too
  // few for the 8 needed before Length() is read.
  if (pc < 0 || static_cast<uint32_t>(pc) > m_script_size || m_script_size - static_cast<uint32_t>(pc) < 8) {
    Fail("record offset " + std::to_string(pc) + " outside the record area");
    return nullptr;
  }
  SCROPR_STRC* record = reinterpret_cast<SCROPR_STRC*>(m_script + pc);
  const uint32_t length = record->Length();
  // A length of 0 would leave Advance on the same record for ever; the minimum of 8 makes it move
  // on.
  if (length < 8 || length > m_script_size - static_cast<uint32_t>(pc)) {
    Fail("record at " + std::to_string(pc) + " has length " + std::to_string(length));
    return nullptr;
  }
  return record;
}

void ScriptProcessor::Dispatch(SCROPR_STRC* record) {
  if (record->Opcode() >= StandardScriptCommands::kFirst) {
    m_std_cmd.OperationProcess(this, record);
  } else {
    m_ext_cmd.OperationProcess(this, record);
  }
}

void ScriptProcessor::OperationProcess() {
  // m_cur is -1 before the first run and past the end after Update, and Current() does not check
  // it.
  if (m_cur < 0 || m_cur >= kProcessNum) return;
  if (SCROPR_STRC* record = FetchRecord()) Dispatch(record);
}

// The slot must be the one m_cur names, since FetchRecord reads through Current(). A failure also
// ends the loop: FetchRecord answers null, and a failing handler leaves m_stop set on all slots.
void ScriptProcessor::RunTurn(Process& slot) {
  for (int n = 0;; ++n) {
    if (n == kMaxRecordsPerTurn) {
      Fail("a task ran " + std::to_string(n) + " records without waiting");
      return;
    }
    SCROPR_STRC* record = FetchRecord();
    if (record == nullptr) return;
    Dispatch(record);
    if (slot.m_stop) return;
  }
}

bool ScriptProcessor::Update() {
  m_cur = 0;
  while (m_cur >= 0 && m_cur < kProcessNum) {
    Process& slot = m_process[m_cur];
    if (slot.m_active) {
      // With a wait left, m_stop stays set, so RunTurn dispatches one record and returns. The wait
      // is not counted down here.
      if (slot.m_wait <= 0) slot.m_stop = 0;
      RunTurn(slot);
    }
    // Slots run in ascending order, so a child that slot 0 starts in slot 2 still gets its first
    // turn in this frame.
    ++m_cur;
  }
  return m_state == 2;
}

// 0 means that no block is running, -1 that all four slots are busy.
int ScriptProcessor::GetEmptyPrcs() const {
  if (!m_process[0].m_active) return 0;
  for (int i = 1; i < kProcessNum; ++i) {
    if (!m_process[i].m_active) return i;
  }
  return -1;
}

// The test on slot 0 keeps a child from becoming the block itself; after it, GetEmptyPrcs can only
// answer 1-3 or -1.
int ScriptProcessor::CreateChildTask(int32_t start) {
  if (!m_process[0].m_active) return 0;
  const int slot = GetEmptyPrcs();
  if (slot < 0) return -1;
  m_process[slot].m_active = 1;
  m_process[slot].m_pc = start;
  return slot;
}

void ScriptProcessor::ForceEnd() {
  // The end handler works on the current slot, so m_cur visits each active one and is then put
  // back for a caller that is still inside a turn.
  const int32_t saved = m_cur;
  for (int i = 0; i < kProcessNum; ++i) {
    if (!m_process[i].m_active) continue;
    m_cur = i;
    // Every task is over afterwards, also one inside a subroutine.
    m_process[i].m_call_depth = 0;
    StandardScriptCommands::OprEventBlockEnd(this, nullptr);
  }
  m_cur = saved;
  // A block cut off mid-talk leaves no window open.
  if (m_control != nullptr) m_control->ForceCloseMessageWindow();
}

// Moving m_cur past the last slot ends Update's loop, so later slots get no turn this frame.
// Current() is not valid again until m_cur is reset.
void ScriptProcessor::ClearWaitCount() {
  for (auto& p : m_process) p.m_wait = 0;
  m_cur = kProcessNum;
}

void ScriptProcessor::Shutdown(int32_t start) {
  // A skipped demo leaves neither its talk window nor a caption over the screen.
  if (m_control != nullptr) {
    m_control->ForceCloseMessageWindow();
    m_control->EndScreenMsg();
  }
  if (start < 0) return;
  // Without a running block there is nothing to skip.
  if (!m_process[0].m_active) return;
  // Slot 0 is active here, so the skip script gets a child slot. When none is free it takes over
  // slot 3, whose task is lost, and starts with cleared stores.
  int slot = GetEmptyPrcs();
  if (slot < 0) {
    slot = kProcessNum - 1;
    Process::ClearStores();
  }
  Process& p = m_process[slot];
  p.m_active = 1;
  p.m_pc = start;
  // A stop flag left from earlier use would end RunTurn after a single record.
  p.m_stop = 0;
  p.m_wait = 0;
  m_cur = slot;
  RunTurn(p);
}

// Only the picture is held; the tasks keep running for as long as Update is called.
void ScriptProcessor::Pause(bool pause) {
  if (m_control != nullptr) m_control->PauseAnimPicture(pause);
}

// The first reason is kept, so a follow-up failure cannot hide the cause.
void ScriptProcessor::Fail(const std::string& why) {
  if (m_error.empty()) {
    m_error = why;
    if (m_cur >= 0 && m_cur < kProcessNum) m_error += " (task " + std::to_string(m_cur) + ")";
  }
  // Setting m_stop as well makes a RunTurn in progress return after the current record.
  for (auto& p : m_process) {
    p.m_active = 0;
    p.m_stop = 1;
  }
  m_state = 2;
}

// Needs the record that the current slot's counter points at, as its length is added to that
// counter.
void ScriptProcessor::Advance(const SCROPR_STRC* record) {
  Process& p = Current();
  p.m_pc += static_cast<int32_t>(record->Length());
  p.m_step = 0;
}

// Only the offset is checked here; whether a whole record fits there is left to the next
// FetchRecord. On false the block has already failed.
bool ScriptProcessor::JumpTo(int32_t target) {
  if (target < 0 || static_cast<uint32_t>(target) >= m_script_size) {
    Fail("jump to " + std::to_string(target) + " outside the record area");
    return false;
  }
  Current().m_pc = target;
  return true;
}

// The pointer leads into the list itself and can dangle once SetArrangeData adds more points.
const float* ScriptProcessor::GetDemoEyePointData(int n) const {
  const SCRIPT_POS_DATA* p = findThree(m_eye_point, n);
  return p != nullptr ? p->pos : nullptr;
}

const float* ScriptProcessor::GetDemoTargetPointData(int n) const {
  const SCRIPT_POS_DATA* p = findThree(m_target_point, n);
  return p != nullptr ? p->pos : nullptr;
}

const float* ScriptProcessor::GetDemoPositionData(int n) const {
  const SCRIPT_POS_DATA* p = findThree(m_demo_pos, n);
  return p != nullptr ? p->pos : nullptr;
}

// Comes from the same record as GetDemoPositionData for this number; the angles are handed out as
// stored, without conversion.
const float* ScriptProcessor::GetDemoPointDirData(int n) const {
  const SCRIPT_POS_DATA* p = findThree(m_demo_pos, n);
  return p != nullptr ? p->rot : nullptr;
}

const ScriptProcessor::SCRIPT_POS_DATA* ScriptProcessor::SearchNpcPoint(int n) const { return findTwo(m_npc_point, n); }

const ScriptProcessor::SCRIPT_POS_DATA* ScriptProcessor::SearchObjectPoint(int group, int n) const {
  return findGrouped(m_object_point, 'o', group, n);
}

const ScriptProcessor::SCRIPT_POS_DATA* ScriptProcessor::SearchObjectSurfacePoint(int n) const {
  for (const auto& p : m_object_point) {
    if (p.name[0] == 'e' && hasChars(p.name, 5) && two(p.name, 3) == n) return &p;
  }
  return nullptr;
}

const ScriptProcessor::SCRIPT_POS_DATA* ScriptProcessor::SearchItemPoint(int group, int n) const {
  return findGrouped(m_item_point, 'i', group, n);
}

// For "eE_04_counter" the number is 4 and the text from character 6 sets the flag. The flag is
// also written, as false, when no point matches.
const ScriptProcessor::SCRIPT_POS_DATA* ScriptProcessor::SearchEventMinePoint(int n, bool* counter) const {
  const SCRIPT_POS_DATA* p = findTwo(m_mine_point, n);
  if (counter != nullptr) {
    *counter = p != nullptr && hasChars(p->name, 13) && std::strncmp(p->name + 6, "counter", 7) == 0;
  }
  return p;
}

// Either output may be null, and neither is touched on false. The stored yaw is in degrees: 90
// comes out as about 1.571.
bool ScriptProcessor::GetPlayerPosData(int n, float pos[3], float* yaw) const {
  const SCRIPT_POS_DATA* p = findTwo(m_player_point, n);
  if (p == nullptr) return false;
  if (pos != nullptr) std::memcpy(pos, p->pos, sizeof p->pos);
  if (yaw != nullptr) *yaw = Vop::Deg2Rad(p->rot[1]);
  return true;
}

// "eA_02_03" is wall 2, corner 3.
const float* ScriptProcessor::GetNoEntryPositionData(int wall, int corner) const {
  for (const auto& p : m_no_entry_point) {
    if (hasChars(p.name, 8) && two(p.name, 3) == wall && two(p.name, 6) == corner) return p.pos;
  }
  return nullptr;
}

// An id already in use is not refused, so several mines can share one. m_mine must point at
// kMineNum entries.
void ScriptProcessor::SetEventMine(int id, float x, float y, float z, float radius, bool needsSearch, bool talk) {
  for (int i = 0; i < kMineNum; ++i) {
    if (m_mine[i].IsFree()) {
      m_mine[i].Arrange(id, x, y, z, radius, needsSearch, talk);
      return;
    }
  }
}

// A point whose name carries "counter" makes a talk mine.
void ScriptProcessor::CreateEventMineFromArchive(int id, int /*ignored*/, int number, float radius, bool needsSearch) {
  bool counter = false;
  const SCRIPT_POS_DATA* p = SearchEventMinePoint(number, &counter);
  if (p != nullptr) SetEventMine(id, p->pos[0], p->pos[1], p->pos[2], radius, needsSearch, counter);
}

void ScriptProcessor::DeleteEventMine(int id) {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].m_id == id) m_mine[i].Remove();
  }
}

void ScriptProcessor::SetIconUse(int id, int flag) {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].m_id == id) m_mine[i].m_icon = flag;
  }
}

void ScriptProcessor::SetShouldStop(int id, bool flag) {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].m_id == id) m_mine[i].m_stop = flag ? 1 : 0;
  }
}

// A mine standing at the origin cannot be told from a missing one.
Vop::Mobile::Vector3 ScriptProcessor::GetMinePos(int id) const {
  for (int i = 0; i < kMineNum; ++i) {
    if (!m_mine[i].IsFree() && m_mine[i].m_id == id) return m_mine[i].m_pos;
  }
  return Vop::Mobile::Vector3();
}

// Takes corners in any order and walks round them, so that the two triangles share the diagonal
// q0-q2. For x/z corners (0,0), (10,10), (10,0), (0,10) the centre's z is 5, the near pass gives
// (0,0), (10,0) and the far pass (10,10), (0,10).
void ScriptProcessor::OrderNoEntryCorners(const Vop::Mobile::Vector3 corners[4], Vop::Mobile::Vector3 out[6]) {
  const Vop::Mobile::Vector3 c = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  Vop::Mobile::Vector3 sorted[4] = {corners[0], corners[1], corners[2], corners[3]};
  std::stable_sort(sorted, sorted + 4,
                   [](const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) { return a.x < b.x; });
  Vop::Mobile::Vector3 q[4];
  int n = 0;
  for (const auto& p : sorted) {
    if (p.z < c.z) q[n++] = p;
  }
  for (int i = 3; i >= 0; --i) {
    // The exact opposite of the near test, so a corner level with the centre is taken once and q
    // is always filled with four.
    if (!(sorted[i].z < c.z)) q[n++] = sorted[i];
  }
  out[0] = q[0];
  out[1] = q[1];
  out[2] = q[2];
  out[3] = q[0];
  out[4] = q[2];
  out[5] = q[3];
}
