#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/ResModel.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "tovix2d/base/RefPtr.h"

// A model read over several frames: the model file on the first update, its settings on the
// second.
class PreLoadModel {
public:
  virtual ~PreLoadModel() = default;
  virtual void initialize(Resource::Manager* manager, Resource::eResourceSetting kind, const char* path,
                          Vop::Mobile::ModelBasic::eAddTex mode) = 0;
  virtual bool isEnd() const = 0;
  virtual void update() = 0;
  virtual Vop::Mobile::ModelBasic* getModel() const = 0;

  static std::shared_ptr<PreLoadModel> create(Resource::Manager* manager, Resource::eResourceSetting kind,
                                              const char* path, Vop::Mobile::ModelBasic::eAddTex mode);
};

// A fixed table of numbered graphics resource slots: a model to hand out copies of, or a
// model preloading over frames. Slot numbers outside the table do nothing.
class ResGraphicsManager {
public:
  // Paths longer than this do not fit a slot and are refused.
  static constexpr std::size_t kPathMax = 63;

  struct Data {
    char path[kPathMax + 1] = {};
    Vop::Mobile::ModelBasic::eAddTex addTex = 0;
    Resource::eResourceSetting kind = Resource::ENV;
    tovix2d::RefPtr<Vop::Mobile::ModelBasic> model;
    std::shared_ptr<Tovix2dEx::Bundle3DFile> file;
    std::shared_ptr<Vop::Mobile::Base::LightSet> light;
    std::shared_ptr<Resource::EnvSettingAnalysis> env;
    std::vector<tovix2d::RefPtr<Vop::Mobile::Base::FogBase>> fogs;
    std::shared_ptr<PreLoadModel> preload;

    bool IsValid() const { return path[0] != '\0'; }
    bool IsModel() const { return IsValid() && (model != nullptr || preload != nullptr); }
    bool IsBundle3D() const { return IsValid() && file != nullptr; }
    bool IsLight() const { return IsValid() && light != nullptr; }
    bool IsFog(unsigned i) const { return IsValid() && i < fogs.size(); }
  };

  explicit ResGraphicsManager(int count);
  ResGraphicsManager(int count, Resource::Manager* manager);
  virtual ~ResGraphicsManager();
  ResGraphicsManager(const ResGraphicsManager&) = delete;
  ResGraphicsManager& operator=(const ResGraphicsManager&) = delete;

  int count() const { return static_cast<int>(m_slots.size()); }

  // Nothing changes when the slot is taken, the number invalid or the path too long.
  void createModel(int slot, Resource::eResourceSetting kind, const char* path,
                   Vop::Mobile::ModelBasic::eAddTex mode);
  Vop::Mobile::ModelBasic* createModel(Resource::eResourceSetting kind, const char* path,
                                       Vop::Mobile::ModelBasic::eAddTex mode);
  // Raises the out-of-range error for a number outside the table.
  void preloadModel(int slot, Resource::eResourceSetting kind, const char* path,
                    Vop::Mobile::ModelBasic::eAddTex mode, bool shared);
  // The shared model file of the path, read before this returns. Raises the out-of-range error
  // for a number outside the table, and the file's own error when it cannot be read; the slot
  // then stays empty.
  void preloadBundle3D(int slot, const char* path);
  bool SetData(int slot, const Data& data);
  // The lights and fogs of an environment setting; raises the out-of-range error for a number
  // outside the table.
  void createEnv(int slot, const char* path);

  // A separate model on every call, autoreleased; null without a model in the slot.
  Vop::Mobile::ModelBasic* cloneModel(int slot);
  Vop::Mobile::ModelBasic* getPreloadModel(int slot) const;
  bool isEndPreload(int slot) const;
  // Empty without a model file in the slot.
  Vop::Mobile::ResGraphicsFile getResGraphicsFile(int slot) const;
  std::optional<std::string> getPath(int slot) const;
  // The texture variant the slot's model was made with; 0 for an empty slot.
  Vop::Mobile::ModelBasic::eAddTex getAddTex(int slot) const { return valid(slot) ? at(slot).addTex : 0; }
  std::shared_ptr<Vop::Mobile::Base::LightSet> getLight(int slot) const;
  bool isValidLight(int slot) const { return getLight(slot) != nullptr; }
  Vop::Mobile::Base::FogBase* getFog(int slot, int i) const;
  bool isValidFog(int slot, int i) const { return getFog(slot, i) != nullptr; }

  void waitLoad(int slot);
  // One unfinished preload advances by one step, or all of them with `all`.
  void preload_update(bool all);
  void resetData(int slot);

protected:
  Resource::Manager* manager() const { return m_manager; }

private:
  bool valid(int slot) const { return slot >= 0 && slot < count(); }
  Data& at(int slot) { return m_slots[static_cast<std::size_t>(slot)]; }
  const Data& at(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
  // Called after every change of a slot's preload.
  void notePreload(int slot);

  std::vector<Data> m_slots;
  // The slots holding a preload, so a frame's update does not walk the whole table.
  std::set<int> m_preloadSlots;
  Resource::Manager* m_manager = nullptr;
};

// The preload of a path shared by every holder while any keeps it.
std::shared_ptr<PreLoadModel> sharedPreLoadModel(Resource::Manager* manager, Resource::eResourceSetting kind,
                                                 const char* path, Vop::Mobile::ModelBasic::eAddTex mode);
