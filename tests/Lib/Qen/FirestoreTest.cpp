#include "Qen/Firebase/Firestore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QenFixture.h"

namespace {

using ::testing::HasSubstr;

class QenFirestoreTest : public QenFixture {
protected:
  void SetUp() override {
    QenFixture::SetUp();
    login(*iface);
    clearCalls();
  }
};

TEST_F(QenFirestoreTest, ReceivedTextsComeInOrderThenNothing) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  EXPECT_EQ(store->popReceiveData(), std::nullopt);
  for (const char* text : {"m1,1", "m2,2", "m3,3"}) {
    service->store().pushNotice(iface->friendCode(), text);
  }
  EXPECT_EQ(store->popReceiveData(), "m1,1");
  EXPECT_EQ(store->popReceiveData(), "m2,2");
  EXPECT_EQ(store->popReceiveData(), "m3,3");
  EXPECT_EQ(store->popReceiveData(), std::nullopt);
  EXPECT_FALSE(store->isError());

  EXPECT_EQ(store->getMatchingInfo(), std::nullopt) << "no listener yet";
  store->addMatchingListener("request-1");
  EXPECT_EQ(store->getMatchingInfo(), std::nullopt) << "an empty text is no match yet";
  service->store().setMatchingInfo("request-1", "77,1234567890123");
  EXPECT_EQ(store->getMatchingInfo(), "77,1234567890123");
}

// An answer lost on the way (the service popped or read, then the connection broke) gives
// nothing new, as a listener's local copy would; the texts still waiting come next time.
TEST_F(QenFirestoreTest, LostAnswersGiveNothingAndKeepTheRest) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  service->store().pushNotice(iface->friendCode(), "m1,1");
  service->store().pushNotice(iface->friendCode(), "m2,2");
  service->addFault({services::Fault::Kind::Drop, "store/pop", 0, ""});
  EXPECT_EQ(store->popReceiveData(), std::nullopt) << "m1 went with the lost answer";
  EXPECT_TRUE(store->isError());
  EXPECT_EQ(store->popReceiveData(), "m2,2");
  EXPECT_EQ(store->popReceiveData(), std::nullopt);

  service->addFault({services::Fault::Kind::Drop, "store/listen", 0, ""});
  EXPECT_NO_THROW(store->addMatchingListener("request-2"));
  service->store().setMatchingInfo("request-2", "78,1");
  service->addFault({services::Fault::Kind::CutBody, "store/matching", 0, ""});
  EXPECT_EQ(store->getMatchingInfo(), std::nullopt);
  EXPECT_EQ(store->getMatchingInfo(), "78,1") << "a read loses nothing";
}

// No error answer of the store stops the caller: another player listening on the same id,
// maintenance or a failure of the service each give nothing and set the error flag.
TEST_F(QenFirestoreTest, ErrorAnswersGiveNothingAndNeverRaise) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  const struct {
    const char* path;
    services::Fault::Kind kind;
    const char* name;
  } cases[] = {
      {"store/listen", services::Fault::Kind::ErrorName, "OTHER_CLIENT"},
      {"store/listen", services::Fault::Kind::ErrorName, "MAINTENANCE_MODE"},
      {"store/listen", services::Fault::Kind::ErrorName, "INTERNAL_ERROR"},
      {"store/matching", services::Fault::Kind::ErrorName, "OTHER_CLIENT"},
      {"store/pop", services::Fault::Kind::ErrorName, "INVALID_TOKEN"},
      {"store/pop", services::Fault::Kind::HostileCount, ""},
  };
  for (const auto& c : cases) {
    service->addFault({c.kind, c.path, 0, c.name});
    EXPECT_NO_THROW({
      store->addMatchingListener("request-3");
      EXPECT_EQ(store->getMatchingInfo(), std::nullopt);
      EXPECT_EQ(store->popReceiveData(), std::nullopt);
    }) << c.path << " " << c.name;
    EXPECT_TRUE(store->isError()) << c.path << " " << c.name;
  }
  service->store().setMatchingInfo("request-3", "79,1");
  EXPECT_EQ(store->getMatchingInfo(), "79,1") << "the listener still serves once the service answers";
}

TEST_F(QenFirestoreTest, OneLiveObjectAndNoneAfterRelease) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  auto again = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, "another text");
  EXPECT_EQ(again.get(), store.get());
  EXPECT_EQ(count("Firestore.<init>(12 chars)"), 1);
  EXPECT_EQ(Qen::Firebase::Firestore::instance(), store.get());

  // A service error sets the error flag and gives nothing: the game goes on with its own polls.
  service->addFault({services::Fault::Kind::ErrorName, "store/pop", 0, "MAINTENANCE_MODE"});
  EXPECT_EQ(store->popReceiveData(), std::nullopt);
  EXPECT_TRUE(store->isError());

  store.reset();
  again.reset();
  try {
    Qen::Firebase::Firestore::instance();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("cond: s_weak_ptr.expired()\nno Qen::Firebase::Firestore instance"));
  }
}

}  // namespace
