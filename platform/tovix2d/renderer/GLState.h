#pragma once

#include <string>
#include <vector>

namespace tovix2d {
namespace GL {

struct ViewportCall {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ViewportCall& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// There is no GL here: the state records what was asked of it, in order.
void viewport(int x, int y, int width, int height);
const std::vector<ViewportCall>& viewportCalls();
// Forgets the viewports and the buffer calls below.
void clearRecordedCalls();

// --- buffer objects, vertex arrays and drawing, recorded as calls ---
constexpr unsigned kArrayBuffer = 0x8892;
constexpr unsigned kStreamDraw = 0x88E0;
constexpr unsigned kFloat = 0x1406;
constexpr unsigned kUnsignedByte = 0x1401;
constexpr unsigned kLines = 0x0001;
constexpr unsigned kDepthTest = 0x0B71;

// One call as asked: its name and its numbers (names, enums, sizes, offsets) in order.
struct Call {
  std::string name;
  std::vector<long long> args;
  bool operator==(const Call& o) const { return name == o.name && args == o.args; }
};

// Names count up from 1 and are never handed out twice.
unsigned genBuffer();
unsigned genVertexArray();
void deleteBuffer(unsigned buffer);
void deleteVertexArray(unsigned array);
void bindBuffer(unsigned target, unsigned buffer);
void bindVertexArray(unsigned array);
void bufferData(unsigned target, long long size, const void* data, unsigned usage);
void vertexAttribPointer(unsigned index, int size, unsigned type, bool normalized, int stride, long long offset);
void enableVertexAttribArray(unsigned index);
void enable(unsigned capability);
void blendFunc(unsigned source, unsigned destination);
void useProgram(unsigned program);
void drawArrays(unsigned mode, int first, int count);
const std::vector<Call>& calls();

// Whether vertex-array objects may be shared; on by default, switched off to try the other path.
bool supportsShareableVAO();
void setSupportsShareableVAO(bool supported);

}  // namespace GL
}  // namespace tovix2d
