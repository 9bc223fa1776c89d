/*
 * Builds the registry of constant tables as a small state machine stepped by UpdateInit: wait for
 * the list, start a read for each name in it, wait until the reads have ended, compile, end. A
 * failed read or compile is reported and passed over, so it does not stop the sequence. The static
 * readers go through the single instance that ReCreate puts in place.
 */
#include "Script/ConstResRegistry.h"

#include <string>

#include "Base/DataFileReport.h"
#include "Text/WideText.h"

using Vop::Mobile::FileR;

namespace {

std::unique_ptr<ConstRes> g_instance;
ConstRes::FileReader g_reader;

constexpr const wchar_t* kFolder = L"rom:/data/ConstRes/";

std::unique_ptr<FileR> startRead(const std::wstring& path) {
  std::unique_ptr<FileR> r;
  if (g_reader) r = g_reader(path);
  // Callers get a handle even when there is no reader or it returns none; marked as failed, it
  // lets the wait states move on instead of hanging.
  if (!r) {
    r = std::make_unique<FileR>();
    r->fail();
  }
  return r;
}

// The narrow name as wide text; a name that is not UTF-8 gives an empty name.
std::wstring widen(const char* s) {
  std::wstring out;
  return Vop::Char2WChar(out, s);
}

// A read that can never finish counts as finished, with nothing to compile.
bool readEnded(const FileR* f) { return f == nullptr || f->State() != FileR::kRunning; }

}  // namespace

void ConstRes::SetFileReader(FileReader reader) { g_reader = std::move(reader); }

ConstRes* ConstRes::ReCreate() {
  std::unique_ptr<ConstRes> next = std::make_unique<ConstRes>();
  // The new registry is in place before the old one, now held by next, is destroyed at return.
  // Pointers taken from the old one through Get or GetRes dangle from then on, and the new one
  // needs its own Init.
  g_instance.swap(next);
  return g_instance.get();
}

void ConstRes::Delete() { g_instance.reset(); }

ConstRes* ConstRes::Get() { return g_instance.get(); }

ConstRes::ConstRes() = default;

ConstRes::~ConstRes() = default;

void ConstRes::Init() { m_listFile = startRead(std::wstring(kFolder) + L"List.nut"); }

void ConstRes::UpdateInit() {
  switch (m_state.Current()) {
    case InitWaitList:
      m_state.SetNext(InitWaitList);
      // Without a call to Init there is no handle, and the registry stays in this state.
      if (m_listFile == nullptr || m_listFile->State() == FileR::kRunning) break;
      // Made even when the read failed: an empty table has no "List", so the next step loads
      // nothing and initialisation still reaches InitEnd.
      m_list = std::make_unique<Vop::ConstRes>();
      if (m_listFile->State() != FileR::kFinished) {
        Vop::ReportDataFile("ConstRes/List.nut", Vop::WhyUnread("ConstRes/List.nut"));
      } else if (!m_list->Load(m_listFile->Buf(), m_listFile->BufSize())) {
        Vop::ReportDataFile("ConstRes/List.nut", "is no script table (cut short or damaged)");
      } else {
        Vop::CheckScriptDefines("ConstRes/List.nut", m_listFile->Buf(), m_listFile->BufSize());
      }
      m_state.SetNext(InitLoadFiles);
      break;
    case InitLoadFiles: {
      const int n = m_list != nullptr ? m_list->SizeOfArray("List") : 0;
      for (int i = 0; i < n; ++i) LoadFile(m_list->StrFromArray("List", i));
      m_state.SetNext(InitWaitLoad);
      break;
    }
    case InitWaitLoad: {
      bool all = true;
      for (const auto& e : m_files) {
        // One running read is enough to wait another frame.
        if (!readEnded(e.second->file.get())) {
          all = false;
          break;
        }
      }
      m_state.SetNext(all ? InitCompile : InitWaitLoad);
      break;
    }
    case InitCompile:
      for (const auto& e : m_files) {
        const FileR* f = e.second->file.get();
        const std::string name = "ConstRes/" + e.first + ".nut";
        // An unread file keeps its entry with an empty table, so GetRes still finds it and its
        // readers give their defaults.
        if (f == nullptr || f->State() != FileR::kFinished) {
          Vop::ReportDataFile(name, Vop::WhyUnread(name));
        } else if (!e.second->res->Load(f->Buf(), f->BufSize())) {
          Vop::ReportDataFile(name, "is no script table (cut short or damaged)");
        } else {
          Vop::CheckScriptDefines(name, f->Buf(), f->BufSize());
        }
      }
      m_state.SetNext(InitEnd);
      break;
    case InitEnd:
      m_state.SetNext(InitEnd);
      break;
  }
  m_state.Update();
}

bool ConstRes::IsInitEnd() const { return m_state.Current() == InitEnd; }

void ConstRes::LoadFile(const char* name) {
  const std::string key = name != nullptr ? name : "";
  auto entry = std::make_unique<File>();
  entry->res = std::make_unique<Vop::ConstRes>();
  entry->file = startRead(kFolder + widen(name) + L".nut");
  // A name listed twice keeps its first entry; emplace drops the second together with its read. An
  // entry added after the compile step stays uncompiled, as UpdateInit does not go back to that
  // state.
  m_files.emplace(key, std::move(entry));
}

Vop::ConstRes* ConstRes::GetRes(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = m_files.find(name);
  return it != m_files.end() ? it->second->res.get() : nullptr;
}

int ConstRes::GetIntFromTable(const char* fileName, const char* tableName, const char* key) {
  // Looked up on each call, so asking before ReCreate or after Delete gives 0.
  const Vop::ConstRes* t = g_instance != nullptr ? g_instance->GetRes(fileName) : nullptr;
  return t != nullptr ? t->IntFromTable(tableName, key) : 0;
}

float ConstRes::GetFloatFromTable(const char* fileName, const char* tableName, const char* key) {
  const Vop::ConstRes* t = g_instance != nullptr ? g_instance->GetRes(fileName) : nullptr;
  return t != nullptr ? t->FloatFromTable(tableName, key) : 0.0f;
}

const char* ConstRes::GetStrFromTable(const char* fileName, const char* tableName, const char* key) {
  const Vop::ConstRes* t = g_instance != nullptr ? g_instance->GetRes(fileName) : nullptr;
  return t != nullptr ? t->StrFromTable(tableName, key) : "";
}
