#pragma once

#include <squirrel.h>

namespace Vop {
namespace SqUtil {

// Each function works on the root table of the machine and leaves its stack empty (top 0),
// however it returns.

bool Compile(HSQUIRRELVM vm, const char* name, const char* text, SQInteger length);
// Bytes the closure in root[name] takes when written; -1 when writing fails, 0 without the slot.
SQInteger CalcWriteSize(HSQUIRRELVM vm, const char* name);
bool WriteClosure(HSQUIRRELVM vm, const char* name, void* buffer, SQInteger size);
bool ReadClosure(HSQUIRRELVM vm, const char* name, const void* bytes, SQInteger length);
// Calls root[name] with the root table as `this` (and the user pointer as a second parameter).
bool Call(HSQUIRRELVM vm, const char* name);
bool Call(HSQUIRRELVM vm, const char* name, SQUserPointer user);
bool Wakeup(HSQUIRRELVM vm);
SQInteger VMState(HSQUIRRELVM vm);

bool AddClosure(HSQUIRRELVM vm, const char* name, SQFUNCTION function);
bool AddTable(HSQUIRRELVM vm, const char* name);
bool AddClosureInTable(HSQUIRRELVM vm, const char* functionName, SQFUNCTION function, const char* tableName);
bool AddClass(HSQUIRRELVM vm, const char* name);
bool AddClass(HSQUIRRELVM vm, const char* name, const char* baseName);
bool AddClosureInClass(HSQUIRRELVM vm, const char* functionName, SQFUNCTION function, const char* className);
bool DeleteSlot(HSQUIRRELVM vm, const char* name);
// A new thread of the machine; the caller releases the reference taken on object.
bool NewThread(HSQUIRRELVM vm, HSQUIRRELVM& thread, HSQOBJECT& object, SQInteger initialStackSize);

// Typed reads of root[name], root[name][index] and root[name][key]; out is written only on success.
bool Bool(HSQUIRRELVM vm, bool& out, const char* name);
bool Int(HSQUIRRELVM vm, SQInteger& out, const char* name);
bool Float(HSQUIRRELVM vm, SQFloat& out, const char* name);
bool Str(HSQUIRRELVM vm, const SQChar*& out, const char* name);
bool BoolFromArray(HSQUIRRELVM vm, bool& out, const char* name, SQInteger index);
bool IntFromArray(HSQUIRRELVM vm, SQInteger& out, const char* name, SQInteger index);
bool FloatFromArray(HSQUIRRELVM vm, SQFloat& out, const char* name, SQInteger index);
bool StrFromArray(HSQUIRRELVM vm, const SQChar*& out, const char* name, SQInteger index);
// out receives the library's answer even when it is negative (-1: the value has no size).
bool SizeOfArray(HSQUIRRELVM vm, SQInteger& out, const char* name);
bool BoolFromTable(HSQUIRRELVM vm, bool& out, const char* name, const char* key);
bool IntFromTable(HSQUIRRELVM vm, SQInteger& out, const char* name, const char* key);
bool FloatFromTable(HSQUIRRELVM vm, SQFloat& out, const char* name, const char* key);
bool StrFromTable(HSQUIRRELVM vm, const SQChar*& out, const char* name, const char* key);
bool SizeOfTable(HSQUIRRELVM vm, SQInteger& out, const char* name);

}  // namespace SqUtil
}  // namespace Vop
