/*
 * Shows the held keys as a scrolling list with one selected row. m_ids is the model behind it:
 * initListAndSort fills it, and a row's index is an index into it, so each refill is followed by
 * filtering with the new count, which keeps rows and ids in step. The list is handed out only
 * after build has succeeded.
 */
#include "Corvane/Field/Menu/Door/KeyList.h"

#include <utility>
#include <vector>

#include "Corvane/Field/Menu/Door/KeyPanel.h"
#include "Corvane/Menu/List/View/Base.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

class KeyListImpl final : public KeyList {
public:
  KeyListImpl(eCreateType type, std::function<void()> onDecide, bool decideMode)
      : m_type(type), m_onDecide(std::move(onDecide)), m_decideMode(decideMode) {}

  bool build(tovix2d::Node* parent) {
    initListAndSort(m_ids, m_sortMode, m_type);
    Config config;
    config.listViewNode = parent;
    config.itemNum = static_cast<uint32_t>(m_ids.size());
    config.rowNum = static_cast<uint32_t>(m_ids.size());
    config.columnNum = 1;
    config.createItem = [] { return std::static_pointer_cast<Corvane::Menu::List::Item::Basic>(KeyPanel::create()); };
    config.isScroll = true;
    // The list base takes every row it is given: a row that cannot be made fails the list here.
    if (parent == nullptr || !KeyPanel::create() || !init(config)) return false;
    setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setUpRow(info); }, {});
    // Each row is told of the cancel before the owner hears of it. m_onCancel is read when the
    // cancel happens, so setCallbackOnCancel may be called after build.
    getView().setCanceledCallback([this] {
      for (const auto& row : getItems()) row->canceled();
      if (m_onCancel) m_onCancel();
    });
    return true;
  }

  // The mode flips between two values, so two calls in a row bring back the first order with the
  // rows filled afresh.
  void changeSortMode() override {
    m_sortMode = m_sortMode == kSortRank ? kSortGet : kSortRank;
    initListAndSort(m_ids, m_sortMode, m_type);
    filtering(static_cast<uint32_t>(m_ids.size()));
    updateGrayOut();
  }

  void setCallbackOnCancel(std::function<void()> fn) override { m_onCancel = std::move(fn); }

  unsigned getSelectKeyUid() const override {
    const std::optional<uint32_t> index = getFirstSelectIndex();
    // The index is checked against m_ids, so a selection beyond the end of a list that has become
    // shorter reads as kNoKey.
    return index && *index < m_ids.size() ? m_ids[*index] : kNoKey;
  }

  unsigned getKeyUid(unsigned index) const override { return m_ids.at(index); }

  void updateList() override {
    initListAndSort(m_ids, m_sortMode, m_type);
    filtering(static_cast<uint32_t>(m_ids.size()));
  }

  unsigned getKeyNum() const override { return static_cast<unsigned>(m_ids.size()); }

  // Does nothing while no row is remembered or its key still rests. Once the grey is lifted the
  // row is forgotten, so later calls return at once.
  void updateGrayOut() override {
    if (!m_grayed || !Key::IsActiveKey(m_grayedUid, tovix2d::Date::getCurrentLocal())) return;
    m_grayed->setGrayOutAll(false);
    m_grayed.reset();
    m_grayedUid = 0;
  }

  eSortMode getSortMode() const override { return m_sortMode; }

private:
  void setUpRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto row = std::dynamic_pointer_cast<KeyPanel>(info.item);
    if (!row) return;
    const unsigned uid = m_ids.at(info.index);
    row->setupKeyInfo(SynGame_GetKeyInfo(uid));
    // The grey left by an earlier fill is cleared first, since the rows are filled again after a
    // sort or an update.
    row->setGrayOutAll(false);
    if (m_decideMode) {
      row->setDecideMode(Corvane::Menu::List::Item::Panel::SecondTapDecides);
      row->setCallbackOnDecideRequest([this] {
        if (m_onDecide) m_onDecide();
      });
    }
    m_grayed.reset();
    m_grayedUid = 0;
    // Only the door's list greys resting keys; with any other type the rows stay plain.
    if (m_type == kCreateDoor && !Key::IsActiveKey(uid, tovix2d::Date::getCurrentLocal())) {
      row->setGrayOutAll(true);
      m_grayed = row;
      m_grayedUid = uid;
    }
    // The screens play their own sounds.
    row->m_decideSeId = static_cast<Corvane::Menu::Se::eID>(-1);
  }

  eCreateType m_type;
  eSortMode m_sortMode = kSortRank;
  std::vector<unsigned> m_ids;
  std::function<void()> m_onDecide;
  bool m_decideMode;
  std::function<void()> m_onCancel;
  std::shared_ptr<KeyPanel> m_grayed;
  unsigned m_grayedUid = 0;
};

}  // namespace

std::shared_ptr<KeyList> KeyList::create(tovix2d::Node* parent, eCreateType type, std::function<void()> onDecide,
                                         bool decideMode) {
  std::shared_ptr<KeyListImpl> list(new KeyListImpl(type, std::move(onDecide), decideMode));
  if (!list->build(parent)) return nullptr;
  return list;
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
