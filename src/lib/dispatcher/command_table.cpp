/*
 * Adapts each native command to one calling shape, taking the injected context and the argument
 * reader. Each adapter pulls the application handle, state objects and named arguments in order
 * before calling the subsystem function. The first input that can't be read becomes the call's
 * failure, so the subsystem is reached only with every input in hand. kCommands lists every
 * adapter with its name and mode, and find_command looks a command name up there by binary search.
 */
#include "lib/dispatcher/command_table.h"

#include <algorithm>

#include "audio/audio_commands.h"
#include "lib/applog/append_log.h"
#include "lib/keychain/keychain_commands.h"
#include "lib/platform/capabilities.h"
#include "lib/platform/device_name.h"
#include "localfile/localfile_commands.h"
#include "sources/source_commands.h"
#include "sync/commands/sync_commands.h"

namespace pelmora::dispatcher {
namespace {

// Reads each argument in the command's order; the first failure ends the call.
#define PELMORA_TAKE(var, expr) \
  auto var = (expr);            \
  if (!var) return var.failure();

// Fails with a message naming key when no registry is attached or no object of type T is managed.
// The registry's shared pointer keeps the object alive, so the raw pointer stays valid while the
// registry holds it. Example: a missing SyncRuntime for sync_now gives "invalid args `runtime` for
// command `sync_now`: the application holds no such state object".
template <class T>
Result<T*> injected(const CommandContext& context, const CommandArgs& args, std::string_view key) {
  T* object = context.states == nullptr ? nullptr : context.states->get<T>().get();
  if (object == nullptr) return args.invalid(key, "the application holds no such state object");
  return object;
}

Result<AppHandle*> injected_app(const CommandContext& context, const CommandArgs& args) {
  // The key app appears only in the message; the page never sends it.
  if (context.app == nullptr) return args.invalid("app", "no application handle");
  return context.app;
}

// A successful status answers the page with JSON null.
Result<Json> from_status(const Status& status) {
  if (!status) return status.failure();
  return Json(nullptr);
}

// ---- shell ----

Result<Json> append_log(const CommandContext& c, const CommandArgs& a) {
  // The handle is taken first, so a missing handle is reported before any missing argument.
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(timestamp, a.string("timestamp"));
  PELMORA_TAKE(level, a.string("level"));
  PELMORA_TAKE(message, a.string("message"));
  return from_status(applog::append_log(**app, *timestamp, *level, *message));
}

// Never reads the payload, so any payload is accepted, even one that is not an object.
Result<Json> get_capabilities(const CommandContext&, const CommandArgs&) {
  return platform::to_json(platform::current_capabilities());
}

Result<Json> default_device_name(const CommandContext&, const CommandArgs&) {
  return Json(platform::default_device_name());
}

Result<Json> keychain_get(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(field, a.string("field"));
  return keychain::keychain_get(*field);
}

Result<Json> keychain_set(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(field, a.string("field"));
  PELMORA_TAKE(value, a.string("value"));
  return keychain::keychain_set(*field, *value);
}

Result<Json> keychain_delete(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(field, a.string("field"));
  return keychain::keychain_delete(*field);
}

// ---- notebook and local files ----

Result<Json> canonicalize_path(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(path, a.string("path"));
  // The path goes back as a JSON string; a failure keeps its sentence unchanged.
  auto canonical = localfile::canonicalize_path(*path);
  if (!canonical) return canonical.failure();
  return Json(*canonical);
}

Result<Json> read_local_file(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(path, a.string("path"));
  return localfile::read_local_file(*path);
}

// ---- sync ----

using sync::SyncRuntime;

// Expands to an adapter of the given name that calls the sync::commands function of the same name
// with the handle, the runtime and the args object, read in that order.
#define PELMORA_SYNC_APP_RUNTIME_ARGS(name)                          \
  Result<Json> name(const CommandContext& c, const CommandArgs& a) { \
    PELMORA_TAKE(app, injected_app(c, a));                           \
    PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));   \
    PELMORA_TAKE(args, a.sync_args("args"));                         \
    return sync::commands::name(**app, **runtime, *args);            \
  }
// Same as above, but without the application handle.
#define PELMORA_SYNC_RUNTIME_ARGS(name)                              \
  Result<Json> name(const CommandContext& c, const CommandArgs& a) { \
    PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));   \
    PELMORA_TAKE(args, a.sync_args("args"));                         \
    return sync::commands::name(**runtime, *args);                   \
  }

PELMORA_SYNC_APP_RUNTIME_ARGS(sync_now)
PELMORA_SYNC_APP_RUNTIME_ARGS(sync_enable)
PELMORA_SYNC_APP_RUNTIME_ARGS(sync_regenerate_recovery)
PELMORA_SYNC_RUNTIME_ARGS(sync_roster)
PELMORA_SYNC_RUNTIME_ARGS(sync_roster_record_self)
PELMORA_SYNC_RUNTIME_ARGS(sync_add_device_begin)
PELMORA_SYNC_RUNTIME_ARGS(sync_add_device_poll)
PELMORA_SYNC_RUNTIME_ARGS(sync_add_device_grant)

Result<Json> sync_status(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  return sync::commands::sync_status(**app, **runtime);
}

Result<Json> sync_disable(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  return sync::commands::sync_disable(**app, **runtime);
}

Result<Json> sync_ack_recovery(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  // The runtime is injected too, so the flag waits for a run under way.
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  return sync::commands::sync_ack_recovery(**app, **runtime);
}

Result<Json> sync_roster_forget(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  PELMORA_TAKE(args, a.sync_args("args"));
  // pubkey is read after args, so a bad args object is reported before a missing pubkey.
  PELMORA_TAKE(pubkey, a.string("pubkey"));
  return sync::commands::sync_roster_forget(**runtime, *args, *pubkey);
}

Result<Json> sync_add_device_cancel(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  // Needs nothing but the injected runtime.
  return sync::commands::sync_add_device_cancel(**runtime);
}

Result<Json> sync_join_with_code(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  PELMORA_TAKE(args, a.sync_args("args"));
  // The join and restore adapters share one order: handle, runtime, args object, then the code
  // string.
  PELMORA_TAKE(code, a.string("code"));
  return sync::commands::sync_join_with_code(**app, **runtime, *args, *code);
}

Result<Json> sync_restore_with_code(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(runtime, injected<SyncRuntime>(c, a, "runtime"));
  PELMORA_TAKE(args, a.sync_args("args"));
  PELMORA_TAKE(code, a.string("code"));
  return sync::commands::sync_restore_with_code(**app, **runtime, *args, *code);
}

// ---- dictation and speech ----

using audio::DictationState;
using audio::SpeechState;

Result<Json> speak_text(const CommandContext& c, const CommandArgs& a) {
  // The state is checked before text, so a missing SpeechState is reported ahead of any argument
  // error.
  PELMORA_TAKE(state, injected<SpeechState>(c, a, "state"));
  PELMORA_TAKE(text, a.string("text"));
  // A missing or null voiceId reaches speak_text as an empty optional.
  PELMORA_TAKE(voice_id, a.optional_string("voiceId"));
  return audio::speak_text(**state, *text, *voice_id);
}

Result<Json> stop_speaking(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(state, injected<SpeechState>(c, a, "state"));
  return audio::stop_speaking(**state);
}

Result<Json> is_speaking(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(state, injected<SpeechState>(c, a, "state"));
  return audio::is_speaking(**state);
}

// These three take neither arguments nor state.
Result<Json> list_voices(const CommandContext&, const CommandArgs&) { return audio::list_voices(); }
Result<Json> audio_status(const CommandContext&, const CommandArgs&) { return audio::audio_status(); }
Result<Json> mic_check(const CommandContext&, const CommandArgs&) { return audio::mic_check(); }

Result<Json> start_dictation(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  // Dictation needs both the handle and the state, and the handle is checked first.
  PELMORA_TAKE(state, injected<DictationState>(c, a, "state"));
  return audio::start_dictation(**app, **state);
}

Result<Json> stop_dictation(const CommandContext& c, const CommandArgs& a) {
  PELMORA_TAKE(app, injected_app(c, a));
  PELMORA_TAKE(state, injected<DictationState>(c, a, "state"));
  return audio::stop_dictation(**app, **state);
}

// ---- sources ----

Result<Json> get_calendar_events(const CommandContext&, const CommandArgs& a) {
  // days must be a whole number from 0 to 255; 256, -1 or 7.0 fail before the source is asked.
  PELMORA_TAKE(days, a.u8("days"));
  return sources::get_calendar_events(*days);
}

Result<Json> get_reminders(const CommandContext&, const CommandArgs&) { return sources::get_reminders(); }

Result<Json> get_github_issues(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(repo, a.string("repo"));
  return sources::get_github_issues(*repo);
}

Result<Json> create_calendar_event(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(title, a.string("title"));
  PELMORA_TAKE(start, a.string("start"));
  PELMORA_TAKE(end, a.string("end"));
  // calendar may be missing or null.
  PELMORA_TAKE(calendar, a.optional_string("calendar"));
  return sources::create_calendar_event(*title, *start, *end, *calendar);
}

Result<Json> create_reminder(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(title, a.string("title"));
  PELMORA_TAKE(due, a.optional_string("due"));
  return sources::create_reminder(*title, *due);
}

Result<Json> create_github_issue(const CommandContext&, const CommandArgs& a) {
  PELMORA_TAKE(repo, a.string("repo"));
  PELMORA_TAKE(title, a.string("title"));
  PELMORA_TAKE(body, a.string("body"));
  // labels must be present and must be a list, though an empty list is accepted.
  PELMORA_TAKE(labels, a.string_list("labels"));
  return sources::create_github_issue(*repo, *title, *body, *labels);
}

#undef PELMORA_SYNC_APP_RUNTIME_ARGS
#undef PELMORA_SYNC_RUNTIME_ARGS
#undef PELMORA_TAKE

using enum CommandMode;

// Kept in byte order of the names (checked by a test).
constexpr CommandEntry kCommands[] = {
    {"append_log", Sync, append_log},
    {"audio_status", Sync, audio_status},
    {"canonicalize_path", Async, canonicalize_path},
    {"create_calendar_event", Async, create_calendar_event},
    {"create_github_issue", Async, create_github_issue},
    {"create_reminder", Async, create_reminder},
    {"default_device_name", Sync, default_device_name},
    {"get_calendar_events", Async, get_calendar_events},
    {"get_capabilities", Sync, get_capabilities},
    {"get_github_issues", Async, get_github_issues},
    {"get_reminders", Async, get_reminders},
    {"is_speaking", Sync, is_speaking},
    {"keychain_delete", Async, keychain_delete},
    {"keychain_get", Async, keychain_get},
    {"keychain_set", Async, keychain_set},
    {"list_voices", Sync, list_voices},
    {"mic_check", Async, mic_check},
    {"read_local_file", Async, read_local_file},
    {"speak_text", Sync, speak_text},
    {"start_dictation", Sync, start_dictation},
    {"stop_dictation", Sync, stop_dictation},
    {"stop_speaking", Sync, stop_speaking},
    {"sync_ack_recovery", Async, sync_ack_recovery},
    {"sync_add_device_begin", Async, sync_add_device_begin},
    {"sync_add_device_cancel", Async, sync_add_device_cancel},
    {"sync_add_device_grant", Async, sync_add_device_grant},
    {"sync_add_device_poll", Async, sync_add_device_poll},
    {"sync_disable", Async, sync_disable},
    {"sync_enable", Async, sync_enable},
    {"sync_join_with_code", Async, sync_join_with_code},
    {"sync_now", Async, sync_now},
    {"sync_regenerate_recovery", Async, sync_regenerate_recovery},
    {"sync_restore_with_code", Async, sync_restore_with_code},
    {"sync_roster", Async, sync_roster},
    {"sync_roster_forget", Async, sync_roster_forget},
    {"sync_roster_record_self", Async, sync_roster_record_self},
    {"sync_status", Async, sync_status},
};

}  // namespace

// The span covers the whole sorted array, in its order.
std::span<const CommandEntry> command_table() { return kCommands; }

const CommandEntry* find_command(std::string_view name) {
  // 8 and 24 are the lengths of the shortest name, sync_now, and the longest,
  // sync_regenerate_recovery. A new command whose name falls outside this range could never be
  // found unless these bounds are widened.
  if (name.size() < 8 || name.size() > 24) return nullptr;
  auto table = command_table();
  // lower_bound relies on kCommands being in byte order and returns the first entry not less than
  // the name. Example: sync_roste lands on sync_roster, which the check below rejects.
  auto found = std::lower_bound(table.begin(), table.end(), name,
                                [](const CommandEntry& entry, std::string_view wanted) { return entry.name < wanted; });
  if (found == table.end() || found->name != name) return nullptr;
  return &*found;
}

}  // namespace pelmora::dispatcher
