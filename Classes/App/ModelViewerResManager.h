#pragma once

#include "Graphics/ResGraphicsManager.h"

// The graphics resources of a model viewer: a list of models, each read and released by its
// index in the list.
class ModelViewerResManager : public ResGraphicsManager {
public:
  explicit ModelViewerResManager(int count) : ResGraphicsManager(count) {}
  ~ModelViewerResManager() override = default;

  virtual bool Init();
  virtual void Exit();
  virtual int Read(int index) = 0;
  virtual void Release(int index) = 0;
  virtual int GetNumModel() const = 0;
  virtual const char16_t* ModelName(int index) const = 0;
  virtual int SelectToChrID(int index) const = 0;
};

// The viewer of the field's NPC models, NPC numbers 1 to 144.
class NpcViewerResManager : public ModelViewerResManager {
public:
  static constexpr int kModelNum = 144;

  NpcViewerResManager() : ModelViewerResManager(kModelNum) {}
  ~NpcViewerResManager() override;

  // The NPC models come from the field's resources: nothing is read here.
  int Read(int index) override;
  void Release(int index) override;
  int GetNumModel() const override { return kModelNum; }
  const char16_t* ModelName(int index) const override;
  int SelectToChrID(int index) const override { return index + 1; }
};
