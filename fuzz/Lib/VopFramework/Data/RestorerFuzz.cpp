/*
 * Restores a nested record from the input, then writes it out again and traps if the length
 * differs from what was read. Record and Leaf list their fields in one process method that serves
 * both directions, so the order of reading and writing can't fall out of step.
 */
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Data/Serialize/Process.h"

namespace {

enum class Kind { A, B };

struct Leaf {
  unsigned short a = 0;
  signed char b = 0;
  bool c = false;
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "Leaf");
    Serialize::process(p, a);
    Serialize::process(p, b);
    Serialize::process(p, c);
  }
};

struct Record {
  int i = 0;
  double d = 0;
  Kind kind = Kind::A;
  unsigned char fixed[3] = {};
  std::vector<short> shorts;
  std::vector<Leaf> leaves;
  std::vector<std::vector<signed char>> nested;
  unsigned long u = 0;
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "Record");
    Serialize::process(p, i);
    Serialize::process(p, d);
    Serialize::process(p, kind);
    Serialize::process(p, fixed);
    Serialize::process(p, shorts);
    Serialize::process(p, leaves);
    Serialize::process(p, nested);
    Serialize::process(p, u);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Serialize::Restorer restorer(data, size);
  Serialize::Processor processor(restorer);
  Record record;
  try {
    Serialize::process(processor, record);
  } catch (const std::out_of_range&) {
    // A restore that throws out_of_range is an ordinary end; the half-filled record is not written
    // back.
    return 0;
  }
  // What was read must write back to the bytes it came from.
  Serialize::Converter converter;
  Serialize::Processor writer(converter);
  Serialize::process(writer, record);
  // Measured against position(), not size: input bytes left over after the record are allowed.
  if (converter.bytes().size() != restorer.position()) __builtin_trap();
  return 0;
}
