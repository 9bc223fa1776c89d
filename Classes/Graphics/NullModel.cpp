/*
 * Turns the node tree of a model file into a flat list of names and matrices that callers read by
 * index. Create lets collect gather borrowed node pointers depth first, then PushBackFromNodes
 * builds the stored entries from them. Indexes stay put until the next Create, PushBackFromNodes
 * or Destroy.
 */
#include "NullModel.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Tovix2dEx/Bundle3DFile.h"

namespace {

// Depth limit of the engine's node reader; a tree built in memory could be deeper.
constexpr int kMaxDepth = 64;

// Siblings go in byte order of their ids, and equal ids keep their file order. With roots "b"
// (child "a") and "c", given as c, b, the output is b, a, c. Null entries are dropped before the
// sort, since the comparison reads the id.
void collect(const std::vector<std::unique_ptr<tovix2d::NodeData>>& list, std::vector<const tovix2d::NodeData*>& out,
             int depth) {
  std::vector<const tovix2d::NodeData*> sorted;
  sorted.reserve(list.size());
  for (const auto& node : list) {
    if (node) sorted.push_back(node.get());
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const tovix2d::NodeData* a, const tovix2d::NodeData* b) {
    return std::strcmp(a->id.c_str(), b->id.c_str()) < 0;
  });
  for (const tovix2d::NodeData* node : sorted) {
    out.push_back(node);
    // Roots have depth 0, so nodes at depth 64 are still listed but their children are not.
    if (!node->children.empty() && depth < kMaxDepth) collect(node->children, out, depth + 1);
  }
}

}  // namespace

NullModel::NullModel() = default;
NullModel::~NullModel() = default;

// A second call without Destroy adds to the earlier entries.
bool NullModel::Create(const Tovix2dEx::Bundle3DFile* file) {
  if (file == nullptr) return true;
  std::vector<const tovix2d::NodeData*> nodes;
  collect(file->nodeData().nodes, nodes, 0);
  PushBackFromNodes(nodes);
  return true;
}

void NullModel::Destroy() { m_datas.clear(); }

int NullModel::GetCount() const { return static_cast<int>(m_datas.size()); }

// The text belongs to the entry, so the pointer must not be kept past a change of the list.
const char* NullModel::GetName(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return m_datas[static_cast<std::size_t>(i)].name.c_str();
}

const Vop::Mobile::Matrix44* NullModel::GetMatrix(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return &m_datas[static_cast<std::size_t>(i)].matrix;
}

void NullModel::PushBackFromNodes(const std::vector<const tovix2d::NodeData*>& nodes) {
  for (const tovix2d::NodeData* node : nodes) {
    if (node != nullptr) m_datas.push_back(Data{node->id, Vop::Mobile::Matrix44(node->transform)});
  }
}
