#include "Corvane/Title/Menu/OperatorInformation/Utility.h"

#include "Corvane/Title/Menu/OperatorInformation/Network.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GameData/SaveData.h"

namespace {

using namespace Corvane::Title::Menu::OperatorInformation;
namespace U = Corvane::Title::Menu::OperatorInformation::Utility;

DownloadedNotice notice(const std::string& title, uint64_t begin, uint8_t category = 1, bool force = false) {
  DownloadedNotice n;
  n.beginDateTime = begin;
  n.endDateTime = begin + 100;
  n.title = title;
  n.body = "Body of " + title;
  n.category = category;
  n.isForce = force;
  return n;
}

class NoticeRulesTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  static OperatorInformationData (&records())[kSavedNum] { return SynGame_GetGameData()->operator_information_data; }
  static std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (const OperatorInformationData& r : U::getSaveDataArray()) out.push_back(r.title);
    return out;
  }
};

TEST_F(NoticeRulesTest, AWithdrawnNoticeGoesAndAKeptOneKeepsItsReadMark) {
  EXPECT_TRUE(mergeNotices(records(), {notice("A", 300), notice("B", 200), notice("C", 100)}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"A", "B", "C"}));  // in download order
  records()[1].is_read = 1;  // B read
  EXPECT_TRUE(U::isUnreadData());
  EXPECT_TRUE(mergeNotices(records(), {notice("D", 400), notice("B", 200)}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"B", "D"}));  // sorted first, new ones after
  EXPECT_EQ(records()[0].is_read, 1);
  EXPECT_EQ(records()[1].is_read, 0);
  // A notice whose body the operators changed is another notice: stored again, unread.
  DownloadedNotice changed = notice("B", 200);
  changed.body = "Corrected body of B";
  EXPECT_TRUE(mergeNotices(records(), {notice("D", 400), changed}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"D", "B"}));
  EXPECT_STREQ(records()[1].body, "Corrected body of B");
  EXPECT_EQ(records()[1].is_read, 0);
}

TEST_F(NoticeRulesTest, EqualBeginTimesOrderByCategory) {
  mergeNotices(records(), {notice("late", 100, 2), notice("early", 100, 0), notice("newest", 500, 9)});
  sortData(records());
  EXPECT_EQ(titles(), (std::vector<std::string>{"newest", "early", "late"}));
}

// Only a record with no dates and no texts is empty: a notice that begins at time 0 is kept.
TEST_F(NoticeRulesTest, ANoticeBeginningAtTimeZeroIsStillANotice) {
  EXPECT_TRUE(mergeNotices(records(), {notice("epoch", 0)}));
  records()[0].is_read = 1;
  mergeNotices(records(), {notice("epoch", 0), notice("later", 50)});
  // Sorted before the empty records, so a stored notice's place is its saved slot (the screens
  // write a notice back by its place); the new one takes the first empty slot.
  EXPECT_EQ(titles(), (std::vector<std::string>{"epoch", "later"}));
  EXPECT_STREQ(records()[0].title, "epoch");
  EXPECT_STREQ(records()[1].title, "later");
  EXPECT_EQ(records()[0].is_read, 1) << "matched, not stored again";
}

TEST_F(NoticeRulesTest, FiftyKeptAndANewOneIsDropped) {
  std::vector<DownloadedNotice> fifty;
  for (int i = 0; i < kSavedNum; ++i) fifty.push_back(notice("N" + std::to_string(i), 1000 + i));
  EXPECT_TRUE(mergeNotices(records(), fifty));
  EXPECT_FALSE(mergeNotices(records(), fifty));  // nothing changed: no save
  fifty.push_back(notice("new", 5000));
  EXPECT_FALSE(mergeNotices(records(), fifty));
  EXPECT_EQ(U::getSaveDataArray().size(), 50u);
  for (const OperatorInformationData& r : records()) EXPECT_STRNE(r.title, "new");
}

TEST_F(NoticeRulesTest, ALongNoticeIsCutAtACharacterAndKeepsItsReadMark) {
  // 102 two-byte characters: 204 bytes, one more than the title holds.
  std::string title;
  for (int i = 0; i < 102; ++i) title += "\xC3\xA9";
  DownloadedNotice n = notice("", 10);
  n.title = title;
  n.body = std::string(30000, 'b');
  mergeNotices(records(), {n});
  EXPECT_EQ(std::strlen(records()[0].title), 202u);  // 101 whole characters
  EXPECT_EQ(records()[0].title[203], '\0');
  EXPECT_EQ(std::strlen(records()[0].body), 20003u);
  records()[0].is_read = 1;
  mergeNotices(records(), {n});  // written although unchanged: the empty records are cleared
  EXPECT_EQ(U::getSaveDataArray().size(), 1u);
  EXPECT_EQ(records()[0].is_read, 1);
}

TEST_F(NoticeRulesTest, CutsNeverSplitACharacter) {
  struct Case {
    std::string text;
    std::size_t capacity;
    std::string cut;
  };
  const Case cases[] = {
      {"abc", 4, "abc"},
      {"abcd", 4, "abc"},
      {"ab\xE3\x81\x82", 4, "ab"},
      {"a\xE3\x81\x82", 5, "a\xE3\x81\x82"},
      {"\xE3\x81\x82\xE3\x81\x82", 5, "\xE3\x81\x82"},
      {"x", 0, ""},
      {std::string("a\0b", 3), 4, "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(cutText(c.text, c.capacity), c.cut) << c.text;
}

TEST_F(NoticeRulesTest, ForceDisplayAndCategoryLabels) {
  mergeNotices(records(), {notice("urgent", 30, 0), notice("forced", 20, 5, true), notice("plain", 10, 2)});
  EXPECT_TRUE(U::isForceDisplayData(records()[0]));
  EXPECT_TRUE(U::isForceDisplayData(records()[1]));
  EXPECT_FALSE(U::isForceDisplayData(records()[2]));
  records()[0].is_read = 1;
  records()[1].is_read = 1;
  EXPECT_FALSE(U::isForceDisplayData(records()[0]));
  EXPECT_TRUE(U::isForceDisplayData(records()[1]));  // until opened on its screen
  records()[1].is_force = 0;
  EXPECT_FALSE(U::isForceDisplayData());
  EXPECT_TRUE(U::isUnreadData());
  records()[2].is_read = 1;
  EXPECT_FALSE(U::isUnreadData()) << "the empty slots count as no notice, not as unread ones";
  const unsigned short labels[] = {1, 2, 3, 4, 4, 4, 4, 4, 4, 4};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(U::categoryMessageNumber(c), labels[c]) << c;
  EXPECT_EQ(U::categoryMessageNumber(255), 4);
}

TEST_F(NoticeRulesTest, DatesAndTimesAreLocal) {
  const char* tz = getenv("TZ");
  const std::string kept = tz != nullptr ? tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(U::getDate(0), "1970/01/01");
  EXPECT_EQ(U::getTime(0), "00:00");
  EXPECT_EQ(U::getDate(1583399100), "2020/03/05");
  EXPECT_EQ(U::getTime(1583399100), "09:05");
  EXPECT_EQ(U::digitsAlign(7), "07");
  if (tz != nullptr) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(NoticeRulesTest, SavedCopiesOutsideTheArrayAreLeftAlone) {
  OperatorInformationData r{};
  r.begin_date_time = 5;
  U::setSaveData(r, 50);
  U::setSaveData(r, -1);
  EXPECT_TRUE(U::getSaveDataArray().empty());
  U::setSaveData(r, 49);
  EXPECT_EQ(U::getSaveDataArray().size(), 1u);
  EXPECT_FALSE(U::getConnectedResult());
  U::setConnectedResult(true);
  EXPECT_TRUE(U::getConnectedResult());
}

// A client whose requests have run by the next poll, with the outcome the test sets.
class ScriptedClient : public NoticeClient {
public:
  bool isIdle() const override { return true; }
  void initialize() override {
    ++logins;
    loggedIn = loginWorks;
    error = !loginWorks;
  }
  bool isLoggedIn() const override { return loggedIn; }
  bool hasError() const override { return error; }
  std::string errorMessage() const override { return error ? "E-1" : ""; }
  void downloadNotice(std::vector<DownloadedNotice>& into) override {
    error = !requestWorks;
    if (requestWorks) into = served;
    if (!requestWorks && dropsLogin) loggedIn = false;
  }

  bool loginWorks = true;
  bool requestWorks = true;
  bool dropsLogin = false;
  bool loggedIn = false;
  bool error = false;
  int logins = 0;
  std::vector<DownloadedNotice> served;
};

TEST_F(NoticeRulesTest, ADownloadLogsInWaitsASecondAndMergesOnlyWithoutError) {
  struct Case {
    const char* name;
    bool login;
    bool request;
    int result;
    bool connected;
    int saves;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {"works", true, true, 1, true, 1, {"new"}},
      {"no login", false, true, 2, false, 0, {"old"}},
      {"failed request", true, false, 1, false, 0, {"old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(static_cast<void*>(records()), 0, sizeof(records()));
    mergeNotices(records(), {notice("old", 5)});
    ScriptedClient client;
    client.loginWorks = c.login;
    client.requestWorks = c.request;
    client.served = {notice("new", 9)};
    int saves = 0;
    auto network = Network::create(client, [] { return 0.25f; }, [&] { return ++saves, 0; });
    network->init();
    int result = 0;
    int frames = 0;
    while (result == 0 && frames < 50) {
      result = network->download();
      ++frames;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_GE(frames, 7);  // login, then more than a second of 0.25 s frames
    EXPECT_EQ(client.logins, 1);
    EXPECT_EQ(U::getConnectedResult(), c.connected);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(titles(), c.titles);
    if (c.result == 1) {
      EXPECT_EQ(network->download(), 1);  // once finished it stays so
    }
  }
}

TEST_F(NoticeRulesTest, ARequestErrorThatEndsTheLoginStillEndsTheDownload) {
  ScriptedClient client;
  client.requestWorks = false;
  client.dropsLogin = true;
  auto network = Network::create(client, [] { return 0.5f; }, nullptr);
  network->init();
  int result = 0;
  for (int frames = 0; result == 0 && frames < 50; ++frames) result = network->download();
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(U::getConnectedResult());
  EXPECT_EQ(network->getErrorString(), "E-1");
}

}  // namespace
