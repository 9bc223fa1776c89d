/*
 * Lays out a calendar date and a time of day as two 4-byte records; the asserts stop the build
 * when a field moves or changes size, since that would shift the save image.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace Serialize {
// Declared, not included, because a reference parameter needs no more.
class Processor;
}

// The 4-byte date and time stamps shared by many records of the save image.
struct DATE_INFO {
  uint16_t year;
  uint8_t month;  // 1 to 12
  uint8_t day;    // 1 to 31
};
static_assert(sizeof(DATE_INFO) == 4, "DATE_INFO");
static_assert(offsetof(DATE_INFO, year) == 0, "DATE_INFO.year");
static_assert(offsetof(DATE_INFO, month) == 2, "DATE_INFO.month");
static_assert(offsetof(DATE_INFO, day) == 3, "DATE_INFO.day");

struct TIME_INFO {
  uint8_t hour;  // 0 to 23
  uint8_t minute;
  uint8_t second;
  uint8_t padding;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(TIME_INFO) == 4, "TIME_INFO");
static_assert(offsetof(TIME_INFO, hour) == 0, "TIME_INFO.hour");
static_assert(offsetof(TIME_INFO, minute) == 1, "TIME_INFO.minute");
static_assert(offsetof(TIME_INFO, second) == 2, "TIME_INFO.second");
static_assert(offsetof(TIME_INFO, padding) == 3, "TIME_INFO.padding");
