#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cryptmoor::server {

// A throw-away PostgreSQL server in a temporary folder on a free loopback port, for tests and the load
// run. When running as root it runs as the "postgres" user, because initdb refuses root.
class TempPostgres {
 public:
  // Nullptr when no server can be started; `why` then says why (for example, no PostgreSQL installed).
  static std::unique_ptr<TempPostgres> Start(std::string* why);
  ~TempPostgres();
  TempPostgres(const TempPostgres&) = delete;
  TempPostgres& operator=(const TempPostgres&) = delete;

  // A connection URL to a new, empty database of its own.
  std::string CreateDatabase();

 private:
  TempPostgres() = default;
  std::string Url(const std::string& database) const;
  int Run(const std::vector<std::string>& command) const;

  std::string binDir;
  std::string folder;
  std::string runAs;  // empty when not root
  int port = 0;
  int databases = 0;
  bool running = false;
};

}  // namespace cryptmoor::server
