#pragma once

struct KEY_INFO;

// Base of the calculators that turn a key into its world. The record is the field key's own
// copy; the calculator never outlives it.
class FieldKeyCalculator {
public:
  enum KeyCalculatorType : int {
    KEY_CALCULATOR_SCENARIO = 0,
    KEY_CALCULATOR_SPECIAL = 1,
    KEY_CALCULATOR_NETWORK = 2,
    KEY_CALCULATOR_CUSTOM = 3,
    KEY_CALCULATOR_END_CONTENTS = 4,
  };

  explicit FieldKeyCalculator(int type) : m_type(static_cast<KeyCalculatorType>(type)) {}
  virtual ~FieldKeyCalculator() = default;
  FieldKeyCalculator(const FieldKeyCalculator&) = delete;
  FieldKeyCalculator& operator=(const FieldKeyCalculator&) = delete;

  virtual void Init(const KEY_INFO* key) { m_key = key; }
  virtual int GetUseMapId() const = 0;
  virtual int GetUseMapSectionNo() const { return 0; }
  virtual int GetUsePlayerPosIndex() const { return 0; }
  // Developer output; the game prints nothing.
  virtual void CheckPrint() const {}

  // The key type byte minus 1.
  int GetCalculatorType() const { return m_type; }
  const KEY_INFO* GetKeyInfo() const { return m_key; }

protected:
  KeyCalculatorType m_type;
  const KEY_INFO* m_key = nullptr;
};
