#pragma once
// An immutable string whose copies share one buffer. The names of a graph (classes, members, libraries,
// member types) repeat across thousands of objects; sharing them spares reading and writing a copy of
// each name for every object. It compares and converts like a std::string, and keeps its hash, so two
// of them from the same source compare at the cost of a pointer check.
#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace cryptmoor::platform::nrbf {

class SharedString {
 public:
  SharedString() = default;
  SharedString(const char* text) : SharedString(std::string_view(text)) {}
  SharedString(std::string_view text);
  SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
  SharedString(std::string&& text);

  const std::string& str() const { return block ? block->text : EmptyString(); }
  operator const std::string&() const { return str(); }
  std::string_view view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  size_t size() const { return block ? block->text.size() : 0; }
  bool empty() const { return block == nullptr; }
  char operator[](size_t i) const { return str()[i]; }
  bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
  bool ends_with(std::string_view suffix) const { return view().ends_with(suffix); }
  // std::hash of the text.
  size_t Hash() const { return block ? block->hash : EmptyHash(); }

  friend bool operator==(const SharedString& a, const SharedString& b) {
    return a.block == b.block || (a.Hash() == b.Hash() && a.view() == b.view());
  }
  friend bool operator==(const SharedString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const SharedString& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const SharedString& a, const char* b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedString& s) { return out << s.str(); }

 private:
  struct Block {
    std::string text;
    size_t hash;
  };
  // Empty text has no block, so a default-constructed string and "" are the same.
  std::shared_ptr<const Block> block;

  static const std::string& EmptyString();
  static size_t EmptyHash();
};

}  // namespace cryptmoor::platform::nrbf

template <>
struct std::hash<cryptmoor::platform::nrbf::SharedString> {
  size_t operator()(const cryptmoor::platform::nrbf::SharedString& s) const noexcept { return s.Hash(); }
};

template <>
struct fmt::formatter<cryptmoor::platform::nrbf::SharedString> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const cryptmoor::platform::nrbf::SharedString& s, Context& context) const {
    return fmt::formatter<std::string_view>::format(s.view(), context);
  }
};
