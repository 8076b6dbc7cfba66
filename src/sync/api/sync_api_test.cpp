/*
 * Tests the sync client against one fake sync service shared by the whole suite. Before each test
 * the fake is reset and told to accept the token "tok-a". Each test then builds clients pointing
 * at it with short time-outs. next_reply and inject make the fake give a chosen reply or fault to
 * the next request. requests() returns what the fake received, so the shape of each request can be
 * checked. A final suite calls parse_changes directly on raw bodies.
 */
#include "sync/api/sync_api.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/fake_service.h"

namespace pelmora::sync::api {
namespace {

using crypto::Bytes;
using testing::FakeService;

// A blob id shared by the tests: 64 copies of one letter.
const std::string kBlob(64, 'a');

// Short time-outs keep the stall cases quick: a 2000 ms connect limit and a 400 ms stall limit.
http::Timeouts quick() {
  http::Timeouts timeouts;
  timeouts.connect = std::chrono::milliseconds(2000);
  timeouts.stall = std::chrono::milliseconds(400);
  return timeouts;
}

class SyncApiTest : public ::testing::Test {
 protected:
  // Started once per suite because a fake service is costly to start. SetUp resets it, so no state
  // carries from one test to the next.
  static void SetUpTestSuite() { fake_ = std::make_unique<FakeService>("sync"); }
  static void TearDownTestSuite() { fake_.reset(); }
  void SetUp() override {
    fake_->reset();
    // Only "tok-a" is known to the fake; the refusals test relies on any other token being
    // rejected.
    fake_->configure({{"tokens", {{"tok-a", "alice"}}}});
  }
  // The suffix is appended to the base so that tests can check how trailing slashes are trimmed.
  SyncApi api(const std::string& suffix = "") const { return SyncApi(fake_->base() + suffix, "tok-a", quick()); }
  // A reply the fake gives to the next request instead of its own.
  void next_reply(int status, const Json& body) const { fake_->inject({{"status", status}, {"body", body}}); }

  static std::unique_ptr<FakeService> fake_;
};

std::unique_ptr<FakeService> SyncApiTest::fake_;

// Records a test failure unless the write reply was a Stored outcome, then returns its revision.
std::uint64_t stored(const Result<PutOutcome>& outcome) {
  EXPECT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_TRUE(std::holds_alternative<Stored>(*outcome));
  return std::get<Stored>(*outcome).rev;
}

// The Conflict counterpart of stored: it returns the revision the service says it holds.
std::uint64_t conflict(const Result<PutOutcome>& outcome) {
  EXPECT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_TRUE(std::holds_alternative<Conflict>(*outcome));
  return std::get<Conflict>(*outcome).rev;
}

// Traces one blob through its revisions. Base 0 stores rev 1, and writing again on base 0
// conflicts naming 1. A tombstone on base 1 becomes rev 2. Base 0 then conflicts naming 2, and
// base 2 stores rev 3. The feed from cursor 0 then holds three entries, the second being the
// tombstone at rev 2.
TEST_F(SyncApiTest, RevisionsAndTombstonesFollowTheService) {
  const SyncApi client = api();
  // NUL, 0xff, CR LF and 0x80 in the envelope show that the bytes cross the service unchanged in
  // both directions.
  const Bytes envelope = {'P', 'S', 'E', '1', 0, 0xff, '\r', '\n', 0x80};
  EXPECT_EQ(stored(client.put_blob(kBlob, 0, envelope)), 1u);
  EXPECT_EQ(conflict(client.put_blob(kBlob, 0, envelope)), 1u);

  auto read = client.get_blob(kBlob);
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->rev, 1u);
  EXPECT_EQ((*read)->bytes, envelope);

  // A tombstone is a revision of its own: reads answer none, and the next
  // write has to be based on it.
  EXPECT_EQ(stored(client.put_tombstone(kBlob, 1)), 2u);
  auto gone = client.get_blob(kBlob);
  ASSERT_TRUE(gone.ok()) << gone.error();
  EXPECT_FALSE(gone->has_value());
  EXPECT_EQ(conflict(client.put_blob(kBlob, 0, envelope)), 2u);
  EXPECT_EQ(stored(client.put_blob(kBlob, 2, envelope)), 3u);

  auto feed = client.changes(0);
  ASSERT_TRUE(feed.ok()) << feed.error();
  ASSERT_EQ(feed->changes.size(), 3u);
  EXPECT_TRUE(feed->changes[1].deleted);
  EXPECT_EQ(feed->changes[1].rev, 2u);
  // The page's own device_id must equal the one recorded on the change this client wrote.
  EXPECT_EQ(feed->device_id, feed->changes[0].device_id);
}

// The results are ignored; only the requests the fake recorded are checked. Bases ending in "///"
// and "/" must still produce the plain paths below.
TEST_F(SyncApiTest, RequestsCarryTheTokenAndExactQueries) {
  (void)api("///").put_tombstone(kBlob, 5);
  (void)api("/").changes(42);
  (void)api().put_device_key(Bytes(32, 7));
  const Json requests = fake_->requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]["path"], "/sync/blobs/" + kBlob);
  EXPECT_EQ(requests[0]["query"], Json({{"base_rev", "5"}, {"deleted", "1"}}));
  EXPECT_EQ(requests[1]["path"], "/sync/changes");
  EXPECT_EQ(requests[1]["query"], Json({{"since", "42"}}));
  // Expects the compact JSON text that to_json_text produces, with the 32-byte key in Base64.
  EXPECT_EQ(requests[2]["body"], R"({"pubkey":"BwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwc="})");
  EXPECT_EQ(requests[2]["headers"]["content-type"], "application/json");
  // Header names are looked up in lower case, as the fake records them.
  for (const auto& request : requests) EXPECT_EQ(request["headers"]["authorization"], "Bearer tok-a");
}

TEST_F(SyncApiTest, RefusalsNameTheReplyErrorAndTheStatus) {
  struct Case {
    int status;
    Json body;
    std::string expected;
  };
  // Covers a string "error" passed through, an HTML body that is not JSON, a numeric "error" that
  // is ignored, and a status with no known reason phrase.
  const Case cases[] = {
      {401, {{"error", "invalid device token"}}, "invalid device token (401 Unauthorized)"},
      {401, "<html><body>Sign in</body></html>", "request failed (401 Unauthorized)"},
      {500, {{"error", 3}}, "request failed (500 Internal Server Error)"},
      {599, "", "request failed (599 <unknown status code>)"},
  };
  for (const auto& c : cases) {
    next_reply(c.status, c.body);
    auto page = api().changes(0);
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.error(), c.expected);
  }
  // The first recovery call gets the injected 401 with an empty object, so the default text
  // appears. The second reaches the fake itself, which rejects the unknown token with its own
  // "error" text.
  next_reply(401, Json::object());
  EXPECT_EQ(SyncApi(fake_->base(), "unknown", quick()).get_recovery().error(), "request failed (401 Unauthorized)");
  EXPECT_EQ(SyncApi(fake_->base(), "unknown", quick()).get_recovery().error(),
            "invalid or missing device token (401 Unauthorized)");
}

TEST_F(SyncApiTest, WriteRepliesAreReadStrictly) {
  struct Case {
    int status;
    Json body;
    std::optional<std::uint64_t> conflict_rev;
    std::string error;
  };
  // A 412 never fails: an empty body or a string rev both give Conflict 0. A 200 is strict, so a
  // string or float rev fails and an HTML body fails decoding. A 503 goes through check.
  const Case cases[] = {
      {412, "", 0, ""},
      {412, {{"rev", 7}}, 7, ""},
      {412, {{"rev", "7"}}, 0, ""},
      {200, {{"rev", "7"}}, std::nullopt, "missing rev"},
      {200, {{"rev", 7.5}}, std::nullopt, "missing rev"},
      {200, "<html>ok</html>", std::nullopt, "error decoding response body"},
      {503, "<html>busy</html>", std::nullopt, "request failed (503 Service Unavailable)"},
  };
  for (const auto& c : cases) {
    next_reply(c.status, c.body);
    auto outcome = api().put_blob(kBlob, 0, Bytes{1});
    if (c.conflict_rev) {
      EXPECT_EQ(conflict(outcome), *c.conflict_rev);
    } else {
      ASSERT_FALSE(outcome.ok());
      EXPECT_EQ(outcome.error(), c.error);
    }
  }
}

TEST_F(SyncApiTest, BlobReadsNeedARevisionHeader) {
  ASSERT_TRUE(api().put_blob(kBlob, 0, Bytes{1, 2}).ok());
  struct Case {
    Json header;
    std::optional<std::uint64_t> rev;
  };
  // The largest 64-bit value passes and one more overflows. A sign, a fraction, an empty value and
  // a missing header (null) all fail with the same text.
  const Case cases[] = {
      {"12", 12},
      {"+12", 12},
      {"18446744073709551615", 18446744073709551615ull},
      {"-1", std::nullopt},
      {"1.0", std::nullopt},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // Makes the fake send this value as the X-Rev header of blob reads.
    fake_->configure({{"blobRevHeader", {{"value", c.header}}}});
    auto read = api().get_blob(kBlob);
    if (c.rev) {
      ASSERT_TRUE(read.ok()) << c.header << ": " << read.error();
      EXPECT_EQ((*read)->rev, *c.rev);
    } else {
      ASSERT_FALSE(read.ok()) << c.header;
      EXPECT_EQ(read.error(), "missing X-Rev header");
    }
  }
  // A 404 answers none without looking for the header.
  fake_->configure({{"blobRevHeader", {{"value", nullptr}}}});
  auto absent = api().get_blob(std::string(64, 'b'));
  ASSERT_TRUE(absent.ok()) << absent.error();
  EXPECT_FALSE(absent->has_value());
}

// An unknown handle reads as none. After enroll_create, the request slot shows the 16-byte salt
// and no ciphertext. After a post to "grant", that slot is read back through its full path.
TEST_F(SyncApiTest, EnrollmentSlots) {
  const SyncApi client = api();
  auto unknown = client.enroll_get_request("ABCD");
  ASSERT_TRUE(unknown.ok()) << unknown.error();
  EXPECT_FALSE(unknown->has_value());

  ASSERT_TRUE(client.enroll_create("ABCD", Bytes(16, 9)).ok());
  auto waiting = client.enroll_get_request("ABCD");
  ASSERT_TRUE(waiting.ok() && waiting->has_value());
  EXPECT_EQ((*waiting)->salt, Bytes(16, 9));
  EXPECT_FALSE((*waiting)->ciphertext.has_value());

  ASSERT_TRUE(client.enroll_post("ABCD", "grant", Bytes{1, 2, 3}).ok());
  auto granted = client.enroll_get("/sync/enrollments/ABCD/grant");
  ASSERT_TRUE(granted.ok() && granted->has_value());
  EXPECT_EQ((*granted)->ciphertext, Bytes({1, 2, 3}));

  // A failure's text is checked where it is ours; the Base64 decoder words its own.
  struct Case {
    Json body;
    bool has_ciphertext;
    bool fails;
    std::string error;
  };
  // In order: an empty salt gives empty bytes; an empty ciphertext string gives a present but
  // empty value; a number and a null are skipped; "!!" fails in the Base64 decoder; text that is
  // not JSON fails with our own message.
  const Case cases[] = {
      {{{"salt", ""}}, false, false, ""},
      {{{"salt", ""}, {"ciphertext", ""}}, true, false, ""},
      {{{"salt", 5}, {"ciphertext", nullptr}}, false, false, ""},
      {{{"salt", "!!"}}, false, true, ""},
      {"not json", false, true, "error decoding response body"},
  };
  for (const auto& c : cases) {
    next_reply(200, c.body);
    auto slot = client.enroll_get_request("ABCD");
    if (c.fails) {
      ASSERT_FALSE(slot.ok()) << c.body;
      if (!c.error.empty()) {
        EXPECT_EQ(slot.error(), c.error);
      }
      // A failing case has no slot to inspect, so the field checks below are skipped.
      continue;
    }
    ASSERT_TRUE(slot.ok() && slot->has_value()) << c.body;
    EXPECT_TRUE((*slot)->salt.empty());
    EXPECT_EQ((*slot)->ciphertext.has_value(), c.has_ciphertext);
    if (c.has_ciphertext) {
      EXPECT_TRUE((*slot)->ciphertext->empty());
    }
  }
}

// There is no escrow before the first put, then the 72 bytes come back unchanged. A 2xx object
// without ciphertext and an HTML body each fail with their own text.
TEST_F(SyncApiTest, RecoveryEscrow) {
  const SyncApi client = api();
  auto none = client.get_recovery();
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_FALSE(none->has_value());
  ASSERT_TRUE(client.put_recovery(Bytes(72, 3)).ok());
  auto escrow = client.get_recovery();
  ASSERT_TRUE(escrow.ok() && escrow->has_value());
  EXPECT_EQ(**escrow, Bytes(72, 3));

  next_reply(200, Json::object());
  EXPECT_EQ(client.get_recovery().error(), "missing ciphertext");
  next_reply(200, "<html></html>");
  EXPECT_EQ(client.get_recovery().error(), "error decoding response body");
}

// A dead or silent service ends each request with the client's own text, and
// a service that accepts the connection and then says nothing is given up
// after the stall time instead of holding the caller.
TEST_F(SyncApiTest, TransportFailuresEndTheRequest) {
  // "stall" makes the fake accept and then say nothing; "drop" ends the connection. Either way the
  // error text must contain the full request URL.
  const Json faults[] = {{{"stall", true}}, {{"drop", true}}};
  for (const auto& fault : faults) {
    fake_->inject(fault);
    auto page = api().changes(0);
    ASSERT_FALSE(page.ok()) << fault;
    EXPECT_NE(page.error().find(fake_->base() + "/sync/changes?since=0"), std::string::npos) << page.error();
  }
  fake_->inject({{"stall", true}});
  // A stalled upload of a 4096-byte body must also end, with "given up" in its text.
  EXPECT_NE(api().put_blob(kBlob, 0, Bytes(4096, 1)).error().find("given up"), std::string::npos);

  // Nothing is expected to listen on port 1 of the loopback address, so the connection fails; the
  // failure text must name the host and port.
  auto unreachable = SyncApi("http://127.0.0.1:1", "tok-a", quick()).get_blob(kBlob);
  ASSERT_FALSE(unreachable.ok());
  EXPECT_NE(unreachable.error().find("127.0.0.1:1"), std::string::npos);
  // A base that is not a URL has to fail rather than send anything.
  EXPECT_FALSE(SyncApi("not a url", "tok-a", quick()).changes(0).ok());
}

TEST(SyncChangesPage, RequiredKeysAndTypes) {
  const std::string entry = R"({"blob_id":"ab","rev":3,"seq":9,"size":10,"deleted":false})";
  struct Case {
    std::string body;
    bool readable;
  };
  // A readable page needs an unsigned "seq" and a "changes" array. "more" must be a boolean if
  // present, "device_id" may be null or a number, and extra keys are allowed. Each entry needs
  // "size" and a boolean "deleted".
  const Case cases[] = {
      {R"({"seq":9,"changes":[)" + entry + "]}", true},
      {R"({"seq":9,"more":true,"device_id":null,"changes":[]})", true},
      {R"({"seq":9,"more":false,"device_id":7,"changes":[],"extra":1})", true},
      {R"({"changes":[]})", false},
      {R"({"seq":9})", false},
      {R"({"seq":-1,"changes":[]})", false},
      {R"({"seq":9,"more":"yes","changes":[]})", false},
      {R"({"seq":9,"changes":[{"blob_id":"ab","rev":3,"seq":9,"deleted":false}]})", false},
      {R"({"seq":9,"changes":[{"blob_id":"ab","rev":3,"seq":9,"size":1,"deleted":0}]})", false},
      {R"({"seq":9,"changes":{}})", false},
      {R"([])", false},
      {"<html>", false},
  };
  for (const auto& c : cases) {
    auto page = parse_changes(c.body);
    EXPECT_EQ(page.ok(), c.readable) << c.body;
    if (!page.ok()) {
      EXPECT_EQ(page.error(), "error decoding response body");
    }
  }
  // When "more" is absent it reads as false, and an entry without device_id holds none.
  auto page = parse_changes(R"({"seq":9,"device_id":4,"changes":[)" + entry + "]}");
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->device_id, 4u);
  EXPECT_FALSE(page->more);
  EXPECT_EQ(page->changes[0].seq, 9u);
  EXPECT_FALSE(page->changes[0].device_id.has_value());
}

}  // namespace
}  // namespace pelmora::sync::api
