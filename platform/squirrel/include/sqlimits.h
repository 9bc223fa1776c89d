#pragma once

/* Bounds of our own build of the script library (not part of the library's interface): a run
   longer than the step limit, or data beyond the memory limit, ends in a run-time error. */

#include "squirrel.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SQ_DEFAULT_STEP_LIMIT 20000000
#define SQ_DEFAULT_MEMORY_LIMIT (256 * 1024 * 1024)

/* Instructions one call from outside may run, including what it calls; shared by all threads. */
void sq_setsteplimit(HSQUIRRELVM v, SQInteger steps);
/* Bytes that strings, arrays, tables and functions of one machine may take together. */
void sq_setmemorylimit(HSQUIRRELVM v, SQInteger bytes);

#ifdef __cplusplus
}
#endif
