/*
 * Compiles script text to bytecode in a single pass, without building a syntax tree.
 * compileScript() runs a Compiler that takes tokens from the Lexer by recursive descent and emits
 * instructions straight into the innermost Func. Forward jumps are emitted with an empty target
 * and patched once it is known. Parsing an expression gives an Exp, which may be a place not yet
 * read, so that assignment, call and ++ can still choose their instruction; discharge() turns it
 * into a value. finish() passes every function through checkCode(), and errors travel as
 * exceptions to compileScript().
 */
#include "SqCompiler.h"

#include <new>
#include <vector>

#include "SqCodeCheck.h"
#include "SqFunction.h"
#include "SqLexer.h"
#include "SqOpcodes.h"
#include "SqState.h"
#include "SqTable.h"

namespace sq {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

// Constants of one function, found again by type and bits (strings by their interned object).
class ConstMap {
public:
  // Linear probing that stops at the first free slot. insert() keeps at least half of the slots
  // free, so the search for an absent constant ends.
  bool find(const Value& v, uint32_t& idx) const {
    if (m_slots.empty()) return false;
    const uint64_t b = bits(v);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t p = mix64(b ^ v.type) & mask;; p = (p + 1) & mask) {
      const Slot& s = m_slots[p];
      if (s.type == 0) return false;
      if (s.type == v.type && s.bits == b) {
        idx = s.idx;
        return true;
      }
    }
  }
  // The caller must have tried find() first, since duplicates are not noticed here. The table
  // starts with 64 slots and doubles when the 33rd constant arrives.
  void insert(const Value& v, uint32_t idx) {
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    put(Slot{bits(v), static_cast<uint32_t>(v.type), idx});
    ++m_count;
  }

private:
  struct Slot {
    uint64_t bits;
    uint32_t type;  // 0 (OT_NULL) marks a free slot; null is never a constant
    uint32_t idx;
  };
  // Comparing the bits of floats keeps 0.0 and -0.0 apart, and the type keeps 1 apart from 1.0.
  // The address of a string stays valid as a key because the function's constant list holds the
  // string.
  static uint64_t bits(const Value& v) {
    if (v.type == OT_FLOAT) {
      uint32_t b;
      std::memcpy(&b, &v.u.f, 4);
      return b;
    }
    if (v.type == OT_STRING) return reinterpret_cast<uintptr_t>(v.u.o);
    return static_cast<uint64_t>(v.u.i);
  }
  void put(const Slot& s) {
    // The mask works only because the number of slots is a power of two.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t p = mix64(s.bits ^ s.type) & mask;
    while (m_slots[p].type != 0) p = (p + 1) & mask;
    m_slots[p] = s;
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0, 0});
    for (const Slot& s : old) {
      if (s.type != 0) put(s);
    }
  }
  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};

// Positions of the jumps that break and continue emitted, waiting for closeLoop() to fill in their
// targets.
struct Loop {
  std::vector<std::size_t> breaks;
  std::vector<std::size_t> continues;
};

// State for one function while it is being compiled. protoValue keeps the FuncProto alive, and p
// is the same object for direct use.
struct Func {
  explicit Func(State& ss) : protoValue(ss.make<FuncProto>()), p(protoValue.as<FuncProto>()) {}
  Value protoValue;
  FuncProto* p;
  Func* parent = nullptr;
  std::vector<Value> locals;  // slot -> name (null for hidden slots)
  // Scopes that follow each other reuse slots, so the frame needs the largest number of locals
  // ever open together, not the sum.
  std::size_t maxLocals = 0;
  std::vector<Loop> loops;
  ConstMap kmap;
  std::size_t lastTarget = kNone;   // a jump lands at this position
  std::size_t lastConstPc = kNone;  // this instruction pushes a numeric literal
};

// What an expression left behind: a value on the stack, or a place to read or write.
struct Exp {
  // What lies on the stack differs by kind. Local and Env leave nothing there, and arg is the slot
  // or the constant index of the name. FieldK leaves the object, with the key's constant index in
  // arg. Field leaves object and key.
  enum Kind { Stack, Local, FieldK, Field, Env } kind;
  uint32_t arg;
};

class Compiler {
public:
  Compiler(State& ss, const char* text, std::size_t length) : m_ss(ss), m_lex(ss, text, length) {}

  Value run() {
    Func main(m_ss);
    m_fs = &main;
    main.p->varargs = true;
    main.p->name = m_ss.newString("main");
    // Slot 0 is `this`. It has no name, so findLocal() cannot hit it; the keyword leads there
    // directly.
    declareLocal(Value());
    m_lex.next();
    while (tok().t != T_EOF) statement();
    // This is emitted even after an explicit return, because checkCode() refuses a path that runs
    // off the end of the code.
    emit(OP_RETURNNULL);
    finish(main);
    return main.protoValue;
  }

  // Must be set before run(), as finish() copies it into each function.
  Value sourceName;

private:
  // Held by each nested statement, function body, assignment and unary operand, so that deeply
  // nested text ends in a compile error instead of using up the native stack.
  struct Depth {
    explicit Depth(Compiler& c) : c(c) {
      if (++c.m_depth > kMaxNesting) c.m_lex.error("nesting too deep");
    }
    ~Depth() { --c.m_depth; }
    Compiler& c;
  };

  Token& tok() { return m_lex.tok; }
  void next() { m_lex.next(); }
  [[noreturn]] void error(const std::string& m) { m_lex.error(m); }
  bool accept(Tok t) {
    if (tok().t != t) return false;
    next();
    return true;
  }
  void expect(Tok t, const char* what) {
    if (tok().t != t) error(std::string("expected ") + what);
    next();
  }
  Value expectIdent() {
    if (tok().t != T_IDENT) {
      if (tok().t == K_RESERVED) error("'" + std::string(tok().word) + "' is not supported");
      error("expected an identifier");
    }
    // The name is taken out before next() replaces the token.
    Value name = std::move(tok().s);
    next();
    return name;
  }
  // Only looks and takes nothing, so a closing brace is left for block().
  bool endOfStatement() {
    const Tok t = tok().t;
    return t == P_SEMI || t == P_RBRACE || t == T_EOF || tok().newlineBefore;
  }
  void optionalSemicolon() {
    if (accept(P_SEMI)) return;
    if (!endOfStatement()) error("end of statement expected (; or new line)");
  }

  // --- code ---
  std::vector<uint32_t>& code() { return m_fs->p->code; }
  std::size_t here() { return code().size(); }
  // The answer is the position of the new instruction, which callers keep to patch its operand
  // later.
  std::size_t emit(Op op, uint32_t arg = 0) {
    if (arg > kMaxArg) error("function too large");
    if (code().size() >= kMaxArg) error("function too large");
    code().push_back(encode(op, arg));
    return code().size() - 1;
  }
  void patch(std::size_t at, std::size_t target) {
    if (target > kMaxArg) error("function too large");
    code()[at] = encode(static_cast<Op>(opOf(code()[at])), static_cast<uint32_t>(target));
  }
  // Notes that a jump lands at the next position. emitPop() and foldNegation() then leave the
  // previous instruction alone, since the path that jumps here does not run it.
  void markTarget() { m_fs->lastTarget = here(); }
  void patchHere(std::size_t at) {
    patch(at, here());
    markTarget();
  }
  // For the statement x = 5 the code PUSHINT 5, SETLOCAL x needs no POP after it; the last
  // instruction becomes STORELOCAL x. After c ? a : x = 1 that would be wrong, because the path
  // through a also leaves a value to pop, and lastTarget prevents it.
  void emitPop() {
    // value = x; as a statement needs no copy left on the stack.
    if (!code().empty() && m_fs->lastTarget != here() && opOf(code().back()) == OP_SETLOCAL) {
      code().back() = encode(OP_STORELOCAL, argOf(code().back()));
      return;
    }
    emit(OP_POP);
  }

  uint32_t constant(const Value& v) {
    uint32_t idx;
    if (m_fs->kmap.find(v, idx)) return idx;
    std::vector<Value>& k = m_fs->p->consts;
    // Half of the operand range, because ++ and -- on a name shift the constant index left to add
    // a flag.
    if (k.size() >= kMaxArg >> 1) error("too many constants in one function");
    idx = static_cast<uint32_t>(k.size());
    k.push_back(v);
    m_fs->kmap.insert(v, idx);
    return idx;
  }
  void pushInt(SQInteger i) {
    // Small integers travel inside the instruction as masked two's complement; the others go
    // through the constant table.
    if (i >= kMinImm && i <= kMaxImm) emit(OP_PUSHINT, static_cast<uint32_t>(i) & kMaxArg);
    else emit(OP_PUSHK, constant(Value::integer(i)));
    m_fs->lastConstPc = here() - 1;
  }
  void pushConst(const Value& v) {
    if (v.type == OT_INTEGER) return pushInt(v.u.i);
    emit(OP_PUSHK, constant(v));
    if (v.type == OT_FLOAT) m_fs->lastConstPc = here() - 1;
  }
  // -literal becomes one literal.
  bool foldNegation() {
    Func& f = *m_fs;
    // The literal must be the last instruction and no jump may land behind it. In -(c ? 1 : 2) the
    // last instruction is PUSHINT 2, but the path for 1 jumps past it, so a run-time negation is
    // needed.
    if (f.lastConstPc == kNone || f.lastConstPc + 1 != here() || f.lastTarget == here()) return false;
    const uint32_t w = code().back();
    code().pop_back();
    if (opOf(w) == OP_PUSHINT) {
      pushInt(-static_cast<SQInteger>(immOf(w)));
      return true;
    }
    const Value& k = f.p->consts[argOf(w)];
    // Negation in unsigned arithmetic wraps, so the smallest integer gives itself instead of
    // overflowing.
    if (k.type == OT_INTEGER) pushInt(static_cast<SQInteger>(0 - static_cast<uint64_t>(k.u.i)));
    else pushConst(Value::number(-k.u.f));
    return true;
  }

  // --- locals ---
  uint32_t declareLocal(Value name) {
    std::vector<Value>& l = m_fs->locals;
    if (l.size() >= kMaxLocals) error("too many local variables");
    l.push_back(std::move(name));
    if (l.size() > m_fs->maxLocals) m_fs->maxLocals = l.size();
    return static_cast<uint32_t>(l.size() - 1);
  }
  // The search runs from the newest slot down, so an inner declaration hides an outer one. Names
  // are interned and can be compared by object. Only the current function's locals are looked at;
  // a name from an enclosing function ends up as an Env lookup.
  std::size_t findLocal(const Value& name) const {
    const std::vector<Value>& l = m_fs->locals;
    for (std::size_t i = l.size(); i-- > 0;) {
      if (l[i].type == OT_STRING && l[i].u.o == name.u.o) return i;
    }
    return kNone;
  }

  void finish(Func& f) {
    // The number of locals has to be set before the check, which measures every local operand
    // against it.
    f.p->nlocals = static_cast<uint32_t>(f.maxLocals);
    uint32_t maxStack = 0;
    std::string why;
    if (!checkCode(*f.p, maxStack, why)) error("internal compiler fault: " + why);
    f.p->maxstack = maxStack;
    f.p->source = sourceName;
  }

  // --- statements ---
  void statement() {
    Depth d(*this);
    switch (tok().t) {
      case P_SEMI: next(); return;
      case P_LBRACE: return block();
      case K_LOCAL:
        // A local function ends with its body, like a function statement.
        if (localDeclaration()) return;
        return optionalSemicolon();
      case K_CONST: return constDeclaration();
      case K_ENUM: return enumDeclaration();
      case K_FUNCTION: return functionStatement();
      case K_IF: return ifStatement();
      case K_WHILE: return whileStatement();
      case K_DO: return doStatement();
      case K_FOR: return forStatement();
      case K_FOREACH: return foreachStatement();
      case K_RETURN:
        next();
        // A value must begin on the same line: with return on one line and x on the next, null is
        // returned and x starts a new statement.
        if (endOfStatement()) {
          emit(OP_RETURNNULL);
        } else {
          expression();
          emit(OP_RETURN);
        }
        return optionalSemicolon();
      case K_BREAK:
      case K_CONTINUE: {
        const bool isBreak = tok().t == K_BREAK;
        if (m_fs->loops.empty()) error(isBreak ? "'break' outside a loop" : "'continue' outside a loop");
        next();
        // The target is not known yet, so the jump is noted in the innermost loop.
        const std::size_t j = emit(OP_JMP);
        (isBreak ? m_fs->loops.back().breaks : m_fs->loops.back().continues).push_back(j);
        return optionalSemicolon();
      }
      case K_RESERVED: error("'" + std::string(tok().word) + "' is not supported");
      default:
        expression();
        emitPop();
        return optionalSemicolon();
    }
  }

  void block() {
    expect(P_LBRACE, "{");
    const std::size_t scope = m_fs->locals.size();
    while (tok().t != P_RBRACE) {
      if (tok().t == T_EOF) error("expected } before the end of the text");
      statement();
    }
    next();
    // Dropping the names frees their slots for the declarations that follow.
    m_fs->locals.resize(scope);
  }

  // True for a local function.
  bool localDeclaration() {
    next();
    if (accept(K_FUNCTION)) {
      Value name = expectIdent();
      const uint32_t slot = declareLocal(name);
      functionBody(name);
      emit(OP_STORELOCAL, slot);
      return true;
    }
    do {
      Value name = expectIdent();
      if (accept(P_ASSIGN)) {
        expression();
        // The name is declared only after its value has been compiled, so local x = x reads the
        // outer x.
        emit(OP_STORELOCAL, declareLocal(std::move(name)));
      } else {
        // The slot may still hold a value from an ended scope or the previous round of a loop, so
        // null has to be stored explicitly.
        emit(OP_LOADNULL, declareLocal(std::move(name)));
      }
    } while (accept(P_COMMA));
    return false;
  }

  Value literal() {
    bool negative = accept(P_MINUS);
    Value v;
    switch (tok().t) {
      case T_INT: v = Value::integer(negative ? static_cast<SQInteger>(0 - static_cast<uint64_t>(tok().i)) : tok().i); break;
      case T_FLOAT: v = Value::number(negative ? -tok().f : tok().f); break;
      case T_STRING:
        if (negative) error("a number is expected after -");
        v = tok().s;
        break;
      case K_TRUE:
      case K_FALSE:
        if (negative) error("a number is expected after -");
        v = Value::boolean(tok().t == K_TRUE);
        break;
      default: error("a constant needs an integer, float, bool or string literal");
    }
    next();
    return v;
  }

  Table& consts() { return *m_ss.consts.as<Table>(); }

  // No code is emitted. The value goes into the State's table, where identifier() replaces the
  // name by a literal in all text compiled afterwards, also in later scripts of the same State.
  void constDeclaration() {
    next();
    Value name = expectIdent();
    expect(P_ASSIGN, "=");
    Value v = literal();
    // A second compile into the same machine may define the same constants again.
    consts().set(name, v);
    optionalSemicolon();
  }

  // An enum is a table stored among the constants, and it exists only for the compiler;
  // identifier() resolves Name.Member to the literal.
  void enumDeclaration() {
    next();
    Value name = expectIdent();
    expect(P_LBRACE, "{");
    Value table = m_ss.make<Table>();
    SQInteger counter = 0;
    while (tok().t != P_RBRACE) {
      Value member = expectIdent();
      // Only members without a value advance the counter: enum { A, B = 5, C } makes C 1.
      Value v;
      if (accept(P_ASSIGN)) {
        v = literal();
      } else {
        v = Value::integer(counter);
        counter = static_cast<SQInteger>(static_cast<uint64_t>(counter) + 1);
      }
      table.as<Table>()->set(member, v);
      accept(P_COMMA);
    }
    next();
    consts().set(name, table);
  }

  // The name becomes a new slot in the environment when the statement runs. The slot instruction
  // leaves the function on the stack, hence the pop.
  void functionStatement() {
    next();
    Value name = expectIdent();
    functionBody(name);
    emit(OP_NEWSLOTENV, constant(name));
    emitPop();
  }

  void condition() {
    expect(P_LPAREN, "(");
    expression();
    expect(P_RPAREN, ")");
  }

  void ifStatement() {
    next();
    condition();
    // Both jumps go forward: this one leads to the else branch, or past the body without one, and
    // the jump before the else branch carries the true path over it.
    const std::size_t skip = emit(OP_JZ);
    statement();
    if (tok().t == K_ELSE) {
      next();
      const std::size_t end = emit(OP_JMP);
      patchHere(skip);
      statement();
      patchHere(end);
    } else {
      patchHere(skip);
    }
  }

  // Opens a loop for break and continue; each call must be matched by closeLoop() in the same
  // function.
  void loopBody() {
    m_fs->loops.emplace_back();
    statement();
  }
  // Call this after the last instruction of the loop, because break jumps land at the current
  // position. The jumps of continue go to continueAt, which the caller picks by kind of loop.
  void closeLoop(std::size_t continueAt) {
    Loop loop = std::move(m_fs->loops.back());
    m_fs->loops.pop_back();
    for (std::size_t j : loop.continues) patch(j, continueAt);
    for (std::size_t j : loop.breaks) patch(j, here());
    markTarget();
  }

  void whileStatement() {
    next();
    // The jump back from the end of the loop lands here.
    markTarget();
    const std::size_t top = here();
    condition();
    const std::size_t exit = emit(OP_JZ);
    loopBody();
    emit(OP_JMP, static_cast<uint32_t>(top));
    patchHere(exit);
    closeLoop(top);
  }

  void doStatement() {
    next();
    markTarget();
    const std::size_t top = here();
    loopBody();
    if (tok().t != K_WHILE) error("expected while after the body of do");
    next();
    markTarget();
    const std::size_t test = here();
    // continue must reach the test, which lies behind the body, so its position is known only now.
    for (std::size_t j : m_fs->loops.back().continues) patch(j, test);
    m_fs->loops.back().continues.clear();
    condition();
    emit(OP_JNZ, static_cast<uint32_t>(top));
    closeLoop(test);
    accept(P_SEMI);
  }

  void expressionList() {
    do {
      expression();
      emitPop();
    } while (accept(P_COMMA));
  }

  // The step stands before the body in the text and is compiled there, so the code is laid out as:
  // start, test, jump to body, step, jump to test, body, jump to step. A round therefore runs
  // test, body, step, and continue goes to the step.
  void forStatement() {
    next();
    expect(P_LPAREN, "(");
    const std::size_t scope = m_fs->locals.size();
    if (tok().t == K_LOCAL) localDeclaration();
    else if (tok().t != P_SEMI) expressionList();
    expect(P_SEMI, ";");
    markTarget();
    const std::size_t test = here();
    // Without a condition there is no exit jump, and only break or return leaves the loop.
    std::size_t exit = kNone;
    if (tok().t != P_SEMI) {
      expression();
      exit = emit(OP_JZ);
    }
    expect(P_SEMI, ";");
    const std::size_t toBody = emit(OP_JMP);
    markTarget();
    const std::size_t step = here();
    if (tok().t != P_RPAREN) expressionList();
    emit(OP_JMP, static_cast<uint32_t>(test));
    expect(P_RPAREN, ")");
    patchHere(toBody);
    loopBody();
    emit(OP_JMP, static_cast<uint32_t>(step));
    if (exit != kNone) patchHere(exit);
    closeLoop(step);
    // Names declared in the head of the loop end with it.
    m_fs->locals.resize(scope);
  }

  // The loop lives in four locals in a row: the container, an iteration state that starts at 0,
  // the key and the value. FOREACH names just the first, so their order and adjacency must stay.
  void foreachStatement() {
    next();
    expect(P_LPAREN, "(");
    Value first = expectIdent();
    Value key, val;
    if (accept(P_COMMA)) {
      key = std::move(first);
      val = expectIdent();
    } else {
      val = std::move(first);
    }
    expect(K_IN, "in");
    expression();
    expect(P_RPAREN, ")");
    // The container expression is compiled by now, so it cannot see the loop's own names.
    const std::size_t scope = m_fs->locals.size();
    const uint32_t base = declareLocal(Value());
    declareLocal(Value());
    // Without a key in the text this name is null, which findLocal() skips, but the slot is still
    // needed.
    declareLocal(std::move(key));
    declareLocal(std::move(val));
    emit(OP_STORELOCAL, base);
    emit(OP_PUSHINT, 0);
    emit(OP_STORELOCAL, base + 1);
    markTarget();
    const std::size_t top = here();
    const std::size_t at = emit(OP_FOREACH, base);
    // The second word of FOREACH takes the exit position, filled in below once the jump back has
    // been emitted. patch() is not used for it, as it holds a bare position and no operation.
    code().push_back(0);
    loopBody();
    emit(OP_JMP, static_cast<uint32_t>(top));
    code()[at + 1] = static_cast<uint32_t>(here());
    closeLoop(top);
    m_fs->locals.resize(scope);
  }

  // Compiles the parameters and body into a Func of their own while m_fs points to it, then goes
  // back to the parent and emits CLOSURE, which leaves the new function on the stack. The body may
  // be any statement, not just a block.
  void functionBody(const Value& name) {
    Depth d(*this);
    expect(P_LPAREN, "(");
    Func child(m_ss);
    child.parent = m_fs;
    child.p->name = name;
    m_fs = &child;
    declareLocal(Value());
    if (tok().t != P_RPAREN) {
      do {
        Value param = expectIdent();
        declareLocal(std::move(param));
      } while (accept(P_COMMA));
    }
    expect(P_RPAREN, ")");
    // `this` is counted, so function f(a, b) has 3 parameters.
    child.p->nparams = static_cast<uint32_t>(child.locals.size());
    statement();
    emit(OP_RETURNNULL);
    finish(child);
    m_fs = child.parent;
    std::vector<Value>& funcs = m_fs->p->funcs;
    if (funcs.size() >= kMaxArg) error("too many functions");
    funcs.push_back(child.protoValue);
    emit(OP_CLOSURE, static_cast<uint32_t>(funcs.size() - 1));
  }

  // --- expressions ---
  void expression() { discharge(assignment()); }

  // Turns a place into one value on the stack; the instruction for a field uses up the object, and
  // the key if there is one.
  void discharge(const Exp& e) {
    switch (e.kind) {
      case Exp::Stack: break;
      case Exp::Local: emit(OP_PUSHLOCAL, e.arg); break;
      case Exp::FieldK: emit(OP_GETK, e.arg); break;
      case Exp::Field: emit(OP_GET); break;
      case Exp::Env: emit(OP_GETENV, e.arg); break;
    }
  }

  static Op arithOf(Tok t) {
    switch (t) {
      case P_PLUSEQ: return OP_ADD;
      case P_MINUSEQ: return OP_SUB;
      case P_MULEQ: return OP_MUL;
      case P_DIVEQ: return OP_DIV;
      default: return OP_MOD;
    }
  }

  // The left side is parsed as an expression but not discharged, so its object and key already
  // wait on the stack. The right side is a full expression, which makes a = b = 1 group from the
  // right, and each assignment leaves its value as the result.
  Exp assignment() {
    Depth d(*this);
    const Exp e = ternary();
    const Tok op = tok().t;
    if (op != P_ASSIGN && op != P_NEWSLOT && op != P_PLUSEQ && op != P_MINUSEQ && op != P_MULEQ && op != P_DIVEQ &&
        op != P_MODEQ)
      return e;
    if (e.kind == Exp::Stack) error("cannot assign to this expression");
    next();
    if (op == P_NEWSLOT) {
      switch (e.kind) {
        case Exp::Local: error("'<-' cannot create a local variable");
        case Exp::Env: expression(); emit(OP_NEWSLOTENV, e.arg); break;
        case Exp::FieldK: expression(); emit(OP_NEWSLOTK, e.arg); break;
        default: expression(); emit(OP_NEWSLOT); break;
      }
    } else if (op == P_ASSIGN) {
      switch (e.kind) {
        case Exp::Local: expression(); emit(OP_SETLOCAL, e.arg); break;
        case Exp::Env: expression(); emit(OP_SETENV, e.arg); break;
        case Exp::FieldK: expression(); emit(OP_SETK, e.arg); break;
        default: expression(); emit(OP_SET); break;
      }
    } else {
      const Op arith = arithOf(op);
      switch (e.kind) {
        case Exp::Local:
          emit(OP_PUSHLOCAL, e.arg);
          expression();
          emit(arith);
          emit(OP_SETLOCAL, e.arg);
          break;
        case Exp::Env:
          emit(OP_GETENV, e.arg);
          expression();
          emit(arith);
          emit(OP_SETENV, e.arg);
          break;
        case Exp::FieldK:
          // One copy of the object is for reading and one for writing, so the object expression
          // runs once. For t.n += 2 the stack goes from t to t t, t n, t n 2, t sum, and SETK
          // leaves the sum.
          emit(OP_DUP);
          emit(OP_GETK, e.arg);
          expression();
          emit(arith);
          emit(OP_SETK, e.arg);
          break;
        default:
          // As above, but object and key are both needed twice.
          emit(OP_DUP2);
          emit(OP_GET);
          expression();
          emit(arith);
          emit(OP_SET);
          break;
      }
    }
    return Exp{Exp::Stack, 0};
  }

  Exp ternary() {
    const Exp e = binary(0);
    if (tok().t != P_QUESTION) return e;
    discharge(e);
    next();
    // Each branch leaves one value and only one branch runs, so the paths meet at the same stack
    // height, as checkCode() demands.
    const std::size_t toElse = emit(OP_JZ);
    expression();
    const std::size_t toEnd = emit(OP_JMP);
    expect(P_COLON, ":");
    patchHere(toElse);
    expression();
    patchHere(toEnd);
    return Exp{Exp::Stack, 0};
  }

  // A larger number binds tighter, and 0 means that the token is no binary operator, which ends
  // the loop in binary().
  static int precedence(Tok t) {
    switch (t) {
      case P_OR: return 1;
      case P_AND:
      case K_IN: return 2;
      case P_BOR: return 3;
      case P_BXOR: return 4;
      case P_BAND: return 5;
      case P_EQ:
      case P_NE:
      case P_CMP3: return 6;
      case P_LT:
      case P_LE:
      case P_GT:
      case P_GE: return 7;
      case P_SHL:
      case P_SHR:
      case P_USHR: return 8;
      case P_PLUS:
      case P_MINUS: return 9;
      case P_MUL:
      case P_DIV:
      case P_MOD: return 10;
      default: return 0;
    }
  }

  static Op binaryOp(Tok t) {
    switch (t) {
      case K_IN: return OP_IN;
      case P_BOR: return OP_BOR;
      case P_BXOR: return OP_BXOR;
      case P_BAND: return OP_BAND;
      case P_EQ: return OP_EQ;
      case P_NE: return OP_NE;
      case P_CMP3: return OP_CMP3;
      case P_LT: return OP_LT;
      case P_LE: return OP_LE;
      case P_GT: return OP_GT;
      case P_GE: return OP_GE;
      case P_SHL: return OP_SHL;
      case P_SHR: return OP_SHR;
      case P_USHR: return OP_USHR;
      case P_PLUS: return OP_ADD;
      case P_MINUS: return OP_SUB;
      case P_MUL: return OP_MUL;
      case P_DIV: return OP_DIV;
      default: return OP_MOD;
    }
  }

  // Precedence climbing: the right operand takes only operators that bind tighter than the current
  // one. In 8 - 3 - 2 the inner call has minimum 9, reads 3 and returns at the second minus, so
  // the result is (8 - 3) - 2.
  Exp binary(int minPrecedence) {
    Exp e = unary();
    for (;;) {
      const Tok op = tok().t;
      const int p = precedence(op);
      if (p <= minPrecedence) return e;
      next();
      discharge(e);
      if (op == P_AND || op == P_OR) {
        // When the left side decides the result, the jump keeps it as the value and skips the
        // right side; otherwise it is dropped and the right side takes its place.
        const std::size_t skip = emit(op == P_AND ? OP_JZKEEP : OP_JNZKEEP);
        discharge(binary(p));
        patchHere(skip);
      } else {
        discharge(binary(p));
        emit(binaryOp(op));
      }
      e = Exp{Exp::Stack, 0};
    }
  }

  // The lowest bit of the operand tells -- from ++: slot 3 with -- gives 3 << 1 | 1 = 7. Prefix
  // and postfix use separate instructions.
  void increment(const Exp& e, bool prefix, bool decrement) {
    const uint32_t dec = decrement ? 1 : 0;
    switch (e.kind) {
      case Exp::Stack: error("++ and -- need a variable or a slot");
      case Exp::Local: emit(prefix ? OP_INCLOCAL : OP_PINCLOCAL, e.arg << 1 | dec); break;
      case Exp::Env: emit(prefix ? OP_INCENV : OP_PINCENV, e.arg << 1 | dec); break;
      case Exp::FieldK:
        // INC and PINC expect object and key on the stack, so a constant key is pushed to match
        // the indexed form.
        emit(OP_PUSHK, e.arg);
        emit(prefix ? OP_INC : OP_PINC, dec);
        break;
      case Exp::Field: emit(prefix ? OP_INC : OP_PINC, dec); break;
    }
  }

  Exp unary() {
    Depth d(*this);
    const Tok t = tok().t;
    switch (t) {
      case P_MINUS:
      case P_NOT:
      case P_BNOT:
      case K_TYPEOF: {
        next();
        // The operand is a whole unary expression with its postfix parts, so -a.b negates the
        // field.
        discharge(unary());
        if (t == P_MINUS) {
          if (!foldNegation()) emit(OP_NEG);
        } else {
          emit(t == P_NOT ? OP_NOT : (t == P_BNOT ? OP_BNOT : OP_TYPEOF));
        }
        return Exp{Exp::Stack, 0};
      }
      case P_INC:
      case P_DEC:
        next();
        increment(unary(), true, t == P_DEC);
        return Exp{Exp::Stack, 0};
      default:
        return postfix(primary());
    }
  }

  // Each further step first reads the place before it, and the last one stays open. For a.b.c this
  // emits GETENV a and GETK b, and c comes back as a FieldK that can still be assigned or called.
  Exp postfix(Exp e) {
    for (;;) {
      switch (tok().t) {
        case P_DOT: {
          next();
          Value name = expectIdent();
          discharge(e);
          e = Exp{Exp::FieldK, constant(name)};
          break;
        }
        case P_LBRACK:
          // On a new line a [ starts the next [key] = value of a table, not an index.
          if (tok().newlineBefore) return e;
          next();
          discharge(e);
          expression();
          expect(P_RBRACK, "]");
          e = Exp{Exp::Field, 0};
          break;
        case P_LPAREN:
          call(e);
          e = Exp{Exp::Stack, 0};
          break;
        case P_INC:
        case P_DEC:
          // On a new line the ++ or -- belongs to the next statement.
          if (tok().newlineBefore) return e;
          increment(e, false, tok().t == P_DEC);
          next();
          e = Exp{Exp::Stack, 0};
          break;
        default:
          return e;
      }
    }
  }

  // Puts the function and then `this` below the arguments, the order CALL relies on. A field call
  // gets both from GETMETHOD or GETMETHODK; for a plain name or any other value the caller's own
  // `this` in slot 0 is passed on.
  void call(const Exp& e) {
    switch (e.kind) {
      case Exp::Local:
        emit(OP_PUSHLOCAL, e.arg);
        emit(OP_PUSHLOCAL, 0);
        break;
      case Exp::Env:
        emit(OP_GETENV, e.arg);
        emit(OP_PUSHLOCAL, 0);
        break;
      case Exp::FieldK: emit(OP_GETMETHODK, e.arg); break;
      case Exp::Field: emit(OP_GETMETHOD); break;
      case Exp::Stack: emit(OP_PUSHLOCAL, 0); break;
    }
    next();
    uint32_t n = 0;
    if (tok().t != P_RPAREN) {
      do {
        expression();
        // The same bound that checkCode() sets for CALL, reported here with a position in the
        // text.
        if (++n > kMaxCallArgs) error("too many arguments");
      } while (accept(P_COMMA));
    }
    expect(P_RPAREN, ")");
    emit(OP_CALL, n);
  }

  Exp primary() {
    switch (tok().t) {
      case T_INT:
        pushInt(tok().i);
        next();
        break;
      case T_FLOAT:
        pushConst(Value::number(tok().f));
        next();
        break;
      case T_STRING:
        emit(OP_PUSHK, constant(tok().s));
        next();
        break;
      case K_NULL:
        emit(OP_PUSHNULL);
        next();
        break;
      case K_TRUE:
      case K_FALSE:
        emit(tok().t == K_TRUE ? OP_PUSHTRUE : OP_PUSHFALSE);
        next();
        break;
      case K_THIS:
        next();
        return Exp{Exp::Local, 0};
      case T_IDENT: return identifier();
      case P_DCOLON: {
        next();
        Value name = expectIdent();
        // The name becomes a field of the root table, so locals and constants of the same name are
        // passed over.
        emit(OP_PUSHROOT);
        return Exp{Exp::FieldK, constant(name)};
      }
      case P_LPAREN:
        next();
        expression();
        expect(P_RPAREN, ")");
        break;
      case P_LBRACK: arrayLiteral(); break;
      case P_LBRACE: tableLiteral(); break;
      case K_FUNCTION:
        next();
        functionBody(m_ss.newString("(anonymous)"));
        break;
      case K_RESERVED: error("'" + std::string(tok().word) + "' is not supported");
      case T_EOF: error("expression expected before the end of the text");
      default: error("expression expected");
    }
    return Exp{Exp::Stack, 0};
  }

  // A name is tried as a local first, then as a constant or enum, and otherwise left to a lookup
  // by name at run time. A local therefore hides a constant of the same name.
  Exp identifier() {
    Value name = std::move(tok().s);
    next();
    const std::size_t slot = findLocal(name);
    if (slot != kNone) return Exp{Exp::Local, static_cast<uint32_t>(slot)};
    if (const Value* c = consts().find(name)) {
      if (c->type != OT_TABLE) {
        pushConst(*c);
        return Exp{Exp::Stack, 0};
      }
      const Value table = *c;
      // The name of an enum is no value by itself, so a member must follow.
      expect(P_DOT, ". after the name of an enum");
      Value member = expectIdent();
      const Value* v = table.as<Table>()->find(member);
      if (v == nullptr) error("the enum has no member '" + std::string(member.as<String>()->view()) + "'");
      pushConst(*v);
      return Exp{Exp::Stack, 0};
    }
    return Exp{Exp::Env, constant(name)};
  }

  // NEWARRAY is emitted before the number of items is known and gets it patched in. Commas are
  // optional, so [1 2] has two items, but [1 -2] has one, the difference -1.
  void arrayLiteral() {
    next();
    const std::size_t at = emit(OP_NEWARRAY);
    std::size_t n = 0;
    while (tok().t != P_RBRACK) {
      if (tok().t == T_EOF) error("expected ] before the end of the text");
      expression();
      emit(OP_APPEND);
      ++n;
      accept(P_COMMA);
    }
    next();
    patch(at, std::min<std::size_t>(n, kMaxArg));
  }

  // The table stays on the stack while each entry is stored into it. An entry is a function with
  // its name, a computed key in brackets, or a plain name; commas between them are optional.
  void tableLiteral() {
    next();
    const std::size_t at = emit(OP_NEWTABLE);
    std::size_t n = 0;
    while (tok().t != P_RBRACE) {
      switch (tok().t) {
        case T_EOF: error("expected } before the end of the text");
        case K_FUNCTION: {
          next();
          Value name = expectIdent();
          functionBody(name);
          emit(OP_TABLESLOTK, constant(name));
          break;
        }
        case P_LBRACK:
          next();
          expression();
          expect(P_RBRACK, "]");
          expect(P_ASSIGN, "=");
          expression();
          emit(OP_TABLESLOT);
          break;
        default: {
          Value name = expectIdent();
          expect(P_ASSIGN, "=");
          expression();
          emit(OP_TABLESLOTK, constant(name));
          break;
        }
      }
      ++n;
      accept(P_COMMA);
    }
    next();
    patch(at, std::min<std::size_t>(n, kMaxArg));
  }

  State& m_ss;
  Lexer m_lex;
  // The function that receives code at the moment. It points to a Func on the native stack of
  // run() or functionBody().
  Func* m_fs = nullptr;
  int m_depth = 0;
};

}  // namespace

// proto is set only on success and error only on failure. An error reads name:line:column:
// message. Constants and enums defined before the error stay in the State.
bool compileScript(State& ss, const char* text, std::size_t length, std::string_view sourceName, Value& proto,
                   std::string& error) {
  try {
    Compiler c(ss, text, length);
    c.sourceName = ss.newString(sourceName);
    proto = c.run();
    return true;
  } catch (const CompileError& e) {
    error = std::string(sourceName) + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
  } catch (const std::bad_alloc&) {
    error = std::string(sourceName) + ": out of memory";
  }
  return false;
}

}  // namespace sq
