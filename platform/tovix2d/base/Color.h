/*
 * Defines colour values with byte or float channels, their exact comparisons, conversions and
 * named constants. Conversions that lose precision or alpha, and the one from bytes to floats, are
 * explicit, so none happens silently in a call. Adding alpha to a three-channel colour takes a
 * second argument.
 */
#pragma once

#include <cstdint>

namespace tovix2d {

struct Color4B;
struct Color4F;

struct Color3B {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t rr, std::uint8_t gg, std::uint8_t bb) : r(rr), g(gg), b(bb) {}
  // Only declared here, because Color4B is still incomplete; the body follows at the end of the
  // header.
  explicit Color3B(const Color4B& c);

  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  // A class can't hold constexpr members of its own type while it is incomplete, so these are
  // declared const and defined below as constexpr.
  static const Color3B WHITE;
  static const Color3B YELLOW;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B RED;
  static const Color3B MAGENTA;
  static const Color3B BLACK;
  static const Color3B ORANGE;
  static const Color3B GRAY;
};

struct Color4B {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  // A default colour is therefore fully transparent, unlike BLACK, whose alpha is 255.
  std::uint8_t a = 0;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t rr, std::uint8_t gg, std::uint8_t bb, std::uint8_t aa)
      : r(rr), g(gg), b(bb), a(aa) {}
  constexpr Color4B(const Color3B& c, std::uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
  explicit Color4B(const Color4F& c);

  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

  static const Color4B WHITE;
  static const Color4B BLACK;
};

struct Color4F {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
  explicit Color4F(const Color4B& c);

  // Exact float comparison: 0.5 sent through bytes comes back as 128/255, about 0.502, and no
  // longer equals the original.
  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

  static const Color4F WHITE;
  static const Color4F BLACK;
};

// Being inline, these can be defined in a header that many sources include; being constexpr, they
// are ready before any dynamic initialisation.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Alpha is dropped, not multiplied into the channels.
inline Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

}  // namespace tovix2d
