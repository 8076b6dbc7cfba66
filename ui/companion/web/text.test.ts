// The texts the web tools hand back: page text, search results, failures,
// and the clean-up of tool markup in a reply.
import { describe, expect, it } from "vitest";
import { htmlToText } from "./htmlToText";
import { toolErrorBlock } from "./resultBlocks";
import { webSearchResultsBlock } from "./search";
import { stripToolMarkup } from "./stripToolMarkup";

describe("htmlToText", () => {
  it.each([
    ["a script holding markup is removed whole", "<p>a</p><script>if (x) '</p>'</script><p>b</p>", "a\n b"],
    ["style and noscript, any case", "x<STYLE type='t'>p{}</style>y<noscript>z</NoScript>", "x y"],
    ["comments", "a<!-- <p>hidden</p> -->b", "a b"],
    ["br forms and block ends become line breaks", "a<br>b<br/>c<br />d</h2>e</li>f", "a\nb\nc\nd\ne\nf"],
    ["other tags become blanks", "<b>bold</b><i>it</i>", "bold it"],
    ["entities in order, an escaped one ending as <", "&amp;lt;tag&gt; &quot;q&quot; &#39;s&nbsp;x", '<tag> "q" \'s x'],
    ["runs of blanks and tabs", "a \t  b", "a b"],
    ["blank lines collapse to one", "<p>a</p>\n \n\n<p>b</p>", "a\n\n b"],
    ["an unclosed script keeps its text", "<script>var a", "var a"],
  ])("%s", (_name, html, expected) => {
    expect(htmlToText(html)).toBe(expected);
  });
});

describe("webSearchResultsBlock", () => {
  const hit = (n: number) => ({ title: `T${n}`, url: `https://e.com/${n}`, content: `c${n}` });
  it.each([
    [
      "an answer and sources",
      { answer: "42.", results: [hit(1)] },
      '## Web Search Results\n\nQuery: "q"\n\n42.\n\nSources:\n- [T1](https://e.com/1): c1',
    ],
    [
      "no answer",
      { answer: "", results: [hit(1)] },
      '## Web Search Results\n\nQuery: "q"\n\nSources:\n- [T1](https://e.com/1): c1',
    ],
    ["neither", { answer: "", results: [] }, '## Web Search Results\n\nQuery: "q"'],
  ])("with %s", (_name, result, expected) => {
    expect(webSearchResultsBlock("q", result)).toBe(expected);
  });

  it("shows at most five sources with 200 characters of content each", () => {
    const results = Array.from({ length: 10 }, (_, i) => ({ ...hit(i), content: "x".repeat(300) }));
    const lines = webSearchResultsBlock("q", { answer: "", results })
      .split("\n")
      .filter((line) => line.startsWith("- ["));
    expect(lines).toHaveLength(5);
    expect(lines[0]).toBe(`- [T0](https://e.com/0): ${"x".repeat(200)}`);
  });
});

describe("toolErrorBlock", () => {
  it.each([
    [false, "That tool is unavailable for the rest of this turn — do not call it again."],
    [
      true,
      "If the error suggests a fixable mistake (like a wrong path), you may try the tool once more with a corrected input. Otherwise, don't retry.",
    ],
  ])("retryable %s", (retryable, advice) => {
    expect(toolErrorBlock("read_note", "Profile/x.md", "no note", retryable)).toBe(
      `## Tool Error\n\nYour read_note call for "Profile/x.md" just failed with: no note\n\n${advice} Briefly tell the user it didn't work in plain language (no error codes), then continue helping with everything else in their message.`,
    );
  });
});

describe("stripToolMarkup", () => {
  it.each([
    ["plain text unchanged, blanks and all", "  Hello.\n\n\n\nBye  ", "  Hello.\n\n\n\nBye  "],
    [
      "a closed function_calls span",
      'Sure.\n<function_calls><invoke name="x"></invoke></function_calls>\n\n\n\nDone.',
      "Sure.\n\nDone.",
    ],
    ["an invoke span", 'Before <invoke name="add_task">{"text":"a"}</invoke> after', "Before  after"],
    ["a dangling invoke", 'Working on it.\n\n<invoke name="fetch_url">\n{"url":', "Working on it."],
    ["an unclosed function_calls", "Text <function_calls> rest", "Text"],
    ["a word that only starts like invoke", "We <invoked> it\n\n\n\nok", "We <invoked> it\n\nok"],
  ])("%s", (_name, reply, expected) => {
    expect(stripToolMarkup(reply)).toBe(expected);
  });
});
