/*
 * Turns the configured title id and optional address into the base address for requests, or
 * refuses with a reason. Resolve checks the title id first and builds the hosted address when none
 * is given; otherwise it cuts the text into scheme and host, and lets https through for any host
 * but http only for a loopback one. The checks are purely textual: no name is looked up, so apart
 * from localhost a name that leads to this machine does not count as loopback.
 */
#include "platform/backend/BackendAddress.h"

#include <algorithm>
#include <cctype>

namespace cryptmoor::platform {
namespace {

constexpr std::size_t MAX_TITLE_ID_LENGTH = 32;

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool IsIpv4Loopback(std::string_view host) {
  // 127.0.0.0/8 written as four decimal parts.
  int parts = 0;
  std::size_t start = 0;
  std::string first;
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || part.size() > 3) return false;
    // Together with the length limit above, this keeps stoi from throwing on the next line.
    if (!std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    if (std::stoi(std::string(part)) > 255) return false;
    if (parts == 0) first = part;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4 && first == "127";
}

bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

}  // namespace

bool BackendAddress::IsValidTitleId(std::string_view titleId) {
  return !titleId.empty() && titleId.size() <= MAX_TITLE_ID_LENGTH &&
         std::all_of(titleId.begin(), titleId.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool BackendAddress::IsLoopbackHost(std::string_view host) {
  std::string lower = ToLower(host);
  return lower == "localhost" || lower == "[::1]" || IsIpv4Loopback(lower);
}

std::optional<std::string> BackendAddress::Resolve(const BackendSettings& settings, std::string* why) {
  if (!IsValidTitleId(settings.titleId)) {
    Fail(why, "the title id must be 1 to 32 letters or digits");
    return std::nullopt;
  }
  if (settings.baseUrl.empty()) return "https://" + ToLower(settings.titleId) + ".playfabapi.com";

  std::string url = settings.baseUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) {
    Fail(why, "the backend address needs a scheme (https://)");
    return std::nullopt;
  }
  std::string scheme = ToLower(std::string_view(url).substr(0, schemeEnd));
  std::string_view rest = std::string_view(url).substr(schemeEnd + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find_first_of("?#") != std::string_view::npos) {
    Fail(why, "the backend address cannot carry a query or fragment");
    return std::nullopt;
  }
  // user@host would let a harmless-looking prefix hide the real host.
  if (authority.empty() || authority.find('@') != std::string_view::npos) {
    Fail(why, "the backend address has no plain host");
    return std::nullopt;
  }
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; })) {
    Fail(why, "the backend address contains spaces or control characters");
    return std::nullopt;
  }
  std::string_view host = authority;
  // An IPv6 host has colons of its own, so it is cut after its bracket and not at the first colon:
  // "[::1]:8080" gives "[::1]".
  if (host.front() == '[') {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) {
      Fail(why, "the backend address has an unclosed IPv6 host");
      return std::nullopt;
    }
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (scheme == "https") return url;
  if (scheme == "http" && IsLoopbackHost(host)) return url;
  if (scheme == "http") {
    Fail(why, "plain http is allowed only for a loopback server; use https");
  } else {
    Fail(why, "the backend address must use https");
  }
  return std::nullopt;
}

}  // namespace cryptmoor::platform
