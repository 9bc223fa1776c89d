#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "Mobile/ResModel.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "romgen/ModelFileWriter.h"

namespace {

using W = romgen::ModelFileWriter;

// A valid model with two meshes of different layouts and a small node tree, for bit flips.
const std::vector<unsigned char>& validModel() {
  static const std::vector<unsigned char> bytes = [] {
    W w;
    W::Mesh a;
    a.attribs = {{3, W::NORMAL}, {3, W::POSITION}, {2, W::TEX_COORD}};
    W::addBox(a, "a0", {0, 0, 0}, {1, 1, 1});
    W::addBox(a, "a1", {0, 1, 0}, {1, 1, 1});
    W::Mesh b;
    b.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}};
    W::addBox(b, "b0", {0, 0, 1}, {1, 2, 1}, 0);
    w.meshes = {a, b};
    W::Node leaf;
    leaf.id = "leaf";
    leaf.parts = {{"b0", "m1", {{"bone", W::kIdentity}}}};
    W::Node root;
    root.id = "root";
    root.parts = {{"a1", "m0", {}}, {"a0", "none", {}}};
    root.children = {leaf};
    W::Node bone;
    bone.id = "bone";
    bone.skeleton = true;
    w.nodes = {bone, root};
    w.materials = {{"m0", {}}, {"m1", {}}};
    return w.bytes();
  }();
  return bytes;
}

unsigned walk(const Vop::Mobile::ResModel& model) {
  unsigned s = 0;
  for (int i = 0; i < model.GetShapesCount(); ++i) {
    const Vop::Mobile::ResSeparateDataShape shape(model.GetShapes(i));
    s += static_cast<unsigned>(shape.GetPrimitiveSets(0).GetPrimitives(0).GetIndexStreams(0).GetStreamCount());
    const Vop::Mobile::ResInterleavedVertexStream stream(shape.GetVertexAttributes(0));
    s += static_cast<unsigned>(stream.GetStride());
    for (int v = 0; v < stream.GetVertexStreamsCount(); ++v) {
      const Vop::Mobile::ResVertexStream vs = stream.GetVertexStreams(v);
      s += static_cast<unsigned>(vs.GetUsage() + vs.GetOffset() + vs.GetFormatType());
    }
  }
  for (int i = 0; i < model.GetMaterialsCount(); ++i) s += static_cast<unsigned>(model.GetMaterials(i).GetName()[0]);
  for (int m = 0; m < model.GetMeshesCount(); ++m) {
    try {
      const VertexStreamInfo info(model, m);
      Vop::Mobile::Vector3 p;
      for (int n = -1; n <= info.GetVertexNum() + 1; ++n) {
        if (info.GetVertex(&p, n)) s += static_cast<unsigned>(p.x != p.x);
      }
      // The stream's bytes as each vertex format the views know (the files hold floats only):
      // signed bytes, shorts, ints and floats, with the stride and offset the file gave.
      for (int type : {5121, 5123, 5125, 5126, 5124}) {
        VertexStreamInfo::VERTEX_STREAM_INFO as = info.positionInfo();
        as.type = type;
        for (unsigned v = 0; v < 64; ++v) {
          if (!info.GetVertexPos(&p, v, &as)) break;
          s += static_cast<unsigned>(p.y != p.y);
        }
      }
    } catch (const std::exception&) {
      // A mesh record whose shape the file lacks: the views refuse it.
    }
  }
  return s;
}

}  // namespace

// The input is a model file as it stands (first byte even) or, after the first byte, pairs
// of bytes naming bits to flip in a valid model. The bytes lie in an anonymous memory file
// read through its descriptor path, so nothing is left behind or kept between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<unsigned char> bytes;
  if ((data[0] & 1) == 0) {
    bytes.assign(data + 1, data + size);
  } else {
    bytes = validModel();
    for (std::size_t i = 1; i + 1 < size; i += 2) {
      const std::size_t bit = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) % (bytes.size() * 8);
      bytes[bit / 8] = static_cast<unsigned char>(bytes[bit / 8] ^ (1u << (bit % 8)));
    }
  }
  const int fd = memfd_create("model", 0);
  if (fd < 0) return 0;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  volatile unsigned sink = 0;
  try {
    auto file = Tovix2dEx::sharedBundle3DFile("/proc/self/fd/" + std::to_string(fd));
    if (file->isReady()) sink = walk(Vop::Mobile::ResModel(file));
  } catch (const std::exception&) {
    // Refused files: a missing, empty or unparsable model is an error result.
  }
  (void)sink;
  close(fd);
  return 0;
}
