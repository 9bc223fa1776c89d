/*
 * Parses a sectioned, little-endian model file into mesh, node, material and animation data. load
 * fetches the bytes; loadFromMemory checks the header, notes where each known section lies and
 * keeps a copy. The other load calls then parse one section each, in whatever order they are
 * called. They read through a Reader, whose ParseError they catch and turn into a false result
 * with an error text. Each builds its result in a local and moves it out after the whole section
 * has been read.
 */
#include "tovix2d/3d/Bundle3D.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {

// Four bytes of magic, two of version, two of section count and four of total size; the remaining
// four are passed over unread.
constexpr std::size_t kHeaderSize = 16;
// A four-byte tag and a 32-bit length, which does not count these eight bytes.
constexpr std::size_t kSectionHeaderSize = 8;
// Deeper trees are refused: the reader recurses once per level.
constexpr int kMaxNodeDepth = 64;

// Lets the nested read functions go without result checks: a failure at any depth unwinds straight
// to the loader that started the parse.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A cursor over one section; every read checks that the bytes are there.
class Reader {
public:
  // The bytes and the section name are borrowed, so both must outlive the reader.
  Reader(const unsigned char* p, std::size_t n, const char* section) : m_p(p), m_n(n), m_section(section) {}

  [[noreturn]] void fail(const std::string& what) const {
    // The position counts from the start of the section's data, not of the file. For a value that
    // was read and then rejected, it lies just after that value.
    throw ParseError(std::string(m_section) + " section at byte " + std::to_string(m_at) + ": " + what);
  }
  std::size_t remaining() const { return m_n - m_at; }
  void need(std::size_t bytes, const char* what) const {
    // Compared with what is left instead of adding to m_at, so a huge length cannot wrap round. As
    // m_at moves only after this check, it never passes m_n.
    if (bytes > remaining()) fail(std::string(what) + " runs past the section end");
  }
  std::uint8_t u8(const char* what) {
    need(1, what);
    return m_p[m_at++];
  }
  std::uint16_t u16(const char* what) {
    need(2, what);
    // Low byte first whatever the machine's own order: bytes 0x34 0x12 give 0x1234.
    const std::uint16_t v = static_cast<std::uint16_t>(m_p[m_at] | (m_p[m_at + 1] << 8));
    m_at += 2;
    return v;
  }
  std::uint32_t u32(const char* what) {
    need(4, what);
    const std::uint32_t v = static_cast<std::uint32_t>(m_p[m_at]) | (static_cast<std::uint32_t>(m_p[m_at + 1]) << 8) |
                            (static_cast<std::uint32_t>(m_p[m_at + 2]) << 16) |
                            (static_cast<std::uint32_t>(m_p[m_at + 3]) << 24);
    m_at += 4;
    return v;
  }
  float f32(const char* what) {
    const std::uint32_t bits = u32(what);
    float v;
    // The bits are copied because reading them through a float pointer would break the aliasing
    // rules. Refusing NaN and infinity here means later comparisons, such as those on key times,
    // see ordinary numbers.
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) fail(std::string(what) + " is not a finite number");
    return v;
  }
  // A count whose records take at least minBytes each must fit in what is left.
  std::uint32_t count(const char* what, std::size_t minBytes) {
    const std::uint32_t n = u32(what);
    // Division avoids the overflow that n * minBytes could have. With 100 bytes left and records
    // of at least 16, a count of 6 passes and 7 fails. This bounds the allocations made from the
    // count, but longer records can still run out later.
    if (minBytes > 0 && n > remaining() / minBytes) fail(std::string(what) + " " + std::to_string(n) + " exceeds the section");
    return n;
  }
  std::string str(const char* what) {
    const std::uint16_t len = u16(what);
    need(len, what);
    std::string s(reinterpret_cast<const char*>(m_p + m_at), len);
    m_at += len;
    return s;
  }
  Mat4 mat4(const char* what) {
    Mat4 m;
    // Filled in storage order, so the file has to hold the elements in the order Mat4 keeps them.
    for (float& f : m.m) f = f32(what);
    return m;
  }
  Vec3 vec3(const char* what) {
    // Declarators are evaluated left to right, which keeps x, y, z in file order; f32 calls
    // written as plain function arguments would have no fixed order.
    const float x = f32(what), y = f32(what), z = f32(what);
    return {x, y, z};
  }

private:
  const unsigned char* m_p;
  std::size_t m_n;
  std::size_t m_at = 0;
  const char* m_section;
};

std::uint32_t readLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads attributes, then vertex floats, then parts. The order matters because each stage is
// checked with the one before: the attributes give the stride, and the stride gives the vertex
// count that limits the indices.
std::unique_ptr<MeshData> readMesh(Reader& r) {
  auto mesh = std::make_unique<MeshData>();
  // An attribute is four 32-bit numbers, hence 16 bytes.
  const std::uint32_t attribCount = r.count("attribute count", 16);
  if (attribCount == 0) r.fail("a mesh without attributes");
  bool hasPosition = false;
  for (std::uint32_t i = 0; i < attribCount; ++i) {
    MeshVertexAttrib a;
    a.size = r.u32("attribute size");
    a.type = r.u32("attribute type");
    const std::uint32_t kind = r.u32("attribute kind");
    a.attribSizeBytes = r.u32("attribute bytes");
    if (kind >= static_cast<std::uint32_t>(VertexAttrib::MAX)) r.fail("unknown attribute kind " + std::to_string(kind));
    if (a.type != kGLFloat) r.fail("attribute type is not float");
    // The range is tested first, so size * 4 cannot overflow.
    if (a.size < 1 || a.size > 4 || a.attribSizeBytes != a.size * 4) r.fail("attribute size does not match its bytes");
    a.vertexAttrib = static_cast<VertexAttrib>(kind);
    if (a.vertexAttrib == VertexAttrib::POSITION) {
      if (a.size != 3) r.fail("position is not three floats");
      hasPosition = true;
    }
    for (const MeshVertexAttrib& other : mesh->attribs) {
      // attribOffset finds the first attribute of a kind, so a second one could never be reached.
      if (other.vertexAttrib == a.vertexAttrib) r.fail("attribute kind given twice");
    }
    mesh->attribs.push_back(a);
  }
  if (!hasPosition) r.fail("a mesh without positions");
  const std::size_t stride = mesh->getPerVertexSize();
  const std::uint32_t floatCount = r.count("vertex float count", 4);
  // The required position makes the stride at least 3, so this never divides by zero. With a
  // stride of 8, 24 floats are three vertices and 25 are refused.
  if (floatCount % stride != 0) r.fail("vertex floats are not whole vertices");
  mesh->vertex.resize(floatCount);
  for (float& f : mesh->vertex) f = r.f32("vertex");
  const std::size_t vertexCount = floatCount / stride;
  const int positionAt = mesh->attribOffset(VertexAttrib::POSITION);
  // The smallest part is a two-byte id length and a four-byte index count.
  const std::uint32_t partCount = r.count("part count", 6);
  for (std::uint32_t p = 0; p < partCount; ++p) {
    std::string id = r.str("part id");
    if (id.empty()) r.fail("a part without id");
    const std::uint32_t indexCount = r.count("index count", 2);
    // Zero indices pass, which gives a part with no triangles and a box to which no point was
    // added.
    if (indexCount % 3 != 0) r.fail("part \"" + id + "\" is not whole triangles");
    std::vector<std::uint16_t> indices(indexCount);
    AABB box;
    for (std::uint16_t& idx : indices) {
      idx = r.u16("index");
      // This must come before the vertex lookup, which trusts the index. With a stride of 8 and
      // positions at offset 0, index 2 reads floats 16 to 18.
      if (idx >= vertexCount) r.fail("part \"" + id + "\" has index " + std::to_string(idx) + " past its vertices");
      const float* v = &mesh->vertex[idx * stride + static_cast<std::size_t>(positionAt)];
      box.add(Vec3(v[0], v[1], v[2]));
    }
    mesh->subMeshIds.push_back(std::move(id));
    mesh->subMeshIndices.push_back(std::move(indices));
    mesh->subMeshAABB.push_back(box);
  }
  return mesh;
}

// Reads a node and, depth first, its children. Children are read with a null isSkeleton: their
// flags are still checked, but the root's flag alone decides which list the whole tree joins.
std::unique_ptr<NodeData> readNode(Reader& r, int depth, bool* isSkeleton) {
  // Roots are at depth 0, so 65 levels can be read and a node at depth 65 is refused.
  if (depth > kMaxNodeDepth) r.fail("node tree deeper than " + std::to_string(kMaxNodeDepth));
  auto node = std::make_unique<NodeData>();
  node->id = r.str("node id");
  const std::uint8_t flags = r.u8("node flags");
  if (flags & ~1u) r.fail("unknown node flags");
  if (isSkeleton) *isSkeleton = (flags & 1u) != 0;
  node->transform = r.mat4("node transform");
  // The smallest part is two empty strings of two bytes each and a four-byte bone count.
  const std::uint32_t partCount = r.count("model part count", 8);
  for (std::uint32_t i = 0; i < partCount; ++i) {
    auto part = std::make_unique<ModelData>();
    part->subMeshId = r.str("model part id");
    part->materialId = r.str("material id");
    // A bone is a name of at least two bytes and a 64-byte matrix. Name and matrix are added
    // together, so the same position in both lists means the same bone.
    const std::uint32_t boneCount = r.count("bone count", 66);
    for (std::uint32_t b = 0; b < boneCount; ++b) {
      part->bones.push_back(r.str("bone name"));
      part->invBindPose.push_back(r.mat4("inverse bind pose"));
    }
    node->modelNodeDatas.push_back(std::move(part));
  }
  // The smallest node takes 2 bytes of id, 1 of flags, 64 of matrix and two 4-byte counts, 75 in
  // all.
  const std::uint32_t childCount = r.count("child count", 75);
  for (std::uint32_t i = 0; i < childCount; ++i) node->children.push_back(readNode(r, depth + 1, nullptr));
  return node;
}

// Reads one channel of a curve. readValue must consume exactly the value that follows each time,
// and keyBytes is the size of both: 16 for a vector, 20 for a quaternion.
template <class T, class ReadValue>
void readKeys(Reader& r, float duration, std::size_t keyBytes, std::vector<Animation3DData::Key<T>>& out,
              ReadValue readValue) {
  const std::uint32_t n = r.count("key count", keyBytes);
  // Below every allowed time, so a first key at 0 passes the strict test.
  float last = -1.0f;
  for (std::uint32_t i = 0; i < n; ++i) {
    const float t = r.f32("key time");
    if (t < 0.0f || t > duration) r.fail("key time outside the animation");
    // Equal times are refused too. The binary search in sampling needs sorted keys, and distinct
    // times keep the span it divides by above zero.
    if (t <= last) r.fail("key times not ascending");
    last = t;
    out.push_back({t, readValue()});
  }
}

Animation3DData readAnimation(Reader& r) {
  Animation3DData a;
  a.id = r.str("animation id");
  a.duration = r.f32("duration");
  if (!(a.duration > 0.0f)) r.fail("animation \"" + a.id + "\" has no duration");
  // A curve is at least a two-byte name length and three four-byte key counts.
  const std::uint32_t curves = r.count("curve count", 14);
  for (std::uint32_t i = 0; i < curves; ++i) {
    std::string bone = r.str("bone name");
    Animation3DData::Curve c;
    readKeys<Vec3>(r, a.duration, 16, c.translation, [&] { return r.vec3("translation"); });
    readKeys<Quaternion>(r, a.duration, 20, c.rotation, [&] {
      const float x = r.f32("rotation"), y = r.f32("rotation"), z = r.f32("rotation"), w = r.f32("rotation");
      // Slerp expects unit quaternions, so the keys are normalised once here and not at each
      // sample.
      return Quaternion(x, y, z, w).normalized();
    });
    readKeys<Vec3>(r, a.duration, 16, c.scale, [&] { return r.vec3("scale"); });
    // emplace keeps the existing entry and reports false when the bone already has a curve.
    if (!a.curves.emplace(std::move(bone), std::move(c)).second) r.fail("bone curve given twice");
  }
  return a;
}

}  // namespace

std::size_t MeshData::getPerVertexSize() const {
  std::size_t n = 0;
  for (const auto& a : attribs) n += a.size;
  return n;
}

std::size_t MeshData::getVertexCount() const {
  const std::size_t stride = getPerVertexSize();
  // Without attributes the stride is 0, and the answer is 0 instead of a division by it.
  return stride ? vertex.size() / stride : 0;
}

// Adds up the sizes of the attributes ahead of the wanted one: after a position of 3 and a normal
// of 3, texture coordinates start at 6.
int MeshData::attribOffset(VertexAttrib kind) const {
  int at = 0;
  for (const auto& a : attribs) {
    if (a.vertexAttrib == kind) return at;
    at += static_cast<int>(a.size);
  }
  return -1;
}

// The first match wins. The pointer leads into the textures vector, so it is good only until that
// vector changes or goes away.
const NTextureData* NMaterialData::getTextureData(NTextureData::Usage usage) const {
  for (const auto& t : textures) {
    if (t.type == usage) return &t;
  }
  return nullptr;
}

const NMaterialData* MaterialDatas::getMaterialData(const std::string& id) const {
  for (const auto& m : materials) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

Bundle3D* Bundle3D::createBundle() { return new Bundle3D(); }

void Bundle3D::destroyBundle(Bundle3D* bundle) { delete bundle; }

// Returns false in every case, so callers can record the error and leave in one statement.
bool Bundle3D::fail(const std::string& what) {
  m_error = (m_path.empty() ? std::string("model in memory") : "model \"" + m_path + "\"") + ": " + what;
  return false;
}

bool Bundle3D::load(const std::string& path) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) {
    m_path = path;
    // A failed load also gives up the model loaded before, so the section loaders refuse instead
    // of answering from the old file.
    m_loaded = false;
    return fail("file not found");
  }
  const Data data = FileUtils::getInstance()->getDataFromFile(full);
  if (data.isNull()) {
    m_path = path;
    m_loaded = false;
    return fail("file empty or unreadable");
  }
  return loadFromMemory(data.getBytes(), data.getSize(), path);
}

bool Bundle3D::loadFromMemory(const void* data, std::size_t size, const std::string& path) {
  m_path = path;
  m_error.clear();
  m_loaded = false;
  m_bytes.clear();
  // Old spans go with the old bytes, as their offsets mean nothing in another file.
  m_mesh = m_node = m_material = m_animation = Span{};
  if (data == nullptr || size < kHeaderSize) return fail("shorter than the header");
  const auto* p = static_cast<const unsigned char*>(data);
  if (std::memcmp(p, "C3BX", 4) != 0) return fail("not a model file (bad magic)");
  const std::uint16_t version = static_cast<std::uint16_t>(p[4] | (p[5] << 8));
  if (version != kVersion) return fail("version " + std::to_string(version) + " is not supported");
  const std::uint16_t sections = static_cast<std::uint16_t>(p[6] | (p[7] << 8));
  // The size must match exactly, so a cut-off or padded file is refused before its sections are
  // walked.
  if (readLe32(p + 8) != size) return fail("stated size " + std::to_string(readLe32(p + 8)) + " differs from " + std::to_string(size));
  std::size_t at = kHeaderSize;
  for (std::uint16_t i = 0; i < sections; ++i) {
    if (size - at < kSectionHeaderSize) return fail("section " + std::to_string(i) + " header runs past the end");
    const unsigned char* tag = p + at;
    const std::size_t length = readLe32(p + at + 4);
    at += kSectionHeaderSize;
    // at never exceeds size, so the subtraction cannot wrap, and a length that passes keeps it so
    // for the next round.
    if (length > size - at) return fail("section " + std::to_string(i) + " runs past the end");
    Span* span = nullptr;
    if (std::memcmp(tag, "MESH", 4) == 0) span = &m_mesh;
    else if (std::memcmp(tag, "NODE", 4) == 0) span = &m_node;
    else if (std::memcmp(tag, "MATL", 4) == 0) span = &m_material;
    else if (std::memcmp(tag, "ANIM", 4) == 0) span = &m_animation;
    // Sections of later versions are skipped.
    if (span) {
      if (span->present) return fail("section " + std::string(reinterpret_cast<const char*>(tag), 4) + " given twice");
      *span = {at, length, true};
    }
    at += length;
  }
  if (at != size) return fail("bytes after the last section");
  // Copied once the whole layout has been accepted. The spans hold offsets and not pointers, so
  // they fit this copy as well as the caller's buffer.
  m_bytes.assign(p, p + size);
  m_loaded = true;
  return true;
}

// Null means that no model is loaded. A section the file lacks still comes back, with present
// false, because the caller decides whether that is an error.
const Bundle3D::Span* Bundle3D::section(const char* tag, const char* what) {
  if (!m_loaded) {
    fail(std::string("no model loaded for ") + what);
    return nullptr;
  }
  const Span* s = nullptr;
  if (std::strcmp(tag, "MESH") == 0) s = &m_mesh;
  else if (std::strcmp(tag, "NODE") == 0) s = &m_node;
  else if (std::strcmp(tag, "MATL") == 0) s = &m_material;
  else s = &m_animation;
  return s;
}

bool Bundle3D::loadMeshDatas(MeshDatas& out) {
  const Span* s = section("MESH", "meshes");
  if (!s) return false;
  if (!s->present) return fail("no mesh section");
  try {
    Reader r(m_bytes.data() + s->offset, s->length, "MESH");
    MeshDatas result;
    const std::uint32_t n = r.count("mesh count", 24);
    for (std::uint32_t i = 0; i < n; ++i) result.meshDatas.push_back(readMesh(r));
    // Leftover bytes mean that the count and the contents disagree.
    if (r.remaining() != 0) r.fail("bytes after the last mesh");
    out = std::move(result);
    return true;
  } catch (const ParseError& e) {
    return fail(e.what());
  }
}

bool Bundle3D::loadNodes(NodeDatas& out) {
  const Span* s = section("NODE", "nodes");
  if (!s) return false;
  if (!s->present) return fail("no node section");
  try {
    Reader r(m_bytes.data() + s->offset, s->length, "NODE");
    NodeDatas result;
    const std::uint32_t n = r.count("node count", 75);
    for (std::uint32_t i = 0; i < n; ++i) {
      bool skeleton = false;
      auto node = readNode(r, 0, &skeleton);
      (skeleton ? result.skeleton : result.nodes).push_back(std::move(node));
    }
    if (r.remaining() != 0) r.fail("bytes after the last node");
    out = std::move(result);
    return true;
  } catch (const ParseError& e) {
    return fail(e.what());
  }
}

bool Bundle3D::loadMaterials(MaterialDatas& out) {
  const Span* s = section("MATL", "materials");
  if (!s) return false;
  // A model may leave its materials to the settings that go with it.
  if (!s->present) {
    // Clears whatever the caller's object held, so an absent section reads as no materials.
    out = MaterialDatas{};
    return true;
  }
  try {
    Reader r(m_bytes.data() + s->offset, s->length, "MATL");
    MaterialDatas result;
    const std::uint32_t n = r.count("material count", 6);
    for (std::uint32_t i = 0; i < n; ++i) {
      NMaterialData m;
      m.id = r.str("material id");
      // Two string lengths of two bytes and three 32-bit numbers make the 16-byte minimum.
      const std::uint32_t tn = r.count("texture count", 16);
      for (std::uint32_t t = 0; t < tn; ++t) {
        NTextureData tex;
        tex.id = r.str("texture id");
        tex.filename = r.str("texture file");
        const std::uint32_t usage = r.u32("texture usage");
        // Rests on Reflection being the last usage; one added after it would be refused here.
        if (usage > static_cast<std::uint32_t>(NTextureData::Usage::Reflection)) r.fail("unknown texture usage");
        tex.type = static_cast<NTextureData::Usage>(usage);
        tex.wrapS = r.u32("wrap s");
        tex.wrapT = r.u32("wrap t");
        m.textures.push_back(std::move(tex));
      }
      result.materials.push_back(std::move(m));
    }
    if (r.remaining() != 0) r.fail("bytes after the last material");
    out = std::move(result);
    return true;
  } catch (const ParseError& e) {
    return fail(e.what());
  }
}

bool Bundle3D::loadAnimationData(const std::string& id, Animation3DData* out) {
  const Span* s = section("ANIM", "animations");
  if (!s) return false;
  if (!s->present) return fail("no animation section");
  try {
    Reader r(m_bytes.data() + s->offset, s->length, "ANIM");
    // The smallest animation is a two-byte id length, a four-byte duration and a four-byte curve
    // count.
    const std::uint32_t n = r.count("animation count", 10);
    // Every animation is read, so a damaged one is found whichever is asked for.
    bool found = false;
    Animation3DData chosen;
    for (std::uint32_t i = 0; i < n; ++i) {
      Animation3DData a = readAnimation(r);
      // Testing found keeps the first match when ids repeat, and keeps an empty id on the first
      // animation.
      if (!found && (id.empty() || a.id == id)) {
        chosen = std::move(a);
        found = true;
      }
    }
    if (r.remaining() != 0) r.fail("bytes after the last animation");
    if (!found) return fail("no animation \"" + id + "\"");
    // A null out still runs the full check and reports whether the animation exists.
    if (out) *out = std::move(chosen);
    return true;
  } catch (const ParseError& e) {
    return fail(e.what());
  }
}

}  // namespace tovix2d
