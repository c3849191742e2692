// A backup's accounts sealed with the owner's passphrase: they open with it
// alone, and the sealed form shows none of what they hold.
#include <gtest/gtest.h>

#include "backup/sealed_accounts.hpp"
#include "json/json_writer.hpp"

namespace oak::testing {
namespace {

const json::array kAccounts{json::object{{"id", "offline_1_aa"}, {"email", "head@oak.example"},
                                         {"passwordHash", "$scrypt$ln=14,r=8,p=1$c2FsdA$a2V5"}, {"createdAt", 1}}};

TEST(SealedAccounts, OpenWithTheirPassphraseAloneAndShowNothingOfWhatTheyHold) {
  auto sealed = seal_accounts(kAccounts, "correct horse");
  ASSERT_TRUE(sealed) << sealed.error();
  const std::string text = to_compact_json(json::value(*sealed));
  for (const char* secret : {"head@oak.example", "passwordHash", "$scrypt", "correct horse"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(sealed->at("count"), 1);

  auto opened = open_accounts(*sealed, "correct horse");
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(*opened, kAccounts);
  // A second seal of the same accounts shares no salt or nonce.
  auto again = seal_accounts(kAccounts, "correct horse");
  ASSERT_TRUE(again);
  EXPECT_NE(again->at("salt"), sealed->at("salt"));
  EXPECT_NE(again->at("iv"), sealed->at("iv"));

  json::object altered = *sealed;
  std::string data(altered.at("data").as_string());
  data[0] = data[0] == 'A' ? 'B' : 'A';
  altered["data"] = data;
  json::object dearer = *sealed;
  dearer["ln"] = 20;  // a crafted cost (1 GiB) is never run
  struct Case {
    json::value sealed;
    std::string passphrase;
    std::string failure;
  } cases[] = {
      {*sealed, "correct horsE", "The passphrase does not open this backup's accounts"},
      {altered, "correct horse", "The passphrase does not open this backup's accounts"},
      {*sealed, "", "This backup's accounts are sealed: enter the passphrase it was made with"},
      {dearer, "correct horse", "The backup's accounts cannot be read"},
      {json::value("sealed"), "correct horse", "The backup's accounts cannot be read"},
  };
  for (const Case& c : cases) {
    auto result = open_accounts(c.sealed, c.passphrase);
    ASSERT_FALSE(result) << c.failure;
    EXPECT_EQ(result.error(), c.failure);
  }
}

TEST(SealedAccounts, APassphraseHasEightCharactersAtLeast) {
  EXPECT_EQ(seal_accounts(kAccounts, "seven77").error(), "The backup passphrase must be at least 8 characters");
  EXPECT_TRUE(seal_accounts(kAccounts, "ünïcödé!"));  // eight characters in more bytes
  EXPECT_FALSE(check_backup_passphrase("ünïcödé"));
}

}  // namespace
}  // namespace oak::testing
