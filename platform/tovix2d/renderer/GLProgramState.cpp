/*
 * Models shader programs and the uniform values sent to them, with no GL behind it. A program
 * copies the process-wide definitions when it is made, so later changes to that list reach only
 * programs made afterwards. A state maps each uniform name to an index into its entries; the
 * setters by name look up that slot and then take the same path as the setters by slot, ending in
 * markSet, which keeps the counts.
 */
#include "tovix2d/renderer/GLProgramState.h"

#include <algorithm>
#include <sstream>

#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

namespace {
std::string& extraDefines() {
  static std::string list;
  return list;
}
}  // namespace

GLProgram* GLProgram::create(const std::string& name, const std::vector<std::string>& uniforms,
                             const std::string& defines) {
  return createAutoreleasedBy<GLProgram>([&](GLProgram& p) {
    p.m_name = name;
    p.m_uniforms = uniforms;
    p.m_defines = extraDefines() + defines;
    return true;
  });
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  std::vector<std::string> uniforms;
  for (const std::string* source : {&vertexSource, &fragmentSource}) {
    std::istringstream in(*source);
    std::string word;
    while (in >> word) {
      // The scan goes by whitespace-separated words: after "uniform" come the type and then the
      // name. "uniform vec4 u_tint[4];" yields "u_tint[4];", which is cut at "[" to "u_tint". A
      // name declared in both sources is listed once.
      if (word != "uniform") continue;
      std::string type, name;
      if (!(in >> type >> name)) break;
      name = name.substr(0, name.find_first_of(";["));
      if (!name.empty() && std::find(uniforms.begin(), uniforms.end(), name) == uniforms.end()) {
        uniforms.push_back(name);
      }
    }
  }
  // Going through create gives this program the process-wide definitions too; its name stays
  // empty.
  GLProgram* program = create("", uniforms);
  if (program) {
    program->m_vertexSource = vertexSource;
    program->m_fragmentSource = fragmentSource;
  }
  return program;
}

bool GLProgram::hasUniform(const std::string& name) const {
  return std::find(m_uniforms.begin(), m_uniforms.end(), name) != m_uniforms.end();
}

void GLProgram::addExtraDefine(const std::string& define) {
  if (define.empty()) return;
  std::string& list = extraDefines();
  const std::string entry = define + ";";
  // Whole entries only: "FOG" is not present because "FOG_OFF;" is.
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = list.find(';', start);
    // The ";" is part of the comparison, and each entry ends with one, so find succeeds for every
    // start inside the list.
    if (list.compare(start, end - start + 1, entry) == 0) return;
    start = end + 1;
  }
  list += entry;
}

void GLProgram::deleteExtraDefine(const std::string& define) {
  if (define.empty()) return;
  std::string& list = extraDefines();
  // Only where an entry starts: "LIGHT_OFF" must not cut into "RIM_LIGHT_OFF;". A bare name
  // still removes the entries that carry a value after it.
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(';', start);
    end = end == std::string::npos ? list.size() : end + 1;
    if (list.compare(start, define.size(), define) == 0) {
      // start stays put, as the next entry has slid into its place. Deleting "FOG" from "RIM;FOG
      // 2;" passes "RIM;", then erases six characters at 4 and leaves "RIM;".
      list.erase(start, end - start);
    } else {
      start = end;
    }
  }
}

const std::string& GLProgram::getExtraDefines() { return extraDefines(); }

void GLProgram::clearExtraDefines() { extraDefines().clear(); }

GLProgramState* GLProgramState::create(GLProgram* program) {
  return createAutoreleasedBy<GLProgramState>([&](GLProgramState& s) {
    s.m_program = program;
    // A state without a program is refused, so clone can rely on having one.
    return program != nullptr;
  });
}

GLProgramState::Slot GLProgramState::getUniformSlot(const std::string& name) {
  const auto it = m_slots.find(name);
  if (it != m_slots.end()) return Slot{it->second};
  // Entries are only ever appended, which is what keeps an index handed out earlier valid.
  const std::size_t index = m_entries.size();
  m_entries.push_back(Entry{name, Value{}, false});
  m_slots.emplace(name, index);
  return Slot{index};
}

const std::string& GLProgramState::drawUniformName(DrawUniform uniform) {
  static const std::string names[] = {"u_MVMatrix",           "u_PMatrix",
                                      "u_MVPMatrix",          "u_color",
                                      "u_matrixPalette",      "u_DirLightSourceColor",
                                      "u_DirLightSourceDirection", "u_AmbientLightSourceColor"};
  // This catches a missing or extra name, not a wrong order: the names must follow the order of
  // DrawUniform.
  static_assert(sizeof names / sizeof names[0] == static_cast<std::size_t>(DrawUniform::COUNT));
  return names[static_cast<std::size_t>(uniform)];
}

GLProgramState::Slot GLProgramState::getDrawSlot(DrawUniform uniform) {
  std::size_t& kept = m_drawSlots.at(static_cast<std::size_t>(uniform));
  // Stored one higher so that 0 can mean "not asked yet": entry 0 is kept as 1 and comes back as
  // 0.
  if (kept == 0) kept = getUniformSlot(drawUniformName(uniform)).index + 1;
  return Slot{kept - 1};
}

GLProgramState::Entry* GLProgramState::entryOf(Slot slot) {
  return slot.index < m_entries.size() ? &m_entries[slot.index] : nullptr;
}

void GLProgramState::markSet(Entry& e) {
  // A uniform counts once however often it is set, while every send counts: setting one uniform
  // twice gives a set count of 1 and a send count of 2.
  if (!e.set) ++m_setCount;
  e.set = true;
  ++m_sends;
}

void GLProgramState::setUniformFloatv(Slot slot, const float* values, std::size_t count) {
  Entry* e = entryOf(slot);
  if (e == nullptr) return;
  // A null pointer records an empty table, whatever the count says.
  const std::size_t n = values ? count : 0;
  // A table sent every frame keeps its storage.
  if (auto* held = std::get_if<std::vector<float>>(&e->value)) {
    held->assign(values, values + n);
  } else {
    e->value = std::vector<float>(values, values + n);
  }
  markSet(*e);
}

const GLProgramState::Value* GLProgramState::getUniformValue(const std::string& name) const {
  const auto it = m_slots.find(name);
  if (it == m_slots.end()) return nullptr;
  const Entry& e = m_entries[it->second];
  // A slot that was asked for but never set answers null, the same as an unknown name.
  return e.set ? &e.value : nullptr;
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
  m_callbacks[name] = std::move(callback);
}

void GLProgramState::applyUniformCallbacks() {
  // Callbacks run in name order, and an empty one is skipped. Each gets this state and its own
  // name, so one function can serve several uniforms.
  for (auto& [name, callback] : m_callbacks) {
    if (callback) callback(*this, name);
  }
}

GLProgramState* GLProgramState::clone() const {
  GLProgramState* copy = create(m_program.get());
  if (copy) {
    // Entries and both slot tables are copied together, so slots taken from the original point at
    // the same uniforms in the copy. Texture values share their texture. Callbacks are not carried
    // over, and the copy's send count starts at zero.
    copy->m_entries = m_entries;
    copy->m_slots = m_slots;
    copy->m_drawSlots = m_drawSlots;
    copy->m_setCount = m_setCount;
  }
  return copy;
}

}  // namespace tovix2d
