/*
 * Starts effects by id and then addresses each playing one through the int its set function
 * returns. Playing objects are owned one per slot in m_slots, and a second list owns objects that
 * stand apart from the slots. Loading and releasing by id goes through the EffectResManager held
 * here, while frame commands are kept as pairs of an unsigned short kind and a callback. Effects,
 * resources and callbacks belong to one manager, so a handle means something only to the manager
 * that gave it out.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Graphics/EffectHandle.h"
#include "Graphics/EffectResManager.h"
#include "Graphics/MotionParam.h"

namespace Vop::Mobile::Base {
class CameraBase;
class FogBase;
}  // namespace Vop::Mobile::Base

// Plays the game's 3D effects by effect id behind small integer handles (1 to 64), whether
// the effect is a model or a particle system. The battle view and the field own one each.
class EffectManager {
public:
  // One more than the highest handle, so a handle can index the array directly. Index 0 is left
  // over: isValidHandle accepts 1 and 64 and refuses 0 and 65.
  static constexpr int kSlotNum = 65;
  using FrameCommand = std::function<void(EffectManager*, int, const MOTPRM_FRMPRM*)>;

  EffectManager();
  virtual ~EffectManager();
  EffectManager(const EffectManager&) = delete;
  EffectManager& operator=(const EffectManager&) = delete;

  void update(float dt, Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Base::FogBase* fog);
  // The callback is handed the manager, the handle and the entry as arguments. CommandStream and
  // CommandGoto are static with this same signature, so they can be passed here as they are;
  // whatever a lambda captures by reference must outlive its place in m_commands.
  void addFrameCommand(unsigned short kind, FrameCommand callback);
  void resetFrameCommand();
  static void CommandStream(EffectManager* manager, int handle, const MOTPRM_FRMPRM* entry);
  static void CommandGoto(EffectManager* manager, int handle, const MOTPRM_FRMPRM* entry);

  bool loadRes(int id);
  bool loadResAsync(int id);
  bool isLoadResEnd(int id);
  void releaseRes(int id);
  void releaseAllRes();
  static bool isModelEffect(int id);
  // Dereferences m_res unchecked, so it needs a manager whose m_res is set; the reference must not
  // outlive the manager.
  EffectResManager& resources() { return *m_res; }

  static unsigned short getEffectParamAttr(int id);
  static unsigned char getEffectParamType(int id);
  static int getEffectParamAttach(int id);
  static const MOTPRM* GetEffectParam(int id);

  int setWorldEffect(int id, tovix2d::Node* parent, float x, float y, float z, Vop::Mobile::Base::CameraBase* camera);
  int setBoneEffectFromName(int id, Vop::Mobile::ModelBasic* model, const char* bone,
                            Vop::Mobile::Base::CameraBase* camera);
  int setBoneEffectFromName(int id, Vop::Mobile::ModelBasic* model, const char* bone,
                            Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Vector3* offset);
  int setBoneEffectFromAttach(int id, Vop::Mobile::ModelBasic* model, int attach,
                              Vop::Mobile::Base::CameraBase* camera);
  int setBoneEffectFromAttach(int id, Vop::Mobile::ModelBasic* model, int attach,
                              Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Vector3* offset);
  int setCameraEffect(int id, float distance, tovix2d::Node* parent, Vop::Mobile::Base::CameraBase* camera);
  // The caller keeps the offset alive: it is read every frame.
  int setCameraEffect(int id, Vop::Mobile::Vector3* offset, tovix2d::Node* parent,
                      Vop::Mobile::Base::CameraBase* camera);

  void deleteEffect(int handle);
  void deleteAllEffect();
  void setDelEffectChangeMap(int handle, bool on);
  void releaseEffectMapChange();
  // Tests the range alone. Handle 10 passes even when its slot is empty.
  bool isValidHandle(int handle) const { return handle >= 1 && handle < kSlotNum; }
  int getEffectId(int handle) const;
  bool isEffectEnd(int handle) const;
  void setEffectScale(int handle, float s);
  void setEffectScaleParticle(int handle, float s);
  void multEffectScale(int handle, float factor);
  void setEffectRotateY(int handle, float y);
  void setEffectTranslate(int handle, float x, float y, float z);
  Vop::Mobile::Vector3 getEffectTranslate(int handle) const;
  void setEffectLayerId(int handle, unsigned char id);
  float getEffectAlpha(int handle) const;
  void setEffectAlpha(int handle, float a);
  void setConstantColor(int handle, int index, float r, float g, float b, float a);
  int getEffectFrame(int handle) const;
  void setEffectFrame(int handle, float f);
  float getEffectStepFrame(int handle) const;
  void setEffectStepFrame(int handle, float s);
  void SetAllEffectStepFrame(float s);
  int getEffectEndFrame(int handle) const;
  std::pair<bool, int> getEffectTotalFrame(int handle) const;
  void pauseEffect(int handle, bool on);
  void pauseAllEffect(bool on);
  void stopEffect(int handle);
  // A second name for stopEffect: a change there changes this call too.
  void deleteEffectEmitter(int handle) { stopEffect(handle); }
  void setEffectLoop(int handle, bool on);
  void setUpdateSkipFlag(int handle, bool on);
  void setEffectVisible(int handle, bool on);
  void setAllEffectVisible(bool on);

  // The pointer is lent, since the object belongs to a unique_ptr in this manager; the caller must
  // not delete it or keep it past the effect.
  EffectHandle* handle(int handle) const;

private:
  int SetEffect(int id, tovix2d::Node* parent, Vop::Mobile::Base::CameraBase* camera);
  int setBoneEffect(int id, Vop::Mobile::ModelBasic* model, const char* bone, Vop::Mobile::Base::CameraBase* camera,
                    const Vop::Mobile::Vector3* offset);
  int startCameraEffect(int id, const Vop::Mobile::Vector3* offset, bool own, tovix2d::Node* parent,
                        Vop::Mobile::Base::CameraBase* camera);

  // Declared ahead of the slots on purpose of order: members are destroyed from last to first, so
  // the effect objects still held go before the resources.
  std::unique_ptr<EffectResManager> m_res;
  // Begins at 1 because 0 is no valid handle.
  int m_next = 1;
  std::array<std::unique_ptr<EffectHandle>, kSlotNum> m_slots;
  // A unique_ptr moved here from m_slots empties its slot without destroying the object.
  std::vector<std::unique_ptr<EffectHandle>> m_deleted;
  // A plain list of pairs: it keeps the order of insertion, and the type itself does not stop a
  // kind from standing twice.
  std::vector<std::pair<unsigned short, FrameCommand>> m_commands;
};
