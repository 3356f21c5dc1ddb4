/*
 * Reads the table of button kinds and checks each kind's face, font size, width and label sources.
 * Reading goes on after a bad value, so one pass can report several. Once all kinds are read, the
 * table checks that their names are unique.
 */
#include "core/content/ButtonTextInfo.h"

#include <set>

namespace cryptmoor {

void ButtonTextInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", name, true);
  std::string face = "Body";
  reader.Read("face", face);
  // An unknown face is reported and then treated as Body, since only "Title" sets titleFace.
  if (face != "Body" && face != "Title") reader.ErrorAt("face", "\"" + face + "\" is not a face (Body or Title)");
  titleFace = face == "Title";
  reader.Read("bold", bold);
  reader.Read("fontSize", fontSize, true);
  if (fontSize < 6) reader.ErrorAt("fontSize", "a label needs at least 6 px");
  reader.Read("width", width, true);
  if (width <= 0) reader.ErrorAt("width", "must be above 0");
  reader.Read("terms", terms);
  reader.Read("priceTerms", priceTerms);
  reader.Read("roomCardButtons", roomCardButtons);
  reader.Read("levelBonusButtons", levelBonusButtons);
  // One source is enough: a kind with only roomCardButtons set passes.
  if (terms.empty() && priceTerms.empty() && !roomCardButtons && !levelBonusButtons) {
    reader.Error("a button kind needs at least one label");
  }
  reader.ReportUnknownFields();
}

void ButtonTextTable::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("referenceWidth", referenceWidth, true);
  reader.Read("referenceHeight", referenceHeight, true);
  reader.Read("samplePrice", samplePrice);
  reader.ReadList(
      "buttons", buttons,
      [](const JsonReader& element) {
        ButtonTextInfo info;
        info.Read(element);
        return info;
      },
      true);
  std::set<std::string> names;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // With names a, b, a the entry at index 2 is reported; nothing is removed.
    if (!names.insert(buttons[i].name).second) {
      reader.Child("buttons").Element(i).ErrorAt("name", "\"" + buttons[i].name + "\" is listed twice");
    }
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
