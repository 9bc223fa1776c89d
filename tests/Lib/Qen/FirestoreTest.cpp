#include "Qen/Firebase/Firestore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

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

// The store's reader fetches on its own thread: the next text it has read, waited for up to
// two seconds; nothing when it read nothing in that time.
template <class Read>
std::optional<std::string> next(Read read) {
  for (int i = 0; i < 200; ++i) {
    if (std::optional<std::string> text = read()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}
std::optional<std::string> nextText(Qen::Firebase::Firestore& store) {
  return next([&] { return store.popReceiveData(); });
}
std::optional<std::string> nextMatch(Qen::Firebase::Firestore& store) {
  return next([&] { return store.getMatchingInfo(); });
}
// The error flag, waited for up to two seconds: the reader meets the service's answers.
bool errorSet(Qen::Firebase::Firestore& store) {
  for (int i = 0; i < 200 && !store.isError(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return store.isError();
}
// Longer than a few of the reader's rests.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

TEST_F(QenFirestoreTest, ReceivedTextsComeInOrderThenNothing) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  EXPECT_EQ(store->popReceiveData(), std::nullopt);
  for (const char* text : {"m1,1", "m2,2", "m3,3"}) {
    service->store().pushNotice(iface->friendCode(), text);
  }
  EXPECT_EQ(nextText(*store), "m1,1");
  EXPECT_EQ(nextText(*store), "m2,2");
  EXPECT_EQ(nextText(*store), "m3,3");
  service->store().pushNotice(iface->friendCode(), "7");
  EXPECT_EQ(nextText(*store), "7") << "only an empty text is nothing";
  settle();
  EXPECT_EQ(store->popReceiveData(), std::nullopt);
  EXPECT_FALSE(store->isError());

  settle();
  EXPECT_EQ(store->getMatchingInfo(), std::nullopt) << "no listener yet";
  store->addMatchingListener("request-1");
  settle();
  EXPECT_EQ(store->getMatchingInfo(), std::nullopt) << "an empty text is no match yet";
  service->store().setMatchingInfo("request-1", iface->friendCode(), "77,1234567890123");
  EXPECT_EQ(nextMatch(*store), "77,1234567890123");
}

// An answer lost on the way (the service popped or read, then the connection broke) gives
// nothing new, as a listener's local copy would; the texts still waiting come next time.
TEST_F(QenFirestoreTest, LostAnswersGiveNothingAndKeepTheRest) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  service->store().pushNotice(iface->friendCode(), "m1,1");
  service->store().pushNotice(iface->friendCode(), "m2,2");
  service->addFault({services::Fault::Kind::Drop, "store/pop", 0, ""});
  EXPECT_EQ(nextText(*store), "m2,2") << "m1 went with the lost answer";
  EXPECT_TRUE(store->isError());
  settle();
  EXPECT_EQ(store->popReceiveData(), std::nullopt);

  service->addFault({services::Fault::Kind::Drop, "store/listen", 0, ""});
  EXPECT_NO_THROW(store->addMatchingListener("request-2"));
  service->addFault({services::Fault::Kind::CutBody, "store/matching", 0, ""});
  service->store().setMatchingInfo("request-2", iface->friendCode(), "78,1");
  EXPECT_EQ(nextMatch(*store), "78,1") << "a read loses nothing";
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
    EXPECT_TRUE(errorSet(*store)) << c.path << " " << c.name;
  }
  service->store().setMatchingInfo("request-3", iface->friendCode(), "79,1");
  EXPECT_EQ(nextMatch(*store), "79,1") << "the listener still serves once the service answers";
}

// A listener's answer is read only while the game asks for it: once the players met, the
// game stops asking and the reader, still popping texts, leaves the listener alone.
TEST_F(QenFirestoreTest, ListenerUnreadOnceNobodyAsks) {
  auto store = Qen::Firebase::Firestore::sharedOrNew(JavaVmFixture::vm(), 0x10004, iface->friendCode());
  store->addMatchingListener("request-4");
  // Texts only, for longer than the game's asking is remembered.
  for (int i = 0; i < 250; ++i) {
    EXPECT_EQ(store->popReceiveData(), std::nullopt);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A read of the listener from now on meets an error answer.
  service->addFault({services::Fault::Kind::ErrorName, "store/matching", 0, "OTHER_CLIENT"});
  service->store().pushNotice(iface->friendCode(), "m4,4");
  EXPECT_EQ(nextText(*store), "m4,4") << "the reader still reads the texts";
  settle();
  EXPECT_FALSE(store->isError()) << "the listener was read although nobody asked";

  EXPECT_EQ(store->getMatchingInfo(), std::nullopt);
  EXPECT_TRUE(errorSet(*store)) << "asked again, the listener is read again";
  service->store().setMatchingInfo("request-4", iface->friendCode(), "80,1");
  EXPECT_EQ(nextMatch(*store), "80,1");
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
  EXPECT_TRUE(errorSet(*store));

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
