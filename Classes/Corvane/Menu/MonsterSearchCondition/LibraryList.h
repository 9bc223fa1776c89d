#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/LibraryRules.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// The skill and trait lists of the custom filter's pages. A row tap toggles the row: a pick
// hands over (id, no ids) and locks the other rows and the tabs; the second tap releases it.
// The two differ only in their kind's rules.
class ToggleLibraryList : public LibraryListBase {
public:
  using Rules = LibraryRules::Kind;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override;
  void setSubTitle() override;
  SetupCallback setupCallback() override;
  std::string itemName(int id) const override { return m_rules.name(id); }
  int conditionType() const override { return m_rules.type; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override { return m_rules.matches(condition, id); }
  bool validCheck(int id) const override { return m_rules.found(id); }
  int condition() const override { return m_condition; }
  int valueForSort(eOrder order, int id) const override { return m_rules.sortValue(order, id); }
  int conditionNum() const override { return m_rules.conditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override;
  void setCondition(int condition, bool refresh) override;

  void toggle(int index) { toggleRow(index); }

protected:
  ToggleLibraryList(std::vector<int> ids, std::string title, WindowBase* window, const Rules& rules);

private:
  const Rules& m_rules;
  int m_condition = 0;
};

class SkillLibraryList : public ToggleLibraryList {
public:
  enum eSkillCondition : int32_t { All = 0, Ability = 1, Parameter = 2 };

  static tovix2d::RefPtr<SkillLibraryList> create(std::vector<int> ids, const std::string& title, WindowBase* window,
                                                  bool unused);

  using ToggleLibraryList::conditionButtonNode;
  using ToggleLibraryList::isMatch;
  using ToggleLibraryList::setCondition;
  bool isMatch(eSkillCondition condition, int id) const { return isMatch(static_cast<int>(condition), id); }
  tovix2d::Node& conditionButtonNode(eSkillCondition c) { return conditionButtonNode(static_cast<int>(c)); }
  void setCondition(eSkillCondition c, bool refresh) { setCondition(static_cast<int>(c), refresh); }

  // Made through create; public for the node factory.
  SkillLibraryList(std::vector<int> ids, std::string title, WindowBase* window);
};

class FeatLibraryList : public ToggleLibraryList {
public:
  enum eFeatCondition : int32_t { All = 0, Ability = 1, Parameter = 2, Resistance = 3 };

  static tovix2d::RefPtr<FeatLibraryList> create(std::vector<int> ids, const std::string& title, WindowBase* window,
                                                 bool unused);

  using ToggleLibraryList::conditionButtonNode;
  using ToggleLibraryList::isMatch;
  using ToggleLibraryList::setCondition;
  bool isMatch(eFeatCondition condition, int id) const { return isMatch(static_cast<int>(condition), id); }
  tovix2d::Node& conditionButtonNode(eFeatCondition c) { return conditionButtonNode(static_cast<int>(c)); }
  void setCondition(eFeatCondition c, bool refresh) { setCondition(static_cast<int>(c), refresh); }

  // Made through create; public for the node factory.
  FeatLibraryList(std::vector<int> ids, std::string title, WindowBase* window);
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
