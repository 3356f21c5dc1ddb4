/*
 * Creates a PostgreSQL cluster in a fresh temporary folder and runs it on a loopback port for as
 * long as the owning object lives. Start fills the object in step by step, and later steps rely on
 * earlier fields: Run needs the folder for its log and the user to switch to. The destructor uses
 * the same fields to undo whatever was reached, so a failed Start only has to return nullptr.
 */
#include "server/testing/TempPostgres.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <pqxx/pqxx>
#include <spdlog/spdlog.h>

extern char** environ;

namespace cryptmoor::server {
namespace {

namespace fs = std::filesystem;

// A missing directory only sets the error code and leaves the loop nothing to visit, so the result
// is the empty string that Start tests for.
std::string FindBinDir() {
  std::error_code error;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl")) {
      found.push_back(entry.path() / "bin");
    }
  }
  if (found.empty()) return {};
  std::sort(found.begin(), found.end());
  return found.back().string();
}

// Binding with port 0 makes the kernel pick an unused port, which getsockname reads back. Closing
// the socket releases it again, so the port is likely, not certain, to be free. Returns 0 when the
// probe fails.
int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// The folder goes away with the failed server, so the reason carries the end of its log.
std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

}  // namespace

// Waits for the command and returns its exit code, or -1 when it cannot be spawned or is ended by
// a signal. The program needs its full path, since posix_spawn does not search PATH.
int TempPostgres::Run(const std::vector<std::string>& command) const {
  std::vector<std::string> full;
  if (!runAs.empty()) full = {"/usr/sbin/runuser", "-u", runAs, "--"};
  full.insert(full.end(), command.begin(), command.end());
  std::vector<char*> argv;
  // These pointers borrow the strings in full, which must stay unchanged until the spawn.
  for (auto& part : full) argv.push_back(part.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string log = folder + "/commands.log";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the open: stderr copies whatever stdout is at that moment, which is now the log.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<TempPostgres> TempPostgres::Start(std::string* why) {
  std::unique_ptr<TempPostgres> server(new TempPostgres());
  server->binDir = FindBinDir();
  if (server->binDir.empty()) {
    if (why) *why = "no PostgreSQL server binaries under /usr/lib/postgresql/*/bin";
    return nullptr;
  }
  char pattern[] = "/tmp/cryptmoor-pg-XXXXXX";
  // mkdtemp replaces the X's in place, hence the writable array.
  if (!mkdtemp(pattern)) {
    if (why) *why = "cannot create a temporary folder";
    return nullptr;
  }
  server->folder = pattern;
  if (geteuid() == 0) {
    passwd* user = getpwnam("postgres");
    if (!user) {
      if (why) *why = "running as root and there is no 'postgres' user to run the server";
      return nullptr;
    }
    server->runAs = "postgres";
    // mkdtemp leaves the folder accessible to root alone, so initdb could not write there as the
    // other user.
    if (chown(server->folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
      if (why) *why = "cannot hand the temporary folder to the postgres user";
      return nullptr;
    }
  }
  std::string data = server->folder + "/data";
  // With "trust" the test user connects without a password, which is why Url carries none.
  if (server->Run({server->binDir + "/initdb", "-D", data, "-A", "trust", "-U", "test", "--no-sync"}) != 0) {
    if (why) *why = "initdb failed: " + Tail(server->folder + "/commands.log");
    return nullptr;
  }
  // A port can be taken between the probe and the start; a few tries make that harmless.
  for (int attempt = 0; attempt < 5 && !server->running; ++attempt) {
    server->port = FreeLoopbackPort();
    std::string settings = "-k " + server->folder + " -p " + std::to_string(server->port) +
                           " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
    // With -w, pg_ctl returns only once the server is up or has failed, so exit code 0 means it
    // can be used.
    server->running = server->Run({server->binDir + "/pg_ctl", "-D", data, "-o", settings, "-l",
                                   server->folder + "/server.log", "-w", "start"}) == 0;
  }
  if (!server->running) {
    if (why) *why = "the PostgreSQL server did not start: " + Tail(server->folder + "/server.log");
    return nullptr;
  }
  return server;
}

TempPostgres::~TempPostgres() {
  // The server has to stop before its folder is removed. Immediate mode skips the shutdown
  // checkpoint, which is fine for data about to be deleted.
  if (running) Run({binDir + "/pg_ctl", "-D", folder + "/data", "-m", "immediate", "-w", "stop"});
  std::error_code ignored;
  if (!folder.empty()) fs::remove_all(folder, ignored);
}

std::string TempPostgres::Url(const std::string& database) const {
  return "host=127.0.0.1 port=" + std::to_string(port) + " user=test dbname=" + database;
}

std::string TempPostgres::CreateDatabase() {
  // The name is ours, never outside input, so composing it into the statement is safe.
  std::string name = "cryptmoor_" + std::to_string(++databases);
  pqxx::connection admin(Url("postgres"));
  // PostgreSQL refuses CREATE DATABASE inside a transaction block, so a plain pqxx::work would
  // fail here.
  pqxx::nontransaction tx(admin);
  tx.exec("CREATE DATABASE " + name);
  return Url(name);
}

}  // namespace cryptmoor::server
