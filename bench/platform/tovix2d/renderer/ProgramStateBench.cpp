/*
 * Compares two ways of setting a draw's ten uniforms on a GLProgramState: through slots resolved
 * beforehand and through names resolved at each call. Both benchmarks build the same state and go
 * through send(), whose argument picks the way, so the gap between their times is the cost of
 * finding the uniform.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace {

using namespace tovix2d;

// What a model sends each mesh every draw: camera, fog, colours and a texture matrix.
constexpr std::array<const char*, 10> kNames = {"u_camera_direction", "u_camera_position", "u_camera_near",
                                                "u_camera_far",       "u_fogColor",        "u_fogStart",
                                                "u_fogEnd",           "u_diffuse_alpha",   "u_constant_color4",
                                                "u_textureCoordMatrix0"};

// The program declares exactly the names in kNames, so each name or slot that send() uses belongs
// to it.
RefPtr<GLProgramState> makeState() {
  return RefPtr<GLProgramState>(GLProgramState::create(GLProgram::create("p", {kNames.begin(), kNames.end()})));
}

// A null slots chooses the calls by name. Position i means the same uniform in both branches, so
// reordering kNames means changing both: index 4 is u_fogColor and needs the Vec4 setter.
void send(GLProgramState& s, const std::array<GLProgramState::Slot, kNames.size()>* slots) {
  const Vec3 v(1.0f, 2.0f, 3.0f);
  const Vec4 c(0.5f, 0.5f, 0.5f, 1.0f);
  const Mat4 m;
  // Dereferences slots only when called, which happens only in the branch where it is not null.
  const auto at = [&](std::size_t i) { return (*slots)[i]; };
  if (slots != nullptr) {
    s.setUniformVec3(at(0), v);
    s.setUniformVec3(at(1), v);
    s.setUniformFloat(at(2), 0.1f);
    s.setUniformFloat(at(3), 1000.0f);
    s.setUniformVec4(at(4), c);
    s.setUniformFloat(at(5), 10.0f);
    s.setUniformFloat(at(6), 100.0f);
    s.setUniformFloat(at(7), 1.0f);
    s.setUniformVec4(at(8), c);
    s.setUniformMat4(at(9), m);
  } else {
    s.setUniformVec3(kNames[0], v);
    s.setUniformVec3(kNames[1], v);
    s.setUniformFloat(kNames[2], 0.1f);
    s.setUniformFloat(kNames[3], 1000.0f);
    s.setUniformVec4(kNames[4], c);
    s.setUniformFloat(kNames[5], 10.0f);
    s.setUniformFloat(kNames[6], 100.0f);
    s.setUniformFloat(kNames[7], 1.0f);
    s.setUniformVec4(kNames[8], c);
    s.setUniformMat4(kNames[9], m);
  }
}

// One draw's ten uniforms by slot, looked up once.
void BM_DrawUniformsBySlot(benchmark::State& state) {
  RefPtr<GLProgramState> s = makeState();
  std::array<GLProgramState::Slot, kNames.size()> slots;
  // Filled in kNames order, as send() indexes it, and from the same state the slots are later used
  // on.
  for (std::size_t i = 0; i < kNames.size(); ++i) slots[i] = s->getUniformSlot(kNames[i]);
  for (auto _ : state) {
    send(*s, &slots);
    benchmark::DoNotOptimize(s->getSendCount());
  }
}
BENCHMARK(BM_DrawUniformsBySlot);

// The peer: the same by name, each name made into a string and searched.
void BM_DrawUniformsByName(benchmark::State& state) {
  RefPtr<GLProgramState> s = makeState();
  for (auto _ : state) {
    send(*s, nullptr);
    benchmark::DoNotOptimize(s->getSendCount());
  }
}
BENCHMARK(BM_DrawUniformsByName);

}  // namespace
