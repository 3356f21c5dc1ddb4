#pragma once
// How much room each kind of button gives its label, on the reference canvas. The screens size their
// buttons from this table and the language check lays every label out with the real fonts against it, so a
// translation that outgrows its button is caught before anyone sees it cut off.
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonReader.h"

namespace cryptmoor {

struct ButtonTextInfo {
  std::string name;        // the kind of button ("dialog", "cardAction", …)
  bool titleFace = false;  // "face": "Body" (the default) or "Title"
  bool bold = false;
  int32_t fontSize = 28;           // reference pixels
  float width = 0;                 // the label's room inside the button, reference pixels
  std::vector<std::string> terms;  // labels that are one term each
  // Labels made of a term and a price ("Buy 25 ₴"), measured with the table's sample price.
  std::vector<std::string> priceTerms;
  bool roomCardButtons = false;    // "REVEAL" and each room type, as the room-card dialog writes them
  bool levelBonusButtons = false;  // every bonus the level-up dialog can offer
  void Read(const JsonReader& reader);
};

struct ButtonTextTable {
  int32_t referenceWidth = 1920;  // the canvas the widths are measured on
  int32_t referenceHeight = 1080;
  int32_t samplePrice = 9999;  // the widest price a label has to hold
  std::vector<ButtonTextInfo> buttons;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
