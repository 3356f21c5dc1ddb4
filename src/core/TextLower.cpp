#include "core/TextLower.h"

#include <cstdint>

namespace cryptmoor {

namespace {

void AppendUtf8(std::string& out, uint32_t codePoint) {
  out += static_cast<char>(0xC0 | (codePoint >> 6));
  out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

uint32_t LowerCyrillic(uint32_t codePoint) {
  if (codePoint >= 0x0410 && codePoint <= 0x042F) return codePoint + 0x20;  // А..Я
  if (codePoint >= 0x0400 && codePoint <= 0x040F) return codePoint + 0x50;  // Ѐ..Џ (Є, І, Ї)
  // The extended letters pair capital (even) and small (odd), Ґ/ґ among them; the signs between are kept.
  const bool paired = (codePoint >= 0x0460 && codePoint <= 0x0481) || (codePoint >= 0x048A && codePoint <= 0x04BF) ||
                      (codePoint >= 0x04D0 && codePoint <= 0x04FF);
  if (paired && codePoint % 2 == 0) return codePoint + 1;
  return codePoint;
}

}  // namespace

std::string ToLowerText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 'A' && byte <= 'Z') {
      out += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    // Two-byte sequences carry every Cyrillic letter (U+0400..U+04FF).
    if ((byte == 0xD0 || byte == 0xD1 || byte == 0xD2 || byte == 0xD3) && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      uint32_t codePoint = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      AppendUtf8(out, LowerCyrillic(codePoint));
      ++i;
      continue;
    }
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace cryptmoor
