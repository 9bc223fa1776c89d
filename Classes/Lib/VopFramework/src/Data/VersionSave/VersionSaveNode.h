#pragma once

#include <rapidxml/rapidxml.hpp>

namespace Vop {

class VersionSave;

// A light handle on one element of a save tree; the document owns the element. An empty
// handle (a lookup that found nothing) answers every call with nothing done.
class VersionSaveNode {
public:
  enum TYPE {
    TYPE_S8 = 0,       // "signed char"
    TYPE_S16 = 1,      // "signed short"
    TYPE_S32 = 2,      // "signed int"
    TYPE_S64 = 3,      // "signed long long int"
    TYPE_U8 = 4,       // "unsigned char"
    TYPE_U16 = 5,      // "unsigned short"
    TYPE_U32 = 6,      // "unsigned int"
    TYPE_U64 = 7,      // "unsigned long long int"
    TYPE_CHAR = 8,     // "char"
    TYPE_CHAR16 = 9,   // "char16_t"
    TYPE_FLOAT = 10,   // "float", kept as its bits
    TYPE_DOUBLE = 11,  // "double", kept as its bits
    TYPE_BOOL = 12,    // "bool"
  };

  VersionSaveNode() = default;
  VersionSaveNode(VersionSave* save, rapidxml::xml_node<char>* node) : m_save(save), m_node(node) {}
  virtual ~VersionSaveNode() = default;
  VersionSaveNode(const VersionSaveNode&) = default;
  VersionSaveNode& operator=(const VersionSaveNode&) = default;

  VersionSaveNode GetChild(const char* name, int index = 0) const;
  // Empty handle when a child record of that name and index exists already.
  VersionSaveNode AddChild(const char* name, int index = 0);
  void RemoveChild(const char* name, int index = 0);
  bool IsEmpty() const { return m_save == nullptr || m_node == nullptr; }

  // Write mode: adds or replaces the value element; read mode: reads it into data (left
  // unchanged when missing). The count form is a list, every element followed by a comma.
  void PrivateSaveValue(const char* name, TYPE type, void* data);
  void PrivateSaveValue(const char* name, TYPE type, void* data, int count);
  void PrivateGetValue(const char* name, void* data, TYPE type, int index = 0) const;
  void PrivateAddValue(const char* name, const void* data, TYPE type, int index = 0);
  void ResizeValue(const char* name, int count);
  void RemoveValue(const char* name);
  void RenameValue(const char* oldName, const char* newName);

  const char* GetAttribute(const char* name) const;

  // A detached deep copy of this element named name (plain) or name:index (record).
  VersionSaveNode Duplicate(const char* name) const;
  VersionSaveNode Duplicate(const char* name, int index) const;
  // Attach a detached element under this element, or under this element's parent.
  void AddChildNode(VersionSaveNode node);
  void AddSiblingNode(VersionSaveNode node);
  // Renames this element: plain name, or the record form name:index.
  void RenameNode(const char* name);
  void RenameNode(const char* name, int index);

  rapidxml::xml_node<char>* GetNode() const { return m_node; }
  VersionSave* GetSave() const { return m_save; }

private:
  VersionSave* m_save = nullptr;
  rapidxml::xml_node<char>* m_node = nullptr;
};

}  // namespace Vop
