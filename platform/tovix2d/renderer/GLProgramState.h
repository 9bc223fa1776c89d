#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"
#include "tovix2d/math/Vec4.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

// A shader program. Headless there is no GL: a program is its name, the preprocessor
// definitions it was built with and the uniforms its sources declare.
class GLProgram : public Ref {
public:
  static GLProgram* create(const std::string& name, const std::vector<std::string>& uniforms,
                           const std::string& defines = "");

  const std::string& getName() const { return m_name; }
  // The process-wide definitions at creation followed by the program's own.
  const std::string& getDefines() const { return m_defines; }
  bool hasUniform(const std::string& name) const;
  const std::vector<std::string>& getUniformNames() const { return m_uniforms; }
  // A program compiled from two sources: they are kept, and the uniforms are what their
  // "uniform <type> <name>;" lines declare.
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }

  // The process-wide list of extra definitions every program is compiled with from then on:
  // entries ended by ";". Adding skips an entry already there; deleting removes every entry
  // that starts with the text.
  static void addExtraDefine(const std::string& define);
  static void deleteExtraDefine(const std::string& define);
  static const std::string& getExtraDefines();
  static void clearExtraDefines();

private:
  std::string m_name;
  std::string m_defines;
  std::vector<std::string> m_uniforms;
  std::string m_vertexSource;
  std::string m_fragmentSource;
};

// The values a draw sends to one program. Every set records the last value per uniform
// name, whether or not the program declares it, so that what a model sent can be read back.
// A draw that sends the same uniforms every frame looks each one's slot up once and sets it
// by slot: no name is searched or copied then.
class GLProgramState : public Ref {
public:
  using Value = std::variant<int, float, Vec2, Vec3, Vec4, Mat4, std::vector<float>, RefPtr<Texture2D>>;
  // A uniform's place in one state, valid for the state's life and in its clones.
  struct Slot {
    std::size_t index = 0;
  };

  static GLProgramState* create(GLProgram* program);

  GLProgram* getGLProgram() const { return m_program.get(); }
  // The makers' uniform query: whether the program declares the name.
  bool hasUniform(const std::string& name) const { return m_program && m_program->hasUniform(name); }

  // The name's slot, made on first ask; a slot not yet set holds no value.
  Slot getUniformSlot(const std::string& name);

  // The uniforms the engine's 3D draw sends at every draw, each by its name below.
  enum class DrawUniform : std::size_t {
    MV_MATRIX,
    P_MATRIX,
    MVP_MATRIX,
    COLOR,
    MATRIX_PALETTE,
    DIR_LIGHT_COLOR,
    DIR_LIGHT_DIRECTION,
    AMBIENT_LIGHT_COLOR,
    COUNT
  };
  static const std::string& drawUniformName(DrawUniform uniform);
  // getUniformSlot of the uniform's name, kept after the first ask: a draw looks no name up.
  Slot getDrawSlot(DrawUniform uniform);

  void setUniformInt(const std::string& name, int value) { set(getUniformSlot(name), value); }
  void setUniformFloat(const std::string& name, float value) { set(getUniformSlot(name), value); }
  void setUniformVec2(const std::string& name, const Vec2& value) { set(getUniformSlot(name), value); }
  void setUniformVec3(const std::string& name, const Vec3& value) { set(getUniformSlot(name), value); }
  void setUniformVec4(const std::string& name, const Vec4& value) { set(getUniformSlot(name), value); }
  void setUniformMat4(const std::string& name, const Mat4& value) { set(getUniformSlot(name), value); }
  void setUniformFloatv(const std::string& name, const float* values, std::size_t count) {
    setUniformFloatv(getUniformSlot(name), values, count);
  }
  void setUniformTexture(const std::string& name, Texture2D* texture) {
    setUniformTexture(getUniformSlot(name), texture);
  }

  void setUniformInt(Slot slot, int value) { set(slot, value); }
  void setUniformFloat(Slot slot, float value) { set(slot, value); }
  void setUniformVec2(Slot slot, const Vec2& value) { set(slot, value); }
  void setUniformVec3(Slot slot, const Vec3& value) { set(slot, value); }
  void setUniformVec4(Slot slot, const Vec4& value) { set(slot, value); }
  void setUniformMat4(Slot slot, const Mat4& value) { set(slot, value); }
  void setUniformFloatv(Slot slot, const float* values, std::size_t count);
  void setUniformTexture(Slot slot, Texture2D* texture) { set(slot, RefPtr<Texture2D>(texture)); }

  // The last value sent under the name, or none.
  const Value* getUniformValue(const std::string& name) const;
  template <class T>
  const T* getUniform(const std::string& name) const {
    const Value* v = getUniformValue(name);
    return v ? std::get_if<T>(v) : nullptr;
  }
  std::size_t getUniformCount() const { return m_setCount; }
  // How many sets reached the state; a draw that sends nothing leaves it unchanged.
  std::uint64_t getSendCount() const { return m_sends; }

  GLProgramState* clone() const;

  // A callback that sets the uniform at every draw, after the standard uniforms; a second
  // one for the same name replaces the first.
  using UniformCallback = std::function<void(GLProgramState&, const std::string&)>;
  void setUniformCallback(const std::string& name, UniformCallback callback);
  void applyUniformCallbacks();

private:
  struct Entry {
    std::string name;
    Value value;
    bool set = false;
  };
  // A slot from another state, or made up, is ignored.
  Entry* entryOf(Slot slot);
  template <class T>
  void set(Slot slot, T&& value) {
    if (Entry* e = entryOf(slot)) {
      e->value = std::forward<T>(value);
      markSet(*e);
    }
  }
  void markSet(Entry& e);

  RefPtr<GLProgram> m_program;
  // Kept in a deque: a value read back stays where it is while slots are added.
  std::deque<Entry> m_entries;
  std::unordered_map<std::string, std::size_t> m_slots;
  // Entry index + 1 of each draw uniform; 0 until first asked.
  std::array<std::size_t, static_cast<std::size_t>(DrawUniform::COUNT)> m_drawSlots{};
  std::size_t m_setCount = 0;
  std::map<std::string, UniformCallback> m_callbacks;
  std::uint64_t m_sends = 0;
};

}  // namespace tovix2d
