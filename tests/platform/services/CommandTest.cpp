// corvane-service as started from the command line: its options, its folder (the owner's
// alone, one service to it) and its stop.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "TestPaths.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using servicefixture::Client;
using servicefixture::slurp;

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

unsigned modeOf(const fs::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// corvane-service with `args` after its settings, its output and errors in files of `root`.
class Started {
public:
  Started(const fs::path& root, const std::string& name, std::vector<std::string> args) {
    m_out = root / (name + ".out");
    m_err = root / (name + ".err");
    std::vector<std::string> all{CORVANE_SERVICE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&m_pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  pid_t pid() const { return m_pid; }
  // The exit status once it ended within `limit`, or -1 (still running).
  int ended(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (m_pid > 0) {
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (Clock::now() > until) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  // True once it printed its folder, the last line of its start.
  bool serving() {
    for (int tries = 0; tries < 500 && m_pid > 0; ++tries) {
      if (out().find("\nfolder ") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  int port() {
    const std::string text = out();
    const auto at = text.find("url https://127.0.0.1:");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + 22));
  }
  std::string out() const { return slurp(m_out); }
  std::string err() const { return slurp(m_err); }

private:
  pid_t m_pid = -1;
  fs::path m_out, m_err;
};

class ServiceCommandTest : public ::testing::Test {
protected:
  ServiceCommandTest() : m_root(corvane_test::makeTempFolder("service-command")) {
    std::ofstream(settings()) << "title_code = " << servicefixture::kTitleCode << "\nclient_key = "
                              << servicefixture::kClientKey << "\nclient_secret = " << servicefixture::kClientSecret
                              << "\ninterface_version = " << servicefixture::kInterfaceVersion << "\n";
  }
  ~ServiceCommandTest() override { fs::remove_all(m_root); }
  std::string settings() const { return (m_root / "service.conf").string(); }
  fs::path m_root;
};

TEST_F(ServiceCommandTest, RefusesBadOptionsInOneLineAndPrintsItsUsage) {
  struct Case {
    std::vector<std::string> args;  // after --settings FILE unless it names --help
    int exit;
    const char* says;  // on the error stream, one line (for --help: on the output)
  };
  const Case cases[] = {
      {{"--port", "99999"}, 2, "--port \"99999\": not a port (a number 1-65535)"},
      {{"--port", "abc"}, 2, "--port \"abc\": not a port"},
      {{"--port", "0"}, 2, "--port \"0\": not a port"},
      {{"--port", "-80"}, 2, "--port \"-80\": not a port"},
      {{"--port", "80x"}, 2, "--port \"80x\": not a port"},
      {{"--port"}, 2, "--port wants a value"},
      {{"--bogus"}, 2, "unknown argument \"--bogus\" (see --help)"},
      {{"--help"}, 0, "usage: corvane-service --settings FILE [--data DIR] [--folder DIR] [--port N]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
    std::vector<std::string> args{"--settings", settings(), "--folder", (m_root / "folder").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Started run(m_root, "run" + std::to_string(n++), args);
    EXPECT_EQ(run.ended(std::chrono::milliseconds(5000)), c.exit);
    if (c.exit == 0) {
      EXPECT_NE(run.out().find(c.says), std::string::npos) << run.out();
      for (const char* option : {"--settings", "--data", "--folder", "--port", "--help"}) {
        EXPECT_NE(run.out().find("\n  " + std::string(option)), std::string::npos) << option;
      }
      EXPECT_EQ(run.err(), "");
    } else {
      EXPECT_NE(run.err().find(c.says), std::string::npos) << run.err();
      EXPECT_EQ(lines(run.err()), 1) << run.err();
      EXPECT_EQ(run.out(), "");
    }
  }
}

// Whatever the folder held: the folder becomes 0700 and each file 0600 at the start, and
// what cannot be made so refuses the start in one line naming it.
TEST_F(ServiceCommandTest, MakesItsFolderAndEveryFileInItTheOwnersAlone) {
  const fs::path folder = m_root / "folder";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms(0755));
  for (const char* name : {"service.crt", "service.db", "left.txt"}) {
    std::ofstream(folder / name) << "";
    fs::permissions(folder / name, fs::perms(0666));
  }
  // service.db as an empty file is a fine database; left.txt is whatever someone left there.
  // A fresh folder's files are made by the service itself.
  for (const fs::path& f : {folder, m_root / "fresh"}) {
    SCOPED_TRACE(f.filename());
    Started service(m_root, "first", {"--settings", settings(), "--folder", f.string()});
    ASSERT_TRUE(service.serving()) << service.err();
    // SQLite makes its log and index files as the database runs.
    Client(service.port(), (f / "service.crt").string()).account("uuid-mode");
    EXPECT_EQ(modeOf(f), 0700u);
    int files = 0;
    for (const auto& e : fs::directory_iterator(f)) {
      EXPECT_EQ(modeOf(e.path()), 0600u) << e.path().filename();
      ++files;
    }
    EXPECT_GE(files, 4);
    EXPECT_EQ(service.ended(std::chrono::milliseconds(0)), -1);
  }
  struct Refused {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* says;
  };
  const Refused refused[] = {
      {"a folder inside", [](const fs::path& f) { fs::create_directories(f / "inner"); }, "/inner: not a plain file"},
      {"a link inside", [](const fs::path& f) { fs::create_symlink("/etc/passwd", f / "link"); }, "/link: not a plain file"},
      {"a file where the folder goes", [](const fs::path& f) {
         fs::remove_all(f);
         std::ofstream(f) << "";
       }, ": not a folder to keep the service in"},
  };
  int n = 0;
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    const fs::path other = m_root / ("other" + std::to_string(n));
    fs::create_directories(other);
    r.plant(other);
    Started service(m_root, "refused" + std::to_string(n++), {"--settings", settings(), "--folder", other.string()});
    EXPECT_EQ(service.ended(std::chrono::milliseconds(5000)), 1);
    EXPECT_NE(service.err().find(r.says), std::string::npos) << service.err();
    EXPECT_EQ(lines(service.err()), 1) << service.err();
  }
}

// One service to a folder: the second refuses in one line naming the first's pid; once the
// first stopped, the folder is free again.
TEST_F(ServiceCommandTest, ASecondServiceOnTheFolderRefusesNamingTheFirst) {
  const fs::path folder = m_root / "folder";
  const std::vector<std::string> args{"--settings", settings(), "--folder", folder.string()};
  Started first(m_root, "first", args);
  ASSERT_TRUE(first.serving()) << first.err();
  Started second(m_root, "second", args);
  EXPECT_EQ(second.ended(std::chrono::milliseconds(5000)), 1);
  EXPECT_NE(second.err().find(folder.string() + ": in use by another service (pid " + std::to_string(first.pid()) + ")"),
            std::string::npos)
      << second.err();
  EXPECT_EQ(lines(second.err()), 1);
  kill(first.pid(), SIGTERM);
  EXPECT_EQ(first.ended(std::chrono::milliseconds(5000)), 0);
  Started third(m_root, "third", args);
  EXPECT_TRUE(third.serving()) << third.err();
}

// A stop by signal ends within half a second, with a client's kept connection idle, a
// silent connection and a request half sent.
TEST_F(ServiceCommandTest, StopsWithinHalfASecond) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    Started service(m_root, "stopped", {"--settings", settings(), "--folder", (m_root / "folder").string()});
    ASSERT_TRUE(service.serving()) << service.err();
    Client kept(service.port(), (m_root / "folder" / "service.crt").string());
    ASSERT_NE(kept.post("probe", {}).status, 0);
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(service.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const int half = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(half, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(half, "\x16\x03\x01", 3, MSG_NOSIGNAL), 3);  // the start of a handshake
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    kill(service.pid(), signal);
    EXPECT_EQ(service.ended(std::chrono::milliseconds(2000)), 0);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 500);
    close(silent);
    close(half);
  }
}

}  // namespace
