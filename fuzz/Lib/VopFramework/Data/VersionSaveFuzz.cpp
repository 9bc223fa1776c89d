/*
 * Parses the input as a save tree with one patch function, then walks it from the top node,
 * saving, reading, adding, resizing, copying and removing values under the nodes that have
 * children.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/VersionSave/VersionSaveNode.h"
#include "Data/VersionSave/VersionSavePatch.h"
#include "Data/VersionSave/VersionSaveReader.h"

namespace {

void walk(Vop::VersionSaveNode node, int depth) {
  if (node.IsEmpty() || depth > 64) return;
  // Gathered before anything changes, since the calls below may add and remove siblings. The
  // children are also walked before the copy and the removals at the end.
  std::vector<rapidxml::xml_node<char>*> children;
  for (auto* c = node.GetNode()->first_node(); c; c = c->next_sibling()) children.push_back(c);
  for (auto* c : children) {
    const char* name = c->name();
    // Sixty-four bytes: room for the eight items passed below at up to eight bytes each.
    std::uint64_t values[8] = {};
    for (int type = 0; type <= Vop::VersionSaveNode::TYPE_BOOL; ++type) {
      const auto t = static_cast<Vop::VersionSaveNode::TYPE>(type);
      node.PrivateSaveValue(name, t, values);
      node.PrivateSaveValue(name, t, values, 8);
      node.PrivateGetValue(name, values, t, 3);
    }
    (void)node.GetAttribute("TYPE");
    walk(Vop::VersionSaveNode(node.GetSave(), c), depth + 1);
  }
  if (!children.empty()) {
    const int one = 1;
    node.PrivateAddValue(children[0]->name(), &one, Vop::VersionSaveNode::TYPE_S32, 5);
    node.ResizeValue(children[0]->name(), 2);
    Vop::VersionSaveNode copy = Vop::VersionSaveNode(node.GetSave(), children[0]).Duplicate("copy", 1);
    node.AddChildNode(copy);
    node.RemoveChild("copy", 1);
    node.RemoveValue(children.back()->name());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> text(data, data + size);
  // CreateTree is given no length, so the text needs its end mark. The buffer is declared before
  // the reader and so outlives it.
  text.push_back('\0');
  Vop::VersionSavePatch patch;
  patch.AddFunc(1, Vop::VersionSavePatch::Func([](Vop::VersionSaveNode& n) {
                  n.RemoveChild("marriage_data");
                  return true;
                }));
  Vop::VersionSaveReader reader;
  if (!reader.CreateTree(3, text.data(), &patch)) return 0;
  walk(reader.TopNode(), 0);
  return 0;
}
