#pragma once

// A part of the field built and released with the field's levels. The per-frame update is
// each task's own: the controller calls it in its frame order.
class FieldTask {
public:
  FieldTask() = default;
  virtual ~FieldTask() = default;
  FieldTask(const FieldTask&) = delete;
  FieldTask& operator=(const FieldTask&) = delete;

  virtual void LoadStage() {}
  virtual void LoadMap() {}
  virtual void LoadFloor() {}
  virtual void LoadArea() {}
  virtual bool InitStage() { return true; }
  virtual bool InitMap() { return true; }
  virtual bool InitFloor() { return true; }
  virtual bool InitArea() { return true; }
  virtual bool InitDisp() { return true; }
  virtual void ExitStage() {}
  virtual void ExitMap() {}
  virtual void ExitFloor() {}
  virtual void ExitArea() {}
  virtual void ExitDisp() {}
};
