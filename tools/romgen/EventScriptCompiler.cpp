/*
 * Turns script text into calls on an EventScriptWriter, one line at a time. The compile loop
 * strips comments and blanks, and statement() picks the form of the line: label, block, raw
 * opcode, flow statement or named command. Operand helpers throw plain messages, to which the loop
 * adds the source name and line number. Jumps may name labels further down, so a label that is
 * never placed only shows when the writer produces its bytes, after the last line.
 */
#include "romgen/EventScriptCompiler.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Script/ScriptCommandNames.h"
#include "romgen/MessageCompiler.h"

namespace romgen {

namespace {

using Value = EventScriptWriter::Value;

const std::map<std::string, uint32_t>& flowOpcodes() {
  static const std::map<std::string, uint32_t> m = {
      {"Nop", 1024},   {"End", 1026},   {"Call", 1033},  {"Task", 1034},  {"Wait", 1035}, {"Jmp", 1036},
      {"Je", 1037},    {"Jne", 1038},   {"CmpEq", 1039}, {"CmpNe", 1040}, {"CmpGt", 1041}, {"CmpLt", 1042},
      {"CmpGe", 1043}, {"CmpLe", 1044}, {"Mov", 1045},   {"Add", 1046},   {"Sub", 1047},  {"Mul", 1048},
      {"Div", 1049},   {"Mod", 1050},   {"And", 1051},   {"Or", 1052},    {"Xor", 1053},
  };
  return m;
}

// The commands whose quoted text is shown as a message: the window's line, the screen's
// message, the speaker's tag.
bool takesMessage(const std::string& op) {
  return op == "ShowMessage" || op == "SetScreenMessageEx_Message" || op == "SetScreenMessage" || op == "SetTag";
}

const std::map<std::string, uint32_t>& commandOpcodes() {
  static const std::map<std::string, uint32_t> m = [] {
    std::map<std::string, uint32_t> out;
    // The first opcode of a name shared by two wins, as scripts name the first range.
    for (int i = 0; i < kScriptCommandNum; ++i) {
      // Opcodes without a name are skipped, and emplace leaves an existing entry alone, which is
      // what keeps the lower opcode for a repeated name.
      if (kScriptCommandNames[i] != nullptr) out.emplace(kScriptCommandNames[i], static_cast<uint32_t>(i));
    }
    return out;
  }();
  return m;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Succeeds only if strtod consumes the text to its end, so "1.5" passes and "12x" fails. `out` may
// be written even on failure.
bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end != nullptr && *end == '\0';
}

// Drops the one-letter prefix and wants a whole, non-negative number: "v12" gives 12, while "v",
// "v-1" and "v1.5" throw. `what` only words the message.
int index(const std::string& s, const std::string& what) {
  double n;
  if (s.size() < 2 || !number(s.substr(1), n) || n < 0 || n != static_cast<int>(n)) {
    throw std::runtime_error("bad " + what + " \"" + s + "\"");
  }
  return static_cast<int>(n);
}

Value value(const std::string& s) {
  double n;
  // Numbers are tried before prefixes, and an immediate is narrowed to float, the form the record
  // stores.
  if (number(s, n)) return EventScriptWriter::imm(static_cast<float>(n));
  switch (s.empty() ? '\0' : s[0]) {
    case 'v': return EventScriptWriter::var(index(s, "variable"));
    case 'r': return EventScriptWriter::reg(index(s, "register"));
    case 'p': return EventScriptWriter::prm(index(s, "event parameter"));
    default: throw std::runtime_error("bad value \"" + s + "\" (vN, rN, pN or a number)");
  }
}

// "_" becomes an immediate zero, so the record keeps its usual operand size. A literal number is
// refused here, although value() would accept it as a source.
Value destination(const std::string& s) {
  if (s == "_") return EventScriptWriter::imm(0.0f);
  if (s.empty() || (s[0] != 'v' && s[0] != 'r' && s[0] != 'p')) {
    throw std::runtime_error("bad destination \"" + s + "\" (vN, rN, pN or _)");
  }
  return value(s);
}

// Blank text gives no operands. An empty part between commas is kept: "v1,,2" gives three parts,
// so it still counts in want() and is rejected when it is parsed.
std::vector<std::string> operands(const std::string& rest) {
  std::vector<std::string> out;
  if (trim(rest).empty()) return out;
  std::stringstream ss(rest);
  std::string part;
  while (std::getline(ss, part, ',')) out.push_back(trim(part));
  return out;
}

void want(const std::vector<std::string>& ops, std::size_t n, const std::string& op) {
  if (ops.size() != n) {
    throw std::runtime_error(op + " takes " + std::to_string(n) + " operand" + (n == 1 ? "" : "s") + ", not " +
                             std::to_string(ops.size()));
  }
}

std::string label(const std::string& s) {
  if (s.empty()) throw std::runtime_error("a label is missing");
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') throw std::runtime_error("bad label \"" + s + "\"");
  }
  return s;
}

// Expects a trimmed, non-empty line, since it looks at the last character at once. Flow names are
// looked up before game commands, so a name in both tables means the flow statement.
void statement(const std::string& line, EventScriptWriter& w) {
  if (line.back() == ':') {
    w.label(label(line.substr(0, line.size() - 1)));
    return;
  }
  const std::size_t space = line.find_first_of(" \t");
  const std::string op = line.substr(0, space);
  // Without a space the whole line is the name, and `rest` must be set apart because space + 1
  // would wrap to 0.
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (op == "block") {
    double n;
    // The range tests come before the cast, so only a value that fits an int is converted; the
    // last test then rejects fractions such as 3.5.
    if (!number(trim(rest), n) || n < 0 || n >= EventScriptWriter::kBlockNum || n != static_cast<int>(n)) {
      throw std::runtime_error("bad block number \"" + trim(rest) + "\"");
    }
    w.block(static_cast<int>(n));
    return;
  }
  if (op == "op") {
    std::stringstream ss(rest);
    std::string t;
    std::vector<int32_t> ws;
    double code;
    if (!(ss >> t) || !number(t, code) || code < 0 || code > 4294967295.0) throw std::runtime_error("bad opcode");
    while (ss >> t) {
      double n;
      if (!number(t, n)) throw std::runtime_error("bad word \"" + t + "\"");
      // Going through 64 bits lets a word be written signed or unsigned: -1 and 4294967295 both
      // end up as FFFFFFFF.
      ws.push_back(static_cast<int32_t>(static_cast<int64_t>(n)));
    }
    w.words(static_cast<uint32_t>(code), ws);
    return;
  }
  const auto flow = flowOpcodes().find(op);
  if (flow != flowOpcodes().end()) {
    const uint32_t code = flow->second;
    const std::vector<std::string> ops = operands(rest);
    if (code == 1024 || code == 1026) {
      want(ops, 0, op);
      w.record(code);
    } else if (code >= 1033 && code <= 1038 && code != 1035) {
      want(ops, 1, op);
      // Only the spelling is checked here, as the label may be placed on a later line.
      const std::string t = label(ops[0]);
      switch (code) {
        case 1033: w.call(t); break;
        case 1034: w.task(t); break;
        case 1036: w.jmp(t); break;
        case 1037: w.je(t); break;
        default: w.jne(t); break;
      }
    } else if (code == 1035) {
      want(ops, 1, op);
      w.wait(value(ops[0]));
    } else if (code <= 1044) {
      // The branches above have taken every flow code up to 1038, so only the comparisons
      // 1039-1044 get here. Reordering the chain would break that.
      want(ops, 2, op);
      w.cmp(code, value(ops[0]), value(ops[1]));
    } else if (code == 1045) {
      want(ops, 2, op);
      w.mov(destination(ops[0]), value(ops[1]));
    } else {
      // What remains is 1046-1053, with the destination first: "Add v1, v1, 2" adds 2 to v1.
      want(ops, 3, op);
      w.arith(code, destination(ops[0]), value(ops[1]), value(ops[2]));
    }
    return;
  }
  const auto cmd = commandOpcodes().find(op);
  if (cmd == commandOpcodes().end()) throw std::runtime_error("unknown statement \"" + op + "\"");
  const std::string text = trim(rest);
  if (text.empty()) {
    w.command(cmd->second);
  } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
             text.find('"', 1) == text.size() - 1) {
    // The condition above admits exactly two quotes, at the ends, so the text between them holds
    // none.
    const std::string quoted = text.substr(1, text.size() - 2);
    if (takesMessage(op)) {
      // The game reads these texts in its message code (ended by E3 1B), not as plain bytes.
      w.commandText(cmd->second, compileMessage(quoted));
    } else {
      // An empty quoted text gives the same record as no text, because command() adds operand
      // bytes only for non-empty text.
      w.command(cmd->second, quoted);
    }
  } else {
    throw std::runtime_error(op + " takes no operands but a quoted text (its arguments go in registers)");
  }
}

}  // namespace

// Stops at the first bad line, leaving the writer with the statements before it. It does not
// resolve labels, so a caller can go on adding records.
void compileEventScript(const std::string& source, const std::string& where, EventScriptWriter& writer) {
  std::stringstream in(source);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string line = raw;
    // A comment starts outside a quoted text.
    bool quoted = false;
    // The quote state starts afresh on each line. In `SetTag "a#b" # note` the first # is inside
    // quotes and stays; the second cuts the line.
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (!quoted && (line[i] == '#' || line[i] == ';')) {
        line.erase(i);
        break;
      }
    }
    // Trimming also removes the carriage return of a CRLF line, which would otherwise hide a
    // label's closing colon.
    line = trim(line);
    if (line.empty()) continue;
    try {
      statement(line, writer);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(where + " line " + std::to_string(number) + ": " + e.what());
    }
  }
}

std::vector<unsigned char> compileEventScript(const std::string& source, const std::string& where) {
  EventScriptWriter writer;
  compileEventScript(source, where, writer);
  // Errors raised here, such as an unplaced label, belong to no single line, so only the source
  // name is put in front.
  try {
    return writer.bytes();
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
}

}  // namespace romgen
