#include <gtest/gtest.h>

#include <memory>

#include "Corvane/Network/Menu/Profile/Account.h"
#include "Corvane/Network/Menu/Profile/Uploader.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "GameData/OnlineRecords.h"

using Corvane::Network::Menu::Profile::Account;
using Corvane::Network::Menu::Profile::Uploader;

TEST(ProfileTasks, DeleteAndUploadWaitForTheLoginAndSendNothingBefore) {
  auto client = std::make_shared<StepQen>();
  auto account = Account::create(client);
  auto uploader = Uploader::create(client);
  Corvane::OnlineForeignMaster::Data::Profile profile{};
  // A value other than zero, so the upload can be recognised later in what the client received.
  profile.trophy = 7;

  EXPECT_FALSE(account->deleteStart());
  EXPECT_FALSE(uploader->uploadProfileData(profile));
  EXPECT_TRUE(client->requests.empty());

  ASSERT_TRUE(account->startConnect());
  EXPECT_FALSE(uploader->startConnect()) << "the client is busy with the login";
  EXPECT_FALSE(account->finishConnect());
  EXPECT_FALSE(account->deleteStart()) << "logging in is not logged in";
  EXPECT_EQ(client->requests, std::vector<std::string>{"login"});
  client->finish();
  EXPECT_TRUE(account->finishConnect());
  EXPECT_TRUE(account->isConnected());
  // True here means that the login is already there. The request list at the end holds a single
  // "login", so no second one was sent.
  EXPECT_TRUE(uploader->startConnect()) << "free again: an already logged-in client starts nothing";

  ASSERT_TRUE(uploader->uploadProfileData(profile));
  EXPECT_FALSE(account->deleteStart()) << "one request at a time";
  EXPECT_FALSE(uploader->isFinished());
  EXPECT_FALSE(uploader->canDispose());
  client->finish();
  EXPECT_TRUE(uploader->isFinished());
  EXPECT_FALSE(uploader->isError());
  EXPECT_EQ(client->uploaded.trophy, 7);
  EXPECT_EQ(client->requests, (std::vector<std::string>{"login", "upload"}));
}

TEST(ProfileTasks, RegisteredFollowsDeletionAndUpload) {
  auto client = std::make_shared<StepQen>();
  client->loggedIn = true;
  auto account = Account::create(client);
  auto uploader = Uploader::create(client);
  EXPECT_TRUE(account->isRegisteredUser());

  ASSERT_TRUE(account->deleteStart());
  client->finish();
  // The client still has its account id at this point; the deletion alone ends the registration.
  EXPECT_FALSE(account->isRegisteredUser()) << "after a deletion";

  // The next login gives a new account id; the upload registers it.
  client->account = "account-2";
  EXPECT_FALSE(account->isRegisteredUser()) << "an id alone is no registration";
  ASSERT_TRUE(uploader->uploadProfileData(Corvane::OnlineForeignMaster::Data::Profile{}));
  client->finish();
  EXPECT_TRUE(account->isRegisteredUser()) << "after an upload";

  // A registration without an account id is none either.
  client->account.clear();
  EXPECT_FALSE(account->isRegisteredUser()) << "a flag without an id";
}

TEST(ProfileTasks, FailuresShowAsTheClientReportsThem) {
  auto client = std::make_shared<StepQen>();
  client->loginFails = true;
  auto account = Account::create(client);
  ASSERT_TRUE(account->startConnect());
  client->finish();
  // finishConnect() only tells that the attempt is over, so it is true for a failed login too.
  // isConnected() tells whether it worked.
  EXPECT_TRUE(account->finishConnect());
  EXPECT_FALSE(account->isConnected()) << "the failed login";
  EXPECT_FALSE(account->isFinished());
  EXPECT_TRUE(account->canDispose()) << "an idle client may go though nothing finished";
  EXPECT_TRUE(Uploader::create(client)->canDispose());
  EXPECT_TRUE(account->isError());
  EXPECT_EQ(account->getErrorString(), "\n\ncode 300");

  client->loginFails = false;
  // Sets the login directly, so the deletion can start without another connection step.
  client->loggedIn = true;
  ASSERT_TRUE(account->deleteStart());
  EXPECT_FALSE(account->isError()) << "a new request clears the last error";
  // The failure is set after the request has started and takes effect when finish() completes it.
  // The deletion is then both finished and in error.
  client->failNext = -20000;
  client->finish();
  EXPECT_TRUE(account->isFinished());
  EXPECT_TRUE(account->isError());
  EXPECT_TRUE(account->isRegisteredUser()) << "a failed deletion keeps the account";
}
