#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SqValue.h"

namespace sq {

class State;

enum Tok : uint8_t {
  T_EOF,
  T_IDENT,
  T_INT,
  T_FLOAT,
  T_STRING,
  K_LOCAL,
  K_CONST,
  K_ENUM,
  K_FUNCTION,
  K_IF,
  K_ELSE,
  K_WHILE,
  K_DO,
  K_FOR,
  K_FOREACH,
  K_IN,
  K_RETURN,
  K_BREAK,
  K_CONTINUE,
  K_NULL,
  K_TRUE,
  K_FALSE,
  K_THIS,
  K_TYPEOF,
  K_RESERVED,  // a word of the language this build does not take
  P_LPAREN,
  P_RPAREN,
  P_LBRACK,
  P_RBRACK,
  P_LBRACE,
  P_RBRACE,
  P_COMMA,
  P_SEMI,
  P_DOT,
  P_COLON,
  P_DCOLON,
  P_QUESTION,
  P_ASSIGN,
  P_NEWSLOT,
  P_PLUSEQ,
  P_MINUSEQ,
  P_MULEQ,
  P_DIVEQ,
  P_MODEQ,
  P_PLUS,
  P_MINUS,
  P_MUL,
  P_DIV,
  P_MOD,
  P_INC,
  P_DEC,
  P_EQ,
  P_NE,
  P_LT,
  P_LE,
  P_GT,
  P_GE,
  P_CMP3,
  P_AND,
  P_OR,
  P_NOT,
  P_BAND,
  P_BOR,
  P_BXOR,
  P_BNOT,
  P_SHL,
  P_SHR,
  P_USHR,
};

struct CompileError {
  std::string message;
  uint32_t line;
  uint32_t column;
};

struct Token {
  Tok t = T_EOF;
  bool newlineBefore = false;
  uint32_t line = 1;
  uint32_t column = 1;
  SQInteger i = 0;
  SQFloat f = 0;
  Value s;                // T_IDENT and T_STRING: the interned text
  std::string_view word;  // K_RESERVED: the word
};

// Splits script text into tokens. A 0 byte ends the text, as the end of the buffer does.
class Lexer {
public:
  Lexer(State& ss, const char* text, std::size_t length);

  void next();
  [[noreturn]] void error(const std::string& message) const;
  [[noreturn]] void errorAt(const std::string& message, uint32_t line, uint32_t column) const;

  Token tok;

private:
  uint32_t column() const { return static_cast<uint32_t>(m_p - m_lineStart) + 1; }
  void skipSpaceAndComments();
  void lexNumber();
  void lexString(char quote);
  void lexVerbatim();
  void lexIdent();
  // The character of an escape, or kEscapeWritten when it went into m_buf itself.
  int escape();
  static constexpr int kEscapeWritten = -1;
  uint32_t hexDigits(int most, const char* what);
  void appendUtf8(uint32_t cp);
  bool exponentAt(const char* p) const;

  State& m_ss;
  const char* m_p;
  const char* m_end;
  const char* m_lineStart;
  uint32_t m_line = 1;
  std::string m_buf;
};

}  // namespace sq
