#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Mobile/FileR.h"
#include "Script/ConstRes.h"
#include "Script/State.h"

// The registry of the constant tables listed in "rom:/data/ConstRes/List.nut": reads every
// listed table over several frames, then compiles them all in one frame.
class ConstRes {
public:
  enum StateInit : int32_t { InitWaitList = 0, InitLoadFiles = 1, InitWaitLoad = 2, InitCompile = 3, InitEnd = 4 };

  // Starts reading the whole file at a "rom:/data/..." path; the handle reports state 0 while
  // the read runs, 1 with the bytes, 2 when the file can never be read.
  using FileReader = std::function<std::unique_ptr<Vop::Mobile::FileR>(const std::wstring& path)>;

  struct File {
    std::unique_ptr<Vop::Mobile::FileR> file;
    std::unique_ptr<Vop::ConstRes> res;
  };

  // The game's file access (Main's reads), set once at start-up; without it every read fails.
  static void SetFileReader(FileReader reader);

  static ConstRes* ReCreate();
  static void Delete();
  static ConstRes* Get();

  ConstRes();
  virtual ~ConstRes();
  ConstRes(const ConstRes&) = delete;
  ConstRes& operator=(const ConstRes&) = delete;

  void Init();
  // One step per frame until IsInitEnd.
  void UpdateInit();
  bool IsInitEnd() const;
  void LoadFile(const char* name);
  Vop::ConstRes* GetRes(const char* name) const;

  // Readers of a listed table of the singleton; defaults when either is missing.
  static int GetIntFromTable(const char* fileName, const char* tableName, const char* key);
  static float GetFloatFromTable(const char* fileName, const char* tableName, const char* key);
  static const char* GetStrFromTable(const char* fileName, const char* tableName, const char* key);

private:
  Vop::State<StateInit, InitWaitList> m_state;
  std::unique_ptr<Vop::Mobile::FileR> m_listFile;
  std::unique_ptr<Vop::ConstRes> m_list;
  std::map<std::string, std::unique_ptr<File>> m_files;
};
