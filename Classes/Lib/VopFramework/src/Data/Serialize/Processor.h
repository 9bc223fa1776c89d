#pragma once

#include <cstddef>

namespace Serialize {

class Converter;
class Log;
class Restorer;

// One pass over a converter (writing) or a restorer (reading); owns neither. Every value
// travels as its fixed-width little-endian bytes; a bool as one byte 0 or 1.
class Processor {
public:
  explicit Processor(Converter& converter) : m_converter(&converter) {}
  explicit Processor(Restorer& restorer) : m_restorer(&restorer) {}

  void execute(char& value);
  void execute(signed char& value);
  void execute(unsigned char& value);
  void execute(short& value);
  void execute(unsigned short& value);
  void execute(int& value);
  void execute(unsigned int& value);
  void execute(long& value);
  void execute(unsigned long& value);
  void execute(float& value);
  void execute(double& value);
  void execute(bool& value);

  // The converter's log; null when reading.
  Log* log() const;
  bool isReading() const { return m_restorer != nullptr; }
  // Bytes still to be read (0 when writing).
  std::size_t remaining() const;

private:
  template <class T>
  void transfer(T& value);

  Converter* m_converter = nullptr;
  Restorer* m_restorer = nullptr;
};

}  // namespace Serialize
