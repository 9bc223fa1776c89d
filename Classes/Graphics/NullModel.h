#pragma once

#include <string>
#include <vector>

#include "Mobile/MathType.h"

namespace Tovix2dEx {
class Bundle3DFile;
}
namespace tovix2d {
struct NodeData;
}

// The node tree of a model file as a flat list of locators: named transforms with no
// geometry, every group of siblings sorted by name, each node before its children.
class NullModel {
public:
  struct Data {
    std::string name;
    Vop::Mobile::Matrix44 matrix;  // the node's local transform as stored in the file
  };

  NullModel();
  virtual ~NullModel();
  NullModel(const NullModel&) = delete;
  NullModel& operator=(const NullModel&) = delete;

  // Appends the file's nodes (the node list, not the skeleton); a null file adds nothing.
  bool Create(const Tovix2dEx::Bundle3DFile* file);
  void Destroy();
  int GetCount() const;
  // None when i is outside the list.
  const char* GetName(int i) const;
  const Vop::Mobile::Matrix44* GetMatrix(int i) const;
  void PushBackFromNodes(const std::vector<const tovix2d::NodeData*>& nodes);

private:
  std::vector<Data> m_datas;
};
