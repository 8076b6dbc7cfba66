#pragma once
// A loopback fake of an outside service (tests/fakes), run as a child
// process for the length of a test: started by name, stopped when this
// object goes. The control calls are the fakes' common control interface.
#include <sys/types.h>
#include <string>

#include "core/json.h"

namespace pelmora::testing {

class FakeService {
 public:
  // Starts `tests/fakes/serve.ts NAME` and waits until it listens; throws
  // when it cannot start, which fails the test that needed it.
  explicit FakeService(const std::string& name);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  const std::string& base() const { return base_; }

  void configure(const Json& settings) const;
  void inject(const Json& fault) const;
  void reset() const;
  // The recorded requests, oldest first.
  Json requests() const;

 private:
  void post_control(const std::string& what, const Json& body) const;

  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  std::string base_;
};

}  // namespace pelmora::testing
