#pragma once

#include <string>
#include <string_view>

#include <squirrel.h>

// One machine for a test; scripts run with the root table as `this`.
class SqTestVm {
public:
  SqTestVm() : v(sq_open(1024)) {}
  ~SqTestVm() { sq_close(v); }
  SqTestVm(const SqTestVm&) = delete;
  SqTestVm& operator=(const SqTestVm&) = delete;

  // "" when the text compiled and ran, else "compile: ..." or "run: ..." with the error.
  std::string run(std::string_view text) {
    sq_settop(v, 0);
    if (SQ_FAILED(sq_compilebuffer(v, text.data(), static_cast<SQInteger>(text.size()), "test", SQTrue))) {
      return "compile: " + lastError();
    }
    sq_pushroottable(v);
    const bool ok = SQ_SUCCEEDED(sq_call(v, 1, SQFalse, SQTrue));
    sq_settop(v, 0);
    return ok ? std::string() : "run: " + lastError();
  }

  // root[slot] as "type:text", shown by the language itself.
  std::string show(const char* slot) {
    const std::string probe = std::string("__shown <- typeof ") + slot + " + \":\" + " + slot + ";";
    const std::string err = run(probe);
    if (!err.empty()) return err;
    return str("__shown");
  }

  std::string str(const char* slot) {
    sq_pushroottable(v);
    sq_pushstring(v, slot, -1);
    const SQChar* s = nullptr;
    std::string out = "<missing>";
    if (SQ_SUCCEEDED(sq_get(v, -2)) && SQ_SUCCEEDED(sq_getstring(v, -1, &s))) out = s;
    sq_settop(v, 0);
    return out;
  }

  std::string lastError() {
    sq_getlasterror(v);
    const SQChar* s = nullptr;
    std::string out = SQ_SUCCEEDED(sq_getstring(v, -1, &s)) ? s : "<no error text>";
    sq_pop(v, 1);
    return out;
  }

  HSQUIRRELVM v;
};
