/*
 * Wraps the Squirrel stack API so that callers work with names in the root table and never balance
 * the stack themselves. The functions open a RootScope, push keys and values above the root table,
 * and let the scope drop them on every way out. Lookups share getSlot and the three templates,
 * which differ only in the path they walk; compiled functions travel as bytes through callbacks
 * over a Cursor.
 */
#include "Script/SqUtil.h"

#include <cstring>

namespace Vop {
namespace SqUtil {

namespace {

// Pushes the root table; empties the stack on the way out.
class RootScope {
public:
  explicit RootScope(HSQUIRRELVM vm) : m_vm(vm) { sq_pushroottable(vm); }
  // Values the caller had pushed earlier go too. Early returns therefore need no pops, but nothing
  // on this machine's stack can be kept across a call to these helpers.
  ~RootScope() { sq_settop(m_vm, 0); }
  RootScope(const RootScope&) = delete;
  RootScope& operator=(const RootScope&) = delete;

private:
  HSQUIRRELVM m_vm;
};

// Replaces the value on top with value[key] of it.
bool getSlot(HSQUIRRELVM vm, const char* name) {
  // Length -1 lets Squirrel measure the name. sq_get swaps the key for the value found and leaves
  // the container beneath it, so calls can be chained: the value of one is the container of the
  // next.
  sq_pushstring(vm, name, -1);
  return SQ_SUCCEEDED(sq_get(vm, -2));
}

struct Cursor {
  unsigned char* out;
  const unsigned char* in;
  SQInteger size;
  SQInteger pos;
};

SQInteger countBytes(SQUserPointer up, SQUserPointer, SQInteger size) {
  // Claims the full size without storing anything, so the writer runs to its end and pos holds the
  // total.
  static_cast<Cursor*>(up)->pos += size;
  return size;
}

SQInteger copyOut(SQUserPointer up, SQUserPointer data, SQInteger size) {
  Cursor& c = *static_cast<Cursor*>(up);
  const SQInteger room = c.size - c.pos;
  // With 2 bytes of room and a piece of 4, only 2 are copied and 2 is returned; Squirrel takes a
  // count below the one asked for as an I/O error, so the write fails rather than overrunning the
  // buffer.
  const SQInteger n = size < room ? size : room;
  if (n <= 0) return 0;
  std::memcpy(c.out + c.pos, data, static_cast<std::size_t>(n));
  c.pos += n;
  return n;
}

SQInteger copyIn(SQUserPointer up, SQUserPointer data, SQInteger size) {
  Cursor& c = *static_cast<Cursor*>(up);
  const SQInteger left = c.size - c.pos;
  // Cut-off input gives a short count in the same way, which makes sq_readclosure fail.
  const SQInteger n = size < left ? size : left;
  if (n <= 0) return 0;
  std::memcpy(data, c.in + c.pos, static_cast<std::size_t>(n));
  c.pos += n;
  return n;
}

bool readBool(HSQUIRRELVM vm, bool& out) {
  SQBool b = SQFalse;
  if (SQ_FAILED(sq_getbool(vm, -1, &b))) return false;
  out = b != SQFalse;
  return true;
}
// Squirrel converts between its number types here: a slot holding 2.7 reads as 2, and readFloat
// turns an integer 3 into 3.0.
bool readInt(HSQUIRRELVM vm, SQInteger& out) { return SQ_SUCCEEDED(sq_getinteger(vm, -1, &out)); }
bool readFloat(HSQUIRRELVM vm, SQFloat& out) { return SQ_SUCCEEDED(sq_getfloat(vm, -1, &out)); }
bool readStr(HSQUIRRELVM vm, const SQChar*& out) { return SQ_SUCCEEDED(sq_getstring(vm, -1, &out)); }

template <class T, class R>
bool byName(HSQUIRRELVM vm, T& out, const char* name, R read) {
  RootScope scope(vm);
  // Read into a local first, so out keeps the caller's default when the lookup or the type check
  // fails.
  T v{};
  if (!getSlot(vm, name) || !read(vm, v)) return false;
  out = v;
  return true;
}

template <class T, class R>
bool byIndex(HSQUIRRELVM vm, T& out, const char* name, SQInteger index, R read) {
  RootScope scope(vm);
  T v{};
  if (!getSlot(vm, name)) return false;
  sq_pushinteger(vm, index);
  // The index now lies on top and the array at -2; an index outside the array fails here.
  if (SQ_FAILED(sq_get(vm, -2)) || !read(vm, v)) return false;
  out = v;
  return true;
}

template <class T, class R>
bool byKey(HSQUIRRELVM vm, T& out, const char* name, const char* key, R read) {
  RootScope scope(vm);
  T v{};
  if (!getSlot(vm, name) || !getSlot(vm, key) || !read(vm, v)) return false;
  out = v;
  return true;
}

bool addNativeIn(HSQUIRRELVM vm, const char* functionName, SQFUNCTION function, const char* holderName) {
  RootScope scope(vm);
  if (!getSlot(vm, holderName)) return false;
  sq_pushstring(vm, functionName, -1);
  sq_newclosure(vm, function, 0);
  // The stack is root, holder, name, closure, so -3 is the holder. A missing holder was refused
  // above and is not created.
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

}  // namespace

bool Compile(HSQUIRRELVM vm, const char* name, const char* text, SQInteger length) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  // The name is pushed before compiling because sq_newslot wants the key below the value. On
  // success the function lies on top, not yet run; on failure the slot keeps what it held.
  if (SQ_FAILED(sq_compilebuffer(vm, text, length, name, SQTrue))) return false;
  sq_newslot(vm, -3, SQFalse);
  return true;
}

SQInteger CalcWriteSize(HSQUIRRELVM vm, const char* name) {
  RootScope scope(vm);
  if (!getSlot(vm, name)) return 0;
  Cursor c{nullptr, nullptr, 0, 0};
  if (SQ_FAILED(sq_writeclosure(vm, countBytes, &c))) return -1;
  return c.pos;
}

bool WriteClosure(HSQUIRRELVM vm, const char* name, void* buffer, SQInteger size) {
  RootScope scope(vm);
  if (!getSlot(vm, name)) return false;
  Cursor c{static_cast<unsigned char*>(buffer), nullptr, size, 0};
  return SQ_SUCCEEDED(sq_writeclosure(vm, copyOut, &c));
}

bool ReadClosure(HSQUIRRELVM vm, const char* name, const void* bytes, SQInteger length) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  Cursor c{nullptr, static_cast<const unsigned char*>(bytes), length, 0};
  // Fails before the slot is touched, so an earlier function under this name survives bad bytes.
  if (SQ_FAILED(sq_readclosure(vm, copyIn, &c))) return false;
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

bool Call(HSQUIRRELVM vm, const char* name) {
  sq_settop(vm, 0);
  RootScope scope(vm);
  if (!getSlot(vm, name)) return false;
  // The root table is passed as "this" and is the one argument counted below. Slots the script
  // creates at its top level with <- thus land in the root table, where the readers look.
  sq_pushroottable(vm);
  return SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue));
}

bool Call(HSQUIRRELVM vm, const char* name, SQUserPointer user) {
  sq_settop(vm, 0);
  RootScope scope(vm);
  if (!getSlot(vm, name)) return false;
  sq_pushroottable(vm);
  sq_pushuserpointer(vm, user);
  return SQ_SUCCEEDED(sq_call(vm, 2, SQFalse, SQTrue));
}

bool Wakeup(HSQUIRRELVM vm) {
  RootScope scope(vm);
  // Fails unless the machine is suspended. The first SQFalse means no value is handed over, so
  // suspend() returns null in the script.
  return SQ_SUCCEEDED(sq_wakeupvm(vm, SQFalse, SQFalse, SQTrue));
}

SQInteger VMState(HSQUIRRELVM vm) {
  RootScope scope(vm);
  return sq_getvmstate(vm);
}

bool AddClosure(HSQUIRRELVM vm, const char* name, SQFUNCTION function) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  sq_newclosure(vm, function, 0);
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

bool AddTable(HSQUIRRELVM vm, const char* name) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  sq_newtable(vm);
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

bool AddClosureInTable(HSQUIRRELVM vm, const char* functionName, SQFUNCTION function, const char* tableName) {
  return addNativeIn(vm, functionName, function, tableName);
}

bool AddClass(HSQUIRRELVM vm, const char* name) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  if (SQ_FAILED(sq_newclass(vm, SQFalse))) return false;
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

bool AddClass(HSQUIRRELVM vm, const char* name, const char* baseName) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  sq_pushstring(vm, baseName, -1);
  // The stack is root, name, base name, so the root table is addressed from the bottom as 1; -2
  // would be the new class's name. sq_newclass then takes the base off the top and leaves the
  // class there, with the root table at -3 again.
  if (SQ_FAILED(sq_get(vm, 1))) return false;
  if (SQ_FAILED(sq_newclass(vm, SQTrue))) return false;
  return SQ_SUCCEEDED(sq_newslot(vm, -3, SQFalse));
}

bool AddClosureInClass(HSQUIRRELVM vm, const char* functionName, SQFUNCTION function, const char* className) {
  return addNativeIn(vm, functionName, function, className);
}

bool DeleteSlot(HSQUIRRELVM vm, const char* name) {
  RootScope scope(vm);
  sq_pushstring(vm, name, -1);
  return SQ_SUCCEEDED(sq_deleteslot(vm, -2, SQFalse));
}

bool NewThread(HSQUIRRELVM vm, HSQUIRRELVM& thread, HSQOBJECT& object, SQInteger initialStackSize) {
  RootScope scope(vm);
  sq_resetobject(&object);
  thread = sq_newthread(vm, initialStackSize);
  sq_getstackobj(vm, -1, &object);
  // The scope is about to pop the thread, and without this reference it could be freed at once.
  // The caller has to release the object when done with the thread.
  sq_addref(vm, &object);
  return true;
}

bool Bool(HSQUIRRELVM vm, bool& out, const char* name) { return byName(vm, out, name, readBool); }
bool Int(HSQUIRRELVM vm, SQInteger& out, const char* name) { return byName(vm, out, name, readInt); }
bool Float(HSQUIRRELVM vm, SQFloat& out, const char* name) { return byName(vm, out, name, readFloat); }
bool Str(HSQUIRRELVM vm, const SQChar*& out, const char* name) { return byName(vm, out, name, readStr); }

bool BoolFromArray(HSQUIRRELVM vm, bool& out, const char* name, SQInteger index) {
  return byIndex(vm, out, name, index, readBool);
}
bool IntFromArray(HSQUIRRELVM vm, SQInteger& out, const char* name, SQInteger index) {
  return byIndex(vm, out, name, index, readInt);
}
bool FloatFromArray(HSQUIRRELVM vm, SQFloat& out, const char* name, SQInteger index) {
  return byIndex(vm, out, name, index, readFloat);
}
bool StrFromArray(HSQUIRRELVM vm, const SQChar*& out, const char* name, SQInteger index) {
  return byIndex(vm, out, name, index, readStr);
}

bool SizeOfArray(HSQUIRRELVM vm, SQInteger& out, const char* name) {
  RootScope scope(vm);
  if (!getSlot(vm, name)) return false;
  // Written even on failure, unlike in the value readers: a type without a size gives -1 and
  // false, while a missing name leaves out as it was.
  out = sq_getsize(vm, -1);
  return out >= 0;
}

bool BoolFromTable(HSQUIRRELVM vm, bool& out, const char* name, const char* key) {
  return byKey(vm, out, name, key, readBool);
}
bool IntFromTable(HSQUIRRELVM vm, SQInteger& out, const char* name, const char* key) {
  return byKey(vm, out, name, key, readInt);
}
bool FloatFromTable(HSQUIRRELVM vm, SQFloat& out, const char* name, const char* key) {
  return byKey(vm, out, name, key, readFloat);
}
bool StrFromTable(HSQUIRRELVM vm, const SQChar*& out, const char* name, const char* key) {
  return byKey(vm, out, name, key, readStr);
}

// The same call serves because sq_getsize counts the slots of a table as it counts the elements of
// an array.
bool SizeOfTable(HSQUIRRELVM vm, SQInteger& out, const char* name) { return SizeOfArray(vm, out, name); }

}  // namespace SqUtil
}  // namespace Vop
