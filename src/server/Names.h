#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cryptmoor::server {

// The rules for the names players choose. A name is refused when it holds a character that does not show
// as itself: control, format (bidi overrides, zero-width characters)
// and other invisible code points, private-use or unassigned ones. User names are compared by a key that
// folds case and compatibility forms (NFKC case folding) and maps look-alike characters onto one skeleton
// (the Unicode confusables data), so "аlice" with a Cyrillic а, a full-width "ａｌｉｃｅ" and "Alice" are all
// the name "alice". Surrounding spaces are trimmed (after the check, so a control character at either end
// is refused rather than quietly dropped).
namespace names {

// `utf8` without leading and trailing spaces (any Unicode space separator).
std::string Trim(std::string_view utf8);

// Empty when every character may stand in a name; otherwise says which one may not, for the player.
std::string Problem(std::string_view utf8);

// The comparison key of a user name (already trimmed).
std::string UsernameKey(std::string_view utf8);

// The key the server used before names were compared by skeleton: ASCII letters lower-cased, nothing else.
std::string LegacyUsernameKey(std::string_view utf8);

// An account that kept its old key because its new key was already another account's (see RekeyPlan).
// No new key can look like this, since names never hold control characters.
std::string KeptLegacyKey(std::string_view legacyKey);

struct KeyedAccount {
  std::string id;
  std::string username;
};

// New keys for accounts stored under the legacy keys, oldest account first. When two accounts' names share
// a skeleton, the older keeps it and the younger gets KeptLegacyKey of its old key, so it can still sign in
// with exactly the name it registered (see BackendService's login).
std::vector<std::pair<std::string, std::string>> RekeyPlan(const std::vector<KeyedAccount>& oldestFirst);

}  // namespace names
}  // namespace cryptmoor::server
