/*
 * Runs one input as CSV text through CsvAnalyzer and DataTable, reading up to 8 by 8 cells with
 * typed getters, and asks CsvAnalyzer for cells just outside the table. Each block builds its own
 * object, so a text refused in one still reaches the others.
 */
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <boost/lexical_cast.hpp>

#include "Utility/CsvAnalyzer.h"
#include "Utility/DataTable.h"

namespace {

// These two families count as a normal refusal. Anything else, such as std::out_of_range, which is
// a logic_error, escapes and ends the run as a crash.
template <class F>
void quietly(F f) {
  try {
    f();
  } catch (const std::runtime_error&) {
  } catch (const boost::bad_lexical_cast&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quietly([&] {
    CsvAnalyzer csv(text);
    for (int r = 0; r < csv.rowNum() && r < 8; ++r) {
      for (int c = 0; c < csv.columnNum() && c < 8; ++c) {
        // Each getter has its own wrapper, so a cell that is no number doesn't keep the next
        // getter from running.
        quietly([&] { (void)csv.string(r, c, (r + c) % 2 == 0); });
        quietly([&] { (void)csv.integer32(r, c, false); });
        quietly([&] { (void)csv.integer64(r, c, true); });
        quietly([&] { (void)csv.unsignedInteger32(r, c, false); });
        quietly([&] { (void)csv.unsignedInteger64(r, c, false); });
      }
    }
  });
  quietly([&] {
    CsvAnalyzer csv(text);
    quietly([&] { (void)csv.data(csv.rowNum(), 0); });
    quietly([&] { (void)csv.data(0, csv.columnNum()); });
    quietly([&] { (void)csv.data(-1, -1); });
  });
  quietly([&] {
    DataTable table(text);
    for (int c = 0; c < table.columnNum() && c < 8; ++c) {
      quietly([&] { (void)table.colNo(table.dataName(c)); });
      for (int r = 0; r < table.rowNum() && r < 8; ++r) {
        quietly([&] { (void)table.string(r, c); });
        quietly([&] { (void)table.boolean(r, c); });
        quietly([&] { (void)table.unsignedInteger(r, c); });
        quietly([&] { (void)table.unsignedIntegerArray(r, c); });
      }
    }
    (void)table.hasCol("id");
  });
  return 0;
}
