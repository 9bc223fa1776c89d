/*
 * Walks the object manager's item list each frame, first removing items that are opened and
 * finished with, then switching the rest active or inactive by distance and camera direction.
 * Distances are compared squared, so no root is taken. Deletions go through the generator where an
 * item's record is involved, otherwise straight to the object manager.
 */
#include "Tarno/Field/FieldItemManager.h"

#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

// Gives null when the list entry is not a FieldItem, so callers test the result before using it.
FieldItem* itemAt(FieldObjectManager* objects, std::size_t i) {
  return dynamic_cast<FieldItem*>(objects->GetObject(FieldObjectScene::LIST_ITEM, i));
}

float squared(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void FieldItemManager::Update() {
  if (m_frame) Update(m_frame());
}

void FieldItemManager::Update(const Frame& frame) {
  if (frame.leavingForDemo || m_objects == nullptr) return;
  const std::size_t n = m_objects->GetObjectCount(FieldObjectScene::LIST_ITEM);
  for (std::size_t i = 0; i < n; ++i) {
    FieldItem* item = itemAt(m_objects, i);
    if (item == nullptr) continue;
    // A removed item must not reach UpdateVisible, hence the continue. While the field is stopped,
    // opened items stay and only their visibility is updated.
    if (frame.running && DeleteOpenItem(item)) continue;
    UpdateVisible(item, frame.running, frame);
  }
}

bool FieldItemManager::DeleteOpenItem(FieldItem* item) {
  if (item == nullptr || item->IsOpening() || item->GetState() != FieldItem::STATE_OPENED || item->IsRemainSymbol())
    return false;
  // Without a generator, even an item flagged for record deletion falls through to the object
  // manager.
  if (item->IsDeleteItemData() && m_generator != nullptr) {
    m_generator->DeleteItem(item);
  } else if (m_objects != nullptr) {
    m_objects->DeleteItem(item->GetObjHandle());
  }
  return true;
}

void FieldItemManager::UpdateVisible(FieldItem* item, bool running, const Frame& frame) {
  if (item == nullptr || !frame.hasPlayer) return;
  const int symbol = item->GetType();
  if (symbol == 8 || symbol == 12) return;
  const float d2 = squared(item->getPos() - frame.player);
  // The borders are squares: 302500 is 550 units and 2500 is 50. An item 600 away gives 360000 and
  // counts as far.
  if (d2 > BORDER_FAR) {
    // A monster's drop left far behind goes only while the field runs; stopped, it is hidden.
    if (IsDeleteFarItem(item) && running && m_generator != nullptr) {
      m_generator->DeleteItem(item);
      return;
    }
    item->setActive(false);
    return;
  }
  const Vector3 toItem = item->getPos() - frame.eye;
  const Vector3 view = frame.target - frame.eye;
  // The dot product is positive when the item lies within 90 degrees of the view direction. At 100
  // units from the player (10000) an item behind the camera is hidden, unless it is just opening.
  const bool inFront = toItem.x * view.x + toItem.y * view.y + toItem.z * view.z > 0.0f;
  item->setActive(d2 <= BORDER_NEAR || item->GetState() == FieldItem::STATE_OPENING || inFront);
}

bool FieldItemManager::IsDuringOpenItem() const {
  if (m_objects == nullptr) return false;
  const std::size_t n = m_objects->GetObjectCount(FieldObjectScene::LIST_ITEM);
  for (std::size_t i = 0; i < n; ++i) {
    const FieldItem* item = itemAt(m_objects, i);
    if (item != nullptr && item->IsOpening()) return true;
  }
  return false;
}

bool FieldItemManager::IsDeleteFarItem(const FieldItem* item) {
  return item != nullptr && item->GetCreateType() == FieldItemGenerator::CREATE_MONSTER;
}

void FieldItemManager::ResetMonsterItem() {
  if (m_objects == nullptr || m_generator == nullptr) return;
  const std::size_t n = m_objects->GetObjectCount(FieldObjectScene::LIST_ITEM);
  for (std::size_t i = 0; i < n; ++i) {
    FieldItem* item = itemAt(m_objects, i);
    if (IsDeleteFarItem(item)) m_generator->DeleteItem(item);
  }
}
