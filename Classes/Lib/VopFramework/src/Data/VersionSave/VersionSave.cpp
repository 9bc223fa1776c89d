/*
 * Owns an XML tree and the pooled texts its nodes point to. CreateTree clears earlier state, then
 * either parses the caller's buffer or builds a root carrying the version, and TopNode gives the
 * entry to the tree. The nodes reach back here for the document's allocator, the mode and the
 * string pool.
 */
#include "Data/VersionSave/VersionSave.h"

#include <cstdlib>
#include <map>
#include <string>

#include "Data/VersionSave/VersionSaveNode.h"

namespace Vop {

namespace {
const char kRootName[] = "TextSaveData";
const char kVersionName[] = "VERSION";
}  // namespace

struct VersionSave::Impl {
  explicit Impl(MODE m) : mode(m) {}
  MODE mode;
  std::unique_ptr<rapidxml::xml_document<char>> document;
  rapidxml::xml_node<char>* top = nullptr;
  int fileVersion = 0;
  int structVersion = 0;
  // Text to use count. Map entries do not move, so a key's c_str() stays valid until its entry is
  // erased.
  std::map<std::string, int> pool;
};

VersionSave::VersionSave(MODE mode) : m_impl(std::make_unique<Impl>(mode)) {}

VersionSave::~VersionSave() = default;

// Invalidates node handles and pooled pointers given out before; structVersion and the mode stay.
void VersionSave::ClearTree() {
  m_impl->top = nullptr;
  m_impl->document.reset();
  m_impl->pool.clear();
  m_impl->fileVersion = 0;
}

bool VersionSave::CreateTree(int structVersion, char* text) {
  ClearTree();
  m_impl->structVersion = structVersion;
  auto document = std::make_unique<rapidxml::xml_document<char>>();
  if (m_impl->mode == MODE_READ) {
    if (text == nullptr) return false;
    try {
      // Without data nodes an element's text sits in its value alone, so replacing the value is
      // enough to change it.
      document->parse<rapidxml::parse_no_data_nodes | rapidxml::parse_validate_closing_tags>(text);
    } catch (const rapidxml::parse_error&) {
      return false;
    }
    m_impl->document = std::move(document);
    // Well-formed text with another root still succeeds, with no top node and file version 0.
    m_impl->top = m_impl->document->first_node(kRootName);
  } else {
    m_impl->document = std::move(document);
    rapidxml::xml_node<char>* root = m_impl->document->allocate_node(rapidxml::node_element, kRootName);
    const std::string version = std::to_string(structVersion);
    // The attribute stores pointers only, so the local string has to be pooled; the constant names
    // live for the whole program.
    root->append_attribute(m_impl->document->allocate_attribute(kVersionName, InsertStr(version.c_str())));
    m_impl->document->append_node(root);
    m_impl->top = root;
  }
  if (m_impl->top) {
    if (rapidxml::xml_attribute<char>* a = m_impl->top->first_attribute(kVersionName)) {
      m_impl->fileVersion = static_cast<int>(std::strtol(a->value(), nullptr, 10));
    }
  }
  return true;
}

VersionSaveNode VersionSave::TopNode() { return VersionSaveNode(m_impl->top ? this : nullptr, m_impl->top); }

rapidxml::xml_document<char>* VersionSave::GetDocument() { return m_impl->document.get(); }

int VersionSave::GetSaveFileVersion() const { return m_impl->fileVersion; }

int VersionSave::GetSaveStructVersion() const { return m_impl->structVersion; }

VersionSave::MODE VersionSave::GetMode() const { return m_impl->mode; }

const char* VersionSave::InsertStr(const char* text) {
  if (text == nullptr) text = "";
  auto it = m_impl->pool.emplace(text, 0).first;
  ++it->second;
  return it->first.c_str();
}

void VersionSave::RemoveStr(const char* text) {
  if (text == nullptr) return;
  auto it = m_impl->pool.find(text);
  // Only the pooled copy itself: texts of the parsed buffer may carry the same letters.
  if (it == m_impl->pool.end() || it->first.c_str() != text) return;
  // After the last release the pointer dangles, so the node must be given another text or dropped.
  if (--it->second <= 0) m_impl->pool.erase(it);
}

}  // namespace Vop
