// The sources answer that they are not part of this build until the sources
// subsystem lands.
#include "lib/dispatcher/not_built.h"
#include "sources/source_commands.h"

namespace pelmora::sources {

using dispatcher::not_built;

// Every argument is left unnamed and ignored; the answer depends only on the command name given to
// not_built.
Result<Json> get_calendar_events(std::uint8_t) { return not_built("get_calendar_events"); }
Result<Json> get_reminders() { return not_built("get_reminders"); }
Result<Json> get_github_issues(const std::string&) { return not_built("get_github_issues"); }
// Each stub passes its own function name, so the failure names the command that was actually
// called.
Result<Json> create_calendar_event(const std::string&, const std::string&, const std::string&,
                                   const std::optional<std::string>&) {
  return not_built("create_calendar_event");
}
Result<Json> create_reminder(const std::string&, const std::optional<std::string>&) {
  return not_built("create_reminder");
}
Result<Json> create_github_issue(const std::string&, const std::string&, const std::string&,
                                 const std::vector<std::string>&) {
  return not_built("create_github_issue");
}

}  // namespace pelmora::sources
