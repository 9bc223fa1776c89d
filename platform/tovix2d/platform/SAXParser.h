#pragma once

#include <cstddef>
#include <string>

namespace tovix2d {

// Receives what the SAX parser reads, in document order.
class SAXDelegator {
public:
  virtual ~SAXDelegator() = default;
  // atts alternates attribute names and values and ends with a null entry.
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  // Character data with the entities resolved; not zero-terminated.
  virtual void textHandler(void* ctx, const char* s, std::size_t len) = 0;
};

// A small forgiving XML reader for the engine's markup (rich text, property lists, tile maps).
// It accepts several top-level elements and text outside them, and it reads a start tag whose
// first word runs into "=" (the layout tool's <color=#ff0000>) as one element whose name is
// the whole tag text; its end tag may then give the name alone (</color>). Comments,
// processing instructions and the document type are skipped. A malformed document stops the
// parse: what came before it has been delivered, and parse answers false with the reason in
// getLastError().
class SAXParser {
public:
  // Deeper nesting is refused as malformed.
  static constexpr std::size_t kMaxDepth = 1024;

  SAXParser() = default;

  // Only UTF-8 is read; any other encoding answers false.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator* delegator) { m_delegator = delegator; }

  // Bytes past dataLength are never read; zero bytes at the end are ignored.
  bool parse(const char* xmlData, std::size_t dataLength);
  // The file through the engine's file utilities.
  bool parse(const std::string& filename);
  // The same over a buffer the caller lends for the parse; the buffer is left unchanged.
  bool parseIntrusive(char* xmlData, std::size_t dataLength);

  const std::string& getLastError() const { return m_lastError; }

private:
  SAXDelegator* m_delegator = nullptr;
  std::string m_lastError;
};

}  // namespace tovix2d
