#pragma once

#include "Mobile/MathType.h"

class FieldObject;

// What the object commands reach of the script manager: its path table, path points and
// button-wall list. The manager lends itself to each processor it makes.
class ScriptObjectHost {
public:
  virtual ~ScriptObjectHost() = default;
  // Null outside 0-49 and for an empty entry.
  virtual FieldObject* GetPathObject(int path) const = 0;
  virtual void InitializePath(int path) = 0;
  virtual void SetPathPosData(int n, const Vop::Mobile::Vector3& position) = 0;
  virtual void SetPathMove(int path, int point) = 0;
  virtual void SetPathWait(int path, int frames) = 0;
  virtual void SetPathMotion(int path, int motion) = 0;
  virtual void SetPathTurnPlyr(int path, float turn) = 0;
  virtual void SetChrPathSpeed(int path, float speed) = 0;
  virtual void SetPathFadeOut(int path) = 0;
  virtual void SetNoEntryBtnCheckId(int id) = 0;
};
