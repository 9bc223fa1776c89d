#pragma once

// The part of a drop pattern's JSON object shared by the builders that write "ItemPattern.bin"
// records: "group", "min", "max", "weights": {"symbol": w} and "contents": {"symbol": [[item,
// value, weight]]}, symbols being 0-12.
#include <string>

#include "romgen/ItemPatternWriter.h"
#include "romgen/JsonSource.h"

namespace romgen {

// Fills all of rec but its id; bad values throw naming where.
void readItemPatternBody(const json::Value& p, const std::string& where, ItemPatternRecord* rec);

}  // namespace romgen
