/*
 * Feeds one text to the model, material, visibility, environment, camera and effect setting
 * readers in turn. Each reader is a fresh object that lives only for its block, so nothing parsed
 * by one reaches the next. Whatever a reader kept is then walked and added to a running total,
 * with sum() shared by the animation settings, including those nested in the environment's light
 * and fog.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Resource/AnimSettingAnalysis.h"
#include "Resource/Effect.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/ModelSettingAnalysis.h"

namespace {

// Touches what a reader kept, so that a bad element would be read here.
unsigned int sum(const Resource::AnimSettingAnalysisBase& r) {
  unsigned int s = static_cast<unsigned int>(r.name.size());
  for (const auto& curve : r.animSettings) {
    // Curves are followed without a null check, so a reader must not leave an empty pointer in the
    // list.
    s += static_cast<unsigned int>(curve->name.size() + curve->keys.size());
    for (const auto& k : curve->keys) s += static_cast<unsigned int>(k.interpolation);
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  unsigned int s = 0;
  {
    Resource::ModelSettingAnalysis m;
    // The result is ignored on purpose of coverage: what a reader holds after a failed parse is
    // walked as well.
    m.analysisFromString(text);
    s += static_cast<unsigned int>(m.modelID.size() + m.meshAndMaterial.infos.size() + m.billboard.billboards.size());
    for (const auto& l : m.animList.lists) s += static_cast<unsigned int>(l.index);
    s += static_cast<unsigned int>(m.animList.getIndexFromSkeletalAnimName("wait") + 1);
  }
  {
    Resource::MaterialAnimSettingAnalysis m;
    m.analysisFromString(text);
    s += sum(m);
    Resource::VisibilityAnimSettingAnalysis v;
    v.analysisFromString(text);
    s += sum(v);
  }
  {
    Resource::EnvSettingAnalysis e;
    e.analysisFromString(text);
    s += static_cast<unsigned int>(e.light.directionals.size() + e.fog.fogs.size());
    for (const auto& a : e.light.animations) s += sum(*a);
    for (const auto& a : e.fog.animations) s += sum(*a);
    Resource::CameraAnimSettingAnalysis c;
    c.analysisFromString(text);
    s += sum(c);
  }
  {
    Effect::PUSettingAnalysis p;
    p.analysisFromString(text);
    s += static_cast<unsigned int>(p.getMaterialDataNum());
  }
  // The mask makes the result 0 whatever the total, since libFuzzer gives other return values a
  // meaning of their own.
  return static_cast<int>(s & 0);
}
