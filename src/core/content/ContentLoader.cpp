/*
 * Reads a content folder's JSON files into one ContentSet and collects what is wrong with them
 * instead of stopping at the first fault. Load creates the set and runs a Loader, which parses the
 * listed files, reads their records, then turns ids into pointers and checks the rules that span
 * records. References are kept as names while reading and looked up only afterwards, so a record
 * may name one that is read later. The set, the parsed documents and the error list are shared by
 * these steps, and the term tables under lang are checked last.
 */
#include "core/content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "characters/ActiveSkillInfo.h"
#include "characters/AttackSkillInfo.h"
#include "characters/RoarSkillInfo.h"
#include "core/EnumNames.h"
#include "core/JsonReader.h"

namespace cryptmoor {

namespace {

using nlohmann::json;

std::string Quote(const std::string& text) {
  return "\"" + text + "\"";
}

// Builds the zero-based paths shown in errors. Calls nest: Index(Index("shops", 1) +
// ".cardTables", 0) gives shops[1].cardTables[0].
std::string Index(const std::string& list, size_t i) {
  return list + "[" + std::to_string(i) + "]";
}

// The parsed documents stay alive while records are read from them.
struct Document {
  std::string file;
  json root;
  bool loaded = false;
};

// Answers with loaded false and one error when the file cannot be opened, is not valid JSON or has
// no object at its root; the caller then goes on with the other files. The name may include a
// folder, as in lang/en.json, and is also the file name shown in errors.
Document ReadDocument(const std::filesystem::path& dir, std::string_view name, ContentErrors& errors) {
  Document document;
  document.file = std::string(name);
  std::ifstream in(dir / name, std::ios::binary);
  if (!in) {
    errors.Add(document.file, "", "file is missing");
    return document;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    document.root = json::parse(buffer.str());
  } catch (const json::parse_error& error) {
    std::string what = error.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest says where and what.
    if (auto end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    errors.Add(document.file, "", "not valid JSON: " + what);
    return document;
  }
  if (!document.root.is_object()) {
    errors.Add(document.file, "", "the file must hold one JSON object");
    return document;
  }
  document.loaded = true;
  return document;
}

// One record is appended per element handed over, even after errors in it, so that later checks
// can name a record by its index in the list.
template <class T>
void ReadRecords(const JsonReader& root, std::string_view key, std::vector<std::unique_ptr<T>>& out,
                 bool required = true) {
  if (!root.Has(key)) {
    if (required) root.ErrorAt(key, "required field is missing");
    return;
  }
  root.ForEach(key, [&out](const JsonReader& element) {
    auto record = std::make_unique<T>();
    record->Read(element);
    out.push_back(std::move(record));
  });
}

// Character and card classes read their members through a virtual Read and leave the check for unknown
// members to their owner, since only the whole class hierarchy knows every member.
template <class T>
void ReadPolymorphicRecords(const JsonReader& root, std::string_view key, std::vector<std::unique_ptr<T>>& out) {
  if (!root.Has(key)) {
    root.ErrorAt(key, "required field is missing");
    return;
  }
  root.ForEach(key, [&out](const JsonReader& element) {
    auto record = std::make_unique<T>();
    // An element that is not an object still leaves a default record behind, which keeps the
    // indices of those after it.
    if (element.ExpectObject()) {
      record->Read(element);
      element.ReportUnknownFields();
    }
    out.push_back(std::move(record));
  });
}

// Never answers null: a missing key is reported and a default record returned. The null checks in
// the resolving steps are for a file that failed to load, when this is not called at all. With
// polymorphic set, the check for unknown members is made here, as for the character and card
// lists.
template <class T>
std::unique_ptr<T> ReadSingle(const JsonReader& root, std::string_view key, bool polymorphic = false) {
  auto record = std::make_unique<T>();
  JsonReader child = root.Child(key);
  if (!child.Node()) {
    root.ErrorAt(key, "required field is missing");
    return record;
  }
  if (polymorphic) {
    if (child.ExpectObject()) {
      record->Read(child);
      child.ReportUnknownFields();
    }
  } else {
    record->Read(child);
  }
  return record;
}

// Does one load: Run is called once, and documents, roots and skillPaths, filled along the way,
// serve the later steps. The folder path, the set and the errors are held by reference and must
// outlive it.
class Loader {
 public:
  Loader(const std::filesystem::path& dir, ContentSet& set, ContentErrors& errors)
      : dir(dir), set(set), errors(errors) {}

  void Run() {
    // All files are parsed before the first reader is made, because readers point into this
    // vector; an append afterwards could move the documents and leave those pointers dangling.
    for (auto name : ContentLoader::FILES) documents.push_back(ReadDocument(dir, name, errors));
    ReadGame(Root("game.json"));
    ReadSounds(Root("sounds.json"));
    ReadCards(Root("cards.json"));
    ReadSkills(Root("skills.json"));
    ReadStatuses(Root("statuses.json"));
    ReadLoot(Root("loot.json"));
    ReadShops(Root("shops.json"));
    ReadItems(Root("items.json"));
    ReadRooms(Root("rooms.json"));
    ReadCharacters(Root("characters.json"));
    ReadStructures(Root("structures.json"));
    ReadLevels(Root("levels.json"));
    ReadTemplates(Root("templates.json"));
    ReadProgression(Root("progression.json"));
    ReadInterface(Root("interface.json"));
    ReadSettings(Root("settings.json"));
    // Unknown members are reported once the Read steps have run. at() throws for a loaded file
    // that no Root call opened, so a file added to FILES needs its own Root line above.
    for (const auto& document : documents) {
      // sounds.json is the audio layer's file; its other members are its own business.
      if (document.loaded && document.file != "sounds.json") roots.at(document.file)->ReportUnknownFields();
    }
    Resolve();
    ReadTermTables();
  }

 private:
  // The term tables: without them the game shows no word, so one that cannot be read is broken content
  // like any other file. English is the language every other one falls back to, so it must be there.
  void ReadTermTables() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a missing lang folder gives an empty loop rather than an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "lang", ec)) {
      if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    // Folder order is unspecified; sorting gives the errors a stable order.
    std::sort(names.begin(), names.end());
    // A missing en.json is put in by name so that ReadDocument reports it: with only de.json and
    // fr.json there, the list becomes en, de, fr and the first gives "file is missing".
    if (std::find(names.begin(), names.end(), "en.json") == names.end()) names.insert(names.begin(), "en.json");
    for (const auto& name : names) {
      // Parsed into a local document and only checked; nothing goes into the set, and the
      // documents the readers point into stay untouched.
      Document table = ReadDocument(dir, "lang/" + name, errors);
      if (!table.loaded) continue;
      for (const auto& [key, text] : table.root.items()) {
        if (!text.is_string()) errors.Add(table.file, "/" + key, "a term's text must be a string");
      }
    }
  }

  // A reader of a file's root; the file's records are skipped when it failed to load.
  const JsonReader* Root(const std::string& file) {
    // The reader is stored in roots so that it outlives this call and Run can ask it for unknown
    // members later. A failed file gets one too, but null is answered, which makes its Read step
    // skip the file. A name that is not among the documents gives null without an error.
    for (const auto& document : documents) {
      if (document.file != file) continue;
      auto reader = std::make_unique<JsonReader>(document.loaded ? &document.root : nullptr, file, "", errors);
      const JsonReader* raw = reader.get();
      roots[file] = std::move(reader);
      return document.loaded ? raw : nullptr;
    }
    return nullptr;
  }

  void Error(const std::string& file, const std::string& path, const std::string& message) {
    errors.Add(file, path, message);
  }

  // ---- reading -------------------------------------------------------------------------------------------

  void ReadGame(const JsonReader* root) {
    if (!root) return;
    ReadFloatLevelProperties(*root, "inflationLevel", set.inflationLevel);
    if (!root->Has("inflationLevel")) root->ErrorAt("inflationLevel", "required field is missing");
    root->Read("goldSprites", set.goldSprites, true);
    // The length is checked only when the key is there, so a missing list is not reported a second
    // time for its size.
    if (root->Has("goldSprites") && set.goldSprites.size() != 3) {
      root->ErrorAt("goldSprites", "needs exactly 3 sprites (small, medium, large)");
    }
    JsonReader sounds = root->Child("sounds");
    if (sounds.ExpectObject()) {
      // Role names are not checked. The ids wait for CheckGame, because sounds.json is read after
      // this file.
      for (auto it = sounds.Node()->begin(); it != sounds.Node()->end(); ++it) {
        std::string id;
        if (sounds.Child(it.key()).AsString(id)) set.gameSounds[it.key()] = id;
      }
    }
  }

  void ReadSounds(const JsonReader* root) {
    if (root) ReadRecords(*root, "sounds", set.sounds);
  }

  void ReadCards(const JsonReader* root) {
    if (!root) return;
    ReadPolymorphicRecords(*root, "roomCards", set.roomCards);
    ReadPolymorphicRecords(*root, "consumableCards", set.consumableCards);
    ReadPolymorphicRecords(*root, "equipmentCards", set.equipmentCards);
    root->Read("noArtImage", set.noArtImage, true);
  }

  void ReadSkills(const JsonReader* root) {
    if (!root) return;
    root->ForEach(
        "skills",
        [this](const JsonReader& element) {
          auto info = SkillInfo::FromJson(element);
          // Pushed together with the skill, even a null one, so that skillPaths[i] belongs to
          // skillsInfo[i] until ResolveSkills drops the nulls.
          skillPaths.push_back(element.Path());
          set.skillsInfo.push_back(std::move(info));  // none for an unreadable kind; dropped after resolving
        },
        true);
    root->ReadList(
        "skillTree", set.skillTree,
        [](const JsonReader& element) {
          SkillTreeNode node;
          node.Read(element);
          return node;
        },
        true);
  }

  void ReadSettings(const JsonReader* root) {
    if (!root) return;
    root->ReadList(
        "settings", set.settings,
        [](const JsonReader& element) {
          SettingInfo setting;
          setting.Read(element);
          return setting;
        },
        true);
  }

  void ReadStatuses(const JsonReader* root) {
    if (root) ReadRecords(*root, "statuses", set.statusesInfo);
  }

  void ReadLoot(const JsonReader* root) {
    if (!root) return;
    ReadRecords(*root, "lootTables", set.lootTables);
    ReadRecords(*root, "lootInfos", set.lootInfos);
  }

  void ReadShops(const JsonReader* root) {
    if (root) ReadRecords(*root, "shops", set.shopInfos);
  }

  void ReadItems(const JsonReader* root) {
    if (!root) return;
    ReadRecords(*root, "items", set.itemTemplates);
    set.enterItemTemplate = ReadSingle<ItemTemplate>(*root, "enterItem");
    set.exitItemTemplate = ReadSingle<ItemTemplate>(*root, "exitItem");
  }

  void ReadRooms(const JsonReader* root) {
    if (root) ReadRecords(*root, "rooms", set.roomTemplates);
  }

  void ReadCharacters(const JsonReader* root) {
    if (!root) return;
    ReadPolymorphicRecords(*root, "heroes", set.heroTemplates);
    ReadPolymorphicRecords(*root, "enemies", set.enemyTemplates);
    set.shopKeeperTemplate = ReadSingle<ShopkeeperTemplate>(*root, "shopKeeper", true);
  }

  void ReadStructures(const JsonReader* root) {
    if (root) ReadRecords(*root, "structures", set.levelStructs);
  }

  void ReadLevels(const JsonReader* root) {
    if (!root) return;
    ReadRecords(*root, "levels", set.levelsInfo);
    set.testLevelInfo = ReadSingle<LevelInfo>(*root, "testLevel");
    set.backgroundLevelInfo = ReadSingle<LevelInfo>(*root, "backgroundLevel");
  }

  void ReadTemplates(const JsonReader* root) {
    if (!root) return;
    set.roomConnectionTemplate = ReadSingle<ConnectionTemplate>(*root, "roomConnection");
    set.sectorTemplate = ReadSingle<SectorTemplate>(*root, "sector");
    set.visualsTextTemplate = ReadSingle<VisualsTextTemplate>(*root, "visualsText");
  }

  void ReadProgression(const JsonReader* root) {
    if (!root) return;
    root->ReadList("playerLevels", set.playerLevels, PlayerLevel::FromJson, true);
  }

  void ReadInterface(const JsonReader* root) {
    if (!root) return;
    // One reader for three lists: the record type comes from the list's value_type and needs a
    // default constructor and a Read.
    auto readValues = [root](std::string_view key, auto& out) {
      using T = typename std::decay_t<decltype(out)>::value_type;
      root->ReadList(
          key, out,
          [](const JsonReader& element) {
            T record;
            record.Read(element);
            return record;
          },
          true);
    };
    readValues("sectorVisuals", set.sectorVisuals);
    readValues("tutorialSlides", set.tutorialSlides);
    readValues("achievements", set.achievements);
    // Optional: without the key the table keeps the values it started with.
    if (root->Has("buttonTexts")) set.buttonTexts.Read(root->Child("buttonTexts"));
  }

  // ---- resolving and checking ------------------------------------------------------------------------------

  void Resolve() {
    CheckUniqueIds();
    CheckTemplateNames();
    ResolveSkills();
    ResolveLoot();
    ResolveItems();
    ResolveRooms();
    ResolveCharacters();
    ResolveStructures();
    ResolveLevels();
    ResolveTemplates();
    CheckGame();
    CheckInterface();
    CheckNamedIds();
    CheckSkillTree();
    CheckSettings();
  }

  // No id means no sound and passes; only an id that is set but not in the sound list is an error.
  void Sound(const std::string& file, const std::string& path, const std::string& id) {
    if (id.empty() || set.FindSound(id)) return;
    Error(file, path, "unknown sound " + Quote(id));
  }

  // emplace keeps the first holder of an id and later ones are reported against it: ids a, b, a, a
  // give errors at indices 2 and 3, both naming index 0. Empty ids are skipped, or records lacking
  // one would count as duplicates of each other.
  template <class List, class GetId>
  void Unique(const std::string& file, const std::string& list, const List& records, GetId getId,
              const std::string& field, const std::string& what) {
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string id = getId(records[i]);
      if (id.empty()) continue;
      auto [it, inserted] = seen.emplace(id, i);
      if (!inserted) {
        Error(file, Index(list, i) + "." + field,
              "duplicate " + what + " " + Quote(id) + " (already used at " + Index(list, it->second) + ")");
      }
    }
  }

  void CheckUniqueIds() {
    auto byId = [](const auto& record) { return record->id; };
    // Card ids share one space: a card is found by id in all three lists.
    std::map<std::string, std::string> cardIds;
    // cardIds is filled across the three calls below, so it stores a full path, not an index: an
    // equipment card may clash with roomCards[0].
    auto addCards = [&](const std::string& list, const auto& cards) {
      for (size_t i = 0; i < cards.size(); ++i) {
        const std::string& id = cards[i]->id;
        if (id.empty()) continue;
        auto [it, inserted] = cardIds.emplace(id, Index(list, i));
        if (!inserted) {
          Error("cards.json", Index(list, i) + ".id",
                "duplicate card id " + Quote(id) + " (already used at " + it->second + ")");
        }
      }
    };
    addCards("roomCards", set.roomCards);
    addCards("consumableCards", set.consumableCards);
    addCards("equipmentCards", set.equipmentCards);
    Unique("sounds.json", "sounds", set.sounds, byId, "name", "sound name");
    Unique("statuses.json", "statuses", set.statusesInfo, byId, "id", "status id");
    Unique("loot.json", "lootTables", set.lootTables, byId, "id", "loot table id");
    Unique("loot.json", "lootInfos", set.lootInfos, byId, "id", "loot id");
    Unique("shops.json", "shops", set.shopInfos, byId, "id", "shop id");
    Unique("structures.json", "structures", set.levelStructs, byId, "id", "structure id");
    Unique("levels.json", "levels", set.levelsInfo, byId, "id", "floor id");
    Unique(
        "interface.json", "tutorialSlides", set.tutorialSlides, [](const auto& s) { return s.id; }, "id",
        "tutorial slide id");
    Unique(
        "interface.json", "achievements", set.achievements, [](const auto& a) { return a.localId; }, "localId",
        "achievement id");
    // Skills get their own loop because entries can still be null here and their paths come from
    // skillPaths.
    std::map<std::string, size_t> skillIds;
    for (size_t i = 0; i < set.skillsInfo.size(); ++i) {
      if (!set.skillsInfo[i] || set.skillsInfo[i]->id.empty()) continue;
      auto [it, inserted] = skillIds.emplace(set.skillsInfo[i]->id, i);
      if (!inserted) {
        Error("skills.json", skillPaths[i] + ".id",
              "duplicate skill id " + Quote(set.skillsInfo[i]->id) + " (already used at " + skillPaths[it->second] +
                  ")");
      }
    }
  }

  // Template names are unique across the whole catalogue: snapshots find templates by name alone.
  void CheckTemplateNames() {
    std::map<std::string, std::string> seen;
    // The stored place includes the file, since the first holder may be in another one: when a
    // room and an item share a name, the item is reported, as items are added after rooms.
    auto add = [&](const std::string& file, const std::string& path, const std::string& name) {
      if (name.empty()) return;
      const std::string where = file + ": " + path;
      auto [it, inserted] = seen.emplace(name, where);
      if (!inserted) {
        Error(file, path + ".name",
              "duplicate template name " + Quote(name) + " (already used at " + it->second + ")");
      }
    };
    for (size_t i = 0; i < set.roomTemplates.size(); ++i)
      add("rooms.json", Index("rooms", i), set.roomTemplates[i]->name);
    for (size_t i = 0; i < set.itemTemplates.size(); ++i)
      add("items.json", Index("items", i), set.itemTemplates[i]->name);
    for (size_t i = 0; i < set.heroTemplates.size(); ++i) {
      add("characters.json", Index("heroes", i), set.heroTemplates[i]->name);
    }
    for (size_t i = 0; i < set.enemyTemplates.size(); ++i) {
      add("characters.json", Index("enemies", i), set.enemyTemplates[i]->name);
    }
    if (set.roomConnectionTemplate) add("templates.json", "roomConnection", set.roomConnectionTemplate->name);
    if (set.sectorTemplate) add("templates.json", "sector", set.sectorTemplate->name);
    if (set.enterItemTemplate) add("items.json", "enterItem", set.enterItemTemplate->name);
    if (set.exitItemTemplate) add("items.json", "exitItem", set.exitItemTemplate->name);
    if (set.shopKeeperTemplate) add("characters.json", "shopKeeper", set.shopKeeperTemplate->name);
    if (set.visualsTextTemplate) add("templates.json", "visualsText", set.visualsTextTemplate->name);
  }

  void ResolveSkills() {
    for (size_t i = 0; i < set.skillsInfo.size(); ++i) {
      SkillInfo* info = set.skillsInfo[i].get();
      if (!info) continue;
      const std::string& path = skillPaths[i];
      if (auto* active = dynamic_cast<ActiveSkillInfo*>(info)) {
        Sound("skills.json", path + ".successSound", active->successSound);
        Sound("skills.json", path + ".failSound", active->failSound);
      }
      if (auto* attack = dynamic_cast<AttackSkillInfo*>(info))
        Sound("skills.json", path + ".critSound", attack->critSound);
      if (auto* roar = dynamic_cast<RoarSkillInfo*>(info)) {
        const SkillInfo* target = set.FindSkill(roar->retreatSkillId);
        // An unset id is not reported here. An unknown id or a skill that is not active is, and
        // the pointer is then left as it was.
        if (!target) {
          if (!roar->retreatSkillId.empty()) {
            Error("skills.json", path + ".retreatSkillInfo", "unknown skill id " + Quote(roar->retreatSkillId));
          }
        } else if (!target->IsSkillActive()) {
          Error("skills.json", path + ".retreatSkillInfo",
                "skill " + Quote(roar->retreatSkillId) + " is not an active skill");
        } else {
          // Points at a skill the set owns; dropping nulls below moves only the unique_ptrs, not
          // the skills. The static_cast relies on the IsSkillActive test before it.
          roar->retreatSkillInfo = static_cast<const ActiveSkillInfo*>(target);
        }
      }
    }
    // Has to wait for the loop above, which pairs skillPaths[i] with skillsInfo[i], and has to
    // precede the loops that read info->type unchecked, here and in CheckCharacter.
    std::erase_if(set.skillsInfo, [](const auto& info) { return !info; });
    // Each type but None needs at least one skill; two of the same type are not an error here.
    for (auto type : EnumEntries<SkillType>()) {
      if (type.value == SkillType::None) continue;
      bool found = false;
      for (const auto& info : set.skillsInfo) found = found || info->type == type.value;
      if (!found) Error("skills.json", "skills", "no skill of type " + std::string(type.name));
    }
  }

  // Fills the pointers from the ids: tables and cards inside tables, tables inside loot infos,
  // tables inside shops. They refer to records the set owns, and an entry with an empty or unknown
  // id ends up with null.
  void ResolveLoot() {
    for (size_t i = 0; i < set.lootTables.size(); ++i) {
      auto& table = *set.lootTables[i];
      const std::string path = Index("lootTables", i);
      for (size_t j = 0; j < table.lootTables.size(); ++j) {
        auto& entry = table.lootTables[j];
        entry.loot = LootTable("loot.json", Index(path + ".lootTables", j) + ".loot", entry.refId);
        // Reported here at the exact entry; CheckLootCycles passes over this case so that it does
        // not come up twice.
        if (entry.loot == &table)
          Error("loot.json", Index(path + ".lootTables", j) + ".loot", "a loot table cannot contain itself");
      }
      for (size_t j = 0; j < table.cards.size(); ++j) {
        auto& entry = table.cards[j];
        entry.card = Card("loot.json", Index(path + ".cards", j) + ".card", entry.refId);
      }
    }
    // Follows the loot pointers of all tables, so it waits until the loop above has set them.
    CheckLootCycles();
    for (size_t i = 0; i < set.lootInfos.size(); ++i) {
      auto& info = *set.lootInfos[i];
      const std::string path = Index("lootInfos", i) + ".loot";
      auto resolveLoot = [&](Loot& loot, const std::string& lootPath) {
        for (size_t j = 0; j < loot.lootProbabilities.size(); ++j) {
          auto& entry = loot.lootProbabilities[j];
          entry.loot = LootTable("loot.json", Index(lootPath + ".lootProbabilities", j) + ".loot", entry.refId);
        }
      };
      // Decides only the path shown in errors. Loot can be written directly or under defaultValue;
      // overrides settle it, and without them the JSON is looked at. The same entry is then called
      // lootInfos[0].loot.lootProbabilities[1].loot or
      // lootInfos[0].loot.defaultValue.lootProbabilities[1].loot.
      const bool fullForm = !info.loot.overrideProperties.empty() || FullFormLoot(i);
      resolveLoot(info.loot.defaultValue, fullForm ? path + ".defaultValue" : path);
      for (size_t k = 0; k < info.loot.overrideProperties.size(); ++k) {
        resolveLoot(info.loot.overrideProperties[k].value, Index(path + ".overrideProperties", k) + ".value");
      }
    }
    for (size_t i = 0; i < set.shopInfos.size(); ++i) {
      auto& shop = *set.shopInfos[i];
      for (size_t j = 0; j < shop.cardTables.size(); ++j) {
        auto& entry = shop.cardTables[j];
        entry.table = LootTable("shops.json", Index(Index("shops", i) + ".cardTables", j) + ".table", entry.tableId);
      }
    }
  }

  // Looks into the parsed file, since the record does not tell which form was written. Each
  // contains test comes before its [], because reading an absent key of a const json is undefined.
  bool FullFormLoot(size_t index) {
    const auto& root = documents[FileIndex("loot.json")].root;
    if (!root.contains("lootInfos") || !root["lootInfos"].is_array() || index >= root["lootInfos"].size())
      return false;
    const auto& loot = root["lootInfos"][index];
    return loot.is_object() && loot.contains("loot") && loot["loot"].is_object() &&
           loot["loot"].contains("defaultValue");
  }

  // Callers come here while handling records read from that file, so its name is among the
  // documents; a name that is not would answer 0, the same as the first one.
  size_t FileIndex(const std::string& file) {
    for (size_t i = 0; i < documents.size(); ++i) {
      if (documents[i].file == file) return i;
    }
    return 0;
  }

  // Rolling a table walks into its nested tables, so a cycle would never end.
  void CheckLootCycles() {
    std::map<const LootTableInfo*, int> state;  // 1: on the current walk, 2: done
    // Walks depth first and answers false on meeting a table still marked 1. With A holding B and
    // B holding A, both are marked 1, then B's entry leads back to A and false travels up through
    // both. A table reached twice without a cycle, as when A holds B and C and both hold D, is
    // marked 2 after the first visit and passes.
    std::function<bool(const LootTableInfo*)> visit = [&](const LootTableInfo* table) {
      // The reference stays valid while the recursion adds entries, because std::map does not move
      // its nodes; a container that moves them would break this.
      int& mark = state[table];
      if (mark == 1) return false;
      if (mark == 2) return true;
      mark = 1;
      for (const auto& entry : table->lootTables) {
        if (entry.loot && entry.loot != table && !visit(entry.loot)) return false;
      }
      mark = 2;
      return true;
    };
    for (size_t i = 0; i < set.lootTables.size(); ++i) {
      state.clear();
      if (!visit(set.lootTables[i].get())) {
        Error("loot.json", Index("lootTables", i) + ".lootTables",
              "nested loot tables form a cycle back to " + Quote(set.lootTables[i]->id));
        return;  // one cycle is reported once, not for every table on it
      }
    }
  }

  // An empty id gives null and no error, an unknown one null and an error, so callers can store
  // the answer as it is. Card follows the same rule.
  const LootTableInfo* LootTable(const std::string& file, const std::string& path, const std::string& id) {
    if (id.empty()) return nullptr;
    const auto* table = set.FindLootTable(id);
    if (!table) Error(file, path, "unknown loot table " + Quote(id));
    return table;
  }

  CardInfo* Card(const std::string& file, const std::string& path, const std::string& id) {
    if (id.empty()) return nullptr;
    CardInfo* card = set.FindCard(id);
    if (!card) Error(file, path, "unknown card id " + Quote(id));
    return card;
  }

  // Unlike Card and LootTable, this looks up an empty name like any other and reports it when
  // nothing is found.
  const ItemTemplate* ItemRef(const std::string& file, const std::string& path, const std::string& name) {
    const auto* item = set.FindItemTemplate(name);
    if (!item) Error(file, path, "unknown item template " + Quote(name));
    return item;
  }

  // Serves the items list as well as the entrance and exit, so the path comes from the caller.
  // Loot is looked up only for kind Loot and the harvest card only for kind Plant; an id on an
  // item of another kind is not checked.
  void ResolveItem(ItemTemplate& item, const std::string& path) {
    // Cleared first so that resolving again would not double the list. Unknown names are left out,
    // which can make it shorter than excludedItemNames.
    item.excludedItems.clear();
    for (size_t j = 0; j < item.excludedItemNames.size(); ++j) {
      if (auto* excluded = ItemRef("items.json", Index(path + ".excludedItems", j), item.excludedItemNames[j])) {
        item.excludedItems.push_back(excluded);
      }
    }
    if (item.kind == ItemKind::Loot && !item.lootId.empty()) {
      item.loot = set.FindLootInfo(item.lootId);
      if (!item.loot) Error("items.json", path + ".loot", "unknown loot " + Quote(item.lootId));
    }
    if (item.kind == ItemKind::Plant)
      item.harvestCard = Card("items.json", path + ".harvestCard", item.harvestCardId);
    Sound("items.json", path + ".loopingSound", item.loopingSound);
    Sound("items.json", path + ".onUseSound", item.onUseSound);
    Sound("items.json", path + ".onLootSound", item.onLootSound);
    Sound("items.json", path + ".hitSound", item.hitSound);
    Sound("items.json", path + ".missSound", item.missSound);
    Sound("items.json", path + ".executeSound", item.executeSound);
  }

  void ResolveItems() {
    for (size_t i = 0; i < set.itemTemplates.size(); ++i) ResolveItem(*set.itemTemplates[i], Index("items", i));
    if (set.enterItemTemplate) ResolveItem(*set.enterItemTemplate, "enterItem");
    if (set.exitItemTemplate) ResolveItem(*set.exitItemTemplate, "exitItem");
    if (set.enterItemTemplate && set.enterItemTemplate->kind != ItemKind::Door) {
      Error("items.json", "enterItem.kind", "the entrance must be a Door");
    }
    if (set.exitItemTemplate && set.exitItemTemplate->kind != ItemKind::Door) {
      Error("items.json", "exitItem.kind", "the exit must be a Door");
    }
  }

  void ResolveRooms() {
    for (size_t i = 0; i < set.roomTemplates.size(); ++i) {
      Sound("rooms.json", Index("rooms", i) + ".revealSound", set.roomTemplates[i]->revealSound);
    }
    // Unlike the skill check, this skips no entry of the enum, so RoomType::Unknown needs a
    // template too.
    for (auto type : EnumEntries<RoomType>()) {
      bool found = false;
      for (const auto& room : set.roomTemplates) found = found || room->type == type.value;
      if (!found) Error("rooms.json", "rooms", "no room template of type " + std::string(type.name));
    }
  }

  // Shared by heroes, enemies and the shopkeeper. Learned skills name a type, not an id, so one
  // skill of that type in the set is enough. The search reads the entries without a null check and
  // relies on ResolveSkills having dropped the nulls.
  void CheckCharacter(const CharacterTemplate& character, const std::string& path) {
    Sound("characters.json", path + ".bleedSound", character.bleedSound);
    for (size_t j = 0; j < character.learnedSkills.size(); ++j) {
      const SkillType type = character.learnedSkills[j].type;
      bool found = false;
      for (const auto& info : set.skillsInfo) found = found || info->type == type;
      if (!found) {
        Error("characters.json", Index(path + ".learnedSkills", j) + ".type",
              "no skill definition of type " + std::string(EnumName(type)));
      }
    }
  }

  void ResolveCharacters() {
    for (size_t i = 0; i < set.heroTemplates.size(); ++i) {
      auto& hero = *set.heroTemplates[i];
      const std::string path = Index("heroes", i);
      CheckCharacter(hero, path);
      hero.newGamePreviewEquipment.clear();
      for (size_t j = 0; j < hero.newGamePreviewEquipmentIds.size(); ++j) {
        const std::string entryPath = Index(path + ".newGamePreviewEquipment", j);
        CardInfo* card = Card("characters.json", entryPath, hero.newGamePreviewEquipmentIds[j]);
        if (!card) continue;
        // Card finds cards of other kinds too, so the kind is tested here: a known consumable
        // gives this error, while an unknown id was already reported by Card.
        if (auto* equipment = dynamic_cast<EquipmentCardInfo*>(card)) {
          hero.newGamePreviewEquipment.push_back(equipment);
        } else {
          Error("characters.json", entryPath, "card " + Quote(card->id) + " is not an equipment card");
        }
      }
      // Each key is the member name shown in the error path, and the ids go in by pointer so the
      // strings are not copied. A sound field added to heroes is checked only if it gets a row
      // here.
      for (const auto& [key, id] : {std::pair{"footstepSound", &hero.footstepSound},
                                    {"weaponBrokenSound", &hero.weaponBrokenSound},
                                    {"armorBrokenSound", &hero.armorBrokenSound},
                                    {"utilityBrokenSound", &hero.utilityBrokenSound},
                                    {"miningSound", &hero.miningSound},
                                    {"levelUpSound", &hero.levelUpSound}}) {
        Sound("characters.json", path + "." + key, *id);
      }
    }
    for (auto type : EnumEntries<HeroType>()) {
      bool found = false;
      for (const auto& hero : set.heroTemplates) found = found || hero->heroType == type.value;
      if (!found) Error("characters.json", "heroes", "no hero of type " + std::string(type.name));
    }
    for (size_t i = 0; i < set.enemyTemplates.size(); ++i) {
      auto& enemy = *set.enemyTemplates[i];
      const std::string path = Index("enemies", i);
      CheckCharacter(enemy, path);
      enemy.inventory.clear();
      // Unknown ids are left out, so inventory can be shorter than inventoryIds and their indices
      // need not match.
      for (size_t j = 0; j < enemy.inventoryIds.size(); ++j) {
        if (CardInfo* card = Card("characters.json", Index(path + ".inventory", j), enemy.inventoryIds[j])) {
          enemy.inventory.push_back(card);
        }
      }
      if (enemy.aiTypes.empty()) Error("characters.json", path + ".aiTypes", "an enemy needs at least one AI type");
    }
    if (set.enemyTemplates.empty()) Error("characters.json", "enemies", "at least one enemy is needed");
    if (set.shopKeeperTemplate) {
      auto& keeper = *set.shopKeeperTemplate;
      CheckCharacter(keeper, "shopKeeper");
      // Used for the default list and for the list of each override; only the path differs. An
      // unknown shop is reported and leaves shopInfo null, while an empty refId is not reported
      // here.
      auto resolve = [&](std::vector<ShopInfoWeight>& list, const std::string& listPath) {
        for (size_t j = 0; j < list.size(); ++j) {
          auto& entry = list[j];
          entry.shopInfo = set.FindShopInfo(entry.refId);
          if (!entry.shopInfo && !entry.refId.empty()) {
            Error("characters.json", Index(listPath, j) + ".shopInfo", "unknown shop " + Quote(entry.refId));
          }
        }
      };
      const bool fullForm = !keeper.shopInfoLevelProperties.overrideProperties.empty() || ShopkeeperFullForm();
      resolve(keeper.shopInfoLevelProperties.defaultValue,
              fullForm ? "shopKeeper.shopInfoLevelProperties.defaultValue" : "shopKeeper.shopInfoLevelProperties");
      for (size_t k = 0; k < keeper.shopInfoLevelProperties.overrideProperties.size(); ++k) {
        resolve(keeper.shopInfoLevelProperties.overrideProperties[k].value,
                Index("shopKeeper.shopInfoLevelProperties.overrideProperties", k) + ".value");
      }
    }
  }

  // The default value is a list here, so an object can only be the full form. Loot is an object in
  // either form, which is why FullFormLoot looks for defaultValue instead.
  bool ShopkeeperFullForm() {
    const auto& root = documents[FileIndex("characters.json")].root;
    if (!root.is_object() || !root.contains("shopKeeper") || !root["shopKeeper"].is_object()) return false;
    const auto& keeper = root["shopKeeper"];
    return keeper.contains("shopInfoLevelProperties") && keeper["shopInfoLevelProperties"].is_object();
  }

  void ResolveStructures() {
    for (size_t i = 0; i < set.levelStructs.size(); ++i) {
      const auto& structure = *set.levelStructs[i];
      const std::string path = Index("structures", i);
      for (size_t v = 0; v < structure.structVariations.size(); ++v) {
        const auto& variation = structure.structVariations[v];
        const std::string variationPath = Index(path + ".structVariations", v);
        for (size_t r = 0; r < variation.rooms.size(); ++r) {
          const auto& room = variation.rooms[r];
          for (size_t k = 0; k < room.items.size(); ++k) {
            // Checked only: the rooms keep item names, and no pointer is stored.
            ItemRef("structures.json", Index(Index(variationPath + ".rooms", r) + ".items", k), room.items[k]);
          }
        }
        // The rule holds per variation: one without exits is an error even when the others have
        // some. Inline structures are exempt.
        if (!structure.isInline && variation.exitConnections.empty()) {
          Error("structures.json", variationPath + ".exitConnections",
                "a free-standing structure needs at least one exit connection");
        }
      }
    }
  }

  // The tolerance is for float rounding only: 33.3, 33.3 and 33.4 pass, while three times 33.3
  // gives 99.9 and is reported. An empty list adds up to 0 and is reported too.
  void CheckProbabilities(const std::vector<RoomProbability>& list, const std::string& path) {
    float sum = 0.0f;
    for (const auto& entry : list) sum += entry.probability;
    if (std::fabs(sum - 100.0f) > 0.001f) {
      std::ostringstream text;
      text << "room probabilities add up to " << sum << ", not 100";
      Error("levels.json", path, text.str());
    }
  }

  void ResolveLevel(LevelInfo& level, const std::string& path) {
    for (size_t v = 0; v < level.levelVariations.size(); ++v) {
      auto& description = level.levelVariations[v];
      const std::string variationPath = Index(path + ".levelVariations", v);
      CheckProbabilities(description.baseRoomProbabilities, variationPath + ".baseRoomProbabilities");
      // Counts entries, so a type listed twice takes two places.
      if (description.baseRoomProbabilities.size() > 8) {
        Error("levels.json", variationPath + ".baseRoomProbabilities",
              "the roulette wheel holds at most 8 room types, found " +
                  std::to_string(description.baseRoomProbabilities.size()));
      }
      // The pregenerated list has to add up only when this flag is on; otherwise its sum is not
      // looked at.
      if (description.overloadRoomProbabilities) {
        CheckProbabilities(description.pregeneratedRoomProbabilities,
                           variationPath + ".pregeneratedRoomProbabilities");
      }
      for (size_t s = 0; s < description.structProbabilities.size(); ++s) {
        auto& entry = description.structProbabilities[s];
        entry.levelStructInfo = set.FindLevelStruct(entry.levelStructId);
        if (!entry.levelStructInfo && !entry.levelStructId.empty()) {
          Error("levels.json", Index(variationPath + ".structProbabilities", s) + ".levelStructInfo",
                "unknown structure " + Quote(entry.levelStructId));
        }
      }
    }
  }

  void ResolveLevels() {
    for (size_t i = 0; i < set.levelsInfo.size(); ++i) {
      auto& level = *set.levelsInfo[i];
      const std::string path = Index("levels", i);
      ResolveLevel(level, path);
      // Floors are numbered from 1 in file order, so the entry at index 2 must say 3; moving a
      // floor means renumbering those it passes.
      if (level.number != static_cast<int32_t>(i) + 1) {
        Error("levels.json", path + ".number",
              "floor " + std::to_string(i + 1) + " is numbered " + std::to_string(level.number));
      }
    }
    if (set.levelsInfo.empty()) Error("levels.json", "levels", "at least one floor is needed");
    // The test and background levels get the same checks except for the numbering.
    if (set.testLevelInfo) ResolveLevel(*set.testLevelInfo, "testLevel");
    if (set.backgroundLevelInfo) ResolveLevel(*set.backgroundLevelInfo, "backgroundLevel");
  }

  void ResolveTemplates() {}

  void CheckGame() {
    for (const auto& [role, id] : set.gameSounds) Sound("game.json", "sounds." + role, id);
    for (size_t i = 0; i < set.consumableCards.size(); ++i) {
      Sound("cards.json", Index("consumableCards", i) + ".useSound", set.consumableCards[i]->useSound);
    }
    for (auto type : EnumEntries<StatusType>()) {
      bool found = false;
      for (const auto& status : set.statusesInfo) found = found || status->type == type.value;
      if (!found) Error("statuses.json", "statuses", "no status of type " + std::string(type.name));
    }
    if (set.playerLevels.empty()) Error("progression.json", "playerLevels", "at least one level-up is needed");
  }

  void CheckInterface() {
    std::set<RoomType> types;
    for (size_t i = 0; i < set.sectorVisuals.size(); ++i) {
      // insert tells whether the type was new, so a repeat is reported here while the set still
      // serves the coverage check below.
      if (!types.insert(set.sectorVisuals[i].type).second) {
        Error("interface.json", Index("sectorVisuals", i) + ".type",
              "duplicate sector visuals for " + std::string(EnumName(set.sectorVisuals[i].type)));
      }
    }
    for (auto type : EnumEntries<RoomType>()) {
      // Unknown may go without visuals, although ResolveRooms wants a room template for it.
      if (type.value != RoomType::Unknown && !types.count(type.value)) {
        Error("interface.json", "sectorVisuals", "no sector visuals for " + std::string(type.name));
      }
    }
  }

  void CheckNamedIds() {
    // The kind each named card must have for the rule that names it.
    const std::map<std::string, CardType> namedKinds = {{"shop", CardType::Room},
                                                        {"trainingsword", CardType::Equipment},
                                                        {"visionring", CardType::Equipment},
                                                        {"healingpoison", CardType::Consumable},
                                                        {"bandage", CardType::Consumable}};
    for (auto id : ContentLoader::NAMED_CARD_IDS) {
      const CardInfo* card = set.FindCard(std::string(id));
      if (!card) {
        Error("cards.json", "", "missing card " + Quote(std::string(id)) + ", which the game refers to by id");
        continue;
      }
      // A listed card that is not in namedKinds only has to exist. The reverse does not work: an
      // entry in namedKinds alone is never looked at, because the loop follows NAMED_CARD_IDS.
      auto kind = namedKinds.find(std::string(id));
      if (kind != namedKinds.end() && card->Type() != kind->second) {
        Error("cards.json", "",
              "card " + Quote(std::string(id)) + " must be a " + std::string(EnumName(kind->second)) + " card");
      }
    }
    for (auto name : ContentLoader::NAMED_ITEM_TEMPLATES) {
      if (!set.FindItemTemplate(std::string(name))) {
        Error("items.json", "items",
              "missing item template " + Quote(std::string(name)) + ", which the game refers to by name");
      }
    }
    for (auto id : ContentLoader::NAMED_ACHIEVEMENTS) {
      if (!set.FindAchievement(std::string(id))) {
        Error("interface.json", "achievements",
              "missing achievement " + Quote(std::string(id)) + ", which the game refers to by id");
      }
    }
  }

  // The tree is drawn from parent to child and learned from the roots down, so every skill needs exactly
  // one node and every chain of parents has to end at a root.
  void CheckSkillTree() {
    const std::string file = "skills.json";
    // Maps each skill to its first node. Later nodes of the same skill are reported but not
    // followed, and None nodes are left out, so the lookups below find at most one node per skill.
    std::map<SkillType, size_t> nodeOf;
    for (size_t i = 0; i < set.skillTree.size(); ++i) {
      const auto& node = set.skillTree[i];
      const std::string path = Index("skillTree", i);
      if (node.skill == SkillType::None) {
        Error(file, path + ".skill", "a node needs a skill other than None");
        continue;
      }
      auto [it, inserted] = nodeOf.emplace(node.skill, i);
      if (!inserted) {
        Error(file, path + ".skill",
              "skill " + std::string(EnumName(node.skill)) + " already has a node at " +
                  Index("skillTree", it->second));
      }
    }
    for (size_t i = 0; i < set.skillTree.size(); ++i) {
      const auto& node = set.skillTree[i];
      if (node.parent == SkillType::None) continue;
      const std::string path = Index("skillTree", i) + ".parent";
      if (node.parent == node.skill) {
        Error(file, path, "a node cannot be its own parent");
      } else if (!nodeOf.count(node.parent)) {
        Error(file, path, "parent " + std::string(EnumName(node.parent)) + " has no node in the tree");
      }
    }
    // Following parents from any node must reach a root within as many steps as there are nodes.
    for (size_t i = 0; i < set.skillTree.size(); ++i) {
      SkillType at = set.skillTree[i].skill;
      size_t steps = 0;
      // A chain without a cycle takes at most 2 steps among 3 nodes. Two nodes that are each
      // other's parent never reach a break: in a tree of just those 2, the walk goes on until
      // steps is 3, more than the number of nodes, which gives the cycle away.
      while (steps <= set.skillTree.size()) {
        auto it = nodeOf.find(at);
        // A parent without a node, like a node that is its own parent, was reported by the loop
        // above; breaking off keeps it from counting as a cycle too.
        if (it == nodeOf.end()) break;
        const SkillType parent = set.skillTree[it->second].parent;
        if (parent == SkillType::None || parent == at) break;
        at = parent;
        ++steps;
      }
      if (steps > set.skillTree.size()) {
        Error(file, Index("skillTree", i) + ".parent",
              "the parents of " + std::string(EnumName(set.skillTree[i].skill)) + " form a cycle");
        break;  // one cycle is reported once, not for every node on it
      }
    }
    // The list to cover is the enum, not the skills that were read.
    for (auto type : EnumEntries<SkillType>()) {
      if (type.value != SkillType::None && !nodeOf.count(type.value)) {
        Error(file, "skillTree", "skill " + std::string(type.name) + " has no node in the tree");
      }
    }
  }

  void CheckSettings() {
    const std::string file = "settings.json";
    // Types and preference keys are tracked apart, so a setting that repeats both gives two
    // errors, each naming the first holder.
    std::map<SettingType, size_t> byType;
    std::map<std::string, size_t> byKey;
    for (size_t i = 0; i < set.settings.size(); ++i) {
      const auto& setting = set.settings[i];
      const std::string path = Index("settings", i);
      if (auto [it, inserted] = byType.emplace(setting.type, i); !inserted) {
        Error(file, path + ".type",
              "setting " + std::string(EnumName(setting.type)) + " is already defined at " +
                  Index("settings", it->second));
      }
      // An empty key skips only the key check; the type was recorded above and still counts as
      // covered.
      if (setting.key.empty()) continue;
      if (auto [it, inserted] = byKey.emplace(setting.key, i); !inserted) {
        Error(file, path + ".key",
              "duplicate preference key " + Quote(setting.key) + " (already used at " +
                  Index("settings", it->second) + ")");
      }
    }
    for (auto type : EnumEntries<SettingType>()) {
      if (!byType.count(type.value)) Error(file, "settings", "no setting of type " + std::string(type.name));
    }
  }

  const std::filesystem::path& dir;
  ContentSet& set;
  ContentErrors& errors;
  std::vector<Document> documents;
  std::map<std::string, std::unique_ptr<JsonReader>> roots;
  std::vector<std::string> skillPaths;
};

}  // namespace

// The content in the answer is not null even when there are errors, but may then be incomplete, so
// a caller has to look at the errors first. The set lives on the heap, so pointers between its
// records survive the result being moved.
ContentLoadResult ContentLoader::Load(const std::filesystem::path& contentDir) {
  ContentLoadResult result;
  result.content = std::make_unique<ContentSet>();
  Loader loader(contentDir, *result.content, result.errors);
  loader.Run();
  return result;
}

}  // namespace cryptmoor
