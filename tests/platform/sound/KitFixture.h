/*
 * Gives each sound test a fresh folder of small kit files, written in SetUp, and a library context
 * created after them. SetUp registers no configuration and loads no sheet, so a test calls
 * registerAcf, loadA or newPlayer for what it needs. TearDown drops the context before the folder
 * goes.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <memory>
#include <string>

#include "romgen/AcbWriter.h"
#include "romgen/AcfWriter.h"
#include "romgen/AwbWriter.h"
#include "sound/KitLog.h"
#include "sound/cri_atom_plugin.h"
#include "../../PinnedClock.h"
#include "TempFolder.h"

// A folder of small kit files written by the data builder's writers, a library context and
// the engine's clock pinned.
class KitTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = corvane_test::makeTempFolder("kit");
    romgen::AcfWriter acf;
    acf.addCategory(0, "BGM");
    acf.addCategory(1, "SE");
    write(m_dir / "Corvane.acf", acf.bytes());
    // "A": a sheet with its wave bank; "B": one without; "C": a sheet given another's bank.
    romgen::AcbWriter a;
    // The fields are cue id, flags, category and length in milliseconds, so this is cue 1 in "SE",
    // one second long.
    a.add({1, 0, 1, 1000});
    a.add({2, crikit::kCueLoops, 0, 500});
    a.setBankId(romgen::AcbWriter::bankIdOf("A"));
    write(m_dir / "A.acb", a.bytes());
    // The bank must carry the id set in the sheet above; both come from the name "A".
    romgen::AwbWriter awb(romgen::AcbWriter::bankIdOf("A"));
    awb.add(1);
    awb.add(2);
    write(m_dir / "A.awb", awb.bytes());
    romgen::AcbWriter b;
    b.add({5, 0, crikit::kNoCategory, 300});
    write(m_dir / "B.acb", b.bytes());
    romgen::AcbWriter c;
    c.add({1, 0, 1, 1000});
    c.add({2, 0, 1, 1000});
    // No C.awb is written, so pairing this sheet with A.awb gives two different bank ids.
    c.setBankId(romgen::AcbWriter::bankIdOf("C"));
    write(m_dir / "C.acb", c.bytes());
    romgen::AcbWriter d;
    // Category 7 is not in the configuration, which has only 0 and 1.
    d.add({1, 0, 7, 1000});
    write(m_dir / "D.acb", d.bytes());
    m_context = criplugin::LibraryContext::create(criplugin::makeLibraryConfig(8, 8000000, 0, 0, 8));
    ASSERT_NE(m_context, nullptr);
    // Comes last, so a test's body starts with no calls from the setup.
    crikit::clearCalls();
  }
  void TearDown() override {
    m_context.reset();
    std::filesystem::remove_all(m_dir);
  }

  static void write(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  }
  // Returns by value, so c_str() of the result is good only until the end of the full expression.
  std::string path(const char* name) const { return (m_dir / name).string(); }
  bool registerAcf() { return criAtomEx_RegisterAcfFile(nullptr, path("Corvane.acf").c_str(), nullptr, 0) == CRI_TRUE; }
  CriAtomExAcbHn loadA() { return criAtomExAcb_LoadAcbFile(nullptr, path("A.acb").c_str(), nullptr, path("A.awb").c_str(), nullptr, 0); }
  static CriAtomExPlayerHn newPlayer() {
    CriAtomExPlayerConfig config{0, 1, 0, 8, CRI_TRUE, CRI_FALSE};
    return criAtomExPlayer_Create(&config, nullptr, 0);
  }

  // Declared before the context, so it is destroyed after it.
  soundkit::PinnedClock clock;
  std::filesystem::path m_dir;
  std::unique_ptr<criplugin::LibraryContext> m_context;
};
