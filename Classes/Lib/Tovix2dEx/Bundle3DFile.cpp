/*
 * Loads a model file by taking its bytes from the shared binary file, parsing them into mesh, node
 * and material lists, and settling a promise with the outcome. Since the bytes are loaded or
 * failed by the time sharedBinaryFile returns, the parse runs inside the call and no poll is
 * needed. A failed read leaves as an exception before a model exists, while a failed parse becomes
 * a failed model in the cache.
 */
#include "Bundle3DFile.h"

#include <cstdint>
#include <utility>

#include "Base/DataFileReport.h"
#include "BinaryFile.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx {

Bundle3D::Bundle3D() : m_bundle(tovix2d::Bundle3D::createBundle()) {}

Bundle3D::Bundle3D(const void* data, int size) : Bundle3D() { initializeFromC3bBinary(data, size); }

Bundle3D::~Bundle3D() {
  // The lists are emptied by hand because members would otherwise be destroyed after this body,
  // and so after the bundle.
  materialDatas = {};
  nodeDatas = {};
  meshDatas = {};
  tovix2d::Bundle3D::destroyBundle(m_bundle);
}

void Bundle3D::initializeFromC3bBinary(const void* data, int size) {
  // Parsed aside first: a model that loads only in part must not leave partial lists.
  tovix2d::MeshDatas meshes;
  tovix2d::NodeDatas nodes;
  tovix2d::MaterialDatas materials;
  // The size test comes first because a negative int would turn into a huge std::size_t. The &&
  // chain stops at the first refusal, so getError() is read straight after the step that failed.
  const bool parsed = size >= 0 && m_bundle->loadFromMemory(data, static_cast<std::size_t>(size), "") &&
                      m_bundle->loadMeshDatas(meshes) && m_bundle->loadNodes(nodes) &&
                      m_bundle->loadMaterials(materials);
  if (!parsed) {
    throw std::runtime_error(makeStringForException(
        String::format("Parsing a model via loadFromMemory() failed: %s", m_bundle->getError().c_str()), __FILE__,
        __LINE__, __func__));
  }
  meshDatas = std::move(meshes);
  nodeDatas = std::move(nodes);
  materialDatas = std::move(materials);
}

namespace {

// What the model file keeps alive: the file's bytes and the parsed bundle.
struct DataHolder {
  // Members die in reverse order, so a holder lets go of the bundle before the bytes it was parsed
  // from.
  std::shared_ptr<BinaryFile> binary;
  std::shared_ptr<Bundle3D> bundle;
};

class Bundle3DFile_Impl final : public Future<void, Bundle3DFile>, private DataHolder {
public:
  Bundle3DFile_Impl(std::shared_future<void> future, DataHolder holder)
      : Future(std::move(future)), DataHolder(std::move(holder)) {}

  void wait() const override { std::shared_future<void>::wait(); }
  tovix2d::MeshDatas& meshData() const override { return bundle->meshDatas; }
  tovix2d::NodeDatas& nodeData() const override { return bundle->nodeDatas; }
  tovix2d::MaterialDatas& materialData() const override { return bundle->materialDatas; }

  static std::shared_ptr<Bundle3DFile> makeFuture(const std::string& fullPath) {
    DataHolder holder{sharedBinaryFile(fullPath), std::make_shared<Bundle3D>()};
    auto promise = std::make_shared<std::promise<void>>();
    // Copies for the callback, because holder itself is moved into the model at the end.
    std::shared_ptr<BinaryFile> binary = holder.binary;
    std::shared_ptr<Bundle3D> bundle = holder.bundle;
    runWithLoaded(
        binary,
        [promise, bundle, fullPath](std::shared_ptr<BinaryFile> file) {
          const tovix2d::Data& bytes = file->loaded();
          // initializeFromC3bBinary takes an int: 2147483647 bytes still fit, one more would go
          // negative in the cast.
          if (bytes.getSize() > static_cast<std::size_t>(INT32_MAX)) {
            throw std::runtime_error(makeStringForException("model file larger than 2 GiB", __FILE__, __LINE__,
                                                            "operator()"));
          }
          try {
            bundle->initializeFromC3bBinary(bytes.getBytes(), static_cast<int>(bytes.getSize()));
          } catch (const std::exception&) {
            // Whoever waits on the model may drop it quietly: the file is named here, once.
            Vop::ReportDataFile(fullPath, "is no model (" + std::to_string(bytes.getSize()) +
                                              " bytes; cut short or damaged)");
            // runWithLoadedBase catches this and passes it to the second callback, which stores it
            // in the promise.
            throw;
          }
          promise->set_value();
        },
        [promise](std::exception_ptr error) { promise->set_exception(error); });
    return std::make_shared<Bundle3DFile_Impl>(promise->get_future().share(), std::move(holder));
  }
};

}  // namespace

std::shared_ptr<Bundle3DFile> sharedBundle3DFile(const std::string& name) {
  static ResourceCache<Bundle3DFile> s_cache(&Bundle3DFile_Impl::makeFuture);
  const tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  std::string fullpath = files->fullPathForFilename(name);
  if (fullpath.empty()) fullpath = files->fullPathInExpansion(name);
  return s_cache.sharedOrNew(fullpath);
}

bool IsGLProgramUniform(tovix2d::Material* material, const char* techniqueName, int passIndex,
                        const char* uniformName) {
  if (material == nullptr || techniqueName == nullptr || uniformName == nullptr) return false;
  tovix2d::Technique* technique = material->getTechniqueByName(techniqueName);
  if (technique == nullptr) return false;
  // With two passes, 0 and 1 are accepted while -1 and 2 raise; a missing technique or state, by
  // contrast, is just a false answer.
  VOP_THROW_IF(passIndex < 0 || static_cast<std::size_t>(passIndex) >= technique->getPasses().size());
  tovix2d::GLProgramState* state = technique->getPassByIndex(static_cast<std::size_t>(passIndex))->getGLProgramState();
  return state != nullptr && state->hasUniform(uniformName);
}

}  // namespace Tovix2dEx
