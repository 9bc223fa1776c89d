/*
 * Turns meshes, nodes, materials and animations into one little-endian model file. A caller sets a
 * mesh's attributes, appends boxes to it with addBox and then calls bytes(), which fills a
 * separate Out buffer for each kind of data. section() puts a tag and a length before each buffer,
 * and the file header is written once the body is complete because it holds the total size.
 * Numbers, names and counts are checked as they are written, so bad data ends in
 * std::runtime_error and not in a partial result.
 */
#include "romgen/ModelFileWriter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace romgen {

namespace {

class Out {
public:
  std::vector<unsigned char> b;
  void u8(std::uint32_t v) { b.push_back(static_cast<unsigned char>(v)); }
  void u16(std::uint32_t v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8((v >> (8 * i)) & 0xFF);
  }
  // Copies the bit pattern, so the value is stored exactly; every float written passes through
  // here, which keeps NaN and infinity out of the file.
  void f32(float f) {
    if (!std::isfinite(f)) throw std::runtime_error("model writer: a number is not finite");
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    u32(bits);
  }
  void str(const std::string& s) {
    if (s.size() > 0xFFFF) throw std::runtime_error("model writer: name longer than 65535 bytes");
    u16(static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
  void mat(const ModelFileWriter::Mat& m) {
    for (float f : m) f32(f);
  }
  void count(std::size_t n) {
    if (n > 0xFFFFFFFFu) throw std::runtime_error("model writer: too many records");
    u32(static_cast<std::uint32_t>(n));
  }
};

// Writes depth first: a node's own parts, its child count, then each child with its whole subtree.
void writeNode(Out& o, const ModelFileWriter::Node& n) {
  o.str(n.id);
  o.u8(n.skeleton ? 1 : 0);
  o.mat(n.transform);
  o.count(n.parts.size());
  for (const auto& p : n.parts) {
    o.str(p.partId);
    o.str(p.materialId);
    o.count(p.bones.size());
    for (const auto& bone : p.bones) {
      o.str(bone.name);
      o.mat(bone.invBindPose);
    }
  }
  o.count(n.children.size());
  for (const auto& c : n.children) writeNode(o, c);
}

void writeKeys(Out& o, const std::vector<ModelFileWriter::Key>& keys, int components, float duration,
               const std::string& where) {
  o.count(keys.size());
  // Starting below zero lets a first key at time 0 pass, while a repeated time fails: 0, 1, 1
  // stops at the third key. A NaN time passes the comparisons and is refused by f32.
  float last = -1.0f;
  for (const auto& k : keys) {
    if (k.time < 0.0f || k.time > duration || k.time <= last) {
      throw std::runtime_error(where + ": key times must ascend within the duration");
    }
    last = k.time;
    o.f32(k.time);
    for (int i = 0; i < components; ++i) o.f32(k.value[static_cast<std::size_t>(i)]);
  }
}

void section(Out& file, const char* tag, const Out& body) {
  file.b.insert(file.b.end(), tag, tag + 4);
  // The length covers the body alone, without the tag or the length field itself.
  file.count(body.b.size());
  file.b.insert(file.b.end(), body.b.begin(), body.b.end());
}

}  // namespace

ModelFileWriter::Mat ModelFileWriter::translation(float x, float y, float z) {
  Mat m = kIdentity;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

void ModelFileWriter::addBox(Mesh& mesh, const std::string& partId, const std::array<float, 3>& c,
                             const std::array<float, 3>& size, int bone) {
  std::size_t stride = 0;
  for (const auto& a : mesh.attribs) stride += a.size;
  if (stride == 0) throw std::runtime_error("model writer: box in a mesh without attributes");
  const std::size_t first = mesh.vertices.size() / stride;
  // The highest new index is first + 23, which must not pass 65535; a mesh made only of boxes
  // therefore holds at most 2730 of them.
  if (first + 24 > 0x10000) throw std::runtime_error("model writer: more vertices than 16-bit indices reach");
  // Each face: its normal axis and sign, and the two axes that span it.
  static const int faces[6][3] = {{0, 1, 2}, {0, -1, 2}, {1, 1, 0}, {1, -1, 0}, {2, 1, 1}, {2, -1, 1}};
  static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& f : faces) {
    const int axis = f[0];
    const float sign = static_cast<float>(f[1]);
    // The cyclic order makes u cross v point along the positive axis, so for positive sizes the
    // corners run counter-clockwise seen from that side and the winding below can depend on the
    // sign alone.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (const auto& corner : corners) {
      float p[3], n[3] = {0, 0, 0};
      // With centre 1 and size 4 the positive face lies at 3 and the negative one at -1.
      p[axis] = c[axis] + sign * size[axis] / 2;
      p[u] = c[u] + corner[0] * size[u] / 2;
      p[v] = c[v] + corner[1] * size[v] / 2;
      n[axis] = sign;
      // The named cases append a fixed 3, 3, 2, 4 or 4 floats, so each attribute's size must match
      // its kind; otherwise the vertices no longer fill whole strides.
      for (const auto& a : mesh.attribs) {
        switch (a.kind) {
          case POSITION: mesh.vertices.insert(mesh.vertices.end(), p, p + 3); break;
          case NORMAL: mesh.vertices.insert(mesh.vertices.end(), n, n + 3); break;
          case TEX_COORD:
            mesh.vertices.push_back((corner[0] + 1) / 2);
            mesh.vertices.push_back((corner[1] + 1) / 2);
            break;
          case BLEND_WEIGHT:
            mesh.vertices.insert(mesh.vertices.end(), {1.0f, 0.0f, 0.0f, 0.0f});
            break;
          case BLEND_INDEX:
            // Without a bone the box is bound to index 0 at full weight.
            mesh.vertices.insert(mesh.vertices.end(), {static_cast<float>(bone < 0 ? 0 : bone), 0.0f, 0.0f, 0.0f});
            break;
          default: mesh.vertices.insert(mesh.vertices.end(), a.size, 1.0f); break;
        }
      }
    }
  }
  Part part{partId, {}};
  for (std::uint16_t q = 0; q < 6; ++q) {
    // Outward winding for the positive faces, reversed for the negative ones.
    const std::uint16_t b = static_cast<std::uint16_t>(first + q * 4);
    if (faces[q][1] > 0) {
      part.indices.insert(part.indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                               b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    } else {
      // For the second face of the first box in a mesh b is 4, giving 4, 6, 5 and 4, 7, 6.
      part.indices.insert(part.indices.end(), {b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                                               b, static_cast<std::uint16_t>(b + 3), static_cast<std::uint16_t>(b + 2)});
    }
  }
  mesh.parts.push_back(std::move(part));
}

std::vector<unsigned char> ModelFileWriter::bytes() const {
  Out meshOut;
  meshOut.count(meshes.size());
  for (const auto& m : meshes) {
    std::size_t stride = 0;
    meshOut.count(m.attribs.size());
    for (const auto& a : m.attribs) {
      meshOut.u32(a.size);
      meshOut.u32(0x1406);
      meshOut.u32(a.kind);
      meshOut.u32(a.size * 4);
      stride += a.size;
    }
    // The zero test comes first because it guards the remainder; the index check below divides by
    // the same stride.
    if (stride == 0 || m.vertices.size() % stride != 0) throw std::runtime_error("model writer: vertices are not whole");
    meshOut.count(m.vertices.size());
    for (float f : m.vertices) meshOut.f32(f);
    meshOut.count(m.parts.size());
    for (const auto& p : m.parts) {
      meshOut.str(p.id);
      meshOut.count(p.indices.size());
      for (std::uint16_t i : p.indices) {
        if (i >= m.vertices.size() / stride) throw std::runtime_error("model writer: part " + p.id + " index past its vertices");
        meshOut.u16(i);
      }
    }
  }
  Out nodeOut;
  nodeOut.count(nodes.size());
  for (const auto& n : nodes) writeNode(nodeOut, n);
  Out materialOut;
  materialOut.count(materials.size());
  for (const auto& m : materials) {
    materialOut.str(m.id);
    materialOut.count(m.textures.size());
    for (const auto& t : m.textures) {
      materialOut.str(t.id);
      materialOut.str(t.file);
      materialOut.u32(t.usage);
      materialOut.u32(t.wrapS);
      materialOut.u32(t.wrapT);
    }
  }
  Out animationOut;
  animationOut.count(animations.size());
  for (const auto& a : animations) {
    // Written as a negation so that a NaN duration is refused as well.
    if (!(a.duration > 0.0f)) throw std::runtime_error("model writer: animation " + a.id + " has no duration");
    animationOut.str(a.id);
    animationOut.f32(a.duration);
    animationOut.count(a.curves.size());
    for (const auto& c : a.curves) {
      animationOut.str(c.bone);
      const std::string where = "model writer: animation " + a.id + " bone " + c.bone;
      writeKeys(animationOut, c.translation, 3, a.duration, where);
      writeKeys(animationOut, c.rotation, 4, a.duration, where);
      writeKeys(animationOut, c.scale, 3, a.duration, where);
    }
  }
  Out body;
  section(body, "MESH", meshOut);
  section(body, "NODE", nodeOut);
  section(body, "MATL", materialOut);
  // The section count in the header must agree with this choice: ANIM is left out when there are
  // no animations.
  const bool hasAnimations = !animations.empty();
  if (hasAnimations) section(body, "ANIM", animationOut);
  Out file;
  file.b.insert(file.b.end(), {'C', '3', 'B', 'X'});
  file.u16(1);
  file.u16(hasAnimations ? 4 : 3);
  // The total counts the 16 header bytes too (4 + 2 + 2 + 4 + 4), so a body of 100 bytes gives
  // 116.
  file.count(16 + body.b.size());
  file.u32(0);
  file.b.insert(file.b.end(), body.b.begin(), body.b.end());
  return file.b;
}

}  // namespace romgen
