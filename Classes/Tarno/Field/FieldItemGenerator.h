#pragma once

#include <memory>

#include "Base/CallRecorder.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldTask.h"

// The generator of field items; until the items exist it keeps every level operation's default
// and makes the items the scripts ask for, handing them to the object manager.
class FieldItemGenerator : public FieldTask {
public:
  // The manager that holds the items made; not owned. Without one nothing is made.
  void SetObjectManager(FieldObjectManager* objects) { m_objects = objects; }
  // Ends an item being opened; the opening itself is not built yet.
  void ForceCloseItemOpen() { Vop::CallRecorder::record("FieldItemGenerator::ForceCloseItemOpen"); }

  // A placed item of the symbol with the three record values; none without a manager or for a
  // symbol outside the known ones (the symbol is a script register).
  FieldItem* CreateEventItemData(int symbol, int itemId, int value, int grade, const Vop::Mobile::Vector3& position,
                                 float direction) {
    if (m_objects == nullptr || symbol < 0 || symbol > FieldItem::kSymbolMax) return nullptr;
    auto made = std::make_unique<FieldItem>(symbol, itemId, value, grade);
    FieldItem* item = made.get();
    m_objects->AddItem(std::move(made), FieldItem::GetResId(symbol));
    item->setActive(true);
    item->initPos(position, true);
    item->setDir(direction);
    return item;
  }

  // An item a field monster drops: of the drop kind and symbol, with the item and amount.
  FieldItem* CreateMonsterItemData(int /*kind*/, int symbol, int itemId, int amount) {
    if (m_objects == nullptr || symbol < 0 || symbol > FieldItem::kSymbolMax) return nullptr;
    auto made = std::make_unique<FieldItem>(symbol, itemId, amount, 0);
    FieldItem* item = made.get();
    m_objects->AddItem(std::move(made), FieldItem::GetResId(symbol));
    item->setActive(true);
    return item;
  }
  // An item a monster carries on its shoulder; answers its place in the manager's item list
  // (-1 when none is made).
  int CreateCarryItemData(int symbol) {
    if (m_objects == nullptr || symbol < 0 || symbol > FieldItem::kSymbolMax) return -1;
    const int slot = m_objects->AddItem(std::make_unique<FieldItem>(symbol, 0, 0, 0), FieldItem::GetResId(symbol));
    if (FieldObject* item = m_objects->GetItem(slot)) item->setActive(true);
    return slot;
  }
  void DeleteItem(int slot) {
    if (m_objects != nullptr) m_objects->DeleteItem(slot);
  }

private:
  FieldObjectManager* m_objects = nullptr;
};
