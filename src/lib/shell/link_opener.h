#pragma once
// Hands web, mail and telephone links and folders to the system's default
// handler.
#include <string>

#include "core/result.h"

namespace pelmora::shell {

bool is_openable_link(const char* uri);
void open_link(const char* uri);
// The opener service's launcher: the default handler of the URI's scheme.
Status launch_default_handler(const std::string& uri);

}  // namespace pelmora::shell
