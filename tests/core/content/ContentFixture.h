#pragma once
// A scratch copy of the shipped content files that a test can break one edit at a time.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/content/ContentLoader.h"

namespace cryptmoor::test {

class ContentCopy {
 public:
  ContentCopy() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two suites running on one machine (a build and a sanitizer build) out of each
    // other's copies.
    dir = std::filesystem::temp_directory_path() / ("cryptmoor-content-" + std::to_string(getpid()) + "-" +
                                                    std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(CRYPTMOOR_CONTENT_DIR)) {
      if (entry.path().extension() == ".json")
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    }
    std::filesystem::copy(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang", dir / "lang");
  }
  ~ContentCopy() { std::filesystem::remove_all(dir); }

  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json root;
    {
      std::ifstream in(dir / file);
      in >> root;
    }
    edit(root);
    WriteText(file, root.dump(2));
  }
  void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(dir / file, std::ios::trunc);
    out << text;
  }
  void Remove(const std::string& file) { std::filesystem::remove(dir / file); }
  ContentLoadResult Load() const { return ContentLoader::Load(dir); }
  const std::filesystem::path& Dir() const { return dir; }

 private:
  std::filesystem::path dir;
};

}  // namespace cryptmoor::test
