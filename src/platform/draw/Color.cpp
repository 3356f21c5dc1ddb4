/*
 * Parses hex colour strings, giving the whole fallback when the length or a digit is wrong, so a
 * half-read colour never gets out.
 */
#include "platform/draw/Color.h"

namespace cryptmoor::platform {

namespace {
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex, Color fallback) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return fallback;
  // Alpha starts at 255, so six digits give an opaque colour: "ff8000" yields 255, 128, 0, 255.
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return fallback;
    v[i / 2] = hi * 16 + lo;
  }
  return Rgb8(v[0], v[1], v[2], v[3]);
}

}  // namespace cryptmoor::platform
