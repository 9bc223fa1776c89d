#pragma once

/* The part of the script library's C interface the game uses: 64-bit integers, 32-bit floats,
   8-bit characters. A real build of the library can replace this one (CORVANE_SYSTEM_SQUIRREL). */

#ifdef __cplusplus
extern "C" {
#endif

typedef long long SQInteger;
typedef unsigned long long SQUnsignedInteger;
typedef unsigned long long SQHash;
typedef int SQInt32;
typedef float SQFloat;
typedef char SQChar;
typedef void* SQUserPointer;
typedef SQUnsignedInteger SQBool;
typedef SQInteger SQRESULT;

#define SQTrue (1)
#define SQFalse (0)

#define SQ_OK (0)
#define SQ_ERROR (-1)
#define SQ_FAILED(res) ((res) < 0)
#define SQ_SUCCEEDED(res) ((res) >= 0)

#define SQ_VMSTATE_IDLE 0
#define SQ_VMSTATE_RUNNING 1
#define SQ_VMSTATE_SUSPENDED 2

#define _SC(a) a

struct SQVM;
typedef struct SQVM* HSQUIRRELVM;

/* Values without a reference count come first; every type from OT_STRING on is counted. */
typedef enum tagSQObjectType {
  OT_NULL = 0,
  OT_INTEGER,
  OT_FLOAT,
  OT_BOOL,
  OT_USERPOINTER,
  OT_STRING,
  OT_TABLE,
  OT_ARRAY,
  OT_CLOSURE,
  OT_NATIVECLOSURE,
  OT_CLASS,
  OT_INSTANCE,
  OT_THREAD,
  OT_FUNCPROTO
} SQObjectType;

typedef union tagSQObjectValue {
  SQInteger nInteger;
  SQFloat fFloat;
  SQUserPointer pUserPointer;
  void* pObject;
} SQObjectValue;

typedef struct tagSQObject {
  SQObjectType _type;
  SQObjectValue _unVal;
} SQObject;

typedef SQObject HSQOBJECT;

typedef SQInteger (*SQFUNCTION)(HSQUIRRELVM);
/* Stream callbacks: (user pointer, buffer, size) -> bytes written or read; fewer is a failure. */
typedef SQInteger (*SQWRITEFUNC)(SQUserPointer, SQUserPointer, SQInteger);
typedef SQInteger (*SQREADFUNC)(SQUserPointer, SQUserPointer, SQInteger);

/* machines */
HSQUIRRELVM sq_open(SQInteger initialstacksize);
HSQUIRRELVM sq_newthread(HSQUIRRELVM friendvm, SQInteger initialstacksize);
void sq_close(HSQUIRRELVM v);
SQInteger sq_getvmstate(HSQUIRRELVM v);
SQRESULT sq_wakeupvm(HSQUIRRELVM v, SQBool resumedret, SQBool retval, SQBool raiseerror);

/* compiler and calls */
SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar* s, SQInteger size, const SQChar* sourcename,
                          SQBool raiseerror);
SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool raiseerror);
SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar* err);
void sq_getlasterror(HSQUIRRELVM v);

/* stack */
SQInteger sq_gettop(HSQUIRRELVM v);
void sq_settop(HSQUIRRELVM v, SQInteger newtop);
void sq_pop(HSQUIRRELVM v, SQInteger nelemstopop);

/* pushing values */
void sq_pushroottable(HSQUIRRELVM v);
void sq_pushstring(HSQUIRRELVM v, const SQChar* s, SQInteger len);
void sq_pushinteger(HSQUIRRELVM v, SQInteger n);
void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p);
void sq_newtable(HSQUIRRELVM v);
SQRESULT sq_newclass(HSQUIRRELVM v, SQBool hasbase);
void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQUnsignedInteger nfreevars);

/* reading values */
SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool* b);
SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger* i);
SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat* f);
SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar** c);
SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx);

/* slots */
SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool bstatic);
SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_deleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval);

/* objects held outside the stack */
void sq_resetobject(HSQOBJECT* po);
SQRESULT sq_getstackobj(HSQUIRRELVM v, SQInteger idx, HSQOBJECT* po);
void sq_addref(HSQUIRRELVM v, HSQOBJECT* po);
SQBool sq_release(HSQUIRRELVM v, HSQOBJECT* po);

/* compiled closures as bytes */
SQRESULT sq_writeclosure(HSQUIRRELVM v, SQWRITEFUNC writef, SQUserPointer up);
SQRESULT sq_readclosure(HSQUIRRELVM v, SQREADFUNC readf, SQUserPointer up);

#ifdef __cplusplus
}
#endif
