/*
 * Reads an equipment card in two layers: the base class takes the members common to all cards,
 * then this code adds the world images, type, durability and stat modifiers.
 */
#include "cards/EquipmentCardInfo.h"

namespace cryptmoor {

void EquipmentCardInfo::Read(const JsonReader& reader) {
  CardInfo::Read(reader);
  if (reader.Has("worldImages")) {
    JsonReader images = reader.Child("worldImages");
    if (images.ExpectObject()) {
      images.Read("defaultValue", worldImages.defaultValue);
      images.ReadList("overrideProperties", worldImages.overrideProperties, [](const JsonReader& element) {
        StringObject entry;
        // An entry that is not an object still yields a default StringObject, and its members are
        // not read.
        if (!element.ExpectObject()) return entry;
        element.Read("id", entry.id, true);
        element.Read("value", entry.value, true);
        element.ReportUnknownFields();
        return entry;
      });
      images.ReportUnknownFields();
    }
  }
  reader.ReadEnum("equipmentType", equipmentType, true);
  reader.Read("isDurable", isDurable);
  reader.Read("durabilityDamagePerUse", durabilityDamagePerUse);
  StatModifier::ReadList(reader, "statModifiers", statModifiers);
}

}  // namespace cryptmoor
