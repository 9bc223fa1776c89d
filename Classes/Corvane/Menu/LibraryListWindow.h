#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/LibraryRules.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace LibraryListWindow {

// What a builder puts in: found ids only; every entry signed by its found record; or signed
// unless the whole encyclopedia is open, when all are positive.
enum class Build { Found, Signed, Library };

struct Scan {
  int first = 1;
  int end = 512;  // one past the last id examined
  std::size_t reserve = 512;
  // Ends the scan at the first id for which it is false; empty: every id exists.
  std::function<bool(int)> exists;
  std::function<bool(int)> belongs;
  std::function<bool(int)> found;
};

std::vector<int> build(Build mode, const Scan& scan);

// The condition button of a list under its type node ("node_tab_tokugi", ...).
tovix2d::Node& tabButton(Tovix2dEx::CreatorHelper& list, const char* typeNode, const char* button);
// Shows the "node_tab_select" marker of the current condition only.
void markCondition(LibraryListBase& list, int condition);

// The list node of an encyclopedia list: its layout, the sub-title message on its plate and the
// current condition. The concrete node sorts itself in its own constructor, once it is whole.
class Node : public LibraryListBase {
public:
  InitializationParameter initializationParameter() override { return m_layout; }
  void setSubTitle() override;
  int condition() const override { return m_condition; }
  void setCondition(int condition, bool refresh) override;

protected:
  Node(std::vector<int> ids, std::string title, bool flag, WindowBase* window, const char* layout,
       unsigned short subTitle)
      : LibraryListBase(std::move(ids), std::move(title), flag, window, false), m_layout(layout),
        m_subTitle(subTitle) {}

  // The row of one entry, greyed until found; an empty icon leaves the row's own.
  void initEntryRow(Choice::Item::LibraryTwoTap& row, int id, const std::string& icon);

  int m_condition = 0;

private:
  const char* m_layout;
  unsigned short m_subTitle;
};

// A list node whose entries follow one kind's rules.
class KindNode : public Node {
public:
  std::string itemName(int id) const override { return m_kind.name(id); }
  int conditionType() const override { return m_kind.type; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override { return m_kind.matches(condition, id); }
  bool validCheck(int id) const override { return m_kind.found(id); }
  int valueForSort(eOrder order, int id) const override { return m_kind.sortValue(order, id); }
  int conditionNum() const override { return m_kind.conditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return tabButton(*this, m_kind.typeNode, m_kind.buttons[index]);
  }

protected:
  KindNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window, const char* layout,
           const LibraryRules::Kind& kind)
      : Node(std::move(ids), std::move(title), flag, window, layout, kind.subTitle), m_kind(kind) {}

private:
  const LibraryRules::Kind& m_kind;
};

// The window of one library list: it holds the list node as its content, with a close button
// and stay-open when the flag is set. Public is the list's public class, Node its list.
template <class Public, class Node>
class Impl : public Public {
public:
  Impl(std::vector<int> ids, const std::string& title, bool flag) : m_flag(flag) {
    m_list = Tovix2dEx::createNode<Node>(std::move(ids), title, flag, this);
    this->m_content = tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(m_list.get());
  }

  bool hasCloseButton() const override { return m_flag; }
  void selectItemById(int id) override { m_list->selectItemById(id, true); }
  void enableFoundOrder(bool allow) override { m_list->enableFoundOrder(allow); }
  void setDecidedCallback(typename Public::DecidedCallback f) override { m_list->setDecidedCallback(std::move(f)); }
  void setReturnCallback(typename Public::ReturnCallback f) override { this->m_return = std::move(f); }
  void setPause(bool pause) override { m_list->setPause(pause); }

protected:
  tovix2d::RefPtr<Node> m_list;

private:
  bool m_flag;
};

}  // namespace LibraryListWindow
}  // namespace Menu
}  // namespace Corvane
