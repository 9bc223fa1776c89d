// The place builder on arbitrary locator files: every record it keeps is read back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Graphics/NullModel.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldPlace.h"
#include "tovix2d/3d/Bundle3D.h"

namespace {

// Walks the tree depth first, so a node comes before its children: a root A with children B and C,
// then a root D, gives A, B, C, D. Null entries are skipped. The pointers are borrowed, so the
// node tree must outlive the list.
void collect(const std::vector<std::unique_ptr<tovix2d::NodeData>>& nodes, std::vector<const tovix2d::NodeData*>& out) {
  for (const auto& n : nodes) {
    if (n == nullptr) continue;
    out.push_back(n.get());
    collect(n->children, out);
  }
}

volatile unsigned sink = 0;

// Reduces a float to 0, 1 or 2 without converting its value, as a NaN or an out-of-range float has
// no defined conversion to unsigned. NaN is the one value unequal to itself, and gives 2.
unsigned fold(float f) { return f == f ? static_cast<unsigned>(f > 0.0f) : 2u; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovix2d::Bundle3D* bundle = tovix2d::Bundle3D::createBundle();
  tovix2d::NodeDatas nodes;
  if (bundle->loadFromMemory(data, size) && bundle->loadNodes(nodes)) {
    std::vector<const tovix2d::NodeData*> flat;
    collect(nodes.nodes, flat);
    NullModel locators;
    locators.PushBackFromNodes(flat);
    FieldPlace place;
    place.InitMap();
    place.ReadLocators(locators);
    unsigned s = 0;
    for (int i = 0; i < place.GetMapChangeInfoNum(); ++i) {
      const FieldPlace::ChangeInfo* p = place.GetMapChangeInfo(i);
      // Summing as unsigned lets extreme record values wrap, where signed addition could overflow.
      s += static_cast<unsigned>(p->targetMap) + static_cast<unsigned>(p->warpNo) + fold(p->depth);
      FieldPlace::TargetChangeInfo info = FieldPlace::MakeTargetChangeInfo(*p);
      FieldPlace::GetTargetChangeInfo(p->warpNo, &info);
      s += static_cast<unsigned>(info.targetMap) + static_cast<unsigned>(FieldPlace::GetNextPlayerPosType(info.startNo));
    }
    for (int i = 0; i < place.GetLadderInfoNum(); ++i) s += static_cast<unsigned>(place.GetLadderInfo(i)->link);
    for (int i = 0; i < place.GetSliderInfoNum(); ++i) s += static_cast<unsigned>(place.GetSliderInfo(i)->link);
    for (int i = 0; i < place.GetDownWalkInfoNum(); ++i) s += static_cast<unsigned>(place.GetDownWalkInfo(i)->link);
    for (int i = 0; i < place.GetWaterFallInfoNum(); ++i) s += static_cast<unsigned>(place.GetNextRelayWaterFallInfo(i));
    for (const auto& list : place.GetEddyingPointAry()) s += static_cast<unsigned>(list.size());
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    place.GetStartInfo(&pos, &dir);
    sink = sink + s + fold(pos.x) + fold(dir);
  }
  // Reached whether or not the file loaded, so the bundle is released for each input.
  tovix2d::Bundle3D::destroyBundle(bundle);
  return 0;
}
