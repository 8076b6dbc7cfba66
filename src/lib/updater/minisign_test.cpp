/*
 * Tests the minisign parser and verifier against key and signature files from testdata. A
 * parameterised suite loads the trusted key and one signature file, lets each case alter the
 * artefact or the signature text, and expects either success or an exact error message. Key-id
 * placeholders in that message are filled in from the fixture keys. Further tests check how key
 * ids are printed, that the Base64 setting form parses to the same key as the file, and that
 * malformed inputs are refused.
 */
#include "lib/updater/minisign.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "testing/temp_dir.h"

namespace pelmora::updater {
namespace {

// Keys and signatures made with the minisign tool: "trusted" signed the
// artefact in both formats, "other" signed it as well.
std::string fixture(const std::string& name) {
  // Paths are built from PELMORA_SOURCE_DIR, so the tests read the files from the source tree
  // rather than from the build directory.
  return testing::read_file(std::string(PELMORA_SOURCE_DIR) + "/src/lib/updater/testdata/" + name);
}

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::string base64(const std::string& text) {
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // sodium_base64_ENCODED_LEN counted the terminating NUL that sodium_bin2base64 writes; dropping
  // it leaves only the Base64 text.
  out.resize(out.size() - 1);
  return out;
}

struct VerifyCase {
  const char* name;
  const char* signature_file;
  // Changes the artefact or the signature text before the check.
  void (*tamper)(std::string& artefact, std::string& signature);
  // Empty: the signature verifies. "TRUSTED" and "OTHER" stand for the key
  // ids of the two fixture keys.
  const char* expected_error;
};

std::string key_id_of(const std::string& file) { return key_id_text(parse_public_key(fixture(file))->key_id); }

std::string with_key_ids(std::string text) {
  for (auto [name, file] : {std::pair{"TRUSTED", "trusted.pub"}, std::pair{"OTHER", "other.pub"}}) {
    // Only the first occurrence of each placeholder is replaced, which covers every expected
    // message here, since each names a key once.
    const auto at = text.find(name);
    if (at != std::string::npos) text.replace(at, std::string(name).size(), key_id_of(file));
  }
  return text;
}

void untouched(std::string&, std::string&) {}
// Flips the low bit of the fourth byte, so the artefact must be at least four bytes long.
void flip_artefact_byte(std::string& artefact, std::string&) { artefact[3] ^= 0x01; }
void flip_trusted_comment(std::string&, std::string& signature) {
  // Turns file:artefact.bin into FILE:artefact.bin. The line keeps its trusted comment prefix, so
  // parsing still succeeds and only the global signature check fails.
  signature.replace(signature.find("file:artefact.bin"), 4, "FILE");
}

class MinisignVerify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(MinisignVerify, ChecksFileCommentAndKey) {
  const VerifyCase& c = GetParam();
  auto key = parse_public_key(fixture("trusted.pub"));
  ASSERT_TRUE(key.ok()) << key.error();
  std::string artefact = fixture("artefact.bin");
  std::string signature_text = fixture(c.signature_file);
  c.tamper(artefact, signature_text);
  auto signature = parse_signature(signature_text);
  // No tampering here breaks the file's layout, so parsing must succeed in every case.
  ASSERT_TRUE(signature.ok()) << signature.error();

  const Status verified = verify_signature(*key, *signature, bytes_of(artefact));
  if (std::string(c.expected_error).empty()) {
    EXPECT_TRUE(verified.ok()) << verified.error();
  } else {
    ASSERT_FALSE(verified.ok());
    EXPECT_EQ(verified.error(), with_key_ids(c.expected_error));
  }
}

// The last argument names each instance after its case, as in
// Cases/MinisignVerify.ChecksFileCommentAndKey/WrongKeyId.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinisignVerify,
    ::testing::Values(VerifyCase{"GoodPrehashed", "artefact.bin.minisig", untouched, ""},
                      VerifyCase{"GoodLegacy", "artefact.bin.legacy.minisig", untouched, ""},
                      VerifyCase{"OneFlippedByte", "artefact.bin.minisig", flip_artefact_byte,
                                 "the signature of the update does not match its contents"},
                      VerifyCase{"OneFlippedByteLegacy", "artefact.bin.legacy.minisig", flip_artefact_byte,
                                 "the signature of the update does not match its contents"},
                      VerifyCase{"ChangedTrustedComment", "artefact.bin.minisig", flip_trusted_comment,
                                 "the trusted comment of the update's signature does not match"},
                      VerifyCase{
                          "WrongKeyId", "artefact.bin.other.minisig", untouched,
                          "the update is signed with the key OTHER, not with the key TRUSTED that this build trusts"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinisignKeys, KeyIdsAreReadAsMinisignPrintsThem) {
  // The id is the last word of the public key's comment line.
  const std::string text = fixture("trusted.pub");
  const std::string comment = text.substr(0, text.find('\n'));
  auto key = parse_public_key(text);
  ASSERT_TRUE(key.ok()) << key.error();
  EXPECT_EQ(key_id_text(key->key_id), comment.substr(comment.rfind(' ') + 1));
}

TEST(MinisignKeys, TheBuildSettingFormIsTheBase64OfTheKeyFile) {
  const std::string text = fixture("trusted.pub");
  auto from_file = parse_public_key(text);
  auto from_setting = parse_public_key(base64(text));
  ASSERT_TRUE(from_file.ok() && from_setting.ok());
  EXPECT_EQ(from_file->key, from_setting->key);
  EXPECT_EQ(from_file->key_id, from_setting->key_id);
}

TEST(MinisignKeys, MalformedInputIsRefused) {
  EXPECT_FALSE(parse_public_key("not a key").ok());
  // AAAA decodes to three bytes, far short of the 42 a key needs; the same holds for the signature
  // lines below.
  EXPECT_FALSE(parse_public_key("untrusted comment: x\nAAAA\n").ok());
  EXPECT_FALSE(parse_signature("untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n").ok());
  // A public-key file has two lines, fewer than the four a signature needs.
  EXPECT_FALSE(parse_signature(fixture("trusted.pub")).ok());
}

}  // namespace
}  // namespace pelmora::updater
