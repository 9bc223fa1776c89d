/*
 * Declares two page classes that are alike in their calls but not related by a common page type,
 * so an owner handles each by its own type. An owner creates a page from a list of ids, usually
 * one of the static make functions, sets the two callbacks and then steers locking, selection and
 * marks from outside.
 */
#pragma once

#include <functional>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// The skill page and the trait page of the custom filter: a node around one condition list.
class CustomChoiceSkillList : public Tovix2dEx::CreatorHelper {
public:
  using DecidedCallback = std::function<void(int, const std::vector<int>&)>;
  using CanceledCallback = std::function<void()>;

  // The ids are taken by value, so later changes to the caller's list do not reach the page.
  static tovix2d::RefPtr<CustomChoiceSkillList> create(std::vector<int> ids);
  static std::vector<int> makeFoundSkillsBySaveData();
  static std::vector<int> makeSkillsBySaveData();
  static std::vector<int> makeLibrarySkillsBySaveData();

  virtual void selectItemById(int id) = 0;
  virtual void enableFoundOrder(bool allow) = 0;
  virtual void setDecidedCallback(DecidedCallback f) = 0;
  virtual void setCanceledCallback(CanceledCallback f) = 0;
  // Returns a copy of the list's ids; the trait page has no such call.
  virtual std::vector<int> getSortedList() const = 0;
  virtual void setPause(bool pause) = 0;
  virtual void setEnable(bool enable) = 0;
  virtual void selectAll(bool on) = 0;
  virtual void decide() = 0;
  // Sets the mark of each row to the given state and hides both of its buttons.
  virtual void resetItems(bool on) = 0;

protected:
  CustomChoiceSkillList() = default;
};

class CustomChoiceFeatList : public Tovix2dEx::CreatorHelper {
public:
  using DecidedCallback = std::function<void(int, const std::vector<int>&)>;
  using CanceledCallback = std::function<void()>;

  static tovix2d::RefPtr<CustomChoiceFeatList> create(std::vector<int> ids);
  static std::vector<int> makeFoundFeatsBySaveData();
  static std::vector<int> makeFeatsBySaveData();
  static std::vector<int> makeLibraryFeatsBySaveData();
  // The source CustomChoice uses in place of makeFoundFeatsBySaveData when its library flag is
  // set.
  static std::vector<int> makeFoundFeatsByMonsterSaveData();

  virtual void selectItemById(int id) = 0;
  virtual void enableFoundOrder(bool allow) = 0;
  virtual void setDecidedCallback(DecidedCallback f) = 0;
  virtual void setCanceledCallback(CanceledCallback f) = 0;
  virtual void setPause(bool pause) = 0;
  virtual void setEnable(bool enable) = 0;
  virtual void selectAll(bool on) = 0;
  virtual void decide() = 0;
  virtual void resetItems(bool on) = 0;

protected:
  CustomChoiceFeatList() = default;
};

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
