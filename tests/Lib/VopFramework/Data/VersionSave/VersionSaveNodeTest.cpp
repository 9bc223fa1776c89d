/*
 * Writes values into a save tree, prints it as text, parses that text again and compares the two
 * ends. Most tests start from a writer's top node, add records or values below it, then look at
 * the element text through rapidxml or through a second tree parsed from the print.
 * PrivateSaveValue works in both directions: on a writer's node it stores the caller's memory in
 * the tree, on a reader's node it fills the caller's memory from the tree. The remaining tests pin
 * down loose text, indexed records, list edits, copies, refused input and the buffer size rule of
 * the print.
 */
#include "Data/VersionSave/VersionSaveNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Data/VersionSave/VersionSaveReader.h"
#include "Data/VersionSave/VersionSaveWriter.h"

namespace {

using Vop::VersionSaveNode;

// Prints in two passes: the call without a buffer only reports the length needed, terminator
// included, and the second call fills a buffer of exactly that size. The result is built from a C
// string, so it ends at the terminator.
std::string printed(Vop::VersionSaveWriter& writer) {
  std::size_t length = 0;
  writer.CreateTextData(nullptr, 0, &length);
  std::vector<char> buf(length);
  EXPECT_TRUE(writer.CreateTextData(buf.data(), buf.size(), &length));
  return std::string(buf.data());
}

// Returns the raw text of the first child element with that name. Null means the element is
// missing, which keeps it apart from an element with empty text. The pointer belongs to the tree,
// so it must be read before the tree changes.
const char* valueText(VersionSaveNode node, const char* name) {
  const rapidxml::xml_node<char>* v = node.GetNode()->first_node(name);
  return v ? v->value() : nullptr;
}

// A reader over the printed text of a writer; the text must live as long as the tree.
struct ReadBack {
  // CreateTree gets a mutable char pointer and no length, so the text is copied into a buffer of
  // its own and closed with a terminator. The null last argument means that no patch steps run.
  explicit ReadBack(Vop::VersionSaveWriter& writer, int version = 1) : text(printed(writer)) {
    buffer.assign(text.begin(), text.end());
    buffer.push_back('\0');
    ok = reader.CreateTree(version, buffer.data(), nullptr);
  }
  std::string text;
  // Declared before the reader so that it is destroyed after it; members go in reverse order of
  // declaration.
  std::vector<char> buffer;
  Vop::VersionSaveReader reader;
  bool ok = false;
};

TEST(VersionSaveNode, ValueArrayIsACommaTerminatedListThatReadsBackByElement) {
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode rec = writer.TopNode().AddChild("rec");
  std::uint16_t values[3] = {1, 2, 3};
  rec.PrivateSaveValue("v", VersionSaveNode::TYPE_U16, values, 3);
  EXPECT_STREQ(valueText(rec, "v"), "1,2,3,");

  ReadBack back(writer);
  ASSERT_TRUE(back.ok);
  // The file version comes from the document's VERSION attribute, not from the version handed to
  // CreateTree, which is 1 here.
  EXPECT_EQ(back.reader.GetSaveFileVersion(), 3);
  VersionSaveNode top = back.reader.TopNode();
  ASSERT_FALSE(top.IsEmpty());
  EXPECT_STREQ(top.GetAttribute("VERSION"), "3");
  VersionSaveNode readRec = top.GetChild("rec");
  ASSERT_FALSE(readRec.IsEmpty());
  EXPECT_STREQ(readRec.GetNode()->first_node("v")->first_attribute("TYPE")->value(), "unsigned short");
  for (int i = 0; i < 3; ++i) {
    std::uint16_t out = 0;
    readRec.PrivateGetValue("v", &out, VersionSaveNode::TYPE_U16, i);
    EXPECT_EQ(out, i + 1);
  }
  std::uint16_t all[3] = {};
  // With a count of 3 the call that wrote the list now reads it whole, while PrivateGetValue above
  // picks one element by its index.
  readRec.PrivateSaveValue("v", VersionSaveNode::TYPE_U16, all, 3);
  EXPECT_EQ(all[2], 3);
}

TEST(VersionSaveNode, EachTypeHasItsTextFormAndReadsBackExactly) {
  struct Case {
    VersionSaveNode::TYPE type;
    const char* typeText;
    std::uint64_t bits;  // the value's bytes, little end first
    const char* text;
  };
  // Floating types are written as the decimal value of their bit pattern, so nothing is lost to
  // rounding: 1.0f is 0x3F800000 and becomes 1065353216. For the double -1.0 the pattern is taken
  // as signed, so its text is negative.
  const Case cases[] = {
      {VersionSaveNode::TYPE_S8, "signed char", 0xFB, "-5"},
      {VersionSaveNode::TYPE_S16, "signed short", 0x8000, "-32768"},
      {VersionSaveNode::TYPE_S32, "signed int", 0xFFFFFFFF, "-1"},
      {VersionSaveNode::TYPE_S64, "signed long long int", 0x8000000000000000ull, "-9223372036854775808"},
      {VersionSaveNode::TYPE_U8, "unsigned char", 200, "200"},
      {VersionSaveNode::TYPE_U16, "unsigned short", 65535, "65535"},
      {VersionSaveNode::TYPE_U32, "unsigned int", 4000000000u, "4000000000"},
      {VersionSaveNode::TYPE_U64, "unsigned long long int", ~0ull, "18446744073709551615"},
      {VersionSaveNode::TYPE_CHAR, "char", 0xFF, "-1"},
      {VersionSaveNode::TYPE_CHAR16, "char16_t", 0x3042, "12354"},
      {VersionSaveNode::TYPE_FLOAT, "float", 0x3F800000, "1065353216"},  // 1.0f
      {VersionSaveNode::TYPE_DOUBLE, "double", 0xBFF0000000000000ull, "-4616189618054758400"},  // -1.0
      {VersionSaveNode::TYPE_BOOL, "bool", 1, "1"},
  };
  Vop::VersionSaveWriter writer;
  writer.CreateTree(1);
  VersionSaveNode rec = writer.TopNode().AddChild("rec");
  for (const Case& c : cases) {
    // On a little-endian machine the low bytes of the word sit at its address, so a narrower type
    // sees just its own bytes: 0x8000 is read as the short -32768.
    std::uint64_t in = c.bits;
    const std::string name = std::string("t") + std::to_string(c.type);
    rec.PrivateSaveValue(name.c_str(), c.type, &in);
    EXPECT_STREQ(valueText(rec, name.c_str()), c.text) << c.typeText;
  }
  ReadBack back(writer);
  ASSERT_TRUE(back.ok);
  VersionSaveNode readRec = back.reader.TopNode().GetChild("rec");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeText);
    const std::string name = std::string("t") + std::to_string(c.type);
    EXPECT_STREQ(readRec.GetNode()->first_node(name.c_str())->first_attribute("TYPE")->value(), c.typeText);
    // Starting from zero and comparing all 64 bits also shows that a read writes no more bytes
    // than its type has; -5 as a signed char must give 0xFB, not 0xFFFFFFFB.
    std::uint64_t out = 0;
    readRec.PrivateSaveValue(name.c_str(), c.type, &out);
    EXPECT_EQ(out, c.bits);
  }
}

TEST(VersionSaveNode, ReadsLooseTextAsTheFormatSays) {
  char text[] =
      "<TextSaveData VERSION=\"2\"><r:0>"
      "<a TYPE=\"bool\">0</a><b TYPE=\"bool\">2</b><c TYPE=\"bool\"></c>"
      "<n TYPE=\"signed int\">x12</n><m TYPE=\"signed int\">12abc</m>"
      "<l TYPE=\"signed long long int\">-9223372036854775808,000000000000000000000017,</l>"
      "</r:0></TextSaveData>";
  Vop::VersionSaveReader reader;
  ASSERT_TRUE(reader.CreateTree(2, text, nullptr));
  // The index is part of the element name, so this looks up the element r:0.
  VersionSaveNode r = reader.TopNode().GetChild("r", 0);
  bool a = true, b = false, c = false;
  r.PrivateSaveValue("a", VersionSaveNode::TYPE_BOOL, &a);
  r.PrivateSaveValue("b", VersionSaveNode::TYPE_BOOL, &b);
  r.PrivateSaveValue("c", VersionSaveNode::TYPE_BOOL, &c);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);  // false only for text beginning with "0"
  // The starting values tell the outcomes apart: text without a leading number overwrites 7 with
  // 0, a number followed by letters gives the leading 12, and an absent element leaves 5
  // untouched.
  int n = 7, m = 0, missing = 5;
  r.PrivateSaveValue("n", VersionSaveNode::TYPE_S32, &n);
  r.PrivateSaveValue("m", VersionSaveNode::TYPE_S32, &m);
  r.PrivateSaveValue("none", VersionSaveNode::TYPE_S32, &missing);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(missing, 5);
  // An element of a list is read from its first 23 characters.
  std::int64_t wide = 0, cut = 0;
  // The smallest 64-bit value takes 20 characters with its sign and so fits within the limit.
  r.PrivateGetValue("l", &wide, VersionSaveNode::TYPE_S64, 0);
  // This element has 24 digits, 22 zeros and then 17, so the limit drops the final 7 and 1
  // remains.
  r.PrivateGetValue("l", &cut, VersionSaveNode::TYPE_S64, 1);
  EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(cut, 1);
}

TEST(VersionSaveNode, RecordArraysAreIndexedChildrenOfOneName) {
  Vop::VersionSaveWriter writer;
  writer.CreateTree(1);
  VersionSaveNode top = writer.TopNode();
  EXPECT_FALSE(top.AddChild("monster", 0).IsEmpty());
  EXPECT_FALSE(top.AddChild("monster", 1).IsEmpty());
  // An index that already exists is refused with an empty node instead of being added twice.
  EXPECT_TRUE(top.AddChild("monster", 1).IsEmpty());
  EXPECT_TRUE(top.GetChild("monster", 2).IsEmpty());
  const std::string text = printed(writer);
  EXPECT_NE(text.find("<monster:0/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<monster:1/>"), std::string::npos) << text;

  // Removal does not renumber the records: index 1 is still found under 1 afterwards.
  top.RemoveChild("monster", 0);
  EXPECT_TRUE(top.GetChild("monster", 0).IsEmpty());
  EXPECT_FALSE(top.GetChild("monster", 1).IsEmpty());
  // A lookup on an empty node gives another empty node, so chained lookups need only one check at
  // the end.
  EXPECT_TRUE(VersionSaveNode().GetChild("monster").IsEmpty());
}

TEST(VersionSaveNode, ReplacingAValueKeepsOneElementAndUpdatesItsType) {
  Vop::VersionSaveWriter writer;
  writer.CreateTree(1);
  VersionSaveNode top = writer.TopNode();
  int i = 5;
  top.PrivateSaveValue("hp", VersionSaveNode::TYPE_S32, &i);
  unsigned short u = 9;
  // The name exists already, so both its text and its TYPE have to change; a leftover "signed int"
  // or a second hp element would break the exact comparison below.
  top.PrivateSaveValue("hp", VersionSaveNode::TYPE_U16, &u);
  EXPECT_EQ(printed(writer), "<TextSaveData VERSION=\"1\">\n\t<hp TYPE=\"unsigned short\">9</hp>\n</TextSaveData>\n");
}

TEST(VersionSaveNode, ValueListsGrowShrinkAndRename) {
  Vop::VersionSaveWriter writer;
  writer.CreateTree(1);
  VersionSaveNode top = writer.TopNode();
  const int seven = 7;
  // Writing to index 2 of a list that does not exist creates it and fills the places before it
  // with zeros.
  top.PrivateAddValue("list", &seven, VersionSaveNode::TYPE_S32, 2);
  EXPECT_STREQ(valueText(top, "list"), "0,0,7,");
  EXPECT_STREQ(top.GetNode()->first_node("list")->first_attribute("TYPE")->value(), "signed int");
  top.ResizeValue("list", 4);
  EXPECT_STREQ(valueText(top, "list"), "0,0,7,0,");
  top.ResizeValue("list", 1);
  EXPECT_STREQ(valueText(top, "list"), "0,");
  top.RenameValue("list", "other");
  EXPECT_EQ(valueText(top, "list"), nullptr);
  EXPECT_STREQ(valueText(top, "other"), "0,");
  top.RemoveValue("other");
  EXPECT_EQ(valueText(top, "other"), nullptr);

  int out = 3;
  // The element is gone, so the read leaves the caller's 3 in place.
  top.PrivateGetValue("other", &out, VersionSaveNode::TYPE_S32, 0);
  EXPECT_EQ(out, 3);
}

TEST(VersionSaveNode, DuplicateIsAnIndependentDeepCopy) {
  Vop::VersionSaveWriter writer;
  writer.CreateTree(1);
  VersionSaveNode top = writer.TopNode();
  VersionSaveNode a = top.AddChild("a");
  int v = 42;
  a.PrivateSaveValue("v", VersionSaveNode::TYPE_S32, &v);

  // The copy takes a new name and index, becoming b:3, and stays outside the tree until it is
  // attached.
  VersionSaveNode copy = a.Duplicate("b", 3);
  EXPECT_EQ(copy.GetNode()->parent(), nullptr);
  top.AddChildNode(copy);
  top.AddChildNode(copy);  // attached already: refused
  top.RemoveChild("a");    // the copy's texts must outlive the original's
  EXPECT_EQ(printed(writer),
            "<TextSaveData VERSION=\"1\">\n\t<b:3>\n\t\t<v TYPE=\"signed int\">42</v>\n\t</b:3>\n</TextSaveData>\n");

  VersionSaveNode loop = copy.Duplicate("c");
  // The copy holds only v, so GetChild returns an empty node, and adding a child to that must do
  // nothing.
  loop.GetChild("x").AddChildNode(loop);
  loop.AddChildNode(loop);  // into its own subtree: refused
  EXPECT_EQ(loop.GetNode()->parent(), nullptr);
  // A sibling goes under the parent of the node it is added to, so loop ends up below top, beside
  // b:3.
  copy.AddSiblingNode(loop);
  EXPECT_EQ(loop.GetNode()->parent(), top.GetNode());
}

TEST(VersionSaveReader, RefusesMalformedTextAndToleratesAMissingRoot) {
  Vop::VersionSaveReader reader;
  // The closing tag does not match the open one, so parsing fails and the reader is left without a
  // top node.
  char broken[] = "<TextSaveData VERSION=\"1\"><a></b></TextSaveData>";
  EXPECT_FALSE(reader.CreateTree(1, broken, nullptr));
  EXPECT_TRUE(reader.TopNode().IsEmpty());
  EXPECT_FALSE(reader.CreateTree(1, nullptr, nullptr));

  // Well-formed text with a different root still counts as parsed. There is no top node, the file
  // version is 0 rather than the 4 of the foreign root, and the struct version is the 5 passed in.
  char other[] = "<Other VERSION=\"4\"/>";
  EXPECT_TRUE(reader.CreateTree(5, other, nullptr));
  EXPECT_TRUE(reader.TopNode().IsEmpty());
  EXPECT_EQ(reader.GetSaveFileVersion(), 0);
  EXPECT_EQ(reader.GetSaveStructVersion(), 5);
  EXPECT_EQ(reader.GetMode(), Vop::VersionSave::MODE_READ);

  char later[] = "<TextSaveData VERSION=\"12\"/>";
  EXPECT_TRUE(reader.CreateTree(12, later, nullptr));
  EXPECT_EQ(reader.GetSaveFileVersion(), 12);  // decimal
}

TEST(VersionSaveWriter, CreateTextDataHonoursTheBufferSize) {
  Vop::VersionSaveWriter writer;
  writer.CreateTree(2);
  // The print ends in two line ends; the last gives way to the terminator.
  const std::string expected = "<TextSaveData VERSION=\"2\"/>\n";
  std::size_t length = 0;
  // A missing buffer is reported as failure, yet the length is set; here 28 characters and the
  // terminator make 29.
  EXPECT_FALSE(writer.CreateTextData(nullptr, 0, &length));
  EXPECT_EQ(length, expected.size() + 1);  // the printed text with its line end

  std::vector<char> small(length - 1, 'x');
  // Cleared so that the check below proves that a failed call sets the length as well.
  length = 0;
  EXPECT_FALSE(writer.CreateTextData(small.data(), small.size(), &length));
  EXPECT_EQ(length, expected.size() + 1);
  EXPECT_EQ(small.back(), 'x');

  // Exactly the reported length is enough. Building a string from the raw pointer relies on the
  // terminator being inside those bytes.
  std::vector<char> exact(length, 'x');
  EXPECT_TRUE(writer.CreateTextData(exact.data(), exact.size(), &length));
  EXPECT_EQ(std::string(exact.data()), expected);
}

}  // namespace
