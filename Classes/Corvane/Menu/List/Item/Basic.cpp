/*
 * Gives a list row its node tree and passes its requests on. init clones the class's template,
 * loading it first if there is none, and keeps the clone's root child, on which size, position,
 * visibility and greying act. The templates share one map by key, which holds them until
 * releaseTemplates empties it.
 */
#include "Corvane/Menu/List/Item/Basic.h"

#include <map>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {
namespace {

std::map<std::string, tovix2d::RefPtr<tovix2d::Node>>& templates() {
  static std::map<std::string, tovix2d::RefPtr<tovix2d::Node>> map;
  return map;
}

}  // namespace

Basic::~Basic() {
  m_selectRequest = nullptr;
  m_decideRequest = nullptr;
}

void Basic::setGrayOutAll(bool on) {
  if (m_rootNode != nullptr) Utils::setGrayOutNode(*m_rootNode, on);
}

bool Basic::init() {
  // load must leave a template that getResource can return, since the next line dereferences it.
  if (getResource() == nullptr) load();
  m_topNode = Ui::Utils::cloneNode(*getResource(), false);
  m_rootNode = Tovix2dEx::findChild(*m_topNode, "node_root");
  onInit();
  return true;
}

void Basic::setVisible(bool on) {
  if (m_rootNode != nullptr) m_rootNode->setVisible(on);
}

tovix2d::Size Basic::getSize() const {
  // Without a root node the row counts as having no size.
  return m_rootNode != nullptr ? m_rootNode->getContentSize() : tovix2d::Size::ZERO;
}

void Basic::setPosition(const tovix2d::Vec2& point) {
  if (m_rootNode != nullptr) m_rootNode->setPosition(point);
}

void Basic::selectRequest(bool on) {
  if (m_selectRequest) m_selectRequest(on);
}

void Basic::decideRequest() {
  if (m_decideRequest) m_decideRequest();
}

void Basic::setSelectableGrayOut(bool on) {
  setGrayOutAll(on);
  // Only greying needs the exceptions: it covers the whole row first, and the named children are
  // then restored one by one.
  if (!on || m_grayOutIgnoreNames == nullptr || m_rootNode == nullptr) return;
  for (const std::string& name : *m_grayOutIgnoreNames) {
    if (tovix2d::Node* node = Tovix2dEx::findChild(*m_rootNode, name)) Utils::setGrayOutNode(*node, false);
  }
}

tovix2d::Node* Basic::getTemplate(const std::string& key) {
  const auto it = templates().find(key);
  return it == templates().end() ? nullptr : it->second.get();
}

void Basic::setTemplate(const std::string& key, tovix2d::RefPtr<tovix2d::Node> node) {
  // An existing template under the same key is replaced.
  templates()[key] = std::move(node);
}

void Basic::releaseTemplates() { templates().clear(); }

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
