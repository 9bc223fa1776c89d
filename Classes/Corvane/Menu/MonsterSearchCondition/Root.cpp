/*
 * Runs the entry window of the monster filter, where four rows open a further window and the last
 * one reports an empty pair at once. The window owns a creator node, which holds the list, the
 * pair and the callback and points back to the window. A tap disables the window, builds the next
 * one, gives it a callback and pushes it on the menu manager. When that window reports, finish
 * stores the pair, calls the owner and sends this window back.
 */
#include "Corvane/Menu/MonsterSearchCondition/Root.h"

#include <memory>
#include <utility>
#include <vector>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/FeatList.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoice.h"
#include "Corvane/Menu/MonsterSearchCondition/Presentation.h"
#include "Corvane/Menu/MonsterSearchCondition/Type.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/SkillList.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

constexpr int kEntryNum = 5;
// The values are row positions: decide switches on the raw index, and each title is text 3 +
// index, so ClearEntry shows text 7.
enum eEntry : int32_t { FamilyEntry = 0, SkillEntry = 1, TraitEntry = 2, CustomEntry = 3, ClearEntry = 4 };

class MonsterSearchConditionRootImpl;

class CreatorNode final : public Tovix2dEx::CreatorHelper {
public:
  CreatorNode(const Result& current, MonsterSearchConditionRootImpl* window, bool library)
      : m_pair{current, Result{}}, m_window(window), m_library(library) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_filter_choice.ccreator";
  }

  void initializeCallback() override {
    m_header = makeHeader(*this, Ui::Utils::message(4, 18, 0));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_comment").setString(Ui::Utils::message(4, 18, 2));
    List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view");
    config.itemNum = kEntryNum;
    config.columnNum = 1;
    config.rowNum = kEntryNum;
    config.isScroll = false;
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Choice::Item::Basic::create()); };
    m_list = List::RadioButton::create(config);
    m_list->setup(
        [](const List::ItemCallbackInfo& info) {
          if (auto* row = dynamic_cast<Choice::Item::Basic*>(info.item.get())) {
            row->setTitle(Ui::Utils::message(4, 18, static_cast<unsigned short>(3 + info.index)));
          }
        },
        nullptr);
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { decide(info.index); });
  }

  void setCallback(Root::Callback f) { m_callback = std::move(f); }
  List::RadioButton& list() const { return *m_list; }

private:
  void decide(uint32_t index);
  // Hands the pair over and closes the root.
  void finish(const Result& first, const Result& second);

  std::shared_ptr<List::RadioButton> m_list;
  Result m_pair[2];
  Root::Callback m_callback;
  // A plain pointer, since the window already holds this node through a RefPtr and a counted
  // pointer back would keep both alive.
  MonsterSearchConditionRootImpl* m_window;
  bool m_library;
  tovix2d::RefPtr<Header> m_header;
};

class MonsterSearchConditionRootImpl final : public Root {
public:
  MonsterSearchConditionRootImpl(const Result& current, bool library) {
    // The window is still under construction when it passes itself, so the node just stores the
    // pointer and first uses it on a tap.
    m_node = Tovix2dEx::createNode<CreatorNode>(current, this, library);
    // The base works with the same node through m_content, while m_node keeps the concrete type
    // for the calls below.
    m_content = tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(m_node.get());
    setFilterPresentation(*this);
  }

  void enableCallback(bool enable) override {
    m_node->list().setEnable(enable);
    m_node->list().setPause(!enable);
  }
  void setCallback(Callback f) override { m_node->setCallback(std::move(f)); }
  List::RadioButton* getChoice() const override { return &m_node->list(); }

private:
  tovix2d::RefPtr<CreatorNode> m_node;
};

void CreatorNode::finish(const Result& first, const Result& second) {
  m_pair[0] = first;
  m_pair[1] = second;
  // The callback receives a reference to the member array, so a receiver that needs the pair later
  // must copy it. It runs before the window starts to go back.
  if (m_callback) m_callback(m_pair);
  m_window->setBackProc();
}

void CreatorNode::decide(uint32_t index) {
  if (!m_window->isEnable()) return;
  // Disabled before anything is built, so a second tap ends at the check above instead of pushing
  // another window.
  m_window->enable(false);
  tovix2d::RefPtr<Base> next;
  switch (index) {
    case FamilyEntry: {
      tovix2d::RefPtr<Type> w = Type::create(m_pair[0]);
      // This handler and the ones below capture the node itself, so it has to outlive their use by
      // the opened window.
      w->setCallback([this](const Result& r) {
        Se::playDecide();
        finish(r, Result{});
      });
      next = tovix2d::RefPtr<Base>(w.get());
      break;
    }
    case SkillEntry: {
      tovix2d::RefPtr<SkillList> w =
          SkillList::create(SkillList::makeFoundSkillsBySaveData(), Ui::Utils::message(4, 18, 9), false);
      w->enableFoundOrder(false);
      // An id means something only together with its kind: a record {Family, 5} must not preselect
      // skill 5.
      if (m_pair[0].kind == Result::Skill) w->selectItemById(m_pair[0].id);
      w->setDecidedCallback([this](int id, const std::vector<int>&) {
        Se::playDecide();
        finish({Result::Skill, id}, Result{});
      });
      next = tovix2d::RefPtr<Base>(w.get());
      break;
    }
    case TraitEntry: {
      std::vector<int> ids =
          m_library ? FeatList::makeFoundFeatsByMonsterSaveData() : FeatList::makeFoundFeatsBySaveData();
      tovix2d::RefPtr<FeatList> w = FeatList::create(std::move(ids), Ui::Utils::message(4, 18, 10), false);
      w->enableFoundOrder(false);
      if (m_pair[0].kind == Result::Trait) w->selectItemById(m_pair[0].id);
      w->setDecidedCallback([this](int id, const std::vector<int>&) {
        Se::playDecide();
        finish({Result::Trait, id}, Result{});
      });
      next = tovix2d::RefPtr<Base>(w.get());
      break;
    }
    case CustomEntry: {
      tovix2d::RefPtr<CustomChoice> w = CustomChoice::create(m_library);
      // The custom window is the one entry that can fill both records; the other picks leave the
      // second empty.
      w->setCallback([this](const Result (&pair)[2]) {
        Se::playDecide();
        finish(pair[0], pair[1]);
      });
      next = tovix2d::RefPtr<Base>(w.get());
      break;
    }
    // Covers ClearEntry and any unknown index. It returns here because next is still null and is
    // dereferenced below.
    default: finish(Result{}, Result{}); return;
  }
  // Applied before the push, so the new window already has these settings when the manager
  // receives it.
  setFilterPresentation(*next);
  if (Manager* manager = m_window->getMenuManager()) manager->push(next);
}

}  // namespace

tovix2d::RefPtr<Root> Root::create(const Result& current, bool library) {
  return Tovix2dEx::createNode<MonsterSearchConditionRootImpl, Root>(current, library);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
