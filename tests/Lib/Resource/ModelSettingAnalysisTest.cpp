/*
 * Parses model settings from JSON strings and checks each section of the result: meshes with their
 * samplers, three kinds of animation, the sets that combine them, and billboards. Only "ModelID"
 * is required, so most tests go through parse(), which supplies it and takes the sections under
 * test as text. Much of what is pinned concerns defaults, which differ between a missing member, a
 * missing object and an entry of the wrong shape.
 */
#include "Resource/ModelSettingAnalysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Resource::ModelMeshAndMaterialSettingAnalysis;
using Resource::ModelSettingAnalysis;

// Places the body right after the id, so it must be empty or begin with a comma. The reading has
// to succeed, and files meant to be refused use a reader directly instead.
std::unique_ptr<ModelSettingAnalysis> parse(const std::string& body) {
  auto m = std::make_unique<ModelSettingAnalysis>();
  EXPECT_TRUE(m->analysisFromString(("{\"ModelID\": \"m001\"" + body + "}").c_str()));
  return m;
}

TEST(ModelSettingAnalysisTest, ModelIdAloneGivesSixEmptyLists) {
  // Every section is optional and ends up as an empty list when it is missing.
  const auto pm = parse("");
  auto& m = *pm;
  EXPECT_EQ(m.modelID, "m001");
  EXPECT_TRUE(m.meshAndMaterial.infos.empty());
  EXPECT_TRUE(m.skeletalAnim.infos.empty());
  EXPECT_TRUE(m.materialAnim.infos.empty());
  EXPECT_TRUE(m.visibilityAnim.infos.empty());
  EXPECT_TRUE(m.animList.lists.empty());
  EXPECT_TRUE(m.billboard.billboards.empty());
}

TEST(ModelSettingAnalysisTest, FilesThatAreNoModelSettingsAreRefused) {
  // No id, an array as the root, an id that is a number, and a bare string as the root.
  for (const char* text : {"{}", "[]", "{\"ModelID\": 3}", "\"m001\""}) {
    SCOPED_TRACE(text);
    ModelSettingAnalysis m;
    EXPECT_FALSE(m.analysisFromString(text));
  }
}

TEST(ModelSettingAnalysisTest, MeshEntryDefaultsAndBoolStrings) {
  const auto pm = parse(R"(, "Material": [
    {"mesh": "body", "ObjectMaterial": "mat", "MaterialFile": "body.material", "Transparent": "false"},
    {"mesh": "fin", "ObjectMaterial": "m2", "MaterialFile": "fin.material", "Transparent": "TRUE",
     "ShadowCaster": "yes", "InheritTransform": "false", "RenderPriority": 7, "CommonTexture": "c.png"},
    {"mesh": "glass", "ObjectMaterial": "m3", "MaterialFile": "g.material", "Transparent": "true",
     "ShadowCaster": "true", "InheritTransform": "true"}])");
  auto& m = *pm;
  ASSERT_EQ(m.meshAndMaterial.infos.size(), 3u);
  const auto& a = m.meshAndMaterial.infos[0];
  EXPECT_EQ(a.meshName, "body");
  EXPECT_EQ(a.objectMaterialName, "mat");
  EXPECT_EQ(a.materialFileName, "body.material");
  EXPECT_FALSE(a.transparent);
  // "InheritTransform" and "ShadowCaster" are true when absent. When present, only the exact text
  // "true" counts, so "yes" on the second mesh switches the shadow off.
  EXPECT_TRUE(a.inheritTransform);
  EXPECT_TRUE(a.shadowCaster);
  EXPECT_EQ(a.renderPriority, 0);
  EXPECT_EQ(a.commonTexture, "");
  // Without any sampler object the samplers leave a texture unchanged: no shift, no rotation and a
  // scale of 1.
  for (const auto& s : a.samplers) {
    EXPECT_EQ(s.matrixMode, 0);
    EXPECT_EQ(s.translateS + s.translateT + s.rotate, 0.0f);
    EXPECT_EQ(s.scaleS, 1.0f);
    EXPECT_EQ(s.scaleT, 1.0f);
  }
  const auto& b = m.meshAndMaterial.infos[1];
  EXPECT_FALSE(b.transparent);  // the comparison is case-sensitive
  EXPECT_FALSE(b.shadowCaster);
  EXPECT_FALSE(b.inheritTransform);
  EXPECT_EQ(b.renderPriority, 7);
  EXPECT_EQ(b.commonTexture, "c.png");
  const auto& c = m.meshAndMaterial.infos[2];
  EXPECT_TRUE(c.transparent);
  EXPECT_TRUE(c.shadowCaster);
  EXPECT_TRUE(c.inheritTransform);
}

TEST(ModelSettingAnalysisTest, EffectModelsCastNoShadow) {
  ModelMeshAndMaterialSettingAnalysis::MeshAndMaterialInfo info;
  // The name must start with "efc_" in lower case to lose its shadow. "m_efc_001" has it in the
  // wrong place, "efc" lacks the underscore and "EFC_001" differs in case, so these three follow
  // the setting.
  struct Case {
    const char* model;
    bool setting;
    bool expected;
  } cases[] = {{"m001", true, true},      {"m001", false, false}, {"efc_001", true, false},
               {"m_efc_001", true, true}, {"efc", true, true},    {"EFC_001", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    info.shadowCaster = c.setting;
    EXPECT_EQ(ModelMeshAndMaterialSettingAnalysis::shadowCasterOf(info, c.model), c.expected);
  }
}

TEST(ModelSettingAnalysisTest, SamplersStopAtTheFirstAbsentOne) {
  const auto pm = parse(R"(, "Material": [
    {"mesh": "a", "ObjectMaterial": "b", "MaterialFile": "c", "Transparent": "false",
     "sampler0": {"MatrixMode": "DccMaya"},
     "sampler2": {"MatrixMode": "DccMaya", "ScaleS": 2, "ScaleT": 3}},
    {"mesh": "a", "ObjectMaterial": "b", "MaterialFile": "c", "Transparent": "false",
     "sampler0": {"MatrixMode": "DccSoftimage", "TranslateS": 0.25, "TranslateT": -1, "Rotate": 90,
                  "ScaleS": 2, "ScaleT": 0.5},
     "sampler1": {"MatrixMode": "dccmaya", "ScaleS": 4}}])");
  auto& m = *pm;
  ASSERT_EQ(m.meshAndMaterial.infos.size(), 2u);
  const auto& first = m.meshAndMaterial.infos[0].samplers;
  // Only the exact "DccMaya" gives 1. "DccSoftimage" and the lower-case "dccmaya" in the second
  // mesh both give 0.
  EXPECT_EQ(first[0].matrixMode, 1);
  EXPECT_EQ(first[0].scaleS, 0.0f);  // absent numbers read 0 once the sampler exists
  EXPECT_EQ(first[0].scaleT, 0.0f);
  EXPECT_EQ(first[2].matrixMode, 0);  // not read: sampler1 is absent
  EXPECT_EQ(first[2].scaleS, 1.0f);
  EXPECT_EQ(first[2].scaleT, 1.0f);
  const auto& second = m.meshAndMaterial.infos[1].samplers;
  EXPECT_EQ(second[0].matrixMode, 0);
  EXPECT_FLOAT_EQ(second[0].translateS, 0.25f);
  EXPECT_FLOAT_EQ(second[0].translateT, -1.0f);
  EXPECT_FLOAT_EQ(second[0].rotate, 90.0f);
  EXPECT_FLOAT_EQ(second[0].scaleT, 0.5f);
  EXPECT_EQ(second[1].matrixMode, 0);
  EXPECT_EQ(second[1].scaleS, 4.0f);
  // This sampler exists but has no "ScaleT", so the value is 0 and not the 1 of a sampler that was
  // never read.
  EXPECT_EQ(second[1].scaleT, 0.0f);
}

TEST(ModelSettingAnalysisTest, AnimationSectionsAndSetsSortedByIndex) {
  auto pm = parse(R"(,
    "SkeletalAnime": [{"AnimeName": "wait", "AnimeFile": "m001_wait", "StartFrame": 0, "EndFrame": 59,
                       "LoopMode": "true"},
                      {"AnimeName": "attack", "AnimeFile": "m001_attack", "LoopMode": "false"}],
    "MaterialAnime": [{"AnimeName": "blink", "AnimeFile": "m001_mat", "LoopMode": "True"}],
    "VisibilityAnime": [],
    "AnimeList": [{"Index": 2, "Name": "two", "SkeltalAnime": "attack", "SkeletalAnime": "wait"},
                  {"Index": 0, "Name": "zero", "SkeltalAnime": "wait", "MaterialAnime": "blink"},
                  {"Index": 1, "Name": "one", "SkeltalAnime": "wait", "VisibilityAnime": "hide"}])");
  auto& m = *pm;
  ASSERT_EQ(m.skeletalAnim.infos.size(), 2u);
  EXPECT_EQ(m.skeletalAnim.infos[0].animFile, "m001_wait");
  EXPECT_EQ(m.skeletalAnim.infos[0].endFrame, 59);
  EXPECT_TRUE(m.skeletalAnim.infos[0].loop);
  EXPECT_FALSE(m.skeletalAnim.infos[0].extraMotion);
  // The second animation gives no frames, and its start reads as 0.
  EXPECT_EQ(m.skeletalAnim.infos[1].startFrame, 0);
  EXPECT_FALSE(m.skeletalAnim.infos[1].loop);
  ASSERT_EQ(m.materialAnim.infos.size(), 1u);
  // "True" is not "true", so the animation doesn't loop.
  EXPECT_FALSE(m.materialAnim.infos[0].loop);
  EXPECT_TRUE(m.visibilityAnim.infos.empty());

  const auto& sets = m.animList;
  ASSERT_EQ(sets.lists.size(), 3u);
  // The sets come in with indexes 2, 0, 1 and are sorted by index while reading. The look-ups
  // below answer for this sorted order.
  EXPECT_EQ(sets.lists[0].name, "zero");
  EXPECT_EQ(sets.lists[1].name, "one");
  EXPECT_EQ(sets.lists[2].name, "two");
  EXPECT_EQ(sets.lists[2].skeletalAnimName, "attack");  // "SkeltalAnime", not the section's spelling
  EXPECT_EQ(sets.getIndexFromSkeletalAnimName("attack"), 2);
  EXPECT_EQ(sets.getIndexFromSkeletalAnimName("wait"), 0);  // the first of two in sorted order
  // Names are compared with case, and -1 means that no set uses the animation.
  EXPECT_EQ(sets.getIndexFromSkeletalAnimName("Wait"), -1);
  EXPECT_EQ(sets.getIndexFromMateriallAnimName("blink"), 0);
  EXPECT_EQ(sets.getIndexFromVisibilityAnimName("hide"), 1);
  EXPECT_EQ(sets.getIndexFromVisibilityAnimName("none"), -1);
  // The answer is the position in the sorted list, not the set's own index.
  auto gaps = parse(R"(,
    "AnimeList": [{"Index": 20, "Name": "b", "SkeltalAnime": "run"},
                  {"Index": 10, "Name": "a", "SkeltalAnime": "walk"}])");
  // "run" belongs to the set with index 20, but that set is second after sorting, so the answer is
  // 1.
  EXPECT_EQ(gaps->animList.getIndexFromSkeletalAnimName("run"), 1);
  EXPECT_EQ(gaps->animList.getIndexFromSkeletalAnimName("walk"), 0);

  // An animation added by code rather than read from the file, where the flag stays false as
  // checked above.
  Resource::ModelAnimSettingAnalysisBase::AnimInfo extra;
  extra.animName = "extra";
  extra.extraMotion = true;
  m.addSkeletalAnim(extra);
  // The index -1 would come first in a sorted list, so finding this set at the back shows that
  // nothing is sorted again after reading.
  m.addAnimList({-1, "extra", "", "", "x"});
  EXPECT_TRUE(m.skeletalAnim.infos.back().extraMotion);
  EXPECT_EQ(m.animList.lists.back().name, "x");  // appended, not sorted in
}

TEST(ModelSettingAnalysisTest, BillboardModesAndVectors) {
  const auto pm = parse(R"(, "Billboard": [
    {"NodeName": "n0", "BillboardMode": "World"}, {"NodeName": "n1", "BillboardMode": "WorldViewpoint"},
    {"NodeName": "n2", "BillboardMode": "Screen", "TranslateY": 1.5, "RotateZ": 30, "ScaleX": 2},
    {"NodeName": "n3", "BillboardMode": "ScreenViewpoint"}, {"NodeName": "n4", "BillboardMode": "YAxial"},
    {"NodeName": "n5", "BillboardMode": "YAxialViewpoint"}, {"NodeName": "n6", "BillboardMode": "screen"}])");
  auto& m = *pm;
  ASSERT_EQ(m.billboard.billboards.size(), 7u);
  // The six known modes count from 1 and anything else gives 0, including "screen", because case
  // matters.
  const int modes[] = {1, 2, 3, 4, 5, 6, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m.billboard.billboards[i].mode, modes[i]) << i;
  const auto& b = m.billboard.billboards[2];
  EXPECT_EQ(b.nodeName, "n2");
  EXPECT_EQ(b.scale.x, 2.0f);
  // Components that are not given read 0, for scale too. An entry without scale members therefore
  // has scale 0, not 1.
  EXPECT_EQ(b.scale.y, 0.0f);
  EXPECT_EQ(b.rotate.z, 30.0f);
  EXPECT_EQ(b.translate.y, 1.5f);
  EXPECT_EQ(m.billboard.billboards[0].scale.x, 0.0f);
}

// Entries of the wrong shape read as defaults rather than trapping the reader.
TEST(ModelSettingAnalysisTest, MalformedEntriesReadAsDefaults) {
  const auto pm = parse(R"(, "Material": [3, {"mesh": 4, "sampler0": 5}],
    "SkeletalAnime": {"AnimeName": "x"}, "AnimeList": [null], "Billboard": "n")");
  auto& m = *pm;
  // The number 3 still yields an entry filled with defaults, so positions match the file.
  ASSERT_EQ(m.meshAndMaterial.infos.size(), 2u);
  EXPECT_EQ(m.meshAndMaterial.infos[1].meshName, "");
  // "sampler0" is present even though it is only a number, so the sampler counts as read and its
  // absent scale becomes 0.
  EXPECT_EQ(m.meshAndMaterial.infos[1].samplers[0].scaleS, 0.0f);
  // A section that is no array gives an empty list, here an object and below, for the billboards,
  // a string.
  EXPECT_TRUE(m.skeletalAnim.infos.empty());
  // A null inside an array still counts as one entry.
  ASSERT_EQ(m.animList.lists.size(), 1u);
  EXPECT_TRUE(m.billboard.billboards.empty());
}

}  // namespace
