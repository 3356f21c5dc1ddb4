#pragma once
// The part of `lang check` that needs the real fonts: every label of the button table (content's
// interface.json, "buttonTexts") laid out in every language, against the room its kind of button gives.
#include <vector>

#include "core/content/ContentSet.h"
#include "core/content/ContentTerms.h"
#include "platform/Localization.h"
#include "platform/draw/FontSource.h"

namespace cryptmoor::sim {

// One problem per label that does not fit (or names a term the game never asks for). Uses the global
// localization while it runs, since bonus labels are written by the game's own code; it is put back.
std::vector<ContentTerms::Problem> CheckButtonTexts(const ContentSet& content,
                                                    const platform::Localization& languages,
                                                    platform::FontSource& fonts);

}  // namespace cryptmoor::sim
