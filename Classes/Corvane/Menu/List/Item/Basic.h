#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {

// A list row: a copy of its class's template tree that turns taps into select and decide
// requests. Each class builds its template once; every row is a node-tree copy of it.
class Basic {
public:
  using SelectRequest = std::function<void(bool)>;
  using DecideRequest = std::function<void()>;
  using CheckCallback = std::function<bool(tovix2d::Touch&)>;

  virtual ~Basic();

  virtual void setEnable(bool /*on*/, bool /*inputOnly*/) {}
  virtual void setPause(bool /*on*/) {}
  virtual void setPauseFlag(bool /*on*/) {}
  virtual void canceled() {}
  virtual void setListenerCheckExtend(CheckCallback /*fn*/) {}
  virtual void resetSelectVisible() {}
  virtual void setGrayOutAll(bool on);
  virtual bool onInit() { return true; }
  virtual void onSetup() {}
  virtual void onSelect(bool /*on*/) {}
  // The class's template node; none until load() has made it.
  virtual tovix2d::Node* getResource() = 0;
  virtual void load() = 0;

  bool init();
  void setup() { onSetup(); }
  void select(bool on) { onSelect(on); }
  void setVisible(bool on);
  tovix2d::Node* getTopNode() const { return m_topNode.get(); }
  tovix2d::Node* getRootNode() const { return m_rootNode; }
  tovix2d::Size getSize() const;
  void setPosition(const tovix2d::Vec2& point);

  void setCallbackOnSelectRequest(SelectRequest fn) { m_selectRequest = std::move(fn); }
  void setCallbackOnDecideRequest(DecideRequest fn) { m_decideRequest = std::move(fn); }
  void selectRequest(bool on);
  void decideRequest();

  // The names must outlive the row.
  void setSelectableGrayOutIgnoreNames(const std::vector<std::string>* names) { m_grayOutIgnoreNames = names; }
  // Greys the row; the named children keep their colours.
  void setSelectableGrayOut(bool on);

  // The templates of all row classes, kept from their first row to the orderly exit.
  static tovix2d::Node* getTemplate(const std::string& key);
  static void setTemplate(const std::string& key, tovix2d::RefPtr<tovix2d::Node> node);
  static void releaseTemplates();

protected:
  Basic() = default;

private:
  tovix2d::Node* m_rootNode = nullptr;
  tovix2d::RefPtr<tovix2d::Node> m_topNode;
  SelectRequest m_selectRequest;
  DecideRequest m_decideRequest;
  const std::vector<std::string>* m_grayOutIgnoreNames = nullptr;
};

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
