#pragma once

#include <utility>

#include "Mobile/MathType.h"

class FieldCustomMonster;
class FieldGimmickGenerator;
class FieldItemGenerator;
class FieldMapHit;
class FieldObject;
class FieldObjectManager;
class FieldResManager;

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

  // The creators' side of the table: each makes the object through the field's object manager,
  // puts it into the first free entry from 1 (0 is the player's) and answers its path ID;
  // -1 and nothing made when no entry is free or the field lends no object manager.
  virtual int CreatePath_Npc(int /*resource*/, int /*chara*/) { return -1; }
  virtual int CreatePath_NpcSubPlayer(int /*resource*/) { return -1; }
  // Six part character ids and four part colours.
  virtual int CreatePath_CustomMonster(const int* /*parts*/, const Vop::Mobile::FloatColor* /*colours*/) {
    return -1;
  }
  virtual int CreatePath_ObjectSurface(int /*resource*/) { return -1; }
  // The gimmick generator arranges the gimmick, only once a free entry is sure.
  virtual int CreatePath_Gimmick(int /*definition*/, int /*resource*/, float /*x*/, float /*y*/, float /*z*/,
                                 float /*direction*/) {
    return -1;
  }
  // What the running field lends the commands; null outside a field.
  virtual FieldResManager* GetResManager() const { return nullptr; }
  virtual FieldObjectManager* GetObjectManager() const { return nullptr; }
  virtual FieldMapHit* GetMapHit() const { return nullptr; }
  virtual FieldGimmickGenerator* GetGimmickGenerator() const { return nullptr; }
  // An event item of the symbol with its three values, once a free entry is sure.
  virtual int CreatePath_Item(int /*symbol*/, int /*a*/, int /*b*/, int /*c*/, float /*x*/, float /*y*/, float /*z*/,
                              float /*direction*/) {
    return -1;
  }
  // Plays the NPC sounds queued so far and empties the queue.
  virtual void PlayNpcSE() {}
  virtual FieldItemGenerator* GetItemGenerator() const { return nullptr; }
  // The post-game treasure drawn from its item table: item id and count, (0, 0) for none.
  virtual std::pair<int, int> GetEndContentsItemData() { return {0, 0}; }
};
