#pragma once

#include <memory>

#include <rapidxml/rapidxml.hpp>

namespace Vop {

class VersionSaveNode;

// The textual form of saved records: an XML document "TextSaveData" with a layout version,
// records as elements "name:index" and fields as typed value elements. The document holds
// pointers only; every text the tree inserts lives in a counted pool owned here.
class VersionSave {
public:
  enum MODE {
    MODE_READ = 0,
    MODE_WRITE = 1,
  };

  virtual ~VersionSave();
  VersionSave(const VersionSave&) = delete;
  VersionSave& operator=(const VersionSave&) = delete;

  // Drops any earlier document. Read mode parses text in place (it must be zero-terminated
  // and stay alive with the tree) and answers false on a parse error; write mode makes an
  // empty root and ignores text.
  bool CreateTree(int structVersion, char* text);
  VersionSaveNode TopNode();
  rapidxml::xml_document<char>* GetDocument();
  int GetSaveFileVersion() const;
  int GetSaveStructVersion() const;
  MODE GetMode() const;
  void ClearTree();

  // A pooled copy of text, counted; RemoveStr releases one count of a pointer InsertStr gave.
  const char* InsertStr(const char* text);
  void RemoveStr(const char* text);

protected:
  explicit VersionSave(MODE mode);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
