/*
 * Holds set-up jobs in the order they were added and owns them until they are taken out or
 * deleted. Nothing in the queue executes a job: a caller looks at the head with GetCurrentProcess
 * or takes it with NextProcess. The current-job pointer owns nothing and only remembers the head
 * last looked at.
 */
#include "Tarno/Field/FieldBackGroundThread.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "App/MainFile.h"

void ResGraphicsSetupFile::Exec() {
  DoExec();
  DoSetup();
  // Set last, so IsDone means that both steps have returned.
  m_done = 1;
}

// A std::u16string must not be built from a null pointer, so a missing path becomes an empty one.
AreaModelSetupFile::AreaModelSetupFile(const char16_t* path, const char16_t* secondPath)
    : ResGraphicsSetupFile(path != nullptr ? path : u"", secondPath != nullptr ? secondPath : u"") {}

ResGraphicsSetupFileMdl::ResGraphicsSetupFileMdl(const char16_t* path)
    : ResGraphicsSetupFile(path != nullptr ? path : u"", u"") {}

ResGraphicsSetupFileMdl::~ResGraphicsSetupFileMdl() {
  // This runs before the base destructor clears the done mark, so IsDone still tells whether the
  // job finished.
  if (IsDone() && m_file) Main::FileDestroy(m_file);
  m_file.reset();
}

FieldBackGroundThread::~FieldBackGroundThread() {
  Exit();
  m_running = 0;
  // Exit returns at once when the loader was never started, so jobs added without Start are
  // dropped here.
  m_jobs.clear();
}

void FieldBackGroundThread::Start() {
  if (m_started != 0) return;
  m_started = 1;
  m_running = 1;
}

void FieldBackGroundThread::Exit() {
  if (m_started == 0) return;
  m_running = 0;
  // Cleared before the jobs are deleted, so it never points at a dead one.
  m_current = nullptr;
  while (!m_jobs.empty()) m_jobs.pop_front();
  m_started = 0;
}

// The returned pointer is only a view: the queue owns the job, and the pointer dies with it.
AreaModelSetupFile* FieldBackGroundThread::StartAreaModelSetupFile(const char16_t* path, const char16_t* secondPath) {
  auto job = std::make_unique<AreaModelSetupFile>(path, secondPath);
  AreaModelSetupFile* raw = job.get();
  AddProcess(std::move(job));
  return raw;
}

void FieldBackGroundThread::AddProcess(std::unique_ptr<FieldBackGroundProcess> job) {
  if (job) m_jobs.push_back(std::move(job));
}

void FieldBackGroundThread::DeleteProcess(FieldBackGroundProcess* job) {
  if (job == nullptr) return;
  // Only a worker clears the current job; none runs here, so this wait never starts.
  while (m_current == job) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::unique_ptr<FieldBackGroundProcess> owned = CancelProcess(job);
  // A job the loader did not hold is the caller's, handed over to be deleted here.
  if (!owned) owned.reset(job);
}

bool FieldBackGroundThread::IsExistProcess(const FieldBackGroundProcess* job) const {
  return std::any_of(m_jobs.begin(), m_jobs.end(), [job](const auto& j) { return j.get() == job; });
}

std::unique_ptr<FieldBackGroundProcess> FieldBackGroundThread::CancelProcess(FieldBackGroundProcess* job) {
  auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [job](const auto& j) { return j.get() == job; });
  if (it == m_jobs.end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise delete the job.
  std::unique_ptr<FieldBackGroundProcess> owned = std::move(*it);
  m_jobs.erase(it);
  return owned;
}

FieldBackGroundProcess* FieldBackGroundThread::GetCurrentProcess() {
  if (m_jobs.empty()) return nullptr;
  m_current = m_jobs.front().get();
  return m_current;
}

std::unique_ptr<FieldBackGroundProcess> FieldBackGroundThread::NextProcess() {
  m_current = nullptr;
  if (m_jobs.empty()) return nullptr;
  std::unique_ptr<FieldBackGroundProcess> head = std::move(m_jobs.front());
  m_jobs.pop_front();
  return head;
}
