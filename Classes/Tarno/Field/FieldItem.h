#pragma once

#include <cstdint>

#include "Tarno/Field/FieldObject.h"

// A field item, kept here until the items exist: its symbol (the kind of container) and the
// three values of its record (item id, value, grade).
class FieldItem : public FieldObject {
public:
  FieldItem(int symbol, int itemId, int value, int grade)
      : FieldObject(OBJECT_TYPE_ITEM), m_symbol(symbol), m_itemId(itemId), m_value(value), m_grade(grade) {}

  void init(int resource) override { m_resource = resource; }
  void exit() override {}

  // The hit radius of a symbol: pods 4, the rock 17, treasure boxes 10, the well 15, none else.
  static float GetHitSize(int symbol) {
    switch (symbol) {
      case 6: case 7: return 4.0f;
      case 8: return 17.0f;
      case 9: case 10: case 11: return 10.0f;
      case 12: return 15.0f;
      default: return 0.0f;
    }
  }
  // The highest symbol the drop patterns and hit sizes know.
  static constexpr int kSymbolMax = 12;
  static int GetResId(int symbol) { return 729 + 2 * symbol; }

  int GetType() const { return m_symbol; }
  int GetItemId() const { return m_itemId; }
  int GetItemVal() const { return m_value; }
  int GetItemGrade() const { return m_grade; }
  int GetResource() const { return m_resource; }
  // Where the item lies and returns to.
  void SetHomePos(const Vop::Mobile::Vector3& p) { m_homePos = m_homePos2 = p; }
  const Vop::Mobile::Vector3& GetHomePos() const { return m_homePos; }

private:
  int m_symbol;
  int m_itemId;
  int m_value;
  int m_grade;
  int m_resource = -1;
  Vop::Mobile::Vector3 m_homePos;
  Vop::Mobile::Vector3 m_homePos2;
};
