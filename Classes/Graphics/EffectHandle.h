/*
 * Gives the effect manager one set of calls for two quite different kinds of node. Handles come
 * from the static create functions, as the constructors are not public, and are passed around by
 * unique_ptr. Each concrete class holds its node through a RefPtr, forwards what the node supports
 * and leaves the rest as empty overrides, so callers need not ask for the kind first. deleteEffect
 * removes the node from the scene while the handle object lives on, which lets its owner destroy
 * it later.
 */
#pragma once

#include <memory>

#include "Mobile/MathType.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/3d/ParticleSystem3D.h"
#include "tovix2d/base/RefPtr.h"

// One playing effect, a model or a particle system, behind one interface. The effect manager
// owns the handles in its slots.
class EffectHandle {
public:
  // Virtual, because handles are destroyed through pointers to this base.
  virtual ~EffectHandle() = default;
  EffectHandle(const EffectHandle&) = delete;
  EffectHandle& operator=(const EffectHandle&) = delete;

  // None without a parent, or for a model effect without a model.
  static std::unique_ptr<EffectHandle> create(int id, tovix2d::Node* parent, Vop::Mobile::ModelBasic* model,
                                              unsigned short cameraMask);
  // Accepts every handle, so the null checks after it in the create functions do not reject one at
  // present.
  bool Initialize() { return true; }

  virtual void setLayerId(unsigned char id) = 0;
  virtual float getAlpha() const = 0;
  virtual void setAlpha(float a) = 0;
  // Counted in frames, not seconds; particle systems convert their running time.
  virtual int getFrame() const = 0;
  virtual int getEndFrame() const = 0;
  virtual void setFrame(float f) = 0;
  virtual float getStepFrame() const = 0;
  virtual void setStepFrame(float s) = 0;
  virtual void pause(bool on) = 0;
  virtual void stop() = 0;
  virtual void setLoop(bool on) = 0;
  virtual void setVisible(bool on) = 0;
  virtual bool isEnd() const = 0;
  virtual void setScale(float s) = 0;
  virtual float getScale() const = 0;
  virtual void setPos(const Vop::Mobile::Vector3& v) = 0;
  virtual Vop::Mobile::Vector3 getPos() const = 0;
  virtual void setRotateXYZ(float x, float y, float z) = 0;
  // Takes ownership of the slot and hands it to the effect's node.
  virtual void connectUpdateSlot(std::unique_ptr<tovix2d::UpdateSlot> slot) = 0;
  // Borrowed from the node, and null when the node is gone or has no slot.
  virtual tovix2d::UpdateSlot* getPtrUpdateSlot() const = 0;
  virtual tovix2d::Node* getEffectNode() const = 0;
  virtual void deleteEffect() = 0;
  virtual void removeAllEmitter() = 0;
  virtual void setKeepLocal(bool on) = 0;
  virtual bool isKeepLocal() const = 0;
  // 0 for a model and 1 for a particle system, the same numbers that EffectHandle::create chooses
  // by.
  virtual int getKind() const = 0;

  // Set by the manager after creation; parameters are looked up and resources released by it.
  int id = 0;
  // Marks the effect for removal by the manager's releaseEffectMapChange.
  bool delOnMapChange = false;
  // Constraints keep a pointer to this flag, so the handle must not be destroyed while its node
  // can still be visited. Moving the unique_ptr is fine, as the handle itself stays where it is.
  bool updateSkip = false;

protected:
  EffectHandle() = default;
};

class ModelEffectHandle final : public EffectHandle {
public:
  static std::unique_ptr<ModelEffectHandle> create(Vop::Mobile::ModelBasic* model, tovix2d::Node* parent,
                                                   unsigned short cameraMask);
  ~ModelEffectHandle() override;

  void setLayerId(unsigned char) override {}
  float getAlpha() const override { return m_alpha; }
  void setAlpha(float a) override;
  int getFrame() const override;
  int getEndFrame() const override;
  void setFrame(float f) override;
  float getStepFrame() const override { return m_step; }
  void setStepFrame(float s) override;
  void pause(bool on) override;
  // A stopped model stays on its current frame, and pause(false) sets it going again.
  void stop() override { pause(true); }
  void setLoop(bool on) override;
  void setVisible(bool on) override;
  bool isEnd() const override;
  void setScale(float s) override;
  float getScale() const override;
  void setPos(const Vop::Mobile::Vector3& v) override;
  Vop::Mobile::Vector3 getPos() const override;
  void setRotateXYZ(float x, float y, float z) override;
  void connectUpdateSlot(std::unique_ptr<tovix2d::UpdateSlot> slot) override;
  tovix2d::UpdateSlot* getPtrUpdateSlot() const override;
  // Still returns the model after deleteEffect, unlike the particle handle, which returns null
  // then.
  tovix2d::Node* getEffectNode() const override { return m_model; }
  void deleteEffect() override { releaseModel(); }
  void removeAllEmitter() override {}
  void setKeepLocal(bool) override {}
  bool isKeepLocal() const override { return false; }
  int getKind() const override { return 0; }

  Vop::Mobile::ModelBasic* model() const { return m_model; }
  // Detaches the model but keeps the reference; the model is given up when the handle is
  // destroyed.
  void releaseModel();

private:
  ModelEffectHandle() = default;
  void CreateModel(Vop::Mobile::ModelBasic* model, tovix2d::Node* parent, unsigned short cameraMask);

  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  float m_alpha = 1.0f;
  // The step to go back to after a pause; it is not set to 0 while paused.
  float m_step = 1.0f;
};

class ParticleEffectHandle final : public EffectHandle {
public:
  static std::unique_ptr<ParticleEffectHandle> create(int id, tovix2d::Node* parent, unsigned short cameraMask);
  ~ParticleEffectHandle() override;

  void setLayerId(unsigned char) override {}
  float getAlpha() const override { return m_alpha; }
  // Only stored: the particle materials have no alpha of their own.
  void setAlpha(float a) override { m_alpha = a; }
  int getFrame() const override;
  // Particle systems report no length, so 0 here means unknown and not finished; isEnd tells
  // whether one is over.
  int getEndFrame() const override { return 0; }
  void setFrame(float) override {}
  float getStepFrame() const override { return m_step; }
  // Only stored: the value can be read back, but the system's speed does not change.
  void setStepFrame(float s) override { m_step = s; }
  void pause(bool on) override;
  void stop() override;
  void setLoop(bool) override {}
  void setVisible(bool on) override;
  bool isEnd() const override;
  void setScale(float s) override;
  float getScale() const override;
  void setPos(const Vop::Mobile::Vector3& v) override;
  Vop::Mobile::Vector3 getPos() const override;
  void setRotateXYZ(float x, float y, float z) override;
  void connectUpdateSlot(std::unique_ptr<tovix2d::UpdateSlot> slot) override;
  tovix2d::UpdateSlot* getPtrUpdateSlot() const override;
  // Null when the system could not be made or has been released.
  tovix2d::Node* getEffectNode() const override { return m_system; }
  void deleteEffect() override { ReleaseParticle(); }
  void removeAllEmitter() override;
  void setKeepLocal(bool on) override;
  bool isKeepLocal() const override;
  int getKind() const override { return 1; }

  tovix2d::ParticleSystem3D* system() const { return m_system; }
  int getParticleCount() const;
  void ReleaseParticle();

private:
  ParticleEffectHandle() = default;
  void CreateParticlePU(int id, tovix2d::Node* parent, unsigned short cameraMask);

  tovix2d::RefPtr<tovix2d::ParticleSystem3D> m_system;
  float m_alpha = 1.0f;
  float m_step = 1.0f;
  // The scale of the fresh system, by which setScale multiplies and getScale divides. It stays at
  // 1 when no system was made.
  Vop::Mobile::Vector3 m_baseScale{1.0f, 1.0f, 1.0f};
};
