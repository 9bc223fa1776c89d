#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Mobile/Base/SettingAnalysis.h"

// Effects by number: each number 0 to 998 has a folder under "3D/effect" with a model effect or
// a particle effect (system, material and settings files).
namespace Effect {

constexpr int kIdMax = 998;

bool isValidId(int n);
// -1 invalid number, 0 model effect, 1 particle effect.
int getKind(int n);
bool existParticle(int n);
bool existModel(int n);

void makeModelFilePath(std::string& out, int n);
void makeParticlePuFilePath(std::string& out, int n);
void makeParticleMaterialFilePath(std::string& out, int n);
void makeParticleSettingFilePath(std::string& out, int n);

// The particle settings file: the render priority of each particle material by name.
class PUSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct MaterialData {
    std::string name;
    std::int32_t renderPriority = -1;
    bool IsValid() const { return !name.empty() && renderPriority != -1; }
  };

  ~PUSettingAnalysis() override;
  bool analysisFromFile(const std::string& path);
  bool analysisFromJson(const rapidjson::Document& document) override;
  bool analysisFromJson(const rapidjson::Value& value) override;

  int getMaterialDataNum() const { return static_cast<int>(materials.size()); }
  const MaterialData& getMaterialData(int i) const { return materials[static_cast<std::size_t>(i)]; }

  std::vector<MaterialData> materials;
};

}  // namespace Effect
