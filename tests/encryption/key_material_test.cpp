// The key rule: 64 hex digits are the raw key, anything else goes through
// scrypt with the purpose's salt; blank environment means the fallback.
#include "encryption/key_material.hpp"

#include <gtest/gtest.h>

#include "encryption/key_settings.hpp"
#include "encryption/random_bytes.hpp"
#include "../store/store_fixture.hpp"

namespace oak::testing {
namespace {

std::string hex_of(const Key256& key) { return hex_digits(key.data(), key.size()); }

constexpr const char* kHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

TEST(KeyMaterial, SixtyFourHexDigitsAreTheRawKeyInEitherCase) {
  auto lower = derive_key_from_material(kHex, kLocalDbKeySalt);
  auto upper = derive_key_from_material("00112233445566778899AABBCCDDEEFF00112233445566778899AaBbCcDdEeFf",
                                        kSettingsKeySalt);
  ASSERT_TRUE(lower && upper);
  EXPECT_EQ(hex_of(*lower), kHex);
  EXPECT_EQ(hex_of(*upper), kHex);  // the salt plays no part for a raw key
}

TEST(KeyMaterial, OtherMaterialGoesThroughScryptWithThePurposeSalt) {
  // Reference values computed with an independent scrypt (N=16384, r=8, p=1).
  auto local = derive_key_from_material(default_fallback_key_material(), kLocalDbKeySalt);
  auto settings = derive_key_from_material(default_fallback_key_material(), kSettingsKeySalt);
  ASSERT_TRUE(local && settings);
  EXPECT_EQ(hex_of(*local), "e3eedd8cdf48b5fc3c599d7b9f09ab465fcb78aa5da3be259313b199e3cb3c37");
  EXPECT_EQ(hex_of(*settings), "e18a7b72465fbc70c0a489fe9c616bc3d2b47aef2bbfbdaaa52a8cfb278f7d67");
  // Served from the cache the second time, with the same result.
  EXPECT_EQ(hex_of(*derive_key_from_material(default_fallback_key_material(), kLocalDbKeySalt)), hex_of(*local));

  const std::string hex(kHex);
  for (const std::string& near_hex : {hex.substr(1), hex + "0", "g" + hex.substr(1)}) {
    auto key = derive_key_from_material(near_hex, kLocalDbKeySalt);
    ASSERT_TRUE(key);
    EXPECT_NE(hex_of(*key).substr(0, 10), hex.substr(0, 10)) << near_hex;
  }
}

TEST(KeyMaterial, EnvironmentIsTrimmedAndBlankMeansTheFallback) {
  {
    ScopedKeyMaterial key(("  " + std::string(kHex) + "\n").c_str());
    EXPECT_EQ(load_key_material(), kHex);
    EXPECT_TRUE(key_material_from_environment());
    EXPECT_EQ(hex_of(*derive_local_db_key()), kHex);
  }
  {
    ScopedKeyMaterial key(" \t ");
    EXPECT_EQ(load_key_material(), fallback_key_material());
    EXPECT_FALSE(key_material_from_environment());
  }
  {
    ScopedKeyMaterial key(nullptr);
    EXPECT_EQ(load_key_material(), default_fallback_key_material());
  }
}

}  // namespace
}  // namespace oak::testing
