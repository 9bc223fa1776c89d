#pragma once

#include <functional>
#include <map>

namespace Vop {

class VersionSaveNode;

// Functions that each carry a tree from one version to the next.
class VersionSavePatch {
public:
  using Func = std::function<bool(VersionSaveNode&)>;
  using FuncWithArgs = std::function<bool(VersionSaveNode&, int, int)>;

  VersionSavePatch();
  VersionSavePatch(int arg0, int arg1);
  virtual ~VersionSavePatch();

  // A second function for the same version in the same map is ignored.
  void AddFunc(int version, Func func);
  void AddFunc(int version, FuncWithArgs func);

  // Runs the functions for from .. to-1 in order; stops at a gap or at a function answering false.
  void Patch(int from, int to, VersionSaveNode& node) const;

private:
  std::map<int, Func> m_funcs;
  std::map<int, FuncWithArgs> m_funcsWithArgs;
  int m_arg0 = 0;
  int m_arg1 = 0;
};

}  // namespace Vop
