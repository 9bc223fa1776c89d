#pragma once

#include <memory>
#include <vector>

#include "Base/CallRecorder.h"
#include "Tarno/Field/FieldTask.h"

// An NPC of the field, kept here until the field objects exist: it records the resource steps
// the controller asks of it.
class FieldNpc {
public:
  explicit FieldNpc(int npc) : m_npc(npc) {}
  virtual ~FieldNpc() = default;
  FieldNpc(const FieldNpc&) = delete;
  FieldNpc& operator=(const FieldNpc&) = delete;

  int GetNpcNo() const { return m_npc; }
  void RenewProc() { Vop::CallRecorder::record("FieldNpc::RenewProc " + std::to_string(m_npc)); }
  void PreDeleteProc() { Vop::CallRecorder::record("FieldNpc::PreDeleteProc " + std::to_string(m_npc)); }
  void DeleteProc() { Vop::CallRecorder::record("FieldNpc::DeleteProc " + std::to_string(m_npc)); }

private:
  int m_npc;
};

// The object manager task, kept here until the field objects exist: it owns the NPCs handed to
// it; a removed NPC leaves an empty entry, as the list of the objects keeps its places.
class FieldObjectManager : public FieldTask {
public:
  // Takes the NPC; returns its place in the list.
  int AddNpc(std::unique_ptr<FieldNpc> npc) {
    m_npcs.push_back(std::move(npc));
    return static_cast<int>(m_npcs.size()) - 1;
  }
  void RemoveNpc(int index) {
    if (index >= 0 && index < static_cast<int>(m_npcs.size())) m_npcs[static_cast<std::size_t>(index)].reset();
  }
  const std::vector<std::unique_ptr<FieldNpc>>& GetNpcList() const { return m_npcs; }
  void ExitStage() override { m_npcs.clear(); }

private:
  std::vector<std::unique_ptr<FieldNpc>> m_npcs;
};
