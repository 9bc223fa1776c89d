/*
 * Reads and edits records in the XML tree through light handles made of an owner and an element. A
 * value becomes decimal text in a child element with a TYPE attribute, and a list becomes
 * comma-terminated items; loading parses the same text back. The owner's mode picks the direction
 * in PrivateSaveValue, while the other methods ignore it. New names and texts go through the
 * owner's string pool, and the helpers release the old text before storing another, which keeps
 * the use counts balanced.
 */
#include "Data/VersionSave/VersionSaveNode.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Data/VersionSave/VersionSave.h"

namespace Vop {

namespace {

using Node = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;

const char kTypeName[] = "TYPE";
// setType indexes this with the TYPE value, so the order has to follow the enum and a new type
// needs an entry here.
const char* const kTypeTexts[] = {
    "signed char",  "signed short", "signed int",  "signed long long int", "unsigned char",
    "unsigned short", "unsigned int", "unsigned long long int", "char", "char16_t",
    "float",        "double",       "bool",
};
constexpr int kTypeCount = static_cast<int>(sizeof kTypeTexts / sizeof kTypeTexts[0]);

// Has to pass before setType, which indexes the text table unchecked, and before sizeOf, which
// gives 0 for an unknown type.
bool validType(VersionSaveNode::TYPE type) { return type >= 0 && type < kTypeCount; }

// Byte size of one value of a type, to step through a caller's array.
std::size_t sizeOf(VersionSaveNode::TYPE type) {
  switch (type) {
    case VersionSaveNode::TYPE_S8:
    case VersionSaveNode::TYPE_U8:
    case VersionSaveNode::TYPE_CHAR:
      return 1;
    case VersionSaveNode::TYPE_S16:
    case VersionSaveNode::TYPE_U16:
    case VersionSaveNode::TYPE_CHAR16:
      return 2;
    case VersionSaveNode::TYPE_S32:
    case VersionSaveNode::TYPE_U32:
    case VersionSaveNode::TYPE_FLOAT:
      return 4;
    case VersionSaveNode::TYPE_S64:
    case VersionSaveNode::TYPE_U64:
    case VersionSaveNode::TYPE_DOUBLE:
      return 8;
    case VersionSaveNode::TYPE_BOOL:
      return sizeof(bool);
  }
  return 0;
}

// A byte copy works at any alignment and lets the bits of a float be read as an integer.
template <class T>
T load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void store(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

std::string formatValue(VersionSaveNode::TYPE type, const void* p) {
  char buf[32];
  switch (type) {
    case VersionSaveNode::TYPE_S8:
    case VersionSaveNode::TYPE_CHAR:
      std::snprintf(buf, sizeof buf, "%d", static_cast<int>(load<signed char>(p)));
      break;
    case VersionSaveNode::TYPE_S16:
      std::snprintf(buf, sizeof buf, "%d", static_cast<int>(load<std::int16_t>(p)));
      break;
    case VersionSaveNode::TYPE_S32:
      std::snprintf(buf, sizeof buf, "%" PRId32, load<std::int32_t>(p));
      break;
    case VersionSaveNode::TYPE_S64:
      std::snprintf(buf, sizeof buf, "%" PRId64, load<std::int64_t>(p));
      break;
    case VersionSaveNode::TYPE_U8:
      std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(load<std::uint8_t>(p)));
      break;
    case VersionSaveNode::TYPE_U16:
    case VersionSaveNode::TYPE_CHAR16:
      std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(load<std::uint16_t>(p)));
      break;
    case VersionSaveNode::TYPE_U32:
      std::snprintf(buf, sizeof buf, "%" PRIu32, load<std::uint32_t>(p));
      break;
    case VersionSaveNode::TYPE_U64:
      std::snprintf(buf, sizeof buf, "%" PRIu64, load<std::uint64_t>(p));
      break;
    case VersionSaveNode::TYPE_FLOAT:
      // Floats are written as their bit pattern, so 1.0f becomes 1065353216 and comes back
      // exactly, without rounding or locale effects.
      std::snprintf(buf, sizeof buf, "%" PRId32, load<std::int32_t>(p));
      break;
    case VersionSaveNode::TYPE_DOUBLE:
      std::snprintf(buf, sizeof buf, "%" PRId64, load<std::int64_t>(p));
      break;
    case VersionSaveNode::TYPE_BOOL: {
      // A byte copy: a bool holding something other than 0 or 1 must not be loaded as bool.
      const unsigned char raw = load<unsigned char>(p);
      std::snprintf(buf, sizeof buf, "%d", raw != 0 ? 1 : 0);
      break;
    }
    default:
      buf[0] = '\0';
  }
  return buf;
}

// For the numeric types, text without a leading number gives 0, and narrowing keeps the low bits:
// 300 read as an unsigned char is 44.
void parseValue(VersionSaveNode::TYPE type, const char* text, void* p) {
  const long long s = std::strtoll(text, nullptr, 10);
  // Parsed separately because strtoll stops at 9223372036854775807. strtoull also accepts a minus
  // sign, so a char written as -1 comes back as byte 0xFF.
  const unsigned long long u = std::strtoull(text, nullptr, 10);
  switch (type) {
    case VersionSaveNode::TYPE_S8:
      store(p, static_cast<signed char>(s));
      break;
    case VersionSaveNode::TYPE_S16:
      store(p, static_cast<std::int16_t>(s));
      break;
    case VersionSaveNode::TYPE_S32:
    case VersionSaveNode::TYPE_FLOAT:
      store(p, static_cast<std::int32_t>(s));
      break;
    case VersionSaveNode::TYPE_S64:
    case VersionSaveNode::TYPE_DOUBLE:
      store(p, static_cast<std::int64_t>(s));
      break;
    case VersionSaveNode::TYPE_U8:
    case VersionSaveNode::TYPE_CHAR:
      store(p, static_cast<std::uint8_t>(u));
      break;
    case VersionSaveNode::TYPE_U16:
    case VersionSaveNode::TYPE_CHAR16:
      store(p, static_cast<std::uint16_t>(u));
      break;
    case VersionSaveNode::TYPE_U32:
      store(p, static_cast<std::uint32_t>(u));
      break;
    case VersionSaveNode::TYPE_U64:
      store(p, static_cast<std::uint64_t>(u));
      break;
    case VersionSaveNode::TYPE_BOOL:
      // Only the first character counts: a leading 0 is false, other text is true.
      store(p, text[0] != '0');
      break;
  }
}

// The elements of a value list "a,b,c,"; a single value without comma is one element.
std::vector<std::string> splitList(const char* text) {
  std::vector<std::string> items;
  std::string cur;
  bool open = false;
  for (const char* c = text; *c; ++c) {
    if (*c == ',') {
      items.push_back(cur);
      cur.clear();
      open = false;
    } else {
      cur += *c;
      open = true;
    }
  }
  // Adds a last item that has no comma, so "1,2" and "1,2," both give two items, while an empty
  // text gives none.
  if (open) items.push_back(cur);
  return items;
}

// Ends each item with a comma, as splitList expects, so even an empty last item survives a round
// trip.
std::string joinList(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& i : items) {
    text += i;
    text += ',';
  }
  return text;
}

// "item" and 3 give "item:3". Lookup and insertion share this form, and the result is cut at 511
// characters, index included.
std::string recordName(const char* name, int index) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s:%d", name ? name : "", index);
  return buf;
}

Node* findChild(Node* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  return parent->first_node(name.c_str(), name.size());
}

// Takes a string of its own, since releasing the old value can free the pooled copy before the new
// one is inserted. RemoveStr ignores a value that still points into the parsed buffer.
void setText(VersionSave& save, Node* node, const std::string& text) {
  save.RemoveStr(node->value());
  node->value(save.InsertStr(text.c_str()));
}

void setName(VersionSave& save, Node* node, const std::string& name) {
  save.RemoveStr(node->name());
  node->name(save.InsertStr(name.c_str()));
}

// Loading goes by the type the caller passes; this attribute only records what was written last.
void setType(VersionSave& save, Node* node, VersionSaveNode::TYPE type) {
  const char* text = kTypeTexts[type];
  Attribute* a = node->first_attribute(kTypeName);
  if (a && std::strcmp(a->value(), text) == 0) return;
  if (a) {
    save.RemoveStr(a->name());
    save.RemoveStr(a->value());
    node->remove_attribute(a);
  }
  rapidxml::xml_document<char>* doc = save.GetDocument();
  node->append_attribute(doc->allocate_attribute(save.InsertStr(kTypeName), save.InsertStr(text)));
}

// Gives back every pooled text of an element and everything under it.
void releaseTexts(VersionSave& save, Node* node) {
  // Afterwards these pointers may be stale, so the callers unlink the element at once.
  save.RemoveStr(node->name());
  save.RemoveStr(node->value());
  for (Attribute* a = node->first_attribute(); a; a = a->next_attribute()) {
    save.RemoveStr(a->name());
    save.RemoveStr(a->value());
  }
  for (Node* c = node->first_node(); c; c = c->next_sibling()) releaseTexts(save, c);
}

// A deep copy whose texts are pooled again, so that either copy can be removed alone.
Node* cloneNode(VersionSave& save, const Node* source) {
  rapidxml::xml_document<char>* doc = save.GetDocument();
  // Texts are inserted anew, raising their use counts, because rapidxml's own clone_node would
  // share the pointers without counting them.
  Node* copy = doc->allocate_node(source->type(), save.InsertStr(source->name()), save.InsertStr(source->value()));
  for (const Attribute* a = source->first_attribute(); a; a = a->next_attribute()) {
    copy->append_attribute(doc->allocate_attribute(save.InsertStr(a->name()), save.InsertStr(a->value())));
  }
  for (const Node* c = source->first_node(); c; c = c->next_sibling()) copy->append_node(cloneNode(save, c));
  return copy;
}

// Counts a node as inside itself, so AddChildNode also refuses to append a node to itself.
bool isInside(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n; n = n->parent()) {
    if (n == ancestor) return true;
  }
  return false;
}

}  // namespace

VersionSaveNode VersionSaveNode::GetChild(const char* name, int index) const {
  if (IsEmpty()) return {};
  Node* child = findChild(m_node, recordName(name, index));
  return child ? VersionSaveNode(m_save, child) : VersionSaveNode();
}

// An existing record of that name and index gives an empty handle; GetChild is the way to reach
// it.
VersionSaveNode VersionSaveNode::AddChild(const char* name, int index) {
  if (IsEmpty()) return {};
  const std::string full = recordName(name, index);
  if (findChild(m_node, full)) return {};
  Node* child = m_save->GetDocument()->allocate_node(rapidxml::node_element, m_save->InsertStr(full.c_str()));
  m_node->append_node(child);
  return VersionSaveNode(m_save, child);
}

void VersionSaveNode::RemoveChild(const char* name, int index) {
  if (IsEmpty()) return;
  Node* child = findChild(m_node, recordName(name, index));
  if (!child) return;
  releaseTexts(*m_save, child);
  m_node->remove_node(child);
}

// One call serves both directions. In read mode a missing element leaves the caller's variable as
// it was, so its default survives; in write mode the element is created or overwritten.
void VersionSaveNode::PrivateSaveValue(const char* name, TYPE type, void* data) {
  if (IsEmpty() || name == nullptr || data == nullptr || !validType(type)) return;
  Node* value = findChild(m_node, name);
  if (m_save->GetMode() == VersionSave::MODE_READ) {
    if (value) parseValue(type, value->value(), data);
    return;
  }
  if (!value) {
    value = m_save->GetDocument()->allocate_node(rapidxml::node_element, m_save->InsertStr(name));
    m_node->append_node(value);
  }
  setText(*m_save, value, formatValue(type, data));
  setType(*m_save, value, type);
}

// List form: reading stops at the shorter of count and the stored items, so count 4 with "7,8,"
// fills two elements and leaves two. Writing replaces the whole list, and count 0 stores an empty
// text.
void VersionSaveNode::PrivateSaveValue(const char* name, TYPE type, void* data, int count) {
  if (IsEmpty() || name == nullptr || data == nullptr || !validType(type) || count < 0) return;
  auto* bytes = static_cast<unsigned char*>(data);
  const std::size_t step = sizeOf(type);
  Node* value = findChild(m_node, name);
  if (m_save->GetMode() == VersionSave::MODE_READ) {
    if (!value) return;
    const std::vector<std::string> items = splitList(value->value());
    for (int i = 0; i < count && static_cast<std::size_t>(i) < items.size(); ++i) {
      parseValue(type, items[i].c_str(), bytes + step * i);
    }
    return;
  }
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += formatValue(type, bytes + step * i);
    text += ',';
  }
  if (!value) {
    value = m_save->GetDocument()->allocate_node(rapidxml::node_element, m_save->InsertStr(name));
    m_node->append_node(value);
  }
  setText(*m_save, value, text);
  setType(*m_save, value, type);
}

// Reads one item in either mode; a missing element or an index past the list leaves data
// unchanged.
void VersionSaveNode::PrivateGetValue(const char* name, void* data, TYPE type, int index) const {
  if (IsEmpty() || name == nullptr || data == nullptr || !validType(type) || index < 0) return;
  const Node* value = findChild(m_node, name);
  if (!value) return;
  const std::vector<std::string> items = splitList(value->value());
  if (static_cast<std::size_t>(index) >= items.size()) return;
  // formatValue writes at most 20 characters, as in -9223372036854775808, so its items fit with
  // the terminator.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%s", items[index].c_str());
  parseValue(type, buf, data);
}

// Sets one item and rewrites the list, in either mode. Gaps are filled with "0": putting 9 at
// index 3 of "5," gives "5,0,0,9,".
void VersionSaveNode::PrivateAddValue(const char* name, const void* data, TYPE type, int index) {
  if (IsEmpty() || name == nullptr || data == nullptr || !validType(type) || index < 0) return;
  Node* value = findChild(m_node, name);
  std::vector<std::string> items;
  if (value) {
    items = splitList(value->value());
  } else {
    value = m_save->GetDocument()->allocate_node(rapidxml::node_element, m_save->InsertStr(name));
    m_node->append_node(value);
  }
  if (items.size() <= static_cast<std::size_t>(index)) items.resize(static_cast<std::size_t>(index) + 1, "0");
  items[index] = formatValue(type, data);
  setText(*m_save, value, joinList(items));
  setType(*m_save, value, type);
}

// Cuts the list or pads it with "0" and leaves the type alone: "5" resized to 2 becomes "5,0,". A
// missing element is not created.
void VersionSaveNode::ResizeValue(const char* name, int count) {
  if (IsEmpty() || name == nullptr || count < 0) return;
  Node* value = findChild(m_node, name);
  if (!value) return;
  std::vector<std::string> items = splitList(value->value());
  items.resize(static_cast<std::size_t>(count), "0");
  setText(*m_save, value, joinList(items));
}

// Takes the plain element name, so a record is matched only when the name includes its index, as
// in "item:3".
void VersionSaveNode::RemoveValue(const char* name) {
  if (IsEmpty() || name == nullptr) return;
  Node* value = findChild(m_node, name);
  if (!value) return;
  releaseTexts(*m_save, value);
  m_node->remove_node(value);
}

// Does not check for an element already called newName; lookups then find whichever comes first.
void VersionSaveNode::RenameValue(const char* oldName, const char* newName) {
  if (IsEmpty() || oldName == nullptr || newName == nullptr) return;
  Node* value = findChild(m_node, oldName);
  if (value) setName(*m_save, value, newName);
}

// Gives an empty string instead of null. The pointer belongs to the tree and can go stale once the
// attribute is replaced.
const char* VersionSaveNode::GetAttribute(const char* name) const {
  if (IsEmpty() || name == nullptr) return "";
  const Attribute* a = m_node->first_attribute(name);
  return a ? a->value() : "";
}

// The copy has no parent until AddChildNode or AddSiblingNode links it, and lookups do not find it
// before that.
VersionSaveNode VersionSaveNode::Duplicate(const char* name) const {
  if (IsEmpty() || name == nullptr) return {};
  Node* copy = cloneNode(*m_save, m_node);
  setName(*m_save, copy, name);
  return VersionSaveNode(m_save, copy);
}

VersionSaveNode VersionSaveNode::Duplicate(const char* name, int index) const {
  if (IsEmpty() || name == nullptr) return {};
  Node* copy = cloneNode(*m_save, m_node);
  setName(*m_save, copy, recordName(name, index));
  return VersionSaveNode(m_save, copy);
}

void VersionSaveNode::AddChildNode(VersionSaveNode node) {
  // Only a detached element of the same tree, and never into its own subtree.
  if (IsEmpty() || node.IsEmpty() || node.m_save != m_save || node.m_node->parent() != nullptr) return;
  // Appending an ancestor would close a loop that the recursive walks could not leave.
  if (isInside(m_node, node.m_node)) return;
  m_node->append_node(node.m_node);
}

// Appends at the end of the parent's children, not directly after this node; a detached node has
// no parent, so the call does nothing.
void VersionSaveNode::AddSiblingNode(VersionSaveNode node) {
  if (IsEmpty() || m_node->parent() == nullptr) return;
  VersionSaveNode(m_save, m_node->parent()).AddChildNode(node);
}

// Sets the name as given: without ":index" in it, GetChild no longer finds the node.
void VersionSaveNode::RenameNode(const char* name) {
  if (IsEmpty() || name == nullptr) return;
  setName(*m_save, m_node, name);
}

void VersionSaveNode::RenameNode(const char* name, int index) {
  if (IsEmpty() || name == nullptr) return;
  setName(*m_save, m_node, recordName(name, index));
}

}  // namespace Vop
