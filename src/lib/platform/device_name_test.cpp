/*
 * Checks the cleanup rules case by case, and the order in which default_device_name consults its
 * injected sources.
 */
#include "lib/platform/device_name.h"

#include <gtest/gtest.h>

#include <map>

#include "testing/temp_dir.h"

namespace pelmora::platform {
namespace {

TEST(CleanDeviceName, FollowsTheCleanupSteps) {
  struct Case {
    std::string raw;
    std::string cleaned;
  };
  const std::string seventy(70, 'a');
  // Ten dropped parentheses come before 60 letters; all 60 letters survive because dropped
  // characters do not count toward the cap.
  const std::string parens_then_letters = std::string(10, '(') + std::string(60, 'b');
  std::string two_byte;
  // 60 two-byte characters make 120 bytes and must come back whole, showing the cap counts
  // characters, not bytes.
  for (int i = 0; i < 60; ++i) two_byte += "\xC3\xA9";  // é
  const Case cases[] = {
      {"Studio Laptop\n", "Studio Laptop"},
      {"office.local", "office"},
      {"office.LOCAL", "office.LOCAL"},
      {"box.lan.local", "box.lan"},
      {"box.lan", "box"},
      {".local", "This device"},
      {".lan", "This device"},
      {"()/:\\", "This device"},
      {"Anna's\t \t  laptop", "Anna's laptop"},
      {"left / right", "left  right"},
      {seventy, std::string(60, 'a')},
      {parens_then_letters, std::string(60, 'b')},
      {two_byte, two_byte},
      {std::string(59, 'c') + " d", std::string(59, 'c')},
      {"tab\x01"
       "bell\x7F",
       "tabbell"},
      {"non\xC2\xA0"
       "breaking",
       "non breaking"},
      {"", "This device"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_device_name(c.raw), c.cleaned) << c.raw;
}

TEST(DefaultDeviceName, TakesTheFirstSourceThatAnswers) {
  testing::TempDir temp;
  const auto info = temp.path() / "machine-info";
  std::map<std::string, std::string> env;
  std::optional<std::string> host;
  DeviceNameSources sources;
  sources.machine_info = info;
  sources.host_name = [&] { return host; };
  sources.environment = [&](const char* name) -> std::optional<std::string> {
    auto found = env.find(name);
    if (found == env.end()) return std::nullopt;
    return found->second;
  };

  // Sources are filled in from the last fallback upward, so each step shows a newly set,
  // higher-priority source taking over; with none set the fallback name comes back.
  EXPECT_EQ(default_device_name(sources), "This device");
  env["HOSTNAME"] = "from-hostname";
  EXPECT_EQ(default_device_name(sources), "from-hostname");
  env["COMPUTERNAME"] = "   ";  // blank counts as unset
  EXPECT_EQ(default_device_name(sources), "from-hostname");
  env["COMPUTERNAME"] = "from-computername";
  EXPECT_EQ(default_device_name(sources), "from-computername");
  host = "kitchen.local";
  EXPECT_EQ(default_device_name(sources), "kitchen");
  // Another key comes first and an escaped quote sits inside double quotes, exercising both the
  // line search and the unescaping.
  testing::write_file(info, "CHASSIS=laptop\nPRETTY_HOSTNAME=\"Anna\\'s Laptop\"\n");
  EXPECT_EQ(default_device_name(sources), "Anna's Laptop");
}

}  // namespace
}  // namespace pelmora::platform
