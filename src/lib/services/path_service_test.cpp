/*
 * Tests documents_dir against a user-dirs.dirs file written into a temporary config folder, then
 * drives PathService and EventService through handle. Each service test passes a respond lambda
 * that stores the answer, so each assertion reads the answer left by the call just before it. The
 * event test also checks which event names the EventListeners set reports as listened to after
 * listen, unlisten and clear.
 */
#include "lib/services/path_service.h"

#include <gtest/gtest.h>

#include "lib/services/event_service.h"
#include "testing/temp_dir.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

TEST(DocumentsDir, FollowsTheUserFolderSettings) {
  testing::TempDir config;
  const fs::path home = "/home/someone";
  // With no user-dirs.dirs in the config folder yet, the answer falls back to home / "Documents".
  EXPECT_EQ(documents_dir(home, config.path()), home / "Documents");
  struct Case {
    const char* line;
    const char* expected;
  };
  // The cases cover $HOME being expanded, an absolute path being kept as written, a bare "$HOME/"
  // falling back to ~/Documents, and a commented-out line being ignored.
  for (const Case& c : {Case{"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "/home/someone/Dokumente"},
                        Case{"XDG_DOCUMENTS_DIR=\"/srv/papers\"", "/srv/papers"},
                        Case{"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/someone/Documents"},
                        Case{"# XDG_DOCUMENTS_DIR=\"$HOME/Other\"", "/home/someone/Documents"}}) {
    // Each case rewrites the whole file with a music entry first, so the documents entry has to be
    // picked out from among other keys.
    testing::write_file(config.path() / "user-dirs.dirs",
                        std::string("XDG_MUSIC_DIR=\"$HOME/Music\"\n") + c.line + "\n");
    EXPECT_EQ(documents_dir(home, config.path()), fs::path(c.expected)) << c.line;
  }
}

TEST(PathService, JoinsPartsAndNamesFolders) {
  PathService paths;
  Result<Json> answer = Json(nullptr);
  auto respond = [&answer](Result<Json> result) { answer = std::move(result); };
  ASSERT_TRUE(paths.handle(ServiceCall{"join", Json{{"paths", {"/data/app", "settings.json"}}}, {}}, respond));
  EXPECT_EQ(*answer, "/data/app/settings.json");
  ASSERT_TRUE(paths.handle(ServiceCall{"resolve_directory", Json{{"directory", "desktop"}}, {}}, respond));
  EXPECT_EQ(answer.error(), "unknown folder \"desktop\"");
  // A command the service does not implement makes handle return false, and respond is left
  // uncalled.
  EXPECT_FALSE(paths.handle(ServiceCall{"basename", Json::object(), {}}, respond));
}

TEST(EventListeners, DeliverOnlyWhatThePageListensTo) {
  EventListeners listeners;
  EventService events(listeners);
  Result<Json> answer = Json(nullptr);
  auto respond = [&answer](Result<Json> result) { answer = std::move(result); };
  ASSERT_TRUE(events.handle(ServiceCall{"listen", Json{{"event", "tray://run-daily-setup"}}, {}}, respond));
  // The listen answer is the listener id, and unlisten needs it together with the event name.
  const auto id = answer->get<std::uint64_t>();
  EXPECT_TRUE(listeners.has("tray://run-daily-setup"));
  EXPECT_FALSE(listeners.has("dictation-text"));
  ASSERT_TRUE(
      events.handle(ServiceCall{"unlisten", Json{{"event", "tray://run-daily-setup"}, {"eventId", id}}, {}}, respond));
  EXPECT_FALSE(listeners.has("tray://run-daily-setup"));

  ASSERT_TRUE(events.handle(ServiceCall{"listen", Json{{"event", "dictation-text"}}, {}}, respond));
  // clear drops every subscription at once, with no unlisten call.
  listeners.clear();  // a new page load
  EXPECT_FALSE(listeners.has("dictation-text"));

  // The malformed event name still makes handle return true, because the command exists, but the
  // answer it carries is a failure.
  ASSERT_TRUE(events.handle(ServiceCall{"listen", Json{{"event", "bad event!"}}, {}}, respond));
  EXPECT_FALSE(answer.ok());
}

}  // namespace
}  // namespace pelmora::services
