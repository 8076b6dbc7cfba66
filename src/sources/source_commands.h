/*
 * Declares the source commands for calendar events, reminders and GitHub issues: three readers and
 * three creators, each answering JSON or a failure.
 */
#pragma once
// Calendar, Reminders and GitHub: the source commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::sources {

// days is an unsigned byte, so callers can ask for at most 255 days.
Result<Json> get_calendar_events(std::uint8_t days);
Result<Json> get_reminders();
Result<Json> get_github_issues(const std::string& repo);
Result<Json> create_calendar_event(const std::string& title, const std::string& start, const std::string& end,
                                   const std::optional<std::string>& calendar);
Result<Json> create_reminder(const std::string& title, const std::optional<std::string>& due);
Result<Json> create_github_issue(const std::string& repo, const std::string& title, const std::string& body,
                                 const std::vector<std::string>& labels);

}  // namespace pelmora::sources
