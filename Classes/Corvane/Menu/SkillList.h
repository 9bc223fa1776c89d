#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's skill list in its own window. With the flag the window has a close button and stays
// open after a decision; without it, it goes back by itself.
class SkillList : public Window::WithCreatorHelper {
public:
  using DecidedCallback = std::function<void(int, const std::vector<int>&)>;
  using ReturnCallback = std::function<void()>;

  static tovix2d::RefPtr<SkillList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found skills, positive, ascending.
  static std::vector<int> makeFoundSkillsBySaveData();
  // Every skill of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeSkillsBySaveData();
  static std::vector<int> makeLibrarySkillsBySaveData();

  void returnSetup() override;
  void enable(bool enable) override;

  virtual void selectItemById(int id) = 0;
  virtual void enableFoundOrder(bool allow) = 0;
  virtual void setDecidedCallback(DecidedCallback f) = 0;
  virtual void setReturnCallback(ReturnCallback f) = 0;
  virtual std::vector<int> getSortedList() const = 0;
  virtual void setPause(bool pause) = 0;

protected:
  SkillList() = default;
  ReturnCallback m_return;
};

}  // namespace Menu
}  // namespace Corvane
