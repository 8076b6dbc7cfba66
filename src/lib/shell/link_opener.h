#pragma once
// Hands web, mail and telephone links to the system's default handler.
namespace pelmora::shell {

bool is_openable_link(const char* uri);
void open_link(const char* uri);

}  // namespace pelmora::shell
