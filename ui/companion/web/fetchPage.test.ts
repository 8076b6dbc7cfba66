import { describe, expect, it } from "vitest";
import { withProvidersFake } from "../testing/providersFake";
import { fetchedPageLimit, fetchPage, tooManyRedirectsMessage, validateFetchUrl } from "./fetchPage";
import { isPrivateHost } from "./privateHost";

const fake = withProvidersFake();

const privateSentence = (host: string) =>
  `I can't open ${host} — it's a local or private network address, not a public web page.`;

describe("validateFetchUrl", () => {
  it.each([
    ["https://example.com/a?b=c", undefined],
    ["http://172.32.0.1/", undefined],
    ["http://192.169.0.1/", undefined],
    ["http://100.128.0.1/", undefined],
    ["http://[2001:db8::1]/", undefined],
    ["example.com", '"example.com" isn\'t a valid web address.'],
    ["", '"" isn\'t a valid web address.'],
    ["file:///etc/passwd", "I can only open http or https web pages, not file links."],
    ["ftp://example.com/x", "I can only open http or https web pages, not ftp links."],
    ["javascript:alert(1)", "I can only open http or https web pages, not javascript links."],
    ["http://localhost:3000/", privateSentence("localhost")],
    ["http://printer.local/", privateSentence("printer.local")],
    ["http://10.1.2.3/", privateSentence("10.1.2.3")],
    ["http://172.20.0.1/", privateSentence("172.20.0.1")],
    ["http://[::1]/", privateSentence("[::1]")],
    ["http://0.0.0.0:8080/", privateSentence("0.0.0.0")],
    ["http://localhost./", privateSentence("localhost.")],
    ["http://example.com./", privateSentence("example.com.")],
    ["http://[::ffff:127.0.0.1]/", privateSentence("[::ffff:7f00:1]")],
    ["http://[::ffff:8.8.8.8]/", privateSentence("[::ffff:808:808]")],
    ["http://[fd12:3456::1]/", privateSentence("[fd12:3456::1]")],
    ["http://[fe80::1]/", privateSentence("[fe80::1]")],
    ["http://100.64.1.1/", privateSentence("100.64.1.1")],
    // The URL standard turns these spellings into dotted addresses before the check.
    ["http://2130706433/", privateSentence("127.0.0.1")],
    ["http://0x7f.1/", privateSentence("127.0.0.1")],
    ["http://LOCALHOST/", privateSentence("localhost")],
  ])("%s → %s", (address, expected) => {
    expect(validateFetchUrl(address)).toBe(expected);
  });
});

describe("isPrivateHost", () => {
  it.each([
    ["localhost", true],
    ["app.localhost", true],
    ["nas.local", true],
    ["127.1.2.3", true],
    ["169.254.169.254", true],
    ["192.168.0.10", true],
    ["172.15.0.1", false],
    ["172.31.255.255", true],
    ["100.63.0.1", false],
    ["100.127.0.1", true],
    ["8.8.8.8", false],
    ["::1", true],
    ["[::1]", true],
    ["::", true],
    ["::ffff:10.0.0.1", true],
    ["::ffff:a00:1", true],
    ["fc00::1", true],
    ["fdff:ffff::1", true],
    ["febf::1", true],
    ["fec0::1", false],
    ["2606:4700::1111", false],
    ["localhost.example.com", false],
    ["locals.example", false],
  ])("%s is private: %s", (host, expected) => {
    expect(isPrivateHost(host)).toBe(expected);
  });
});

describe("fetchPage", () => {
  // Loopback addresses are refused by design, so the tests give the fake a
  // public-looking name and route that name to it.
  const publicHost = "pages.example";
  const transport: typeof fetch = (input, init) => {
    const url = new URL(input instanceof Request ? input.url : String(input));
    if (url.hostname !== publicHost) return Promise.reject(new Error(`unexpected host ${url.hostname}`));
    return fetch(`${fake().base}${url.pathname}${url.search}`, init);
  };
  const page = (name: string) => `http://${publicHost}/pages/${name}`;
  const get = (address: string, timeoutMs?: number) => fetchPage(address, { fetch: transport, timeoutMs });
  const pagesRequested = () => fake().requests.map((request) => request.path);

  it("reduces an HTML page to text and cuts it at the limit", async () => {
    fake().setPage("long", { body: `<html><body><p>${"word ".repeat(3000)}</p><script>x()</script></body></html>` });
    const text = await get(page("long"));
    expect(text).toHaveLength(fetchedPageLimit);
    expect(text.startsWith("word word")).toBe(true);
  });

  it("keeps a response that is not HTML as it is", async () => {
    fake().setPage("notes", { contentType: "text/plain", body: "  <b>bold</b> &amp; plain  " });
    expect(await get(page("notes"))).toBe("  <b>bold</b> &amp; plain  ");
  });

  it("fails with the status of an unsuccessful reply", async () => {
    await expect(get(page("missing"))).rejects.toThrow("Fetch error 404");
  });

  it("follows redirects to public pages, relative ones included", async () => {
    fake()
      .setPage("start", { status: 301, location: "/pages/middle" })
      .setPage("middle", { status: 307, location: page("end") })
      .setPage("end", { body: "<h1>Arrived</h1>" });
    expect(await get(page("start"))).toBe("Arrived");
    expect(pagesRequested()).toEqual(["/pages/start", "/pages/middle", "/pages/end"]);
  });

  it.each([
    ["the loopback address", "http://127.0.0.1/pages/secret", privateSentence("127.0.0.1")],
    ["a private network host", "http://router.local/admin", privateSentence("router.local")],
    ["a local file", "file:///etc/passwd", "I can only open http or https web pages, not file links."],
  ])("refuses a redirect to %s without requesting it", async (_name, location, message) => {
    fake().setPage("bounce", { status: 302, location });
    await expect(get(page("bounce"))).rejects.toThrow(message);
    expect(pagesRequested()).toEqual(["/pages/bounce"]);
  });

  it("gives up on a redirect loop", async () => {
    fake().setPage("loop", { status: 302, location: "/pages/loop" });
    await expect(get(page("loop"))).rejects.toThrow(tooManyRedirectsMessage);
  });

  it("treats a redirect status without a target as a failed reply", async () => {
    fake().setPage("nowhere", { status: 302 });
    await expect(get(page("nowhere"))).rejects.toThrow("Fetch error 302");
  });

  it("refuses a private address before any request", async () => {
    await expect(get("http://192.168.1.1/")).rejects.toThrow(privateSentence("192.168.1.1"));
    expect(fake().requests).toHaveLength(0);
  });

  it("gives up on a page that does not answer in time", async () => {
    fake().inject({ path: "/pages/slow", stall: true });
    await expect(get(page("slow"), 50)).rejects.toThrow(/timeout|aborted/i);
  });
});
