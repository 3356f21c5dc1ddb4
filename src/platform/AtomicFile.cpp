/*
 * Replaces files through a temporary sibling and a rename, reads files up to a size limit, and
 * cleans up temporaries left by interrupted writes. The cleanup recognises its targets by the name
 * pattern the writer uses, so the two must change together. Failures are reported through return
 * values, with a text for callers of the read and write functions that pass an error string.
 */
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace cryptmoor::platform {

namespace {
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error) {
  std::error_code ec;
  // The error code is not examined, because a folder that could not be made shows up as a failure
  // of mkstemp.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  std::string tmpl = path.string() + ".tmp-XXXXXX";
  // mkstemp fills in the X characters inside tmpl, so tmpl names the real file from here on. Being
  // in the target's folder keeps the later rename on one file system.
  int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(error, "cannot create a temporary file next to " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // A single write may take only part of the data, so the loop advances by what was accepted and
    // retries after a signal.
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetError(error, "cannot write " + tmpl + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmpl.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    SetError(error, "cannot flush " + tmpl + ": " + std::strerror(errno));
    ::unlink(tmpl.c_str());
    return false;
  }
  ::chmod(tmpl.c_str(), 0644);
  // The rename swaps the name in one step, so readers find either the old content or the new. It
  // must follow the flush, or after a crash the name could point to incomplete data.
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path.string() + ": " + std::strerror(errno));
    ::unlink(tmpl.c_str());
    return false;
  }
  // The rename itself lives in the folder: flush it too so the new file survives a power cut.
  std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
  // Flushing the folder is a best effort: the new file is already in place, so a failure here does
  // not change the result.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string());
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned type.
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
    SetError(error, path.string() + " is too large");
    return std::nullopt;
  }
  in.seekg(0, std::ios::beg);
  std::string data(static_cast<size_t>(size), '\0');
  // An empty file skips the read and yields an empty string, which callers can tell from the
  // nullopt of a failure.
  if (size > 0 && !in.read(data.data(), size)) {
    SetError(error, "cannot read " + path.string());
    return std::nullopt;
  }
  return data;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& isOurs,
                           std::chrono::seconds minAge) {
  static constexpr std::string_view MARK = ".tmp-";
  const auto cutoff = std::filesystem::file_time_type::clock::now() - minAge;
  int removed = 0;
  std::error_code ec;
  // With the error code overload, a missing folder gives an empty iteration and the result 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Searching from the end finds the writer's own mark even if the target name contains one. In
    // "a.json.tmp-Ab12Cd" the mark is at 6, the length is 6 + 5 + 6 = 17, and isOurs receives
    // "a.json".
    const size_t mark = name.rfind(MARK);
    // mkstemp's six characters, exactly.
    if (mark == std::string::npos || mark == 0 || name.size() != mark + MARK.size() + 6) continue;
    const std::string suffix = name.substr(mark + MARK.size());
    const bool random = std::all_of(suffix.begin(), suffix.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    std::error_code fileError;
    if (!random || !isOurs(name.substr(0, mark)) || !entry.is_regular_file(fileError)) continue;
    // A failed time query returns the earliest possible time, which would pass as old, so the
    // error is tested as well. Recent files stay because a write may still be using them.
    if (entry.last_write_time(fileError) > cutoff || fileError) continue;
    if (std::filesystem::remove(entry.path(), fileError)) {
      spdlog::info("Removed {}, left by an interrupted write", entry.path().string());
      ++removed;
    }
  }
  return removed;
}

}  // namespace cryptmoor::platform
