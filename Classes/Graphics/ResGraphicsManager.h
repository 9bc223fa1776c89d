#pragma once

#include <vector>

// A fixed table of numbered graphics resource slots. Model loading is not built yet: the
// slots are made empty and stay empty.
class ResGraphicsManager {
public:
  explicit ResGraphicsManager(int count);
  virtual ~ResGraphicsManager();
  ResGraphicsManager(const ResGraphicsManager&) = delete;
  ResGraphicsManager& operator=(const ResGraphicsManager&) = delete;

  // Nothing for a number outside the table.
  void resetData(int slot);

private:
  struct Data {
    bool valid = false;
  };
  std::vector<Data> m_slots;
};
