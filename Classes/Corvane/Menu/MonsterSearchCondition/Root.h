#pragma once

#include <functional>

#include "Corvane/Menu/MonsterSearchCondition/Result.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// The monster filter window. Kept here until the encyclopedia area exists: it keeps the record
// it was opened with and hands the decided pair to its callback.
class Root : public WindowBase {
public:
  using DecideCallback = std::function<void(const Result&, const Result&)>;

  static tovix2d::RefPtr<Root> create(const Result& current, bool fromLibrary);

  void setDecideCallback(DecideCallback f) { m_decide = std::move(f); }
  // Decides the pair and closes.
  void decide(const Result& first, const Result& second);
  const Result& current() const { return m_current; }
  bool fromLibrary() const { return m_fromLibrary; }

  // Made through create; public for the node factory.
  Root(const Result& current, bool fromLibrary) : m_current(current), m_fromLibrary(fromLibrary) {}

private:
  Result m_current;
  bool m_fromLibrary;
  DecideCallback m_decide;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
