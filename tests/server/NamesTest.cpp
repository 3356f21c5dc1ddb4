// Names that look like another player's, or hide what they are, through the service's operations.
#include <sqlite3.h>

#include "Harness.h"
#include "server/Names.h"

namespace cryptmoor::server::test {
namespace {

using nlohmann::json;

// Sends JSON requests straight to the service over an SQLite-backed backend and checks how names
// that resemble or disguise others fare at sign-up, sign-in and renaming. The fixture tests go
// through SignUp and Call, and Error reduces a reply to one string so that tables of cases can be
// compared. The migration test stands apart: it writes rows with old-style keys by raw SQL, takes
// back the newest schema version and reopens the file, so that the upgrade runs over them.
class NamesTest : public testing::Test {
 protected:
  // The body is a copy, so adding the title leaves the caller's JSON alone. The last address part
  // runs from 1 to 249, then 0, so an address first repeats on the 251st call of a test.
  BackendService::Reply Call(const std::string& operation, json body, const std::string& ticket = "") {
    if (operation != "UpdateUserTitleDisplayName") body["TitleId"] = "CRYPTMOOR";
    // Each call from an address of its own, so the registration limit stays out of the way.
    return backend.service.Handle(operation, body.dump(), ticket, "192.0.2." + std::to_string(++calls % 250));
  }
  // Without a display name the field is left out of the request, not sent empty. The password is
  // the same for every account, and the sign-ins below rely on it.
  BackendService::Reply SignUp(const std::string& username, std::optional<std::string> displayName = {}) {
    json body{{"Username", username}, {"Password", "secret1"}};
    if (displayName) body["DisplayName"] = *displayName;
    return Call("RegisterPlayFabUser", body);
  }
  // A success gets a string of its own, so a name accepted by mistake shows up plainly in the
  // failure message.
  static std::string Error(const BackendService::Reply& reply) {
    return reply.httpStatus == 200 ? "(success)" : reply.body.value("error", "?");
  }

  Backend backend{StorageKind::Sqlite};
  int calls = 0;
};

// Alice has to exist first, because UsernameNotAvailable comes only from meeting her account.
// InvalidParams is the other kind of refusal: the name itself is not acceptable, whoever is
// registered.
TEST_F(NamesTest, LookAlikeAndInvisibleUserNamesAreRefusedOrMeetAlice) {
  auto alice = SignUp("alice");
  ASSERT_EQ(alice.httpStatus, 200) << alice.body.dump();
  std::string aliceId = alice.body["data"]["PlayFabId"];

  struct Case {
    const char* name;
    const char* what;
    const char* error;
  };
  // Outer spaces, even wide and no-break ones, are trimmed and the rest meets alice, while a
  // trailing tab counts as a control character and makes the name invalid. Three spaces trim to
  // nothing, which is invalid too.
  const Case cases[] = {
      {"\u0430lice", "Cyrillic a", "UsernameNotAvailable"},
      {"alic\u0435", "Cyrillic ie", "UsernameNotAvailable"},
      {"\uff41\uff4c\uff49\uff43\uff45", "full-width letters", "UsernameNotAvailable"},
      {"ALICE", "capitals", "UsernameNotAvailable"},
      {"alice ", "a trailing space", "UsernameNotAvailable"},
      {"\u3000alice\u00a0", "surrounding wide and no-break spaces", "UsernameNotAvailable"},
      {"alice\t", "a trailing tab", "InvalidParams"},
      {"a1ice", "digit one for l", "UsernameNotAvailable"},
      {"alice\u200b", "zero-width space", "InvalidParams"},
      {"ali\u200dce", "zero-width joiner", "InvalidParams"},
      {"\u202eecila", "right-to-left override", "InvalidParams"},
      {"ali\u2066ce", "bidi isolate", "InvalidParams"},
      {"alice\u0085", "next line (C1 control)", "InvalidParams"},
      {"a\u00adlice", "soft hyphen", "InvalidParams"},
      {"\u115falice", "Hangul filler", "InvalidParams"},
      {"alice\ue000", "private use", "InvalidParams"},
      {"   ", "only spaces", "InvalidParams"},
  };
  for (const Case& k : cases) EXPECT_EQ(Error(SignUp(k.name)), k.error) << k.what;

  // Every spelling that meets "alice" signs in to alice's account.
  for (const char* spelling : {" ALICE ", "\u0430lice", "\uff41\uff4c\uff49\uff43\uff45"}) {
    auto login = Call("LoginWithPlayFab", {{"Username", spelling}, {"Password", "secret1"}});
    ASSERT_EQ(login.httpStatus, 200) << spelling << ": " << login.body.dump();
    // The id is compared as well, since status 200 alone would not show whose account was opened.
    EXPECT_EQ(login.body["data"]["PlayFabId"], aliceId) << spelling;
  }
  EXPECT_EQ(Error(SignUp("alicia")), "(success)") << "a different name is still free";
  EXPECT_EQ(Error(SignUp("\u042e\u043b\u044f")), "(success)") << "non-Latin names are names";
}

TEST_F(NamesTest, DisplayNamesAreTrimmedAndMayNotHideCharacters) {
  struct Case {
    const char* displayName;
    const char* stored;  // empty: refused
  };
  const Case cases[] = {
      {"  Bob  ", "Bob"}, {"Bob \u2764\ufe0f", "Bob \u2764\ufe0f"},  // an emoji with its variation selector
      {"Bob\u0085", ""},  {"\u202eboB", ""},
      {"Bo\u200bb", ""},  {"B\u2028ob", ""},
  };
  int i = 0;
  for (const Case& k : cases) {
    // Each case registers a user name of its own, player1, player2 and so on, so a refusal can
    // only come from the display name.
    auto reply = SignUp("player" + std::to_string(++i), std::string(k.displayName));
    // A first character of zero means an empty string, the table's mark for a refused name.
    if (*k.stored) {
      ASSERT_EQ(reply.httpStatus, 200) << reply.body.dump();
      std::string id = reply.body["data"]["PlayFabId"];
      // Read from storage, not from the reply, so this checks what was saved: "  Bob  " has to be
      // there as "Bob".
      EXPECT_EQ(backend.storage->FindAccountById(id)->displayName, k.stored);
      // Renaming goes through the same rules.
      std::string ticket = reply.body["data"]["SessionTicket"];
      // The refused rename comes first and the good one reuses its ticket, so a refusal must not
      // end the session.
      EXPECT_EQ(Error(Call("UpdateUserTitleDisplayName", {{"DisplayName", "\u202eevil"}}, ticket)), "InvalidParams");
      auto renamed = Call("UpdateUserTitleDisplayName", {{"DisplayName", " Robert "}}, ticket);
      EXPECT_EQ(renamed.body["data"].value("DisplayName", ""), "Robert");
    } else {
      EXPECT_EQ(Error(reply), "InvalidParams") << k.displayName;
    }
  }
}

// A database from before names were compared by skeleton: the keys are recomputed on opening; of two
// accounts that now share a skeleton the older keeps the name and the younger still signs in with exactly
// the name it registered.
TEST(NameKeyMigrationTest, OldAccountsGetNewKeysAndCollidingOnesStillSignIn) {
  // Declared before the storage, so it is destroyed after the object that has a file open in it.
  TempFolder folder;
  std::string path = folder.path + "/backend.sqlite";
  PasswordHasher hasher(1, 8 * 1024, 1);
  // The three accounts share one hash, so a failed sign-in below points to the name and not to the
  // password.
  std::string hash = hasher.Hash("secret1");
  { SqliteStorage fresh(path); }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Keys as the server used to make them: ASCII lower case only.
    const char* rows[][3] = {{"A1", "Alice", "1"}, {"A2", "\u0430lice", "2"}, {"A3", "\u042e\u043b\u044f", "3"}};
    for (const auto& row : rows) {
      sqlite3_stmt* insert = nullptr;
      sqlite3_prepare_v2(db,
                         "INSERT INTO accounts(id, username, username_key, display_name, password_hash, created_at) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                         -1, &insert, nullptr);
      std::string legacy = names::LegacyUsernameKey(row[1]);
      sqlite3_bind_text(insert, 1, row[0], -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, row[1], -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, legacy.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 4, row[1], -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, hash.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 6, std::stoll(row[2]));
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
      // Must come before the close below: sqlite3_close refuses with SQLITE_BUSY while a statement
      // is still open.
      sqlite3_finalize(insert);
    }
    // Removing the newest version's record makes the next opening run that step again. The tables
    // keep their newest form, so the step has to cope with finding them that way.
    std::string undo =
        "DELETE FROM schema_migrations WHERE version = " + std::to_string(SqliteStorage::LatestSchemaVersion());
    ASSERT_EQ(sqlite3_exec(db, undo.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  SqliteStorage storage(path);
  EXPECT_EQ(storage.SchemaVersion(), SqliteStorage::LatestSchemaVersion());
  ManualClock clock{NOON};
  BackendService service(storage, clock, TestOptions());
  auto signIn = [&](const std::string& name) {
    json body{{"TitleId", "CRYPTMOOR"}, {"Username", name}, {"Password", "secret1"}};
    auto reply = service.Handle("LoginWithPlayFab", body.dump(), "", "192.0.2.1");
    return reply.httpStatus == 200 ? reply.body["data"].value("PlayFabId", "") : reply.body.value("error", "?");
  };
  EXPECT_EQ(signIn("alice"), "A1");
  // This spelling shares its skeleton with A1's name, so the exact registered name has to be
  // honoured for A2 to be reached.
  EXPECT_EQ(signIn("\u0430lice"), "A2") << "the younger look-alike signs in with its own spelling";
  EXPECT_EQ(signIn("\u042e\u043b\u044f"), "A3");
  // Only the case of the first letter differs from the registered name. The old key kept that
  // capital, so the match depends on the recomputed key.
  EXPECT_EQ(signIn("\u044e\u043b\u044f"), "A3") << "non-ASCII names now fold case too";
  // Nobody registered this spelling, so only its skeleton, shared with A1, can make it taken.
  json taken{{"TitleId", "CRYPTMOOR"}, {"Username", "alic\u0435"}, {"Password", "secret1"}};
  EXPECT_EQ(service.Handle("RegisterPlayFabUser", taken.dump(), "", "192.0.2.2").body.value("error", ""),
            "UsernameNotAvailable");
}

}  // namespace
}  // namespace cryptmoor::server::test
