#pragma once

#include "Mobile/TextureMtx.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Vop {
namespace Mobile {

// The kind of shader value a sender sets (the drawing's table of uniforms).
using TYPE_SEND = int;

// One shader value of one mesh: its kind and the program state of the mesh's material, held
// until the sender goes.
class SendBase {
public:
  SendBase(TYPE_SEND kind, tovix2d::GLProgramState* state) : m_kind(kind), m_state(state) {}
  virtual ~SendBase();
  SendBase(const SendBase&) = delete;
  SendBase& operator=(const SendBase&) = delete;

  TYPE_SEND getKind() const { return m_kind; }
  tovix2d::GLProgramState* getGLProgramState() const { return m_state.get(); }
  // The slot of the uniform this sender sets (one name per kind), looked up at the first send.
  tovix2d::GLProgramState::Slot slot(const char* uniform) {
    if (!m_hasSlot && m_state) {
      m_slot = m_state->getUniformSlot(uniform);
      m_hasSlot = true;
    }
    return m_slot;
  }

private:
  TYPE_SEND m_kind;
  tovix2d::RefPtr<tovix2d::GLProgramState> m_state;
  tovix2d::GLProgramState::Slot m_slot;
  bool m_hasSlot = false;
};

// A float of the mesh's material record (not owned).
class SendFloatPtr : public SendBase {
public:
  SendFloatPtr(TYPE_SEND kind, tovix2d::GLProgramState* state, float* value) : SendBase(kind, state), m_value(value) {}
  ~SendFloatPtr() override;
  float* getValue() const { return m_value; }

private:
  float* m_value;
};

// One of the mesh record's texture matrices (not owned).
class SendTextureMtx : public SendBase {
public:
  SendTextureMtx(TYPE_SEND kind, tovix2d::GLProgramState* state, TextureMtx* mtx) : SendBase(kind, state), m_mtx(mtx) {}
  ~SendTextureMtx() override;
  TextureMtx* getTextureMtx() const { return m_mtx; }

private:
  TextureMtx* m_mtx;
};

}  // namespace Mobile
}  // namespace Vop
