#pragma once
// One primitive value of the format, kept as its raw bits so that a value read and written again is
// bit-for-bit the same (a float NaN payload, a Boolean byte other than 0 or 1).
#include <cstdint>
#include <string>

#include "platform/nrbf/DateTime.h"
#include "platform/nrbf/Enums.h"

namespace cryptmoor::platform::nrbf {

struct Primitive {
  PrimitiveType type = PrimitiveType::None;
  uint64_t bits = 0;  // fixed-size kinds, zero-extended little-endian value
  std::string text;   // Char (one UTF-8 character) and Decimal (its text form)

  static Primitive Boolean(bool v);
  static Primitive Byte(uint8_t v);
  static Primitive SByte(int8_t v);
  static Primitive Int16(int16_t v);
  static Primitive UInt16(uint16_t v);
  static Primitive Int32(int32_t v);
  static Primitive UInt32(uint32_t v);
  static Primitive Int64(int64_t v);
  static Primitive UInt64(uint64_t v);
  static Primitive Single(float v);
  static Primitive Double(double v);
  static Primitive TimeSpan(int64_t ticks);
  static Primitive DateTimeValue(DateTime v);
  static Primitive Char(std::string utf8);
  static Primitive Decimal(std::string text);

  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  int64_t AsInt64() const { return static_cast<int64_t>(bits); }
  float AsSingle() const;
  double AsDouble() const;
  DateTime AsDateTime() const { return DateTime::FromBits(bits); }
  // The value widened to a signed 64-bit number for the signed integer kinds (sign-extended).
  int64_t AsSigned() const;

  bool operator==(const Primitive&) const = default;
};

}  // namespace cryptmoor::platform::nrbf
