// A model setting and the material and visibility animations it names, from arbitrary text:
// the model setting, a line "%%", then the text every animation file it names holds. The
// animations load through the resource manager as a model's do; each input has a manager of
// its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../MemoryFiles.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find("\n%%\n");
  std::string model = all.substr(0, cut);
  const std::string anim = cut == std::string::npos ? std::string() : all.substr(cut + 4);
  Resource::ModelSettingAnalysis setting;
  setting.folderName = "fuzz/";
  if (!setting.analysisFromString(model)) return 0;
  // The files the manager will ask for.
  std::vector<std::unique_ptr<fuzzing::MemoryInput>> files;
  for (const auto* section : {static_cast<const Resource::ModelAnimSettingAnalysisBase*>(&setting.materialAnim),
                              static_cast<const Resource::ModelAnimSettingAnalysisBase*>(&setting.visibilityAnim)}) {
    for (const auto& info : section->infos) {
      if (files.size() >= 64) break;
      files.push_back(std::make_unique<fuzzing::MemoryInput>(
          setting.folderName + info.animFile + ".json", reinterpret_cast<const uint8_t*>(anim.data()), anim.size()));
    }
  }
  Resource::Manager manager;
  manager.loadAnimationsFromModelSetting(setting);
  return 0;
}
