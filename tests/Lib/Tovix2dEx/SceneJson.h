#pragma once

#include <string>

// Pieces of the scene writer's JSON form, to keep fixtures short.
namespace Tovix2dEx::test {

// One node of kind `type` with the fields of its table and its children (node texts).
inline std::string kind(const std::string& type, const std::string& fields, const std::string& children = "") {
  return "{ object_type: \"" + type + "\", object: { " + fields + " }, children: [ " + children + " ] }";
}

// A plain node from the fields of its node table.
inline std::string plain(const std::string& fields, const std::string& children = "") {
  return kind("Node", fields, children);
}

// A scene whose root node "root" holds the children; `extra` adds fields of the file's root.
inline std::string sceneFile(const std::string& children, const std::string& extra = "") {
  return "{ version: \"test-1\", " + extra + (extra.empty() ? "" : ", ") +
         "root: { object_type: \"Node\", object: { name: \"root\" }, children: [ " + children + " ] } }";
}

}  // namespace Tovix2dEx::test
