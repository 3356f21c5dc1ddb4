#include "server/Names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>

namespace cryptmoor::server::names {
namespace {

icu::UnicodeString FromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Variation selectors pick an emoji or a glyph form of the character before them; they are invisible by
// themselves but part of ordinary text, so they are the one kind of ignorable code point a name may hold.
bool IsVariationSelector(UChar32 c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D);
}

bool IsRefused(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:         // C0, DEL, C1 (U+0085 among them)
    case U_FORMAT_CHAR:          // bidi embeddings and overrides, zero-width space and joiners, BOM
    case U_SURROGATE:            //
    case U_PRIVATE_USE_CHAR:     // shows as whatever a font puts there
    case U_UNASSIGNED:           // noncharacters and code points without a meaning yet
    case U_LINE_SEPARATOR:       //
    case U_PARAGRAPH_SEPARATOR:  //
      return true;
    default: break;
  }
  // Blank look-alikes such as the Hangul fillers, which are letters by category but show nothing.
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !IsVariationSelector(c);
}

struct SpoofCloser {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// Made once; ICU allows concurrent checks on a checker that is no longer being configured.
const USpoofChecker& Checker() {
  static const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* made = uspoof_open(&status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU spoof checker: ") + u_errorName(status));
    return std::unique_ptr<USpoofChecker, SpoofCloser>(made);
  }();
  return *checker;
}

const icu::Normalizer2& CaseFold() {
  static const icu::Normalizer2* fold = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU NFKC case folding: ") + u_errorName(status));
    return instance;
  }();
  return *fold;
}

icu::UnicodeString Fold(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString folded = CaseFold().normalize(text, status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU NFKC case folding: ") + u_errorName(status));
  return folded;
}

}  // namespace

namespace {
bool IsSpace(UChar32 c) {
  return u_charType(c) == U_SPACE_SEPARATOR;
}
}  // namespace

std::string Trim(std::string_view utf8) {
  icu::UnicodeString text = FromUtf8(utf8);
  int32_t start = 0;
  int32_t end = text.length();
  while (start < end && IsSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
  while (end > start) {
    int32_t previous = text.moveIndex32(end, -1);
    if (!IsSpace(text.char32At(previous))) break;
    end = previous;
  }
  return ToUtf8(text.tempSubStringBetween(start, end));
}

std::string Problem(std::string_view utf8) {
  icu::UnicodeString text = FromUtf8(utf8);
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UChar32 c = text.char32At(i);
    if (IsRefused(c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return std::string("cannot contain the invisible or control character ") + code + ".";
    }
  }
  return {};
}

std::string UsernameKey(std::string_view utf8) {
  // Folding first lets the skeleton see one form of each letter; folding the skeleton again makes the key
  // independent of the case the confusables data happens to map to ("0" becomes "O", then "o").
  icu::UnicodeString folded = Fold(FromUtf8(utf8));
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(&Checker(), 0, folded, skeleton, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU skeleton: ") + u_errorName(status));
  return ToUtf8(Fold(skeleton));
}

std::string LegacyUsernameKey(std::string_view utf8) {
  std::string key(utf8);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string KeptLegacyKey(std::string_view legacyKey) {
  return "\x01legacy:" + std::string(legacyKey);
}

std::vector<std::pair<std::string, std::string>> RekeyPlan(const std::vector<KeyedAccount>& oldestFirst) {
  std::vector<std::pair<std::string, std::string>> plan;
  std::set<std::string> taken;
  for (const auto& account : oldestFirst) {
    std::string key = UsernameKey(Trim(account.username));
    if (key.empty() || !taken.insert(key).second) key = KeptLegacyKey(LegacyUsernameKey(account.username));
    plan.emplace_back(account.id, std::move(key));
  }
  return plan;
}

}  // namespace cryptmoor::server::names
