/*
 * Builds a one-column list of prize entries. The constructor filters and sorts the record's
 * entries into a vector, which stays unchanged afterwards. The list then asks for rows by index,
 * and each row is filled from that vector. Pressing the button only runs the owner's close
 * callback; the node does not remove itself.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Treasure.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Menu {

namespace {

using Entry = AUTOCOUPLING_INFO::COMPENSATION_INFO;

// An id without a table row sorts as 0, so it comes before rows with a positive kind_sort_id
// instead of being dropped.
int kindOrder(const Entry& e) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(e.id);
  return row != nullptr ? row->kind_sort_id : 0;
}

class TreasureImpl final : public Treasure {
public:
  // An entry is dropped only when both id and rank are 0, the same test Result uses when granting.
  // For example, (5,2), (0,0), (7,1) with sort ids 30 and 10 for items 5 and 7 become (7,1),
  // (5,2). The stable sort keeps record order among equal kinds.
  explicit TreasureImpl(const AUTOCOUPLING_INFO& info) {
    for (const Entry& e : info.item) {
      if (e.id != 0 || e.rank != 0) m_entries.push_back(e);
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return kindOrder(a) < kindOrder(b); });
  }

  void initializeCallback() override {
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 14, 13));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(Ui::Utils::message(4, 14, 14));

    const auto n = static_cast<uint32_t>(m_entries.size());
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view");
    config.itemNum = n;
    config.columnNum = 1;
    config.rowNum = n;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    m_list = Corvane::Menu::List::Basic::create(config);
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fill(info); }, nullptr);

    m_decide = Corvane::Menu::Button::Basic::create();
    // The callback is looked up at press time, so the owner may set it after the node is built;
    // while none is set, a press does nothing.
    m_decide->setup(&Tovix2dEx::child(*this, "node_btn_decision"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      if (m_onClose) m_onClose();
    });
    m_decide->setEnable(true);
  }

  void setCallbackClose(std::function<void()> f) override { m_onClose = std::move(f); }
  const std::vector<Entry>& entries() const override { return m_entries; }

private:
  void fill(const Corvane::Menu::List::ItemCallbackInfo& info) {
    const Entry& e = m_entries.at(info.index);
    auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
    if (item == nullptr) return;
    item->setEnable(false, true);
    item->setType(Corvane::Menu::Choice::Item::Basic::SkillIndexLeft);
    char count[16];
    // The rank is the amount, shown as an unsigned 16-bit number: at most 65535, so five digits
    // and the terminator fit the buffer.
    std::snprintf(count, sizeof(count), "%u", static_cast<unsigned>(static_cast<uint16_t>(e.rank)));
    const unsigned char* name = Item_GetItemName(e.id);
    item->setLeftAndRightTitle(name != nullptr ? Ui::Utils::mesToUtf8(name) : std::string(),
                               count + Ui::Utils::message(4, 26, 39));
  }

  std::vector<Entry> m_entries;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::List::Basic> m_list;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decide;
  std::function<void()> m_onClose;
};

}  // namespace

tovix2d::RefPtr<Treasure> Treasure::create(const AUTOCOUPLING_INFO& info) {
  return Tovix2dEx::createNode<TreasureImpl, Treasure>(info);
}

}  // namespace Menu
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
