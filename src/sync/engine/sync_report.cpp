/*
 * Turns the report into one JSON object whose keys match the field names, with the errors given as
 * a list.
 */
#include "sync/engine/sync_report.h"

namespace pelmora::sync::engine {

Json report_to_json(const SyncReport& report) {
  Json json = Json::object();
  json["pushed"] = report.pushed;
  json["pulled"] = report.pulled;
  json["deleted"] = report.deleted;
  json["conflicts"] = report.conflicts;
  json["errors"] = report.errors;
  return json;
}

}  // namespace pelmora::sync::engine
