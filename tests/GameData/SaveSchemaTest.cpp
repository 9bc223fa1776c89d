/*
 * Checks how save records are described as an XML tree, and how older trees are brought up to
 * date. SaveStructRecordFunc does both directions: on a writer's tree it turns a record into
 * elements, on a reader's tree it fills the record from them. The helpers reduce a tree to names
 * and element counts, so tests can compare structure without caring about contents. For the
 * patches, a document of the first layout is made by writing today's records and taking the newer
 * parts out again, then read with the patches registered.
 */
#include "GameData/SaveSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/VersionSave/VersionSaveNode.h"
#include "Data/VersionSave/VersionSavePatch.h"
#include "Data/VersionSave/VersionSaveReader.h"
#include "Data/VersionSave/VersionSaveWriter.h"

namespace {

using Vop::VersionSaveNode;
using Element = rapidxml::xml_node<char>;

// rapidxml names come with a length and need not end in a zero byte, so the length has to be
// passed.
std::string nameOf(const Element* e) { return std::string(e->name(), e->name_size()); }

// The TYPE attribute is what tells a value from a nested record; the helpers below all rely on it.
bool isValue(const Element* e) { return e->first_attribute("TYPE") != nullptr; }

// Number of elements of a value: "a,b,c," holds three, a single "a" one.
int countOf(const Element* e) {
  const std::string text(e->value(), e->value_size());
  const int commas = static_cast<int>(std::count(text.begin(), text.end(), ','));
  return commas == 0 ? (text.empty() ? 0 : 1) : commas;
}

// Names come in document order and carry their index, as in "skill:3". The node must not be empty,
// since its element is used unchecked.
std::vector<std::string> childRecords(const VersionSaveNode& node) {
  std::vector<std::string> out;
  for (const Element* c = node.GetNode()->first_node(); c; c = c->next_sibling()) {
    if (!isValue(c)) out.push_back(nameOf(c));
  }
  return out;
}

std::vector<std::pair<std::string, int>> childValues(const VersionSaveNode& node) {
  std::vector<std::pair<std::string, int>> out;
  for (const Element* c = node.GetNode()->first_node(); c; c = c->next_sibling()) {
    if (isValue(c)) out.emplace_back(nameOf(c), countOf(c));
  }
  return out;
}

// Every value below an element as "path=count", sorted: the shape of a record.
void collectShape(const Element* e, const std::string& path, std::vector<std::string>& out) {
  for (const Element* c = e->first_node(); c; c = c->next_sibling()) {
    // rapidxml keeps text as child nodes of their own kind; only elements belong to the shape.
    if (c->type() != rapidxml::node_element) continue;
    const std::string p = path + "/" + nameOf(c);
    if (isValue(c)) {
      out.push_back(p + "=" + std::to_string(countOf(c)));
    } else {
      collectShape(c, p, out);
    }
  }
}

// Sorting makes two records equal when they hold the same values in a different order. An empty
// node gives an empty list.
std::vector<std::string> shapeOf(const VersionSaveNode& node) {
  std::vector<std::string> out;
  if (!node.IsEmpty()) collectShape(node.GetNode(), "", out);
  std::sort(out.begin(), out.end());
  return out;
}

// Walks with its own stack, so the types come out in no useful order; callers may only check the
// set of them. The type of the node itself is not included.
std::vector<std::string> typesBelow(const VersionSaveNode& node) {
  std::vector<std::string> out;
  std::vector<const Element*> stack{node.GetNode()};
  while (!stack.empty()) {
    const Element* e = stack.back();
    stack.pop_back();
    for (const Element* c = e->first_node(); c; c = c->next_sibling()) {
      if (c->type() != rapidxml::node_element) continue;
      if (const auto* a = c->first_attribute("TYPE")) out.emplace_back(a->value(), a->value_size());
      stack.push_back(c);
    }
  }
  return out;
}

// The first call has no buffer and serves to get the length; the second fills a buffer with one
// extra byte for the closing zero, which the std::string built from text.data() depends on.
std::vector<char> printed(Vop::VersionSaveWriter& writer) {
  std::size_t length = 0;
  writer.CreateTextData(nullptr, 0, &length);
  std::vector<char> text(length + 1);
  EXPECT_TRUE(writer.CreateTextData(text.data(), text.size(), &length));
  return text;
}

void fill(void* p, std::size_t n, unsigned seed) {
  auto* b = static_cast<unsigned char*>(p);
  // 29 is odd, so i * 29 alone would repeat every 256 bytes. The shifted term adds one for each
  // 128 bytes: with seed 3, byte 0 is 3 while byte 256 is 5. A field read from the wrong place is
  // then unlikely to match.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 29 + (i >> 7));
}

TEST(SaveSchema, MonsterRecordWritesItsPartsAsChildrenAndItsFieldsAsValues) {
  MONSTER_INFO monster{};
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "monster", 0, 1, &monster);
  VersionSaveNode node = top.GetChild("monster");
  ASSERT_FALSE(node.IsEmpty());

  // An array of records becomes one child per element, which is why skill appears six times. The
  // order is part of the check.
  const std::vector<std::string> children = {"optional_feat:0", "individual_param:0", "prm:0", "family:0",
                                             "skill:0",         "skill:1",            "skill:2", "skill:3",
                                             "skill:4",         "skill:5"};
  EXPECT_EQ(childRecords(node), children);
  // Without an index, GetChild finds the element with the suffix ":0". The equipment sits inside
  // prm and so is missing from the list of direct children.
  EXPECT_FALSE(node.GetChild("prm").GetChild("equip_info").IsEmpty());
  // An array of plain values stays one element with many entries, such as 28 for the name and 56
  // for favorite_act.
  const std::vector<std::pair<std::string, int>> values = {
      {"name", 28},        {"uid", 1},       {"kind", 1},         {"step", 1}, {"sex", 1},
      {"couple_plus", 1},  {"guest_flg", 1}, {"couple_count", 1}, {"sleep_flg", 1},
      {"icon", 1},         {"favorite_act", 56}};
  EXPECT_EQ(childValues(node), values);
}

TEST(SaveSchema, ImageWriterWritesTheSixBlocks) {
  // The image takes more than 1.7 million bytes, too much to put on the stack without care. It is
  // zeroed explicitly because its constructor does not clear all of it.
  auto image = std::make_unique<SAVEDATA>();
  std::memset(static_cast<void*>(image.get()), 0, sizeof(SAVEDATA));
  image->save_version.version = 3;
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "SaveData", 0, 1, image.get());
  VersionSaveNode save = top.GetChild("SaveData");

  std::vector<std::string> expected = {"save_version:0", "game_data:0"};
  // Together with the two children before and the three after, this makes 1005. The gap reserved_4
  // has no name in the schema and must not turn up.
  for (int i = 0; i < 1000; ++i) expected.push_back("monster:" + std::to_string(i));
  expected.insert(expected.end(), {"wifi_data:0", "profile_data:0", "extra_data:0"});
  EXPECT_EQ(childRecords(save), expected);

  // Starts at 0 so that a value that was not found cannot pass for the expected 3.
  uint32_t version = 0;
  save.GetChild("save_version").PrivateGetValue("version", &version, VersionSaveNode::TYPE_U32);
  EXPECT_EQ(version, 3u);
  // Unnamed groups of the game record are children of their own.
  VersionSaveNode game = save.GetChild("game_data");
  for (const char* group : {"monster_record", "feat_record", "skill_record", "item_record", "common_flg",
                            "blue_tooth_swap_data", "fast_adventure_info", "network_present_box"}) {
    EXPECT_FALSE(game.GetChild(group).IsEmpty()) << group;
  }
}

// Each value carries its type code; the tree gives them back bit for bit.
TEST(SaveSchema, RecordsComeBackFromTheirTextForm) {
  MONSTER_INFO monster;
  fill(&monster, sizeof monster, 3);
  // The gaps are not written, so they come back as the zeros of the fresh target records. They
  // must be zero in the source too, or the byte comparison at the end would fail.
  monster.prm.reserved_17 = monster.prm.reserved_23 = 0;  // unnamed, so not described
  std::memset(monster.prm.reserved_52, 0, sizeof monster.prm.reserved_52);
  monster.prm.equip_info.reserved_7 = monster.prm.equip_info.reserved_11 = 0;
  PROFILE_SEND_LOG log;
  fill(&log, sizeof log, 9);
  std::memset(log.reserved_36, 0, sizeof log.reserved_36);
  FLD_INFO field{};
  // -2.75 has an exact binary form, and one negative and one positive number are covered.
  field.pos[1] = -2.75f;
  field.dir = 1.0f;

  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "monster", 0, 1, &monster);
  SaveStructFunc::SaveStructRecordFunc(top, "log", 0, 1, &log);
  SaveStructFunc::SaveStructRecordFunc(top, "fld_info", 0, 1, &field);
  std::vector<char> text = printed(writer);
  // The float 1.0f has sign 0, exponent 127 and an empty fraction, so its bits are 127 * 8388608 =
  // 1065353216. Writing bits avoids any rounding by decimal text.
  EXPECT_NE(std::string(text.data()).find("1065353216"), std::string::npos);  // 1.0f as its bits

  Vop::VersionSaveReader reader;
  // No patches are passed: the tree was written with the same version, 3, that is asked for here.
  ASSERT_TRUE(reader.CreateTree(3, text.data(), nullptr));
  VersionSaveNode readTop = reader.TopNode();
  MONSTER_INFO monsterBack{};
  PROFILE_SEND_LOG logBack{};
  FLD_INFO fieldBack{};
  SaveStructFunc::SaveStructRecordFunc(readTop, "monster", 0, 1, &monsterBack);
  SaveStructFunc::SaveStructRecordFunc(readTop, "log", 0, 1, &logBack);
  SaveStructFunc::SaveStructRecordFunc(readTop, "fld_info", 0, 1, &fieldBack);
  EXPECT_EQ(0, std::memcmp(&monsterBack, &monster, sizeof monster));
  EXPECT_EQ(0, std::memcmp(&logBack, &log, sizeof log));
  EXPECT_EQ(0, std::memcmp(&fieldBack, &field, sizeof field));
}

// A received profile holds most kinds of record at once: every named field comes back.
TEST(SaveSchema, ProfileEntryComesBackWholeFromItsTextForm) {
  auto entry = std::make_unique<PROFILE_ENTRY>();
  fill(entry.get(), sizeof(PROFILE_ENTRY), 5);
  // Each nested record with a gap needs the same treatment as before. A gap newly added to one of
  // these types has to be cleared here as well.
  for (MONSTER_INFO& m : entry->partyMonster) {
    m.prm.reserved_17 = m.prm.reserved_23 = 0;  // unnamed, so not described
    std::memset(m.prm.reserved_52, 0, sizeof m.prm.reserved_52);
    m.prm.equip_info.reserved_7 = m.prm.equip_info.reserved_11 = 0;
  }
  std::memset(entry->dan_stage_info.reserved_6, 0, sizeof entry->dan_stage_info.reserved_6);
  for (PROFILE_SEND_LOG& log : entry->log) std::memset(log.reserved_36, 0, sizeof log.reserved_36);
  std::memset(entry->reserved_2044, 0, sizeof entry->reserved_2044);
  std::memset(entry->community.reserved_12, 0, sizeof entry->community.reserved_12);
  entry->sendKeyInfo.reserved_7 = 0;

  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "profile", 0, 1, entry.get());
  std::vector<char> text = printed(writer);
  Vop::VersionSaveReader reader;
  ASSERT_TRUE(reader.CreateTree(3, text.data(), nullptr));
  VersionSaveNode readTop = reader.TopNode();
  auto back = std::make_unique<PROFILE_ENTRY>();
  // Zeroed before reading so that bytes without a description equal the cleared gaps of the
  // source.
  std::memset(static_cast<void*>(back.get()), 0, sizeof(PROFILE_ENTRY));
  SaveStructFunc::SaveStructRecordFunc(readTop, "profile", 0, 1, back.get());
  EXPECT_EQ(0, std::memcmp(back.get(), entry.get(), sizeof(PROFILE_ENTRY)));
}

TEST(SaveSchema, LeavesOutTheTextBodiesOfNoticesAndPresents) {
  auto notice = std::make_unique<OperatorInformationData>();
  auto present = std::make_unique<NetworkPresent>();
  std::memset(notice.get(), 0, sizeof *notice);
  std::memset(present.get(), 0, sizeof *present);
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "notice", 0, 1, notice.get());
  SaveStructFunc::SaveStructRecordFunc(top, "present", 0, 1, present.get());
  // The lists are complete, so a text body that found its way into the schema would appear as an
  // extra value and fail the comparison.
  const std::vector<std::pair<std::string, int>> noticeValues = {{"begin_date_time", 1}, {"end_date_time", 1},
                                                                 {"is_read", 1},         {"is_force", 1},
                                                                 {"category", 1},        {"title", 204}};
  EXPECT_EQ(childValues(top.GetChild("notice")), noticeValues);
  const std::vector<std::pair<std::string, int>> presentValues = {{"item_id", 1}, {"num", 1}, {"message_header", 44}};
  EXPECT_EQ(childValues(top.GetChild("present")), presentValues);
}

// A game record of the first layout: foreign-master profiles with the old custom key child
// and without the fields added later.
std::vector<char> firstLayoutDocument() {
  auto section = std::make_unique<Corvane::OnlineForeignMaster::Data::Save>();
  Vop::VersionSaveWriter writer;
  // The document is stamped with version 1, which lets the reader see it as old. EXPECT is used
  // because ASSERT can only return from a function without a result.
  EXPECT_TRUE(writer.CreateTree(1));
  VersionSaveNode top = writer.TopNode();
  VersionSaveNode game = top.AddChild("GameData");
  SaveStructFunc::SaveStructRecordFunc(game, "online_foreign_master", 0, 1, section.get());
  VersionSaveNode fm = game.GetChild("online_foreign_master");
  // The 13 places that hold a profile: player, official NPC and invitation master, then ten other
  // players. A place missing here would keep the new layout and go unpatched in the tests.
  std::vector<VersionSaveNode> profiles = {fm.GetChild("player").GetChild("profile"),
                                           fm.GetChild("official_npc").GetChild("other_player").GetChild("profile"),
                                           fm.GetChild("invitation_master").GetChild("profile")};
  for (int i = 0; i < 10; ++i) profiles.push_back(fm.GetChild("other_players", i).GetChild("profile"));
  for (VersionSaveNode& p : profiles) {
    EXPECT_FALSE(p.IsEmpty());
    // Nested records and plain values are removed by different calls, so the two lists must not be
    // mixed.
    for (const char* child : {"key_info", "custom_param"}) p.RemoveChild(child);
    for (const char* value : {"avatar_type", "clothes_id", "battle_win_count", "coupling_count", "key_get_count",
                              "change_looks", "master_of_won", "wifi_battle_free_comment", "dummy_param"}) {
      p.RemoveValue(value);
    }
    // Left empty, as its presence is all that matters: the patch has to remove it.
    p.AddChild("custom_key");
  }
  return printed(writer);
}

// Finds the same 13 profiles in a tree that was read back, in the same order as the document was
// built.
std::vector<VersionSaveNode> profilesOf(VersionSaveNode& top) {
  VersionSaveNode fm = top.GetChild("GameData").GetChild("online_foreign_master");
  std::vector<VersionSaveNode> out = {fm.GetChild("player").GetChild("profile"),
                                      fm.GetChild("official_npc").GetChild("other_player").GetChild("profile"),
                                      fm.GetChild("invitation_master").GetChild("profile")};
  for (int i = 0; i < 10; ++i) out.push_back(fm.GetChild("other_players", i).GetChild("profile"));
  return out;
}

// Gives the shape the current schema writes for T, used as the expected result for nodes that a
// patch creates. The contents do not matter, so a zeroed record is enough.
template <class T>
std::vector<std::string> writerShape(const char* name) {
  T record{};
  Vop::VersionSaveWriter writer;
  EXPECT_TRUE(writer.CreateTree(3));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, name, 0, 1, &record);
  return shapeOf(top.GetChild(name));
}

// -1 means there is no such value, while 0 means it is present but empty. A nested record with the
// same name is passed over.
int valueCount(VersionSaveNode& node, const char* name) {
  for (const Element* c = node.GetNode()->first_node(); c; c = c->next_sibling()) {
    if (nameOf(c) == name && isValue(c)) return countOf(c);
  }
  return -1;
}

TEST(SaveSchema, PatchesBringAFirstLayoutGameRecordUpToDateInOrder) {
  std::vector<char> text = firstLayoutDocument();
  Vop::VersionSavePatch patch;
  // Each function is registered under the version it starts from: 1 to 2, then 2 to 3. Reading a
  // version 1 document as version 3 therefore runs both, in that order.
  patch.AddFunc(1, Corvane::gameDataSavePatch2);
  patch.AddFunc(2, Corvane::gameDataSavePatch3);
  Vop::VersionSaveReader reader;
  ASSERT_TRUE(reader.CreateTree(3, text.data(), &patch));
  VersionSaveNode top = reader.TopNode();
  VersionSaveNode game = top.GetChild("GameData");

  const auto keyShape = writerShape<KEY_INFO>("key_info");
  const auto customShape = writerShape<CUSTOMMONSTER_PARAM>("custom_param");
  const std::vector<VersionSaveNode> profiles = profilesOf(top);
  ASSERT_EQ(profiles.size(), 13u);
  // Nodes are copied because the vector is const and valueCount takes a reference that is not.
  for (VersionSaveNode p : profiles) {
    ASSERT_FALSE(p.IsEmpty());
    EXPECT_TRUE(p.GetChild("custom_key").IsEmpty());
    EXPECT_EQ(shapeOf(p.GetChild("key_info")), keyShape);
    EXPECT_EQ(shapeOf(p.GetChild("custom_param")), customShape);
    for (const char* name : {"avatar_type", "clothes_id", "battle_win_count", "coupling_count", "key_get_count",
                             "change_looks", "master_of_won"}) {
      EXPECT_EQ(valueCount(p, name), 1) << name;
    }
    EXPECT_EQ(valueCount(p, "wifi_battle_free_comment"), 92);
    EXPECT_EQ(valueCount(p, "dummy_param"), 10);
    // The shape holds names and counts but no types, so the types of the created values are
    // checked on their own.
    for (const std::string& type : typesBelow(p.GetChild("key_info"))) EXPECT_EQ(type, "signed int");
  }
  // The comment stood under the game record only between the two patches.
  EXPECT_EQ(valueCount(game, "wifi_battle_free_comment"), -1);
}

// Shows the state between the two steps: key_info is already in the profiles, but custom_param is
// not, and the comment still waits under the game record. The later patch has to move it from
// there, so it cannot run first.
TEST(SaveSchema, SecondPatchAloneLeavesTheCommentUnderTheGameRecord) {
  std::vector<char> text = firstLayoutDocument();
  Vop::VersionSavePatch patch;
  patch.AddFunc(1, Corvane::gameDataSavePatch2);
  Vop::VersionSaveReader reader;
  ASSERT_TRUE(reader.CreateTree(3, text.data(), &patch));
  VersionSaveNode top = reader.TopNode();
  VersionSaveNode game = top.GetChild("GameData");
  EXPECT_EQ(valueCount(game, "wifi_battle_free_comment"), 92);
  for (VersionSaveNode p : profilesOf(top)) {
    EXPECT_FALSE(p.GetChild("key_info").IsEmpty());
    EXPECT_TRUE(p.GetChild("custom_param").IsEmpty());
    EXPECT_EQ(valueCount(p, "wifi_battle_free_comment"), -1);
  }
}

TEST(SaveSchema, OnlineBattlePatchDropsTheOldMarriageData) {
  auto wifi = std::make_unique<WIFIDATA>();
  auto marriage = std::make_unique<WIFI_MARRIAGE_DATA>();
  std::memset(static_cast<void*>(wifi.get()), 0, sizeof *wifi);
  std::memset(static_cast<void*>(marriage.get()), 0, sizeof *marriage);
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(2));
  VersionSaveNode top = writer.TopNode();
  SaveStructFunc::SaveStructRecordFunc(top, "WifiData", 0, 1, wifi.get());
  VersionSaveNode wifiNode = top.GetChild("WifiData");
  // WIFIDATA has no marriage_data member, so the old child is added by hand under the record.
  SaveStructFunc::SaveStructRecordFunc(wifiNode, "marriage_data", 0, 1, marriage.get());
  const std::size_t before = childRecords(wifiNode).size();

  EXPECT_EQ(Corvane::wiFiDataSavePatch3(top), 1);
  EXPECT_TRUE(wifiNode.GetChild("marriage_data").IsEmpty());
  // Exactly one child may go. The party with index 4 is looked up as well, to see that its
  // neighbours stay.
  EXPECT_EQ(childRecords(wifiNode).size(), before - 1);
  EXPECT_FALSE(wifiNode.GetChild("master_patry", 4).IsEmpty());
}

TEST(SaveSchema, PatchesOnATreeWithoutTheirRecordChangeNothing) {
  Vop::VersionSaveWriter writer;
  ASSERT_TRUE(writer.CreateTree(1));
  VersionSaveNode top = writer.TopNode();
  EXPECT_EQ(Corvane::gameDataSavePatch2(top), 1);
  EXPECT_EQ(Corvane::gameDataSavePatch3(top), 1);
  EXPECT_EQ(Corvane::wiFiDataSavePatch3(top), 1);
  // A patch that finds no record must not create one: the tree still has no element, and the
  // result is the same 1 as after real work.
  EXPECT_EQ(top.GetNode()->first_node(), nullptr);
  VersionSaveNode empty;
  EXPECT_EQ(Corvane::onlineForeignMasterProfileFunc1(empty), 1);
  EXPECT_EQ(Corvane::WiFiBattleFreeCommentFunc1(empty), 1);
}

}  // namespace
