#pragma once

struct KEY_INFO;

// The calculator that decides the world of a custom key from the key's keywords and seed.
class FieldCustomKeyCalculator {
 public:
  explicit FieldCustomKeyCalculator(int type);
  virtual ~FieldCustomKeyCalculator() = default;
  FieldCustomKeyCalculator(const FieldCustomKeyCalculator&) = delete;
  FieldCustomKeyCalculator& operator=(const FieldCustomKeyCalculator&) = delete;

  // Decides the key's world; free mode lifts the key's limits.
  virtual void Init(const KEY_INFO* key, bool freeMode);
  // Decides only what the key's name needs: area, map and section.
  virtual void NameInit(const KEY_INFO* key, bool freeMode);
  // The area data id of the decided area, -1 when none is decided.
  virtual int GetUseAreaDataId() const;

 private:
  int m_areaId = -1;
};
