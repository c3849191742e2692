#include "encryption/aes_gcm.hpp"

#include <gtest/gtest.h>

#include <string>

namespace oak {
namespace {

const Key256 kKey = [] {
  Key256 key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  return key;
}();
const std::string kNonce = "0123456789ab";
constexpr std::string_view kLabel = "starlingoak:a.json";

// Opens `sealed` (ciphertext then tag) in pieces of `piece` bytes.
Status open_in_pieces(std::string sealed, std::size_t piece, std::string& plaintext,
                      std::string_view label = kLabel) {
  const std::string tag = sealed.substr(sealed.size() - kGcmTagSize);
  plaintext = sealed.substr(0, sealed.size() - kGcmTagSize);
  OAK_ASSIGN_OR_RETURN(GcmOpener opener, GcmOpener::start(kKey, kNonce, label));
  for (std::size_t at = 0; at < plaintext.size(); at += piece) {
    OAK_TRY(opener.open_in_place(plaintext.data() + at, std::min(piece, plaintext.size() - at)));
  }
  return opener.finish(tag);
}

// A text opened in pieces of any size is the text sealed whole; the tag
// fails for any byte changed, another label or a tag cut short.
TEST(GcmOpener, PiecesOfAnySizeOpenWhatWasSealedWholeAndOnlyThat) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
  std::string sealed;
  ASSERT_TRUE(aes_gcm_seal(kKey, kNonce, kLabel, text, sealed));
  for (std::size_t piece : {1u, 15u, 16u, 17u, 4096u, 10000u}) {
    SCOPED_TRACE(piece);
    std::string opened;
    ASSERT_TRUE(open_in_pieces(sealed, piece, opened));
    EXPECT_EQ(opened, text);
  }
  std::string opened;
  for (std::size_t at : {std::size_t{0}, text.size() - 1, sealed.size() - 1}) {
    std::string changed = sealed;
    changed[at] ^= 1;
    EXPECT_FALSE(open_in_pieces(changed, 1000, opened)) << at;
  }
  EXPECT_FALSE(open_in_pieces(sealed, 1000, opened, "starlingoak:b.json"));
  auto opener = GcmOpener::start(kKey, kNonce, kLabel);
  ASSERT_TRUE(opener);
  std::string ciphertext = sealed.substr(0, text.size());
  ASSERT_TRUE(opener->open_in_place(ciphertext.data(), ciphertext.size()));
  EXPECT_FALSE(opener->finish(std::string_view(sealed).substr(text.size(), kGcmTagSize - 1)));
}

}  // namespace
}  // namespace oak
