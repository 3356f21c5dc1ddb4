/*
 * Turns game, records and statistics data into an object graph or its bytes, and back. One
 * Describe function per record kind names its members in order, and since Writer and Reader offer
 * the same set of member methods, that one description drives both directions. Writing runs from
 * Encode through ToGraph and Writer::Root to Emit, which calls Describe and recurses into nested
 * records. Reading runs from DecodeOf through GraphReader and Reader::Root to RecordAt and Fill,
 * which calls the same Describe. Both sides keep track of the objects they have met, so a record
 * shared by two slots is stored once and comes back shared. A ShapeError met while reading ends as
 * a null result with its text in `error`.
 */
#include "core/data/SnapshotGraph.h"

#include <algorithm>
#include <fmt/format.h>

#include <typeinfo>
#include <unordered_map>

#include "core/EnumNames.h"
#include "core/data/EnemyData.h"
#include "core/data/PlayerInventoryData.h"
#include "core/data/ShopInventoryData.h"
#include "core/data/ShopkeeperData.h"
#include "platform/nrbf/GraphReader.h"
#include "platform/nrbf/GraphWriter.h"
#include "platform/nrbf/Layouts.h"

namespace cryptmoor {

namespace nrbf = platform::nrbf;
using nrbf::ElementType;
using nrbf::Graph;
using nrbf::Null;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Ref;
using nrbf::ShapeError;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

const std::string LIB = SnapshotGraph::LIBRARY;
constexpr const char* CELL_CLASS = "Cryptmoor.Cell";

// Has no general definition, so a record kind without a name below fails to compile as soon as it
// is written or read.
template <class R>
struct Names;
// The C++ type name itself becomes the class name in the file. Renaming one of these structs
// therefore changes the format, and files written before no longer match; to rename one, give it a
// specialization with the old text, as is done for EventsTrackerData.
#define CRYPTMOOR_RECORD_NAME(T)                          \
  template <>                                             \
  struct Names<T> {                                       \
    static constexpr const char* CLASS = "Cryptmoor." #T; \
  };
CRYPTMOOR_RECORD_NAME(GameData)
CRYPTMOOR_RECORD_NAME(LevelData)
CRYPTMOOR_RECORD_NAME(RoomData)
CRYPTMOOR_RECORD_NAME(ConnectionData)
CRYPTMOOR_RECORD_NAME(ItemData)
CRYPTMOOR_RECORD_NAME(CharacterData)
CRYPTMOOR_RECORD_NAME(PlayerData)
CRYPTMOOR_RECORD_NAME(EnemyData)
CRYPTMOOR_RECORD_NAME(ShopkeeperData)
CRYPTMOOR_RECORD_NAME(StatusData)
CRYPTMOOR_RECORD_NAME(InventoryData)
CRYPTMOOR_RECORD_NAME(PlayerInventoryData)
CRYPTMOOR_RECORD_NAME(ShopInventoryData)
CRYPTMOOR_RECORD_NAME(ShopTable)
CRYPTMOOR_RECORD_NAME(ShopItem)
CRYPTMOOR_RECORD_NAME(CardData)
CRYPTMOOR_RECORD_NAME(BattleData)
CRYPTMOOR_RECORD_NAME(UIData)
CRYPTMOOR_RECORD_NAME(ConsoleMessage)
CRYPTMOOR_RECORD_NAME(LearnedSkill)
CRYPTMOOR_RECORD_NAME(RoomProbability)
CRYPTMOOR_RECORD_NAME(EventsData)
CRYPTMOOR_RECORD_NAME(RecordsData)
CRYPTMOOR_RECORD_NAME(EventsDataContainer)
#undef CRYPTMOOR_RECORD_NAME
// The collector's record keeps the collector's own name in files.
template <>
struct Names<EventsTrackerData> {
  static constexpr const char* CLASS = "Cryptmoor.EventsTracker";
};

// Gives the class name under which an enum's values are stored. The Writer labels values with it
// and the Reader demands it back, so an enum used in a Describe needs its own line here, and the
// text must stay as it is for existing files to load.
template <class E>
constexpr const char* EnumClass() {
  if constexpr (std::is_same_v<E, Difficulty>) return "Cryptmoor.Difficulty";
  if constexpr (std::is_same_v<E, RoomType>) return "Cryptmoor.RoomType";
  if constexpr (std::is_same_v<E, HeroType>) return "Cryptmoor.HeroType";
  if constexpr (std::is_same_v<E, Direction>) return "Cryptmoor.Direction";
  if constexpr (std::is_same_v<E, SkillType>) return "Cryptmoor.SkillType";
  if constexpr (std::is_same_v<E, ConsoleMessageType>) return "Cryptmoor.ConsoleMessageType";
}

// The concrete record kinds a slot declared as R may hold.
template <class... T>
struct Kinds {};
// By default a slot holds exactly its declared kind. A type derived from it is refused when
// writing until a specialization lists it.
template <class R>
struct KindsOf {
  using Type = Kinds<R>;
};
// A room's character slot is declared CharacterData but can hold an EnemyData, and must come back
// as one. Writer::EmitAs and Reader::BuildAs both walk this list and match exactly, by type or by
// class name, so the order does not change the result. A new character kind has to be added here
// as well as named above.
template <>
struct KindsOf<CharacterData> {
  using Type = Kinds<PlayerData, EnemyData, ShopkeeperData, CharacterData>;
};
// Works as for characters: an inventory slot declared with the base type keeps the equipment or
// shop members of the concrete record it points to.
template <>
struct KindsOf<InventoryData> {
  using Type = Kinds<PlayerInventoryData, ShopInventoryData, InventoryData>;
};

// ---- The records' members, in declared order. One description serves writing and reading. ----

#define DESCRIBE(T)   \
  template <class Ar> \
  void Describe(Ar& ar, typename Ar::template Rec<T>& d)

// The quoted names, not the C++ field names, are what the file carries, so a field can be renamed
// freely while its text stays. The order of the calls is the order of the members in the file, and
// it also lets the Reader find each member without a search.
DESCRIBE(CardData) {
  ar.String("id", d.id);
  ar.Float("durability", d.durability);
  ar.Int("quantity", d.quantity);
}

DESCRIBE(StatusData) {
  ar.String("id", d.id);
  ar.Int("currentDuration", d.currentDuration);
}

DESCRIBE(LearnedSkill) {
  ar.Enum("type", d.type);
  ar.Int("level", d.level);
}

DESCRIBE(ItemData) {
  ar.String("templateName", d.templateName);
  ar.Int("orderInLayer", d.orderInLayer);
  ar.Bool("isInverted", d.isInverted);
  ar.Bool("isUsed", d.isUsed);
  ar.Int("spriteNum", d.spriteNum);
  ar.Int("spawnTurnNum", d.spawnTurnNum);
  ar.Bool("putByPlayer", d.putByPlayer);
}

DESCRIBE(ConnectionData) {
  ar.CellValue("from", d.from);
  ar.CellValue("to", d.to);
  ar.Bool("isBilateral", d.isBilateral);
  ar.Bool("isVisible", d.isVisible);
  ar.Bool("isLocked", d.isLocked);
  ar.Bool("isBlock", d.isBlock);
  ar.Bool("isLockable", d.isLockable);
}

DESCRIBE(ShopItem) {
  ar.String("id", d.id);
  ar.Float("shopBuyModifier", d.shopBuyModifier);
  ar.Float("shopSellModifier", d.shopSellModifier);
}

DESCRIBE(ShopTable) {
  ar.List("items", d.items);
}

DESCRIBE(InventoryData) {
  ar.Int("money", d.money);
  ar.List("cards", d.cards);
}

DESCRIBE(PlayerInventoryData) {
  // The base's members go first and into the same class object, not into a nested one. The cast
  // selects the base's Describe; without it this function would call itself without end.
  Describe(ar, static_cast<typename Ar::template Rec<InventoryData>&>(d));
  ar.Record("weapon", d.weapon);
  ar.Record("armor", d.armor);
  ar.Record("ring1", d.ring1);
  ar.Record("ring2", d.ring2);
  ar.Record("backpack", d.backpack);
  ar.Record("utility", d.utility);
}

DESCRIBE(ShopInventoryData) {
  Describe(ar, static_cast<typename Ar::template Rec<InventoryData>&>(d));
  ar.Record("shopTable", d.shopTable);
  ar.Int("levelNum", d.levelNum);
}

DESCRIBE(CharacterData) {
  ar.String("templateName", d.templateName);
  ar.CellValue("currentRoomLocation", d.currentRoomLocation);
  ar.CellValue("previousRoomLocation", d.previousRoomLocation);
  ar.Enum("roomOrientation", d.roomOrientation);
  ar.Float("health", d.health);
  ar.Float("maxHealth", d.maxHealth);
  ar.Float("damage", d.damage);
  ar.Float("evasion", d.evasion);
  ar.Float("accuracy", d.accuracy);
  ar.Float("critMultiplier", d.critMultiplier);
  ar.Float("critChance", d.critChance);
  ar.Float("defence", d.defence);
  ar.List("statuses", d.statuses);
}

DESCRIBE(PlayerData) {
  Describe(ar, static_cast<typename Ar::template Rec<CharacterData>&>(d));
  ar.Bool("isDummy", d.isDummy);
  ar.Float("experience", d.experience);
  ar.Int("level", d.level);
  ar.Float("luck", d.luck);
  ar.Float("capacity", d.capacity);
  ar.Float("hunger", d.hunger);
  ar.Int("skillPoints", d.skillPoints);
  ar.Array("learnedSkills", d.learnedSkills);
  // A plain array, unlike the lists written with IntList. The two have different types in the file
  // and are not interchangeable, so changing one call for the other changes the format.
  ar.IntArray("learnedSkillsCooldown", d.learnedSkillsCooldown);
  ar.Record("inventory", d.inventory);
  ar.Float("specialRolls", d.specialRolls);
  ar.Float("maxRolls", d.maxRolls);
  ar.Float("bonusCardsLuck", d.bonusCardsLuck);
  ar.Int("lastSleepTurn", d.lastSleepTurn);
  ar.Bool("isAlreadyDead", d.isAlreadyDead);
  // Stands last, so a player without pending level-ups has the same members in the same places as
  // one from a file that has no such member. Both are read as an empty vector.
  ar.OptionalIntArray("pendingLevelUps", d.pendingLevelUps);
}

DESCRIBE(EnemyData) {
  Describe(ar, static_cast<typename Ar::template Rec<CharacterData>&>(d));
  ar.Record("inventory", d.inventory);
}

DESCRIBE(ShopkeeperData) {
  Describe(ar, static_cast<typename Ar::template Rec<CharacterData>&>(d));
  ar.Record("inventory", d.inventory);
}

DESCRIBE(RoomData) {
  ar.CellValue("location", d.location);
  ar.Bool("isRevealedWithCard", d.isRevealedWithCard);
  ar.Enum("type", d.type);
  ar.List("items", d.items);
  ar.Record("character", d.character);
  ar.Bool("isVisible", d.isVisible);
  ar.Bool("isInverted", d.isInverted);
  ar.Int("spriteNum", d.spriteNum);
}

DESCRIBE(LevelData) {
  ar.Int("number", d.number);
  ar.CellValue("startCell", d.startCell);
  ar.CellValue("exitCell", d.exitCell);
  ar.List("rooms", d.rooms);
  ar.List("connections", d.connections);
}

DESCRIBE(BattleData) {
  ar.Bool("battleIsStarted", d.battleIsStarted);
  ar.Bool("playerTurn", d.playerTurn);
  ar.Bool("preTurnIsMade", d.preTurnIsMade);
  ar.Bool("isItemUsed", d.isItemUsed);
}

DESCRIBE(ConsoleMessage) {
  ar.String("message", d.message);
  ar.Strings("args", d.args);
  ar.Enum("type", d.type);
}

DESCRIBE(UIData) {
  // The rows are stored as one rectangular array, so short rows come back padded with null
  // messages; see Writer::Grid.
  ar.Grid("consoleMessages", d.consoleMessages);
}

DESCRIBE(RoomProbability) {
  ar.Enum("roomType", d.roomType);
  ar.Float("probability", d.probability);
}

DESCRIBE(EventsData) {
  ar.Int("seed", d.seed);
  ar.Int("finalScore", d.finalScore);
  ar.Bool("isDailyChallenge", d.isDailyChallenge);
  ar.Enum("difficulty", d.difficulty);
  ar.Enum("heroType", d.heroType);
  ar.Int("totalPickedItemsValue", d.totalPickedItemsValue);
  ar.Int("goldFromEnemies", d.goldFromEnemies);
  ar.Int("goldFromChests", d.goldFromChests);
  ar.IntList("heroValuePerLevel", d.heroValuePerLevel);
  ar.IntList("valueGatheredPerLevel", d.valueGatheredPerLevel);
  ar.Int("maxFloorReached", d.maxFloorReached);
  ar.Int("turnsMade", d.turnsMade);
  ar.Int("turnsMadeTired", d.turnsMadeTired);
  ar.Int("turnsMadeStarving", d.turnsMadeStarving);
  ar.Int("currentLevelNum", d.currentLevelNum);
  ar.Bool("isDescended", d.isDescended);
  ar.Int("skillsUsedInBattle", d.skillsUsedInBattle);
  ar.Bool("isInBattle", d.isInBattle);
  ar.Bool("usedSwitch", d.usedSwitch);
  ar.Bool("usedRetreat", d.usedRetreat);
  ar.Int("hadRestNum", d.hadRestNum);
  ar.Int("roomsMined", d.roomsMined);
  ar.Int("plantsGathered", d.plantsGathered);
  ar.Int("foodConsumed", d.foodConsumed);
  ar.Int("gainedSP", d.gainedSP);
  ar.Int("timesDescended", d.timesDescended);
  ar.StringIntMap("goldSpentInShopPerItemType", d.goldSpentInShopPerItemType);
  ar.Int("enemiesKilledInBattle", d.enemiesKilledInBattle);
  ar.Int("enemiesKilledByChapel", d.enemiesKilledByChapel);
  ar.Int("retreatFromBattleNum", d.retreatFromBattleNum);
  ar.Int("roarsOnEnemyNum", d.roarsOnEnemyNum);
  ar.IntArray("totalAttacks", d.totalAttacks);
  ar.IntArray("succesfullHits", d.succesfullHits);
  ar.IntArray("hitsDamage", d.hitsDamage);
  ar.StringIntMap("turnsWithSpecificWeapon", d.turnsWithSpecificWeapon);
  ar.StringIntMap("turnsWithSpecificArmor", d.turnsWithSpecificArmor);
  ar.EnumFloatMap("roomsPickNumber", d.roomsPickNumber);
  ar.EnumFloatMap("roomsRolledNumber", d.roomsRolledNumber);
  ar.EnumFloatMap("expectedRolledRoomsNumber", d.expectedRolledRoomsNumber);
  ar.EnumFloatMap("roomsUnlockedWithCardNumber", d.roomsUnlockedWithCardNumber);
  ar.Int("rolledDesiredRoomNum", d.rolledDesiredRoomNum);
  ar.Enum("selectedRoom", d.selectedRoom);
  ar.List("selectedRoomsProbability", d.selectedRoomsProbability);
}

DESCRIBE(EventsTrackerData) {
  ar.Record("eventsData", d.eventsData);
}

DESCRIBE(EventsDataContainer) {
  ar.Date("date", d.date);
  ar.String("eventsDataName", d.eventsDataName);
  ar.Record("playerData", d.playerData);
  ar.Enum("character", d.character);
  ar.Enum("difficulty", d.difficulty);
  ar.Bool("isDailyChallenge", d.isDailyChallenge);
  ar.Int("score", d.score);
}

DESCRIBE(RecordsData) {
  ar.List("data", d.data);
  ar.Enum("difficulty", d.difficulty);
}

DESCRIBE(GameData) {
  ar.Int("currentLevel", d.currentLevel);
  ar.Int("seed", d.seed);
  ar.Int("turnNumber", d.turnNumber);
  ar.Enum("difficulty", d.difficulty);
  // Written before the levels, so if a room's character is this very object, the room gets a
  // reference to the record already written here, and after loading both pointers still share one
  // player.
  ar.Record("player", d.player);
  ar.Record("battleData", d.battleData);
  ar.List("levelsData", d.levelsData);
  ar.Record("uiData", d.uiData);
  ar.Record("eventsTracker", d.eventsTracker);
}

#undef DESCRIBE

// ---- Writing ----

class Writer {
 public:
  // Makes the record const in Describe when writing, while the Reader's Rec leaves it mutable.
  // This is what lets one Describe body serve both.
  template <class T>
  using Rec = const T;

  Graph graph;

  // Emits everything reachable from the record and marks it as the graph's starting object. The
  // other member methods need a record in progress, so Root is the way in.
  template <class R>
  void Root(const R& record) {
    graph.rootId = RecordId(record);
  }

  void Int(std::string_view name, const int32_t& v) { Add(name, Prim(PrimitiveType::Int32), Primitive::Int32(v)); }
  void Float(std::string_view name, const float& v) { Add(name, Prim(PrimitiveType::Single), Primitive::Single(v)); }
  void Bool(std::string_view name, const bool& v) { Add(name, Prim(PrimitiveType::Boolean), Primitive::Boolean(v)); }
  void Date(std::string_view name, const nrbf::DateTime& v) {
    Add(name, Prim(PrimitiveType::DateTime), Primitive::DateTimeValue(v));
  }
  void String(std::string_view name, const std::string& v) { Add(name, TypeInfo::OfString(), StringRef(v)); }

  // The value is stored as a reference to an enum object that carries the class name and the
  // number, not as a bare integer.
  template <class E>
  void Enum(std::string_view name, const E& v) {
    Add(name, ClassShapeOf(EnumClass<E>()).type, EnumRef(v));
  }

  // A cell is a value without identity, so each call makes a new object, even for equal cells;
  // only records and strings are shared. The x and y names are interned once for the whole write,
  // as cells are among the commonest objects.
  void CellValue(std::string_view name, const Cell& cell) {
    const ClassShape& cellClass = ClassShapeOf(CELL_CLASS);
    nrbf::ClassObject box;
    box.name = cellClass.type.className;
    box.library = library;
    box.members.reserve(2);
    box.members.push_back({cellX, Prim(PrimitiveType::Int32), Primitive::Int32(cell.x)});
    box.members.push_back({cellY, Prim(PrimitiveType::Int32), Primitive::Int32(cell.y)});
    Add(name, cellClass.type, Ref{graph.AddClass(std::move(box), true)});
  }

  template <class R>
  void Record(std::string_view name, const std::shared_ptr<R>& p) {
    // The declared type is that of the slot, not of the record in it. A room holding an EnemyData
    // still says CharacterData here, and the object itself carries its concrete class. A null slot
    // keeps its type too.
    Add(name, ClassShapeOf(Names<R>::CLASS).type, RecordRef(p));
  }

  template <class R>
  void List(std::string_view name, const std::vector<std::shared_ptr<R>>& items) {
    // RecordRefs below can emit whole records that add shapes of their own to `lists`. The
    // reference stays valid because an unordered_map does not move its elements when it grows;
    // another container could leave it dangling.
    const ListShape& list = ListShapeOf(Names<R>::CLASS, [] { return ElementType::Class(Names<R>::CLASS, LIB); });
    Add(name, list.type, Ref{nrbf::AddList(graph, list.layout, RecordRefs(items))});
  }

  void IntList(std::string_view name, const std::vector<int32_t>& items) {
    // The key is just a label for the cache. It cannot meet a record's key, as those begin with
    // "Cryptmoor.".
    const ListShape& list = ListShapeOf("Int32", [] { return ElementType::Primitive(PrimitiveType::Int32); });
    Add(name, list.type, Ref{nrbf::AddList(graph, list.layout, Ints(items))});
  }

  // An empty vector is written as an array of length zero, not as null, and null pointers inside
  // it keep their positions.
  template <class R>
  void Array(std::string_view name, const std::vector<std::shared_ptr<R>>& items) {
    const ElementType element = ElementType::Class(Names<R>::CLASS, LIB);
    Add(name, nrbf::ArrayTypeOf(element), Ref{nrbf::AddArray(graph, element, RecordRefs(items))});
  }

  // Taken as a template so that both vectors and fixed-size std::array fields fit. The Reader has
  // a separate overload for the latter, which checks the length.
  template <class C>
  void IntArray(std::string_view name, const C& items) {
    const ElementType element = ElementType::Primitive(PrimitiveType::Int32);
    Add(name, nrbf::ArrayTypeOf(element), Ref{nrbf::AddArray(graph, element, Ints(items))});
  }
  // Written only when it holds something, so a save without one keeps the members the format has always had
  // (and its bytes); a reader accepts its absence.
  void OptionalIntArray(std::string_view name, const std::vector<int32_t>& items) {
    if (!items.empty()) IntArray(name, items);
  }

  void Strings(std::string_view name, const std::optional<std::vector<std::string>>& items) {
    // No arguments and an empty list of arguments are different values: the first is written as
    // null, the second as an array of length zero, and the Reader restores each as it was.
    if (!items) {
      Add(name, TypeInfo::OfStringArray(), Null{});
      return;
    }
    std::vector<Value> refs;
    refs.reserve(items->size());
    for (const auto& s : *items) refs.push_back(StringRef(s));
    Add(name, TypeInfo::OfStringArray(), Ref{nrbf::AddArray(graph, ElementType::String(), std::move(refs))});
  }

  // Entries go out in the map's own iteration order, and the Reader inserts them in the order it
  // finds them, so the order survives a round trip.
  void StringIntMap(std::string_view name, const OrderedMap<std::string, int32_t>& map) {
    std::vector<std::pair<Value, Value>> entries;
    for (const auto& [key, value] : map) entries.emplace_back(StringRef(key), Primitive::Int32(value));
    Dictionary(name, ElementType::String(), ElementType::Primitive(PrimitiveType::Int32), entries);
  }

  template <class E>
  void EnumFloatMap(std::string_view name, const OrderedMap<E, float>& map) {
    std::vector<std::pair<Value, Value>> entries;
    for (const auto& [key, value] : map) entries.emplace_back(EnumRef(key), Primitive::Single(value));
    Dictionary(name, ElementType::Class(EnumClass<E>(), LIB), ElementType::Primitive(PrimitiveType::Single), entries);
  }

  // Pads rows to the longest one, since the array must be rectangular. Rows of 3 and 1 messages
  // give lengths {2, 3} and six elements: three messages, then one message and two nulls. They are
  // read back as two rows of three, with null pointers in the gaps. No rows at all gives lengths
  // {0, 0}.
  template <class R>
  void Grid(std::string_view name, const std::vector<std::vector<std::shared_ptr<R>>>& rows) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    nrbf::ArrayObject array;
    array.kind = nrbf::ArrayKind::Rectangular;
    array.lengths = {static_cast<int32_t>(rows.size()), static_cast<int32_t>(columns)};
    array.lowerBounds = {0, 0};
    array.elementType = TypeInfo::OfClass(Names<R>::CLASS, LIB);
    // Elements are laid down row after row; Reader::Grid counts on this when it computes an
    // element's index from its row and column.
    for (const auto& row : rows) {
      for (size_t c = 0; c < columns; ++c)
        array.elements.push_back(c < row.size() ? RecordRef(row[c]) : Value{Null{}});
    }
    Add(name, TypeInfo::OfClass(std::string(Names<R>::CLASS) + "[,]", LIB), Ref{graph.AddArray(std::move(array))});
  }

 private:
  // Saves repeat a few dozen names thousands of times; each is made once per write and shared.
  struct ClassShape {
    TypeInfo type;
    // The member names of the last record written of this class, which the next one most likely repeats.
    std::vector<nrbf::SharedString> memberNames;
  };
  struct ListShape {
    nrbf::ListLayout layout;
    TypeInfo type;
  };
  // Keys view the text of the shared strings they map to, or of the shapes' own names.
  std::unordered_map<std::string_view, nrbf::SharedString> interned;
  // `classesByAddress` and `currentShape` keep pointers to these values. They hold because the map
  // does not move its elements when it grows and nothing is erased from it.
  std::unordered_map<std::string_view, ClassShape> classes;
  // Class names come as literals, so most are found by their address (the text is still compared).
  std::unordered_map<const char*, ClassShape*> classesByAddress;
  std::unordered_map<std::string_view, ListShape> lists;
  // Intern uses `interned`, so that map has to be declared above these three members: members are
  // initialized in order of declaration.
  const nrbf::SharedString library = Intern(LIB);
  const nrbf::SharedString cellX = Intern("x");
  const nrbf::SharedString cellY = Intern("y");

  // The object that Add appends to. It is set only while Emit describes a record and is null
  // otherwise, so Add must not be called from outside a Describe.
  nrbf::ClassObject* current = nullptr;
  ClassShape* currentShape = nullptr;  // of the record being written; none inside other objects
  // Graph ids of the records met so far, by address. The key is the address as IData, so one
  // object gets one key whether it is reached through a base or a derived slot. The records must
  // stay alive and in place until the write is done.
  std::unordered_map<const IData*, int32_t> ids;
  std::unordered_map<std::string, int32_t> strings;
  std::unordered_map<std::string, std::unordered_map<int32_t, int32_t>> enums;

  static TypeInfo Prim(PrimitiveType type) { return TypeInfo::OfPrimitive(type); }

  // Answers the one shared copy of a text, making it on first use. The key must view the copy and
  // not `text`, whose characters may be gone after the call. It is taken before the move, which
  // relies on a moved SharedString leaving its text where it is.
  const nrbf::SharedString& Intern(std::string_view text) {
    if (auto it = interned.find(text); it != interned.end()) return it->second;
    nrbf::SharedString shared(text);
    const std::string_view key = shared.view();
    return interned.emplace(key, std::move(shared)).first->second;
  }

  // Finds the shape by the literal's address first and by its text second. Equal names at
  // different addresses thus end at one shape and share its remembered member names.
  ClassShape& ClassShapeOf(const char* className) {
    if (auto it = classesByAddress.find(className);
        it != classesByAddress.end() && it->second->type.className == className) {
      return *it->second;
    }
    ClassShape* shape = nullptr;
    if (auto it = classes.find(className); it != classes.end()) {
      shape = &it->second;
    } else {
      const nrbf::SharedString& name = Intern(className);
      shape = &classes.emplace(name.view(), ClassShape{TypeInfo::OfClass(name, library), {}}).first->second;
    }
    // Assigned rather than emplaced, so that an address which now holds another text is pointed to
    // the right shape.
    classesByAddress[className] = shape;
    return *shape;
  }

  // The element type comes as a function so that it is built only when the shape is not there yet,
  // which for a frequent list is once per write.
  template <class MakeElement>
  const ListShape& ListShapeOf(std::string_view key, MakeElement makeElement) {
    if (auto it = lists.find(key); it != lists.end()) return it->second;
    nrbf::ListLayout layout(makeElement());
    // Has to be made before `layout` is moved into the shape on the next line, as it takes the
    // class name from it.
    TypeInfo type = TypeInfo::OfSystemClass(layout.className);
    return lists.emplace(Intern(key).view(), ListShape{std::move(layout), std::move(type)}).first->second;
  }

  // Appends a member to the current record. For a second CardData the name at index 0 is again
  // "id", so the shared string remembered from the first one is reused and the hash lookup saved.
  // On a mismatch Intern gives the same text, so the fast path changes only the speed. A nested
  // record in `value` has been fully emitted before this body runs, with `current` set back to its
  // owner.
  void Add(std::string_view name, TypeInfo type, Value value) {
    const size_t index = current->members.size();
    if (currentShape != nullptr && index < currentShape->memberNames.size() &&
        currentShape->memberNames[index] == name) {
      current->members.push_back({currentShape->memberNames[index], std::move(type), std::move(value)});
      return;
    }
    current->members.push_back({Intern(name), std::move(type), std::move(value)});
  }

  // Equal strings are written once: saves repeat template names and ids many times over.
  Value StringRef(const std::string& s) {
    // One lookup serves both cases: a new text gets a placeholder 0, which is replaced at once by
    // the real id on the next line.
    auto [it, added] = strings.try_emplace(s, 0);
    if (added) it->second = graph.AddString(s);
    return Ref{it->second};
  }

  template <class E>
  Value EnumRef(E v) {
    return Ref{nrbf::AddEnum(graph, ClassShapeOf(EnumClass<E>()).type.className, library, static_cast<int32_t>(v))};
  }

  template <class C>
  static std::vector<Value> Ints(const C& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (int32_t v : items) values.emplace_back(Primitive::Int32(v));
    return values;
  }

  void Dictionary(std::string_view name, const ElementType& key, const ElementType& value,
                  const std::vector<std::pair<Value, Value>>& entries) {
    Add(name, TypeInfo::OfSystemClass(nrbf::DictionaryClassName(key, value)),
        Ref{nrbf::AddDictionary(graph, key, value, entries)});
  }

  template <class R>
  Value RecordRef(const std::shared_ptr<R>& p) {
    // A null pointer is written as a null and not skipped, so the other elements of a list or
    // array keep their indexes.
    if (!p) return Null{};
    return Ref{RecordId(*p)};
  }

  template <class R>
  std::vector<Value> RecordRefs(const std::vector<std::shared_ptr<R>>& items) {
    std::vector<Value> refs;
    refs.reserve(items.size());
    for (const auto& p : items) refs.push_back(RecordRef(p));
    return refs;
  }

  // Answers the id of a record, emitting it first if it is new. A record still being written is
  // already in `ids`, so a pointer back to it yields its id and the recursion ends. The Reader
  // refuses such a cycle, though, so saved data has to be free of them.
  template <class R>
  int32_t RecordId(const R& record) {
    if (auto it = ids.find(&record); it != ids.end()) return it->second;
    return EmitAs(record, typename KindsOf<R>::Type{});
  }

  // Walks the kinds allowed for the slot until one equals the record's dynamic type. A
  // ShopkeeperData in a character slot is compared with PlayerData and EnemyData, then matches.
  // The comparison is exact on purpose: a derived type missing from the list would otherwise be
  // written as its base and lose members. It throws a logic_error instead.
  template <class R, class First, class... Rest>
  int32_t EmitAs(const R& record, Kinds<First, Rest...>) {
    if (typeid(record) == typeid(First)) return Emit(static_cast<const First&>(record));
    if constexpr (sizeof...(Rest) > 0) {
      return EmitAs(record, Kinds<Rest...>{});
    } else {
      throw std::logic_error(
          fmt::format("record of unknown kind {} in a {} slot", typeid(record).name(), Names<R>::CLASS));
    }
  }

  // Writes one record as a class object and answers its id. Describe adds the members and may come
  // back here for nested records.
  template <class C>
  int32_t Emit(const C& record) {
    // The id is reserved and noted before the members are described, so that nested records can
    // refer to this one although its object is added to the graph only at the end.
    const int32_t id = graph.ReserveId();
    ids.emplace(&record, id);
    ClassShape& shape = ClassShapeOf(Names<C>::CLASS);
    nrbf::ClassObject cls;
    cls.name = shape.type.className;
    cls.library = library;
    cls.members.reserve(shape.memberNames.size());
    // Nested records replace these two while they are written. Both are put back afterwards, so
    // that the members which follow land in the outer record again.
    nrbf::ClassObject* saved = current;
    ClassShape* savedShape = currentShape;
    current = &cls;
    currentShape = &shape;
    Describe(*this, record);
    current = saved;
    currentShape = savedShape;
    // Remembers this record's member names for the next one of its class. The number can change
    // from record to record: a player with pendingLevelUps has one member more than a player
    // without. Only names that differ are replaced, which spares copying shared strings that are
    // already right.
    if (shape.memberNames.size() != cls.members.size()) shape.memberNames.resize(cls.members.size());
    for (size_t i = 0; i < cls.members.size(); ++i) {
      if (shape.memberNames[i] != cls.members[i].name) shape.memberNames[i] = cls.members[i].name;
    }
    nrbf::Object object;
    object.id = id;
    object.body = std::move(cls);
    graph.Add(std::move(object));
    return id;
  }
};

// ---- Reading ----

class Reader {
 public:
  template <class T>
  using Rec = T;

  // `done` and `inProgress` have one entry per object of the graph. The graph is held by reference
  // and its objects are found by address, so it must outlive the Reader and stay unchanged.
  explicit Reader(const Graph& graph) : graph(graph), done(graph.Size()), inProgress(graph.Size(), 0) {}

  // Checks the root's class before anything is built, so a statistics file given where a save is
  // expected is refused with a message that names what was found.
  template <class R>
  std::shared_ptr<R> Root() {
    const nrbf::Object* root = graph.Find(graph.rootId);
    const nrbf::ClassObject* cls = root ? root->AsClass() : nullptr;
    if (cls == nullptr || cls->name != Names<R>::CLASS) {
      throw ShapeError(
          fmt::format("the root object is {}, not {}", cls ? cls->name : "not a class object", Names<R>::CLASS));
    }
    return RecordAt<R>(Ref{graph.rootId}, "root");
  }

  // The plain reference accepts only an int32_t field, so a field of another type fails to compile
  // here, while the Writer's version would convert it without a word.
  void Int(std::string_view name, int32_t& v) {
    v = nrbf::PrimitiveAt(Get(name), PrimitiveType::Int32, name).AsInt32();
  }
  void Float(std::string_view name, float& v) {
    v = nrbf::PrimitiveAt(Get(name), PrimitiveType::Single, name).AsSingle();
  }
  void Bool(std::string_view name, bool& v) {
    v = nrbf::PrimitiveAt(Get(name), PrimitiveType::Boolean, name).AsBool();
  }
  void Date(std::string_view name, nrbf::DateTime& v) {
    v = nrbf::PrimitiveAt(Get(name), PrimitiveType::DateTime, name).AsDateTime();
  }
  void String(std::string_view name, std::string& v) { v = nrbf::StringAt(graph, Get(name), name); }

  template <class E>
  void Enum(std::string_view name, E& v) {
    v = EnumValue<E>(Get(name), name);
  }

  void CellValue(std::string_view name, Cell& cell) {
    const nrbf::ClassObject& box = nrbf::ClassAt(graph, Get(name), name);
    if (box.name != CELL_CLASS)
      throw ShapeError(fmt::format("{}: expected {}, found {}", name, CELL_CLASS, box.name));
    // Looked up by name in the cell's own object, which is not the current record, so the in-order
    // position of Get is left alone.
    cell.x = nrbf::PrimitiveAt(nrbf::MemberOf(box, "x").value, PrimitiveType::Int32, name).AsInt32();
    cell.y = nrbf::PrimitiveAt(nrbf::MemberOf(box, "y").value, PrimitiveType::Int32, name).AsInt32();
  }

  template <class R>
  void Record(std::string_view name, std::shared_ptr<R>& p) {
    p = RecordOrNone<R>(Get(name), name);
  }

  template <class R>
  void List(std::string_view name, std::vector<std::shared_ptr<R>>& items) {
    Records(nrbf::ListItems(graph, Get(name), name), name, items);
  }

  void IntList(std::string_view name, std::vector<int32_t>& items) {
    const std::vector<Value> values = nrbf::ListItems(graph, Get(name), name);
    items.clear();
    items.reserve(values.size());
    for (const Value& v : values) items.push_back(nrbf::PrimitiveAt(v, PrimitiveType::Int32, name).AsInt32());
  }

  template <class R>
  void Array(std::string_view name, std::vector<std::shared_ptr<R>>& items) {
    Records(nrbf::SingleArrayAt(graph, Get(name), name).elements, name, items);
  }

  void IntArray(std::string_view name, std::vector<int32_t>& items) {
    const auto& elements = nrbf::SingleArrayAt(graph, Get(name), name).elements;
    items.clear();
    items.reserve(elements.size());
    for (const Value& v : elements) items.push_back(nrbf::PrimitiveAt(v, PrimitiveType::Int32, name).AsInt32());
  }

  // When the member is absent, Get is not called, so the next member is still expected at the
  // right place. The vector is cleared first, which makes absence and an empty array the same.
  void OptionalIntArray(std::string_view name, std::vector<int32_t>& items) {
    items.clear();
    const bool present = std::any_of(current->members.begin(), current->members.end(),
                                     [name](const auto& member) { return member.name == name; });
    if (present) IntArray(name, items);
  }

  // A fixed-size field needs exactly N elements. A shorter or longer array is an error instead of
  // being padded or cut.
  template <size_t N>
  void IntArray(std::string_view name, std::array<int32_t, N>& items) {
    const auto& elements = nrbf::SingleArrayAt(graph, Get(name), name).elements;
    if (elements.size() != N) {
      throw ShapeError(fmt::format("{}: expected {} elements, found {}", name, N, elements.size()));
    }
    for (size_t i = 0; i < N; ++i) items[i] = nrbf::PrimitiveAt(elements[i], PrimitiveType::Int32, name).AsInt32();
  }

  void Strings(std::string_view name, std::optional<std::vector<std::string>>& items) {
    const Value& value = Get(name);
    if (std::holds_alternative<Null>(value)) {
      items.reset();
      return;
    }
    const auto& elements = nrbf::SingleArrayAt(graph, value, name).elements;
    items.emplace();
    items->reserve(elements.size());
    for (const Value& v : elements) items->push_back(nrbf::StringAt(graph, v, name));
  }

  void StringIntMap(std::string_view name, OrderedMap<std::string, int32_t>& map) {
    map.clear();
    for (const auto& [key, value] : nrbf::DictionaryEntries(graph, Get(name), name)) {
      std::string k = nrbf::StringAt(graph, key, name);
      // Without this check the assignment below would silently let the later of two equal keys
      // win.
      if (map.Contains(k)) throw ShapeError(fmt::format("{}: key \"{}\" appears twice", name, k));
      map[k] = nrbf::PrimitiveAt(value, PrimitiveType::Int32, name).AsInt32();
    }
  }

  template <class E>
  void EnumFloatMap(std::string_view name, OrderedMap<E, float>& map) {
    map.clear();
    for (const auto& [key, value] : nrbf::DictionaryEntries(graph, Get(name), name)) {
      const E k = EnumValue<E>(key, name);
      if (map.Contains(k)) throw ShapeError(fmt::format("{}: key {} appears twice", name, EnumName(k)));
      map[k] = nrbf::PrimitiveAt(value, PrimitiveType::Single, name).AsSingle();
    }
  }

  // Reads the rectangular array back into rows. With lengths {2, 3}, row 1 and column 2 is element
  // 1 * 3 + 2 = 5. Every row gets the full number of columns, with null pointers for the padding
  // that the Writer added.
  template <class R>
  void Grid(std::string_view name, std::vector<std::vector<std::shared_ptr<R>>>& rows) {
    const nrbf::ArrayObject& array = nrbf::ArrayAt(graph, Get(name), name);
    if (array.lengths.size() != 2) {
      throw ShapeError(
          fmt::format("{}: expected a two-dimensional array, found rank {}", name, array.lengths.size()));
    }
    const auto rowCount = static_cast<size_t>(array.lengths[0]);
    const auto columns = static_cast<size_t>(array.lengths[1]);
    rows.assign(rowCount, {});
    for (size_t r = 0; r < rowCount; ++r) {
      rows[r].reserve(columns);
      for (size_t c = 0; c < columns; ++c) rows[r].push_back(RecordOrNone<R>(array.elements[r * columns + c], name));
    }
  }

 private:
  const Graph& graph;
  const nrbf::ClassObject* current = nullptr;
  // A record's members are asked for in declared order, never one twice, and are written in that order: so
  // while every member so far was where expected, the next one is looked at first. Once one is not, the
  // rest are looked up by name, which finds the first of a name as always.
  size_t nextMember = 0;
  // Set by Fill when a record begins. It and `nextMember` belong to the record being read, so they
  // are saved and restored around nested ones.
  bool inOrder = false;
  // Per object, by its position in the graph.
  std::vector<std::shared_ptr<IData>> done;
  // 1 from the moment a record's building starts until it is complete. After an error it stays 1,
  // which does no harm as the Reader is dropped then.
  std::vector<uint8_t> inProgress;

  // The object must be the graph's own element and not a copy, since its index is worked out from
  // its address.
  size_t Position(const nrbf::Object& object) const { return static_cast<size_t>(&object - graph.Objects().data()); }

  // Answers the named member of the current record. If a file holds id, quantity, durability and
  // the calls ask for id, durability, quantity, then id is found at once, durability does not
  // match at index 1, and it and quantity are searched by name. Reordered members therefore load
  // correctly, only slower.
  const Value& Get(std::string_view name) {
    if (inOrder) {
      if (nextMember < current->members.size() && current->members[nextMember].name == name) {
        return current->members[nextMember++].value;
      }
      inOrder = false;
    }
    return nrbf::MemberOf(*current, name).value;
  }

  template <class E>
  E EnumValue(const Value& value, std::string_view what) const {
    const int32_t n = nrbf::EnumAt(graph, value, EnumClass<E>(), what);
    const E e = static_cast<E>(n);
    // A number without a name is refused here, so the records hold only defined enum values and
    // later code need not check them.
    if (EnumName(e).empty()) throw ShapeError(fmt::format("{}: {} is not a value of {}", what, n, EnumClass<E>()));
    return e;
  }

  template <class R>
  void Records(const std::vector<Value>& values, std::string_view what, std::vector<std::shared_ptr<R>>& items) {
    items.clear();
    items.reserve(values.size());
    for (const Value& v : values) items.push_back(RecordOrNone<R>(v, what));
  }

  template <class R>
  std::shared_ptr<R> RecordOrNone(const Value& value, std::string_view what) {
    if (std::holds_alternative<Null>(value)) return nullptr;
    return RecordAt<R>(value, what);
  }

  // Turns a reference into a record, building each object at most once. Null is not accepted here;
  // optional slots come through RecordOrNone.
  template <class R>
  std::shared_ptr<R> RecordAt(const Value& value, std::string_view what) {
    const nrbf::Object& object = nrbf::ObjectAt(graph, value, what);
    const size_t at = Position(object);
    if (done[at]) {
      // The object was built for another slot, and sharing it keeps the identity the Writer
      // recorded. The cast lets an EnemyData built for a character slot serve a slot of type
      // EnemyData as well, while an object built as a CardData and then referred to as a
      // StatusData is refused.
      auto p = std::dynamic_pointer_cast<R>(done[at]);
      if (!p)
        throw ShapeError(fmt::format("{}: object {} is used as {} here and as another kind elsewhere", what,
                                     object.id, Names<R>::CLASS));
      return p;
    }
    // Without this a file whose record contains itself would make the building recurse until the
    // stack runs out.
    if (inProgress[at]) {
      throw ShapeError(fmt::format("{}: object {} refers back to itself (a reference cycle)", what, object.id));
    }
    const nrbf::ClassObject* cls = object.AsClass();
    if (cls == nullptr)
      throw ShapeError(fmt::format("{}: expected {}, found a non-class object", what, Names<R>::CLASS));
    inProgress[at] = 1;
    std::shared_ptr<R> p = BuildAs<R>(*cls, object.id, typename KindsOf<R>::Type{});
    if (!p) throw ShapeError(fmt::format("{}: expected {}, found {}", what, Names<R>::CLASS, cls->name));
    inProgress[at] = 0;
    // Stored only when the record is complete, so other slots cannot pick up a half-filled one.
    done[at] = p;
    return p;
  }

  // Chooses the concrete type by the class name in the file, the counterpart of Writer::EmitAs.
  // Null means that no kind allowed in this slot has that name, and RecordAt turns it into an
  // error that tells both names.
  template <class R, class First, class... Rest>
  std::shared_ptr<R> BuildAs(const nrbf::ClassObject& cls, int32_t id, Kinds<First, Rest...>) {
    if (cls.name == Names<First>::CLASS) return Fill<First>(cls, id);
    if constexpr (sizeof...(Rest) > 0) {
      return BuildAs<R>(cls, id, Kinds<Rest...>{});
    } else {
      return nullptr;
    }
  }

  // Makes a record and lets Describe fill it. The position in the outer record is set aside first,
  // because this call usually happens in the middle of reading that one.
  template <class C>
  std::shared_ptr<C> Fill(const nrbf::ClassObject& cls, int32_t id) {
    auto record = std::make_shared<C>();
    const nrbf::ClassObject* saved = current;
    const size_t savedNext = nextMember;
    const bool savedInOrder = inOrder;
    current = &cls;
    nextMember = 0;
    inOrder = true;
    try {
      Describe(*this, *record);
    } catch (const ShapeError& e) {
      current = saved;
      nextMember = savedNext;
      inOrder = savedInOrder;
      throw ShapeError(fmt::format("in {} (object {}): {}", cls.name, id, e.what()));
    }
    current = saved;
    nextMember = savedNext;
    inOrder = savedInOrder;
    return record;
  }
};

template <class R>
Graph ToGraphOf(const R& data) {
  Writer writer;
  writer.Root(data);
  // The explicit move matters: a member of a local variable is not moved on return by itself, and
  // the whole graph would be copied.
  return std::move(writer.graph);
}

// The boundary where a ShapeError becomes a null result. `error` is written only on failure, so
// callers should judge by the pointer and not by the text. Other exceptions pass through.
template <class R>
std::shared_ptr<R> FromGraphOf(const Graph& graph, std::string& error) {
  try {
    Reader reader(graph);
    return reader.Root<R>();
  } catch (const ShapeError& e) {
    error = e.what();
  }
  return nullptr;
}

// Decodes in two stages with distinct messages: bytes that do not form a graph are reported with
// their offset, while a well-formed graph of the wrong shape is reported with the path of records
// to the fault.
template <class R>
std::shared_ptr<R> DecodeOf(std::span<const uint8_t> bytes, std::string& error) {
  nrbf::ReadResult read = nrbf::GraphReader::Read(bytes);
  if (!read) {
    error = fmt::format("at byte {}: {}", read.offset, read.error);
    return nullptr;
  }
  return FromGraphOf<R>(*read.graph, error);
}

}  // namespace

// Throws a logic_error if a slot holds a record type missing from its Kinds list; so do the other
// two overloads and Encode.
Graph SnapshotGraph::ToGraph(const GameData& data) {
  return ToGraphOf(data);
}
Graph SnapshotGraph::ToGraph(const RecordsData& data) {
  return ToGraphOf(data);
}
Graph SnapshotGraph::ToGraph(const EventsData& data) {
  return ToGraphOf(data);
}

std::shared_ptr<GameData> SnapshotGraph::ToGameData(const Graph& graph, std::string& error) {
  return FromGraphOf<GameData>(graph, error);
}
std::shared_ptr<RecordsData> SnapshotGraph::ToRecordsData(const Graph& graph, std::string& error) {
  return FromGraphOf<RecordsData>(graph, error);
}
std::shared_ptr<EventsData> SnapshotGraph::ToEventsData(const Graph& graph, std::string& error) {
  return FromGraphOf<EventsData>(graph, error);
}

// The overloads of ToGraph pick the conversion, so a type without one does not compile here.
template <class R>
std::vector<uint8_t> SnapshotGraph::Encode(const R& data) {
  return nrbf::GraphWriter::Write(ToGraph(data));
}
// The body of Encode is in this source file, so other files can link only against the types
// instantiated here. A new kind of root needs a line here and its own ToGraph.
template std::vector<uint8_t> SnapshotGraph::Encode<GameData>(const GameData&);
template std::vector<uint8_t> SnapshotGraph::Encode<RecordsData>(const RecordsData&);
template std::vector<uint8_t> SnapshotGraph::Encode<EventsData>(const EventsData&);

std::shared_ptr<GameData> SnapshotGraph::DecodeGameData(std::span<const uint8_t> bytes, std::string& error) {
  return DecodeOf<GameData>(bytes, error);
}
std::shared_ptr<RecordsData> SnapshotGraph::DecodeRecordsData(std::span<const uint8_t> bytes, std::string& error) {
  return DecodeOf<RecordsData>(bytes, error);
}
std::shared_ptr<EventsData> SnapshotGraph::DecodeEventsData(std::span<const uint8_t> bytes, std::string& error) {
  return DecodeOf<EventsData>(bytes, error);
}

}  // namespace cryptmoor
