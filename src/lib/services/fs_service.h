#pragma once
// The file-system service of the web UI: text and byte reads, writes, folder
// listings and moves, each path first passing the reach test. The work runs
// on the task pool, so a large file never stalls the window.
#include "core/task_pool.h"
#include "lib/services/fs_reach.h"
#include "lib/services/service.h"

namespace pelmora::services {

class FsService final : public Service {
 public:
  FsService(PathVariables variables, const RunAllowances& allowances, TaskPool& pool)
      : variables_(std::move(variables)), allowances_(allowances), pool_(pool) {}

  bool handle(ServiceCall call, Respond respond) override;

 private:
  PathVariables variables_;
  const RunAllowances& allowances_;
  TaskPool& pool_;
};

// Runs one file-system command in the calling thread; the service hands
// this to its pool.
Result<Json> run_fs_command(const ServiceCall& call, const ReachRules& rules, const RunAllowances& allowances);
bool is_fs_command(std::string_view command);

}  // namespace pelmora::services
