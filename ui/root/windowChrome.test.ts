// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { detectPlatform } from "./platform";
import { startsWindowDrag, windowDragAttribute } from "./windowDrag";

describe("startsWindowDrag", () => {
  document.body.innerHTML = `
    <aside ${windowDragAttribute}>
      <div id="title"><span id="text">Pelmora</span></div>
      <button id="button"><svg id="icon"></svg></button>
      <div role="button" id="role-button">x</div>
      <div contenteditable="true" id="editable">x</div>
    </aside>
    <main id="outside">x</main>`;
  const target = (id: string) => document.getElementById(id);
  const aside = document.querySelector("aside");

  it.each<[string, EventTarget | null, number, number, boolean]>([
    ["an empty part of a marked region", target("title"), 0, 1, true],
    ["text inside a marked region", target("text"), 0, 1, true],
    ["the marked element itself, which the shell handles", aside, 0, 1, false],
    ["a double press", target("title"), 0, 2, false],
    ["the secondary button", target("title"), 2, 1, false],
    ["a button's icon", target("icon"), 0, 1, false],
    ["an element acting as a button", target("role-button"), 0, 1, false],
    ["editable text", target("editable"), 0, 1, false],
    ["anything outside a marked region", target("outside"), 0, 1, false],
  ])("%s: %s", (_name, pressed, button, detail, expected) => {
    expect(startsWindowDrag({ target: pressed, button, detail })).toBe(expected);
  });
});

describe("detectPlatform", () => {
  it.each<[string, boolean, string]>([
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", true, "linux"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15", true, "macos"],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", true, "windows"],
    ["Mozilla/5.0 (X11; Linux x86_64)", false, "macos"],
  ])("%s inside the shell: %s gives %s", (userAgent, desktop, expected) => {
    expect(detectPlatform(userAgent, desktop)).toBe(expected);
  });
});
