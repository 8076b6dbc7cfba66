#pragma once
// Test hook: with PELMORA_TEST_PROBE set to a script expression, the host
// evaluates it once the page has loaded and prints "probe: <value>" on
// standard output, so tests and benchmarks can read the real page. With
// PELMORA_TEST_PROBE_EXIT set as well, the process then quits.
#include <webkit2/webkit2.h>

namespace pelmora::shell {

void install_page_probe(WebKitWebView* view);

}  // namespace pelmora::shell
