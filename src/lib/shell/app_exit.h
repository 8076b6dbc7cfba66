#pragma once
// Ending the application: any thread may ask; the event loop ends on the
// main thread and `run` answers the status that was asked for.
namespace pelmora::shell {

void request_exit(int status);
int requested_exit_status();

}  // namespace pelmora::shell
