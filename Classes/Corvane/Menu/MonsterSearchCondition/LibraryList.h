#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// The skill and trait lists of the custom filter's pages. A row tap toggles the row: a pick
// hands over (id, no ids) and locks the other rows and the tabs; the second tap releases it.
class SkillLibraryList : public LibraryListBase {
public:
  enum eSkillCondition : int32_t { All = 0, Ability = 1, Parameter = 2 };

  static tovix2d::RefPtr<SkillLibraryList> create(std::vector<int> ids, const std::string& title, WindowBase* window,
                                                  bool unused);

  void initializeCallback() override;
  InitializationParameter initializationParameter() override;
  void setSubTitle() override;
  SetupCallback setupCallback() override;
  std::string itemName(int id) const override;
  int conditionType() const override { return Skill; }
  bool isMatch(int id) const override;
  bool isMatch(int condition, int id) const override;
  bool validCheck(int id) const override;
  int condition() const override { return m_condition; }
  int valueForSort(eOrder order, int id) const override;
  int conditionNum() const override;
  tovix2d::Node& conditionButtonNode(int index) override;
  void setCondition(int condition, bool refresh) override;

  bool isMatch(eSkillCondition condition, int id) const { return isMatch(static_cast<int>(condition), id); }
  tovix2d::Node& conditionButtonNode(eSkillCondition c) { return conditionButtonNode(static_cast<int>(c)); }
  void setCondition(eSkillCondition c, bool refresh) { setCondition(static_cast<int>(c), refresh); }
  void toggle(int index) { toggleRow(index); }

  // Made through create; public for the node factory.
  SkillLibraryList(std::vector<int> ids, std::string title, WindowBase* window);

private:
  int m_condition = All;
};

class FeatLibraryList : public LibraryListBase {
public:
  enum eFeatCondition : int32_t { All = 0, Ability = 1, Parameter = 2, Resistance = 3 };

  static tovix2d::RefPtr<FeatLibraryList> create(std::vector<int> ids, const std::string& title, WindowBase* window,
                                                 bool unused);

  void initializeCallback() override;
  InitializationParameter initializationParameter() override;
  void setSubTitle() override;
  SetupCallback setupCallback() override;
  std::string itemName(int id) const override;
  int conditionType() const override { return Trait; }
  bool isMatch(int id) const override;
  bool isMatch(int condition, int id) const override;
  bool validCheck(int id) const override;
  int condition() const override { return m_condition; }
  int valueForSort(eOrder order, int id) const override;
  int conditionNum() const override;
  tovix2d::Node& conditionButtonNode(int index) override;
  void setCondition(int condition, bool refresh) override;

  bool isMatch(eFeatCondition condition, int id) const { return isMatch(static_cast<int>(condition), id); }
  tovix2d::Node& conditionButtonNode(eFeatCondition c) { return conditionButtonNode(static_cast<int>(c)); }
  void setCondition(eFeatCondition c, bool refresh) { setCondition(static_cast<int>(c), refresh); }
  void toggle(int index) { toggleRow(index); }

  // Made through create; public for the node factory.
  FeatLibraryList(std::vector<int> ids, std::string title, WindowBase* window);

private:
  int m_condition = All;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
