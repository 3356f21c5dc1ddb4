/*
 * Answers questions about the format's type numbers: raw sizes, whether a kind can be a raw value,
 * whether an array kind has lower bounds, and names for display. The functions are pure lookups
 * and accept numbers outside the enums, giving 0, false or "?" instead of failing.
 */
#include "platform/nrbf/Enums.h"

namespace cryptmoor::platform::nrbf {

int FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Covers Char and Decimal as well as unknown numbers, so a result of 0 alone does not tell a
    // variable-size value from an invalid type.
    default: return 0;
  }
}

// Builds on FixedSize, so a new fixed-size type only has to be added there. Char and Decimal are
// named because their size is 0; Null, String and None stay false.
bool IsValuePrimitive(PrimitiveType type) {
  return FixedSize(type) > 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
}

const char* PrimitiveTypeName(PrimitiveType type) {
  // There is no default label, which lets compilers warn when an enumerator is added without a
  // name. None and unassigned numbers such as 4 reach the "?" below.
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    case PrimitiveType::None: break;
  }
  return "?";
}

// Returns string literals, as do the other name functions, so the pointer stays valid and must not
// be freed.
const char* BinaryTypeName(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "?";
}

const char* ArrayKindName(ArrayKind kind) {
  switch (kind) {
    case ArrayKind::Single: return "Single";
    case ArrayKind::Jagged: return "Jagged";
    case ArrayKind::Rectangular: return "Rectangular";
    case ArrayKind::SingleOffset: return "SingleOffset";
    case ArrayKind::JaggedOffset: return "JaggedOffset";
    case ArrayKind::RectangularOffset: return "RectangularOffset";
  }
  return "?";
}

// Compares with the three offset kinds one by one, so an unknown number such as 6 answers false
// rather than passing as an offset kind.
bool ArrayKindHasLowerBounds(ArrayKind kind) {
  return kind == ArrayKind::SingleOffset || kind == ArrayKind::JaggedOffset || kind == ArrayKind::RectangularOffset;
}

}  // namespace cryptmoor::platform::nrbf
