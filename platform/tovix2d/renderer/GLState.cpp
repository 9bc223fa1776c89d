/*
 * Turns GL-style calls into entries in two process-wide lists, one for viewports and one for the
 * other requests, which callers read back through viewportCalls and calls. Nothing is drawn and no
 * argument is checked. The name counter and the vertex-array switch are separate state, so
 * clearing the lists leaves both as they were.
 */
#include "tovix2d/renderer/GLState.h"

namespace tovix2d {
namespace GL {

namespace {
std::vector<ViewportCall>& viewports() {
  static std::vector<ViewportCall> list;
  return list;
}
std::vector<Call>& recorded() {
  static std::vector<Call> list;
  return list;
}
// Buffers and vertex arrays draw on this one counter: a first genBuffer followed by genVertexArray
// gives 1, then 2.
unsigned& lastName() {
  static unsigned name = 0;
  return name;
}
bool& shareableVAO() {
  static bool supported = true;
  return supported;
}
void record(const char* name, std::vector<long long> args) { recorded().push_back({name, std::move(args)}); }
}  // namespace

// Kept out of calls(), so the order between a viewport and a draw can't be read back.
void viewport(int x, int y, int width, int height) { viewports().push_back({x, y, width, height}); }

const std::vector<ViewportCall>& viewportCalls() { return viewports(); }

void clearRecordedCalls() {
  viewports().clear();
  recorded().clear();
}

unsigned genBuffer() {
  const unsigned name = ++lastName();
  record("genBuffer", {name});
  return name;
}

unsigned genVertexArray() {
  const unsigned name = ++lastName();
  record("genVertexArray", {name});
  return name;
}

void deleteBuffer(unsigned buffer) { record("deleteBuffer", {buffer}); }
void deleteVertexArray(unsigned array) { record("deleteVertexArray", {array}); }
void bindBuffer(unsigned target, unsigned buffer) { record("bindBuffer", {target, buffer}); }
void bindVertexArray(unsigned array) { record("bindVertexArray", {array}); }
// The data pointer is dropped: only the size tells of the upload.
void bufferData(unsigned target, long long size, const void*, unsigned usage) {
  record("bufferData", {target, size, usage});
}
void vertexAttribPointer(unsigned index, int size, unsigned type, bool normalized, int stride, long long offset) {
  record("vertexAttribPointer", {index, size, type, normalized ? 1 : 0, stride, offset});
}
void enableVertexAttribArray(unsigned index) { record("enableVertexAttribArray", {index}); }
void enable(unsigned capability) { record("enable", {capability}); }
void blendFunc(unsigned source, unsigned destination) { record("blendFunc", {source, destination}); }
void useProgram(unsigned program) { record("useProgram", {program}); }
void drawArrays(unsigned mode, int first, int count) { record("drawArrays", {mode, first, count}); }
// A live reference: later calls show up in it, and clearRecordedCalls empties it.
const std::vector<Call>& calls() { return recorded(); }

bool supportsShareableVAO() { return shareableVAO(); }
void setSupportsShareableVAO(bool supported) { shareableVAO() = supported; }

}  // namespace GL
}  // namespace tovix2d
