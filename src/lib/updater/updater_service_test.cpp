/*
 * End-to-end tests of UpdaterService against a fake update host. The fixture keeps an executable
 * with known text and mode 0755 in a temporary folder. publish gives the host a manifest offering
 * one linux-test artefact, with the served bytes and the signature file chosen by each test.
 * service builds an updater aimed at that host that trusts the fixture public key and runs 0.2.15.
 * The tests cover the full check, download and install path, the no-update case, bad signatures
 * that must leave the executable untouched, a missing manifest and a closed handle.
 */
#include "lib/updater/updater_service.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include "testing/fake_service.h"
#include "testing/temp_dir.h"

namespace pelmora::updater {
namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) {
  return testing::read_file(std::string(PELMORA_SOURCE_DIR) + "/src/lib/updater/testdata/" + name);
}

std::string base64(const std::string& text) {
  // ENCODED_LEN counts the terminating NUL that sodium_bin2base64 writes, so the last character is
  // trimmed: 3 input bytes give a 5-character buffer and 4 characters of text.
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// The download host serves the fixture artefact; the test decides which
// bytes it serves and which signature the manifest carries.
class UpdaterServiceTest : public ::testing::Test {
 protected:
  // The known text and mode let tests see whether install replaced the file and kept its
  // permissions.
  UpdaterServiceTest() : executable_(fs::canonical(folder_.path()) / "pelmora") {
    testing::write_file(executable_, "the old executable\n");
    ::chmod(executable_.c_str(), 0755);
  }

  // Served bytes and signature are chosen separately, so a test can serve bytes the signature does
  // not match or a signature from another key.
  void publish(const std::string& version, const std::string& served, const std::string& signature_file) {
    host_.configure({{"manifest",
                      {{"version", version},
                       {"notes", "Fixes"},
                       {"published", "2025-01-01T00:00:00Z"},
                       {"artefacts",
                        {{{"platform", "linux-test"},
                          {"url", "{base}/download/pelmora"},
                          {"signature", base64(fixture(signature_file))}}}}}},
                     {"artefacts", {{"pelmora", base64(served)}}}});
  }

  // Each call gives a fresh updater, but all share the fixture's resource table and pool, so a
  // handle stays visible across them.
  UpdaterService service() {
    UpdaterSettings settings;
    settings.endpoints = {host_.base() + "/updater.json"};
    settings.public_key = base64(fixture("trusted.pub"));
    settings.running_version = "0.2.15";
    settings.platform = "linux-test";
    settings.executable = executable_;
    return UpdaterService(settings, resources_, pool_);
  }

  testing::FakeService host_{"updates"};
  testing::TempDir folder_;
  fs::path executable_;
  services::ResourceTable resources_;
  // The tests call check, download and install directly, so the pool is only needed to construct
  // the service.
  TaskPool pool_{1};
};

TEST_F(UpdaterServiceTest, ASignedUpdateIsFoundDownloadedAndInstalled) {
  publish("0.2.16", fixture("artefact.bin"), "artefact.bin.minisig");
  UpdaterService updater = service();
  auto found = updater.check();
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_EQ((*found)["version"], "0.2.16");
  EXPECT_EQ((*found)["currentVersion"], "0.2.15");
  EXPECT_EQ((*found)["body"], "Fixes");
  const auto rid = (*found)["rid"].get<std::uint64_t>();

  // Install before download must fail, because the handle holds no verified bytes yet.
  const auto early = updater.install(rid);
  ASSERT_FALSE(early.ok());
  EXPECT_EQ(early.error(), "the update 0.2.16 has not been downloaded");
  auto downloaded = updater.download(rid);
  ASSERT_TRUE(downloaded.ok()) << downloaded.error();
  auto installed = updater.install(rid);
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(testing::read_file(executable_), fixture("artefact.bin"));
  struct stat status {};
  ::stat(executable_.c_str(), &status);
  // The mode survives and the folder still holds one entry, so install leaves no temporary file
  // behind.
  EXPECT_EQ(status.st_mode & 0777, 0755u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

TEST_F(UpdaterServiceTest, NothingNewerMeansNoHandle) {
  publish("0.2.15", fixture("artefact.bin"), "artefact.bin.minisig");
  auto found = service().check();
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_TRUE(found->is_null());
}

TEST_F(UpdaterServiceTest, ABadSignatureChangesNoFile) {
  struct Case {
    const char* name;
    std::string served;
    const char* signature_file;
    const char* error_start;
  };
  std::string tampered = fixture("artefact.bin");
  // Flipping the 0x20 bit of the first byte changes the content while the manifest still carries
  // the original artefact's signature.
  tampered[0] ^= 0x20;
  for (const Case& c : {Case{"tampered bytes", tampered, "artefact.bin.minisig",
                             "the signature of the update does not match its contents"},
                        Case{"another key", fixture("artefact.bin"), "artefact.bin.other.minisig",
                             "the update is signed with the key "}}) {
    publish("0.2.16", c.served, c.signature_file);
    UpdaterService updater = service();
    auto found = updater.check();
    ASSERT_TRUE(found.ok()) << found.error();
    const auto rid = (*found)["rid"].get<std::uint64_t>();
    const auto downloaded = updater.download(rid);
    ASSERT_FALSE(downloaded.ok()) << c.name;
    // rfind with position 0 is a starts-with test, since the other-key message continues beyond
    // the prefix.
    EXPECT_EQ(downloaded.error().rfind(c.error_start, 0), 0u) << downloaded.error();
    // A failed download keeps no bytes, so install still refuses and the executable and folder
    // stay as they were.
    EXPECT_FALSE(updater.install(rid).ok()) << c.name;
    EXPECT_EQ(testing::read_file(executable_), "the old executable\n") << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1) << c.name;
  }
}

TEST_F(UpdaterServiceTest, AMissingManifestAndAClosedHandleFail) {
  UpdaterService updater = service();
  // Before publish the host has no manifest, so the only endpoint answers 404 and check fails with
  // that status.
  const auto missing = updater.check();
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("answered HTTP 404"), std::string::npos) << missing.error();

  publish("0.2.16", fixture("artefact.bin"), "artefact.bin.minisig");
  const auto rid = (*updater.check())["rid"].get<std::uint64_t>();
  // Closing through the shared table invalidates the rid for the updater; the second close fails
  // because the id is gone.
  ASSERT_TRUE(resources_.close(rid).ok());
  const auto closed = updater.download(rid);
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), "resource id " + std::to_string(rid) + " is invalid");
  EXPECT_FALSE(resources_.close(rid).ok());
}

}  // namespace
}  // namespace pelmora::updater
