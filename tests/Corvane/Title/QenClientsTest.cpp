#include "Corvane/Title/Menu/QenClients.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Corvane/Network/Qen.h"

namespace {

using Corvane::Network::Qen;
namespace Title = Corvane::Title::Menu;

// The title's requests through the client without a service: every request fails with the
// client's code, and what the driver waits on is still handed over (emptied), never stale.
class QenClientsTest : public testing::Test {
protected:
  void SetUp() override {
    Qen::setLoginSettings({});
    Qen::setServiceErrorForTesting(std::nullopt);
  }
  void TearDown() override { Qen::setServiceErrorForTesting(std::nullopt); }
};

TEST_F(QenClientsTest, ARequestHandsOverItsOutputsAndTheClientsError) {
  std::unique_ptr<Title::PresentClient> presents = Title::createQenPresentClient();
  presents->initialize();
  ASSERT_TRUE(presents->isIdle());
  EXPECT_EQ(presents->lastError(), 0) << "the login of a client without a service succeeds";
  auto conditions = std::make_shared<std::vector<Title::PresentCondition>>(1);
  presents->downloadPresentCondition(conditions);
  ASSERT_TRUE(presents->isIdle());
  EXPECT_TRUE(conditions->empty());
  EXPECT_EQ(presents->lastError(), Qen::kErrorClientFailure);
  EXPECT_FALSE(presents->errorMessage().empty());

  std::unique_ptr<Title::OperatorInformation::NoticeClient> notices = Title::createQenNoticeClient();
  notices->initialize();
  ASSERT_TRUE(notices->isIdle());
  EXPECT_TRUE(notices->isLoggedIn());
  std::vector<Title::OperatorInformation::DownloadedNotice> into(2);
  notices->downloadNotice(into);
  ASSERT_TRUE(notices->isIdle());
  EXPECT_TRUE(into.empty());
  EXPECT_TRUE(notices->hasError());
}

// The title tells a connection error (no window, straight to its menu) from another one (the
// present error window) by the code the updater takes from the client.
TEST_F(QenClientsTest, TheUpdaterTellsAConnectionErrorFromAnother) {
  struct Case {
    std::optional<int> error;
    bool connection, server;
  };
  for (const Case& c : {Case{-101, true, false}, Case{std::nullopt, false, true}, Case{-9999, false, true}}) {
    SCOPED_TRACE(c.error.value_or(0));
    Qen::setServiceErrorForTesting(c.error);
    std::unique_ptr<Title::PresentClient> client = Title::createQenPresentClient();
    std::unique_ptr<Title::UpdatePresentBox> update = Title::UpdatePresentBox::create(*client, [] { return 0; });
    for (int i = 0; i < 10 && !update->isEnd(); ++i) update->step();
    ASSERT_TRUE(update->isEnd());
    EXPECT_EQ(update->isConnectionError(), c.connection);
    EXPECT_EQ(update->isServerError(), c.server);
  }
}

}  // namespace
