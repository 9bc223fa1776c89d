/*
 * Keeps upgrade steps keyed by the version they start from and runs them in sequence over one
 * tree, each step seeing what the earlier ones left.
 */
#include "Data/VersionSave/VersionSavePatch.h"

#include "Data/VersionSave/VersionSaveNode.h"

namespace Vop {

VersionSavePatch::VersionSavePatch() = default;

VersionSavePatch::VersionSavePatch(int arg0, int arg1) : m_arg0(arg0), m_arg1(arg1) {}

VersionSavePatch::~VersionSavePatch() = default;

void VersionSavePatch::AddFunc(int version, Func func) { m_funcs.emplace(version, std::move(func)); }

void VersionSavePatch::AddFunc(int version, FuncWithArgs func) { m_funcsWithArgs.emplace(version, std::move(func)); }

void VersionSavePatch::Patch(int from, int to, VersionSaveNode& node) const {
  for (int v = from; v < to; ++v) {
    bool ok = false;
    if (auto it = m_funcs.find(v); it != m_funcs.end() && it->second) {
      ok = it->second(node);
    } else if (auto it2 = m_funcsWithArgs.find(v); it2 != m_funcsWithArgs.end() && it2->second) {
      ok = it2->second(node, m_arg0, m_arg1);
    }
    // Steps already run stay applied: going from 3 to 6 with no step for 4, step 3 has changed the
    // tree and step 5 is not reached.
    if (!ok) return;
  }
}

}  // namespace Vop
