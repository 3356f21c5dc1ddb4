// Several server processes on one database are one server to a guesser: the limits live in the database.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "Harness.h"
#include "RawHttp.h"

extern char** environ;

namespace cryptmoor::server::test {
namespace {

// A cryptmoor-backend process on a free loopback port, stopped with the object.
class BackendProcess {
 public:
  BackendProcess(const std::string& postgresUrl, const std::string& logPath) : log(logPath) {
    std::vector<std::string> args = {
        CRYPTMOOR_BACKEND_EXE,          "--listen", "127.0.0.1:0", "--argon-ops", "1", "--argon-mem-kib", "8192",
        "--login-failures-per-account", "4",        "--log-level", "info"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The URL goes through the environment, as an operator keeps a password out of the process list.
    std::vector<std::string> environment = {"CRYPTMOOR_BACKEND_POSTGRES=" + postgresUrl};
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("CRYPTMOOR_BACKEND_POSTGRES=", 0) != 0) environment.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackendProcess() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }

  // The port from the start-up line of the log, once it is there; 0 after the deadline.
  int WaitForPort() {
    const std::string marker = "on http://127.0.0.1:";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
      std::string text = Log();
      if (auto at = text.find(marker); at != std::string::npos) return std::atoi(text.c_str() + at + marker.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  std::string Log() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string log;
  pid_t pid = -1;
};

std::string Login(int port, const std::string& source, const std::string& password) {
  std::string body = R"({"TitleId":"CRYPTMOOR","Username":"alice","Password":")" + password + R"("})";
  RawAnswer answer = Exchange(source, port, PostText("LoginWithPlayFab", body));
  return answer.status == 200 ? "signed in" : answer.Error();
}

TEST(SharedLimitTest, TwoServerProcessesOnOnePostgresShareTheLoginLimit) {
  std::string why;
  TempPostgres* postgres = SharedPostgres(&why);
  if (!postgres) GTEST_SKIP() << "PostgreSQL storage not tested: " << why;
  std::string url = postgres->CreateDatabase();
  TempFolder folder;
  // Started together: they also take turns at creating the schema.
  BackendProcess first(url, folder.path + "/first.log");
  BackendProcess second(url, folder.path + "/second.log");
  int a = first.WaitForPort();
  int b = second.WaitForPort();
  ASSERT_GT(a, 0) << first.Log();
  ASSERT_GT(b, 0) << second.Log();

  RawAnswer registered =
      Exchange("127.0.0.1", a,
               PostText("RegisterPlayFabUser", R"({"TitleId":"CRYPTMOOR","Username":"alice","Password":"secret1"})"));
  ASSERT_EQ(registered.status, 200) << registered.body;

  // Four wrong guesses, two at each process: neither alone has seen the limit of four.
  for (int port : {a, b, a, b}) EXPECT_EQ(Login(port, "127.0.0.1", "guess12"), "InvalidUsernameOrPassword");
  EXPECT_EQ(Login(a, "127.0.0.1", "secret1"), "APIRequestLimitExceeded");
  EXPECT_EQ(Login(b, "127.0.0.1", "secret1"), "APIRequestLimitExceeded");
  EXPECT_EQ(Login(b, "127.0.0.2", "secret1"), "signed in") << "the owner elsewhere is not locked out";
}

}  // namespace
}  // namespace cryptmoor::server::test
