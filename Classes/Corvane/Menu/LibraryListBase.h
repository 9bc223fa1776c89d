#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Header.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class WindowBase;

namespace List {
class Basic;
struct ItemCallbackInfo;
namespace Item {
class Basic;
}
}  // namespace List

namespace Button {
struct CallbackInfo;
}

namespace Choice {
namespace Item {
class LibraryTwoTap;
}
}  // namespace Choice

// The list behind the encyclopedia lists and the filter's condition lists: signed entry ids
// (+id found, -id not found yet), three sort orders, a row of condition buttons that narrows the
// shown rows, and a two-tap row per shown entry. The concrete list says what an id stands for.
class LibraryListBase : public Tovix2dEx::CreatorHelper {
public:
  enum eOrder : int32_t { FoundFirst = 0, Mixed = 1, FoundFirstSecondKey = 2 };
  enum eType : int32_t { Skill = 0, Trait = 1, Action = 2, ItemType = 3, Trophy = 4 };
  static constexpr int kTypeNum = 5;
  static constexpr int kOrderNum = 3;

  // The decided id (positive) and the ids then shown, signed, in display order.
  using DecidedCallback = std::function<void(int, const std::vector<int>&)>;
  using CanceledCallback = std::function<void()>;
  using SetupCallback = std::function<void(const List::ItemCallbackInfo&)>;

  ~LibraryListBase() override;

  void initializeCallback() override;

  virtual void initItem(Choice::Item::LibraryTwoTap& row, int id);
  virtual void setSubTitle() {}
  virtual void setPause(bool pause);
  virtual void setEnable(bool enable);
  virtual void selectAll(bool on);
  virtual void decide();
  virtual void setPauseFlag(bool pause);
  virtual unsigned getListItemSize();
  virtual std::shared_ptr<List::Item::Basic> getListItem(int index);
  virtual SetupCallback setupCallback();
  virtual std::string itemName(int id) const = 0;
  virtual int conditionType() const = 0;
  virtual bool isMatch(int id) const = 0;
  virtual bool isMatch(int condition, int id) const = 0;
  virtual bool validCheck(int id) const = 0;
  virtual int condition() const = 0;
  virtual int valueForSort(eOrder order, int id) const = 0;
  virtual int conditionNum() const = 0;
  virtual tovix2d::Node& conditionButtonNode(int index) = 0;
  virtual void setCondition(int condition, bool refresh) = 0;

  void setDecidedCallback(DecidedCallback f) { m_decided = std::move(f); }
  void setCanceledCallback(CanceledCallback f) { m_canceled = std::move(f); }
  // Forbidding found order while it is the current one moves to order 1.
  void enableFoundOrder(bool allow);
  void setOrder(eOrder order);
  eOrder order() const { return m_order; }
  // The first row holding exactly this signed id; nothing when there is none.
  void selectItemById(int id, bool flag);
  void sortByOrder(bool refresh);
  void updateItem();
  void setupItem(Choice::Item::LibraryTwoTap& row, int index);
  void onButtonTapped(const Button::CallbackInfo& info, int ignored, unsigned short index);
  void onDecided(int index);
  void onCanceled();

  const std::vector<int>& ids() const { return m_ids; }
  // The leading ids that match the current condition: the rows shown.
  int shownCount() const;
  List::Basic* listWidget() const { return m_list.get(); }
  Header* header() const { return m_header.get(); }

protected:
  LibraryListBase(std::vector<int> ids, std::string title, bool stayOpen, WindowBase* window, bool checkBox);

  // The row toggle of the lists that handle their rows' taps themselves, in place of the
  // decision: it touches no window and hands over no ids.
  void toggleRow(int index);
  bool hasCheckBox() const { return m_checkBox; }

private:
  // Steps 1-3 of a decision; false when it is ignored.
  bool reportDecision(int index);
  void finishDecision();
  void sortButtonTapped();

  tovix2d::RefPtr<Header> m_header;
  std::shared_ptr<List::Basic> m_list;
  WindowBase* m_window;
  std::vector<int> m_ids;
  std::string m_title;
  DecidedCallback m_decided;
  CanceledCallback m_canceled;
  std::vector<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>> m_listeners;
  eOrder m_order = FoundFirst;
  bool m_foundOrder = true;
  bool m_stayOpen;
  bool m_checkBox;
};

}  // namespace Menu
}  // namespace Corvane
