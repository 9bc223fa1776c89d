#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vop {

// The parts of the game state that decide what happens next, by area, and their hashes. A
// replay compares them frame by frame to prove that the same inputs gave the same game.
//
// Each area adds a function that writes its state (plain values, never addresses, nothing a
// worker thread may still be changing) and removes it when its state is gone. The areas are
// hashed in the order of their names. The hash of an area is XXH64 with seed 0 over what its
// function wrote, integers as little-endian bytes of their stated width; the hash of the whole
// state is XXH64 over, for each area in order, its name, a zero byte and its hash as eight
// little-endian bytes. Both are the same in every build and on every run.
//
// Main thread only.
class StateHash {
public:
  // XXH64 with seed 0, fed in pieces: feeding A then B gives the hash of A followed by B.
  class Writer {
  public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void bytes(const void* data, std::size_t size);
    void u8(std::uint8_t v) { bytes(&v, 1); }
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // The length as 32 bits, then the bytes: "ab" then "c" is not "a" then "bc".
    void text(std::string_view s);

    std::uint64_t digest() const;

  private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
  };

  using WriteFunction = std::function<void(Writer&)>;

  struct Area {
    std::string name;
    std::uint64_t hash = 0;
  };

  // Adds the area, or replaces the function of an area of that name. A name is one or more of
  // a-z, 0-9 and '-'; any other raises the run-time error.
  static void add(const std::string& name, WriteFunction write);
  static void remove(const std::string& name);
  static bool has(const std::string& name);

  // Every area's hash, in name order.
  static std::vector<Area> hashAreas();
  static std::uint64_t combine(const std::vector<Area>& areas);

  static bool isAreaName(std::string_view name);
  static std::uint64_t hashBytes(const void* data, std::size_t size);
};

}  // namespace Vop
