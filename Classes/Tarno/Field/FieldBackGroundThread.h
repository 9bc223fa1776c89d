#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "App/MainFile.h"

// One set-up job of the field's background loader.
class FieldBackGroundProcess {
public:
  FieldBackGroundProcess() = default;
  virtual ~FieldBackGroundProcess() = default;
  FieldBackGroundProcess(const FieldBackGroundProcess&) = delete;
  FieldBackGroundProcess& operator=(const FieldBackGroundProcess&) = delete;

  virtual void Exec() = 0;
  virtual void DebugDispInfo() {}
  virtual void* GetResData() = 0;

protected:
  virtual void DoExec() {}
  virtual void DoSetup() {}
};

// A job for one graphics resource file and an optional second file or folder.
class ResGraphicsSetupFile : public FieldBackGroundProcess {
public:
  ResGraphicsSetupFile(std::u16string path, std::u16string secondPath)
      : m_path(std::move(path)), m_secondPath(std::move(secondPath)) {}
  ~ResGraphicsSetupFile() override { m_done = 0; }

  void Exec() override;
  bool IsDone() const { return m_done != 0; }
  const std::u16string& Path() const { return m_path; }
  const std::u16string& SecondPath() const { return m_secondPath; }

private:
  std::u16string m_path;
  std::u16string m_secondPath;
  uint8_t m_done = 0;
};

// An area model with its added textures.
class AreaModelSetupFile : public ResGraphicsSetupFile {
public:
  AreaModelSetupFile(const char16_t* path, const char16_t* secondPath);
  void* GetResData() override { return nullptr; }
  void LoadModel() {}
  void LoadAddTexture() {}
};

// One model file; a file it read goes back to the file accessor.
class ResGraphicsSetupFileMdl : public ResGraphicsSetupFile {
public:
  explicit ResGraphicsSetupFileMdl(const char16_t* path);
  ~ResGraphicsSetupFileMdl() override;
  void* GetResData() override { return nullptr; }

private:
  Main::FileRPtr m_file;
};

// The field's background loader. No worker thread runs the jobs here: the field relies only
// on the loader existing from stage build to stage exit.
class FieldBackGroundThread {
public:
  FieldBackGroundThread() = default;
  ~FieldBackGroundThread();
  FieldBackGroundThread(const FieldBackGroundThread&) = delete;
  FieldBackGroundThread& operator=(const FieldBackGroundThread&) = delete;

  void Start();
  void Exit();
  bool IsStarted() const { return m_started != 0; }
  bool IsRunning() const { return m_running != 0; }

  AreaModelSetupFile* StartAreaModelSetupFile(const char16_t* path, const char16_t* secondPath);
  void AddProcess(std::unique_ptr<FieldBackGroundProcess> job);
  // Deletes the job whether or not it is listed; waits while it is the current one.
  void DeleteProcess(FieldBackGroundProcess* job);
  bool IsExistProcess(const FieldBackGroundProcess* job) const;
  // Unlists the job and hands it back to the caller; null when it was not listed.
  std::unique_ptr<FieldBackGroundProcess> CancelProcess(FieldBackGroundProcess* job);
  bool HasCurrentProcess() const { return !m_jobs.empty(); }
  FieldBackGroundProcess* GetCurrentProcess();
  // Unlists the head and hands it to the caller.
  std::unique_ptr<FieldBackGroundProcess> NextProcess();
  void DispActiveProcess() {}
  std::size_t ProcessCount() const { return m_jobs.size(); }

private:
  uint8_t m_started = 0;
  uint8_t m_running = 0;
  FieldBackGroundProcess* m_current = nullptr;
  std::deque<std::unique_ptr<FieldBackGroundProcess>> m_jobs;
};
