#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "romgen/EventScriptCompiler.h"
#include "tovix2d/platform/FileUtils.h"

// Starts a field block that waits on a menu, as a command that opens one leaves it; the block
// itself waits long after, so the processor stays when the wait ends. False when it did not start.
inline bool startMenuWaitScript(sScript& script) {
  script.ForceEnd();  // no processor may keep the script that the read below replaces
  tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  const std::filesystem::path root = files->getRootFolder();
  const std::filesystem::path path = root / "Event" / "Field" / "menuwait.e";
  // What this made goes again, so the data root is left as it was.
  const std::filesystem::path made = !std::filesystem::exists(root / "Event")           ? root / "Event"
                                     : !std::filesystem::exists(path.parent_path()) ? path.parent_path()
                                                                                    : path;
  std::filesystem::create_directories(path.parent_path());
  const std::vector<unsigned char> bytes = romgen::compileEventScript("block 143\n Wait 30000\n End\n", "menuwait");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  files->purgeCachedEntries();
  const bool read = script.ReadData("menuwait");
  std::filesystem::remove_all(made);
  files->purgeCachedEntries();
  if (!read) return false;
  script.StartFieldScript_StartNewArea();
  if (script.GetProcessor() == nullptr) return false;
  script.GetProcessor()->m_menu_wait = 1;
  return script.IsMenuWait();
}
