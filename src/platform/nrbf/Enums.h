#pragma once
// Numbers of the binary object-graph format. They are part of every file we have ever written.
#include <cstdint>

namespace cryptmoor::platform::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,  // not a valid value in a stream; marks "no primitive" in our model
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class ArrayKind : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Bytes of a fixed-size primitive; 0 for Char, Decimal and the kinds that are not raw values.
int FixedSize(PrimitiveType type);
// True for the kinds that may appear as a raw primitive value.
bool IsValuePrimitive(PrimitiveType type);
const char* PrimitiveTypeName(PrimitiveType type);
const char* BinaryTypeName(BinaryType type);
const char* ArrayKindName(ArrayKind kind);
bool ArrayKindHasLowerBounds(ArrayKind kind);

}  // namespace cryptmoor::platform::nrbf
