/*
 * Turns the sounds file into a list of entities with their clips already loaded, which Find then
 * searches by name from front to back. Load first settles which clip folder applies, since every
 * clip path is resolved against it, then builds, checks and stores one entity per element. A
 * faulty field is reported without giving up on the element, so one run can collect several
 * content mistakes, and the verdict comes at the end from the error count.
 */
#include "presentation/SoundCatalog.h"

#include "core/ContentErrors.h"
#include "core/JsonReader.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace cryptmoor {

namespace {
// Clip names are paths inside the clip folder; one that climbs out of it or starts at the root is a
// content mistake, not a file to go looking for.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  // Normalizing first lets harmless detours through: "a/../b.ogg" becomes "b.ogg" and passes,
  // while "a/../../b.ogg" becomes "../b.ogg" and is refused.
  for (const auto& part : relative.lexically_normal()) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

bool SoundCatalog::Load(const std::filesystem::path& file, ContentErrors& errors,
                        const std::filesystem::path& clipFolderOverride) {
  // `errors` may already hold entries from other content, so success is judged by whether the
  // count grew during this call.
  const size_t errorsBefore = errors.Count();
  const std::string fileName = file.filename().string();
  std::ifstream in(file);
  if (!in) {
    errors.Add(fileName, "", "cannot be read");
    return false;
  }
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    errors.Add(fileName, "", "is not valid JSON");
    return false;
  }
  JsonReader reader(&root, fileName, "", errors);
  if (!reader.ExpectObject()) return false;

  std::string folder;
  reader.Read("clipFolder", folder, true);
  // The argument wins over the environment, which wins over the content. A variable that is set
  // but empty counts as not set.
  if (!clipFolderOverride.empty()) {
    clipFolder = clipFolderOverride;
  } else if (const char* env = std::getenv(CLIP_FOLDER_ENV); env && *env) {
    clipFolder = env;
  } else {
    clipFolder = folder;
  }

  std::set<std::string, std::less<>> names;
  reader.ForEach(
      "sounds",
      [&](const JsonReader& element) {
        if (!element.ExpectObject()) return;
        auto sound = std::make_unique<SoundEntity>();
        element.Read("name", sound->name, true);
        element.ReadEnum("type", sound->type, true);
        element.Read("clips", sound->clipFiles);
        element.Read("volumeScale", sound->volumeScale);
        element.Read("randomizePitch", sound->randomizePitch);
        element.Read("isLooping", sound->isLooping);
        element.Read("isResumable", sound->isResumable);
        element.ReportUnknownFields();
        if (!names.insert(sound->name).second)
          element.ErrorAt("name", "sound \"" + sound->name + "\" is listed twice");
        if (sound->volumeScale < 0.0f || sound->volumeScale > 1.0f)
          element.ErrorAt("volumeScale", "must be within 0..1");
        if (sound->isResumable && sound->type != SoundType::Music) {
          element.ErrorAt("isResumable", "only music can resume");
        }
        for (size_t i = 0; i < sound->clipFiles.size(); ++i) {
          const std::filesystem::path relative(sound->clipFiles[i]);
          if (!StaysInside(relative)) {
            element.ErrorAt("clips", "clip " + std::to_string(i) + " must be a path inside the clip folder");
            continue;
          }
          // Clips that fail to load leave no gap, so `clips` can be shorter than `clipFiles` and
          // their indices need not match.
          if (const auto* clip = clips.Load(clipFolder / relative)) {
            sound->clips.push_back(clip);
          } else {
            spdlog::info("Sound \"{}\" goes without clip {}", sound->name, sound->clipFiles[i]);
          }
        }
        sounds.push_back(std::move(sound));
      },
      true);
  reader.ReportUnknownFields();
  return errors.Count() == errorsBefore;
}

SoundEntity* SoundCatalog::Find(std::string_view name) const {
  for (const auto& sound : sounds) {
    if (sound->name == name) return sound.get();
  }
  return nullptr;
}

}  // namespace cryptmoor
