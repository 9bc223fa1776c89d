#pragma once

#include <memory>
#include <string>

#include "AsyncResource.h"
#include "tovix2d/3d/Bundle3D.h"
#include "tovix2d/3d/Bundle3DData.h"

namespace tovix2d {
class Material;
}

namespace Tovix2dEx {

// A model file parsed into the engine's mesh, node and material data.
class Bundle3D {
public:
  Bundle3D();
  // Parsed from a model held in memory; a model the engine refuses raises.
  Bundle3D(const void* data, int size);
  ~Bundle3D();
  Bundle3D(const Bundle3D&) = delete;
  Bundle3D& operator=(const Bundle3D&) = delete;

  // All three lists or none: a refused model raises and leaves this bundle as it was.
  void initializeFromC3bBinary(const void* data, int size);

  tovix2d::MeshDatas meshDatas;
  tovix2d::NodeDatas nodeDatas;
  tovix2d::MaterialDatas materialDatas;

private:
  tovix2d::Bundle3D* m_bundle;
};

// A model file loaded once per full path, read and parsed on the calling thread: loaded or
// failed when sharedBundle3DFile returns. A file the engine cannot parse is a failed load.
class Bundle3DFile : public AsyncResource<void> {
public:
  virtual void wait() const = 0;
  // Valid while the model file lives; empty lists unless it loaded.
  virtual tovix2d::MeshDatas& meshData() const = 0;
  virtual tovix2d::NodeDatas& nodeData() const = 0;
  virtual tovix2d::MaterialDatas& materialData() const = 0;
};

// A missing, unreadable or empty file raises the binary file's error and caches nothing.
std::shared_ptr<Bundle3DFile> sharedBundle3DFile(const std::string& name);

// Whether pass passIndex of the material's technique of that name has a GL program state that
// declares the uniform.
bool IsGLProgramUniform(tovix2d::Material* material, const char* techniqueName, int passIndex,
                        const char* uniformName);

}  // namespace Tovix2dEx
