/*
 * Packs typed values into the common bits field and unpacks them again. The fixed-size kinds go
 * through Make, while Char and Decimal leave bits at 0 and keep their value in text. Since
 * equality compares the stored fields, each factory has to produce one fixed bit pattern per
 * value.
 */
#include "platform/nrbf/Primitive.h"

#include <bit>
#include <utility>

namespace cryptmoor::platform::nrbf {

namespace {
Primitive Make(PrimitiveType type, uint64_t bits) {
  Primitive p;
  p.type = type;
  p.bits = bits;
  return p;
}
}  // namespace

Primitive Primitive::Boolean(bool v) {
  return Make(PrimitiveType::Boolean, v ? 1 : 0);
}
Primitive Primitive::Byte(uint8_t v) {
  return Make(PrimitiveType::Byte, v);
}
// The cast to the unsigned type of the same width stops sign extension: -1 is stored as 0xFF, not
// as 64 set bits. Int16 and Int32 do the same.
Primitive Primitive::SByte(int8_t v) {
  return Make(PrimitiveType::SByte, static_cast<uint8_t>(v));
}
Primitive Primitive::Int16(int16_t v) {
  return Make(PrimitiveType::Int16, static_cast<uint16_t>(v));
}
Primitive Primitive::UInt16(uint16_t v) {
  return Make(PrimitiveType::UInt16, v);
}
Primitive Primitive::Int32(int32_t v) {
  return Make(PrimitiveType::Int32, static_cast<uint32_t>(v));
}
Primitive Primitive::UInt32(uint32_t v) {
  return Make(PrimitiveType::UInt32, v);
}
Primitive Primitive::Int64(int64_t v) {
  return Make(PrimitiveType::Int64, static_cast<uint64_t>(v));
}
Primitive Primitive::UInt64(uint64_t v) {
  return Make(PrimitiveType::UInt64, v);
}
// Stores the pattern, not the number, so 0.0f and -0.0f compare as different Primitives.
Primitive Primitive::Single(float v) {
  return Make(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}
Primitive Primitive::Double(double v) {
  return Make(PrimitiveType::Double, std::bit_cast<uint64_t>(v));
}
Primitive Primitive::TimeSpan(int64_t ticks) {
  return Make(PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks));
}
Primitive Primitive::DateTimeValue(DateTime v) {
  return Make(PrimitiveType::DateTime, v.ToBits());
}
Primitive Primitive::Char(std::string utf8) {
  Primitive p = Make(PrimitiveType::Char, 0);
  p.text = std::move(utf8);
  return p;
}
Primitive Primitive::Decimal(std::string text) {
  Primitive p = Make(PrimitiveType::Decimal, 0);
  p.text = std::move(text);
  return p;
}

// Only the low 32 bits hold the float; the narrowing also gives bit_cast the equal size it
// requires.
float Primitive::AsSingle() const {
  return std::bit_cast<float>(static_cast<uint32_t>(bits));
}
double Primitive::AsDouble() const {
  return std::bit_cast<double>(bits);
}

// Each narrow kind is cut to its own width first, so that its top bit becomes the sign: SByte bits
// 0xFF give -1 rather than 255. Other kinds have their 64 bits reinterpreted, which suits Int64
// and TimeSpan.
int64_t Primitive::AsSigned() const {
  switch (type) {
    case PrimitiveType::SByte: return static_cast<int8_t>(static_cast<uint8_t>(bits));
    case PrimitiveType::Int16: return static_cast<int16_t>(static_cast<uint16_t>(bits));
    case PrimitiveType::Int32: return AsInt32();
    default: return static_cast<int64_t>(bits);
  }
}

}  // namespace cryptmoor::platform::nrbf
