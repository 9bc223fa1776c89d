/*
 * Shows the monster families as a fixed list without scrolling and reports the tapped one as a
 * family record. The window owns a creator node that builds the rows, preselects one from the
 * record it was given and keeps the callback. A tap runs from the list to decide, which reports
 * the family, disables the window and sends it back.
 */
#include "Corvane/Menu/MonsterSearchCondition/Type.h"

#include <memory>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/MonsterSearchCondition/Presentation.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

class MonsterSearchConditionTypeImpl;

class CreatorNode final : public Tovix2dEx::CreatorHelper {
public:
  CreatorNode(const Result& current, MonsterSearchConditionTypeImpl* window) : m_record(current), m_window(window) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_family_chioce.ccreator";
  }

  void initializeCallback() override {
    m_header = makeHeader(*this, Ui::Utils::message(4, 18, 8));
    List::Basic::Config config;
    config.itemNum = kFamilyNum;
    config.columnNum = 1;
    config.rowNum = kFamilyNum;
    config.isScroll = false;
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Choice::Item::TwoTap::create()); };
    m_list = Choice::Main::create(config);
    addAdjusted(Tovix2dEx::child(*this, "node_win_list"), VOP_REF_OF_THROW(m_list->getRootNode()));
    m_list->setup(
        [](const List::ItemCallbackInfo& info) {
          using Row = Choice::Item::TwoTap;
          auto* row = dynamic_cast<Row*>(info.item.get());
          if (row == nullptr) return;
          const int i = static_cast<int>(info.index);
          row->setTitleRightOfIcon(familyName(i), 1);
          row->setBtn(Row::Decision, true);
          row->setVisible(Row::IconMale, true);
          row->setGeneralIcon(familyIcon(i));
          // The row itself stays silent, since the filter's root window plays the decide sound in
          // its callback and the two would overlap.
          row->m_decideSeId = Se::None;
        },
        nullptr);
    // Ids count from 1 and rows from 0, so id 1 selects row 0 and id 8 row 7. The lower bound also
    // keeps id 0 from turning into a huge unsigned index.
    if (m_record.kind == Result::Family && m_record.id >= 1 && m_record.id <= kFamilyNum) {
      m_list->select(static_cast<uint32_t>(m_record.id - 1), true);
    }
    // Set after the preselection, so that selecting a row above cannot reach decide and report a
    // pick the player did not make.
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { decide(info.index); });
  }

  void setCallback(Type::Callback f) { m_callback = std::move(f); }
  List::RadioButton& list() const { return *m_list; }

private:
  void decide(uint32_t index);

  std::shared_ptr<Choice::Main> m_list;
  Result m_record;
  Type::Callback m_callback;
  // A plain pointer back to the window that owns this node; a counted one would form a cycle.
  MonsterSearchConditionTypeImpl* m_window;
  tovix2d::RefPtr<Header> m_header;
};

class MonsterSearchConditionTypeImpl final : public Type {
public:
  explicit MonsterSearchConditionTypeImpl(const Result& current) {
    m_node = Tovix2dEx::createNode<CreatorNode>(current, this);
    // The base gets the same node as its content, while m_node keeps the concrete type for
    // setCallback and getChoice.
    m_content = tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(m_node.get());
  }

  void setCallback(Callback f) override { m_node->setCallback(std::move(f)); }
  List::RadioButton* getChoice() const override { return &m_node->list(); }

private:
  tovix2d::RefPtr<CreatorNode> m_node;
};

void CreatorNode::decide(uint32_t index) {
  if (!m_window->isEnable()) return;
  // Row 2 becomes {Family, 3}. The record is kept in the member, and the callback receives a
  // reference to it.
  m_record = {Result::Family, static_cast<int32_t>(index) + 1};
  if (m_callback) m_callback(m_record);
  // The window is disabled after the report, so it ends up disabled on its way back even if the
  // callback enabled it.
  m_window->enable(false);
  m_window->setBackProc();
}

}  // namespace

tovix2d::RefPtr<Type> Type::create(const Result& current) {
  return Tovix2dEx::createNode<MonsterSearchConditionTypeImpl, Type>(current);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
