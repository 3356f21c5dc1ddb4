// cryptmoor-sim lang check: every term the code and the content can ask for, in every shipped language,
// with the faults a machine can see in the texts: placeholders against what the code fills in, and button
// labels against the room their buttons give, measured with the game's fonts.
#include <iostream>

#include "ButtonTextCheck.h"
#include "SimCommand.h"
#include "core/content/ContentLoader.h"
#include "core/content/ContentTerms.h"
#include "platform/Localization.h"
#include "platform/art/FontLibrary.h"
#include "platform/draw/TextureAtlas.h"

namespace cryptmoor::sim {

namespace {

int CheckLanguages(const std::string& dir) {
  const ContentLoadResult result = ContentLoader::Load(dir);
  if (!result.Ok()) {
    // Keys come from the content's ids, so a broken content set cannot be checked.
    for (const auto& error : result.errors.All()) std::cerr << error.ToString() << "\n";
    std::cerr << "content has errors; run `content check` first\n";
    return 2;
  }
  const std::filesystem::path langDir = std::filesystem::path(dir) / "lang";
  const platform::Localization languages(langDir);
  const auto codes = languages.Languages();
  // A damaged table is skipped by the loader; here that must fail, not pass with one language fewer.
  int unreadable = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(langDir, ec)) {
    if (entry.path().extension() != ".json" || languages.HasLanguage(entry.path().stem().string())) continue;
    std::cout << entry.path().stem().string() << ": the table " << entry.path().string() << " cannot be read\n";
    ++unreadable;
  }
  if (codes.empty()) {
    std::cerr << "no readable language tables in " << langDir.string() << "\n";
    return 1;
  }
  auto problems = ContentTerms::Check(*result.content, languages);
  platform::TextureAtlas atlas;
  platform::FontLibrary fonts(atlas);
  if (fonts.LoadSystemFonts()) {
    for (auto& problem : CheckButtonTexts(*result.content, languages, fonts)) problems.push_back(std::move(problem));
  } else {
    problems.push_back(
        {"all", "fonts", "none of the game's fonts is installed, so button labels cannot be measured"});
  }
  for (const auto& problem : problems) {
    std::cout << problem.language << ": " << problem.key;
    if (!problem.message.empty()) std::cout << ": " << problem.message;
    std::cout << "\n";
  }
  std::string list;
  for (const auto& code : codes) list += (list.empty() ? "" : ", ") + code;
  const size_t count = problems.size() + static_cast<size_t>(unreadable);
  if (count > 0) {
    std::cerr << count << (count == 1 ? " problem" : " problems") << " in " << list << "\n";
    return 1;
  }
  std::cout << "lang OK: " << ContentTerms::AllKeys(*result.content, languages).size() << " terms in each of " << list
            << "\n";
  return 0;
}

Registrar reg("lang", [](CLI::App& root, CommonOptions& common) {
  auto* sub = root.add_subcommand("lang", "Language tables: check that every term has its text");
  sub->require_subcommand(1);
  auto* check = sub->add_subcommand(
      "check",
      "List every term a language in content/lang lacks, every text whose {n} placeholders disagree with what "
      "the code fills in, and every button label wider than its button; exit 1 on any");
  AddCommonOptions(*check, common);
  check->callback([&common]() { ExitCode() = CheckLanguages(ResolveContentDir(common)); });
});

}  // namespace

}  // namespace cryptmoor::sim
