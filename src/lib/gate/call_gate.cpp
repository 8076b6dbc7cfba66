/*
 * Routes each page call. An own command from an app page skips the permission table unless the
 * table checks own commands. Any other call needs at least one grant matching its identifier,
 * window, webview and origin. A granted own command goes to the dispatcher. A service identifier
 * is split into a service name and a command name and handed to the registered service together
 * with the joined scopes. Each branch that does not hand the call on answers it itself.
 */
#include "lib/gate/call_gate.h"

#include <utility>

namespace pelmora::gate {
namespace {

bool is_service_identifier(std::string_view identifier) {
  // substr clamps to the identifier's length, so an identifier shorter than the prefix simply
  // fails the comparison.
  return identifier.substr(0, config::kServicePrefix.size()) == config::kServicePrefix;
}

// The scopes a service command receives: its service's own, then those the
// applying grants select by number.
services::JoinedScope join_scopes(const config::PermissionTable& table, std::string_view service,
                                  const std::vector<config::CommandGrant>& grants) {
  services::JoinedScope joined;
  auto add = [&joined](const config::ScopeRule& rule) {
    joined.allow.insert(joined.allow.end(), rule.allow_entries.begin(), rule.allow_entries.end());
    joined.deny.insert(joined.deny.end(), rule.deny_entries.begin(), rule.deny_entries.end());
  };
  auto own = table.service_scopes.find(std::string(service));
  if (own != table.service_scopes.end()) add(own->second);
  for (const auto& grant : grants) {
    // A grant without a scope number adds nothing beyond the service's own scope.
    if (!grant.scope_number) continue;
    auto selected = table.command_scopes.find(*grant.scope_number);
    // A scope number that is not in the table is skipped without error.
    if (selected != table.command_scopes.end()) add(selected->second);
  }
  return joined;
}

}  // namespace

// This is a prefix check only, so a URL equal to the origin itself also counts as an app page.
bool is_app_page_url(std::string_view url) { return url.substr(0, kAppPageOrigin.size()) == kAppPageOrigin; }

std::string not_allowed_message(std::string_view identifier) {
  return "Command " + std::string(identifier) + " not allowed by ACL";
}

void CallGate::run_own_command(const std::string& name, Json args, const services::Respond& respond) const {
  // A false return means respond was not called, so the not-found answer here is the only one.
  if (dispatcher_.dispatch(name, std::move(args), respond)) return;
  respond(fail(dispatcher::command_not_found(name)));
}

void CallGate::check_call(PageCall call, const services::Respond& respond) const {
  const config::CallOrigin origin{is_app_page_url(call.page_url), call.page_url};
  const bool service_command = is_service_identifier(call.identifier);
  // With the checks off, local own commands skip find_grants entirely, but own commands from other
  // pages still need a grant.
  if (!service_command && origin.local && !table_.checks_own_commands) {
    run_own_command(call.identifier, std::move(call.args), respond);
    return;
  }

  const auto grants = config::find_grants(table_, call.identifier, call.window_label, call.webview_label, origin);
  if (grants.empty()) {
    respond(fail(not_allowed_message(call.identifier)));
    return;
  }
  if (!service_command) {
    run_own_command(call.identifier, std::move(call.args), respond);
    return;
  }

  // For "service:fs|read_text_file", rest becomes "fs|read_text_file", giving service fs and
  // command read_text_file.
  const std::string_view rest = std::string_view(call.identifier).substr(config::kServicePrefix.size());
  const std::size_t bar = rest.find('|');
  const std::string_view service_name = rest.substr(0, bar);
  // Without a bar, the whole rest is the service name and the command stays empty.
  const std::string command = bar == std::string_view::npos ? std::string() : std::string(rest.substr(bar + 1));
  services::Service* service = services_.find(service_name);
  if (service != nullptr) {
    services::ServiceCall service_call{command, std::move(call.args), join_scopes(table_, service_name, grants)};
    // A handled call answers through `respond`; only an unknown name returns here.
    if (service->handle(std::move(service_call), respond)) return;
  }
  // Reached for an unregistered service or a command the service does not handle; the message
  // names only the command, not the full identifier.
  respond(fail(dispatcher::command_not_found(command)));
}

}  // namespace pelmora::gate
