import { describe, expect, it } from "vitest";
import { modeSettings, withProvidersFake } from "../testing/providersFake";
import {
  classifierInstruction,
  classifyTasks,
  emptyReplyMessage,
  generateCharacterSheet,
  recapConversation,
  recapInstructions,
  unreadableSheetMessage,
} from "./oneShot";

const fake = withProvidersFake();
const claude = () => modeSettings("claude", fake().base);
const replyWith = (text: string) => fake().queueMessages({ steps: [{ text }] });
const lastBody = () => fake().jsonBodies("/v1/messages").at(-1) ?? {};

describe("classifyTasks", () => {
  const tasks = [
    { id: "t-1", text: "plan my week in the garden" },
    { id: "t-2", text: "pay rent" },
    { id: "t-3", text: "call mum" },
  ];
  const categories = ["chores", "money", "people"];

  it("asks nothing for no tasks", async () => {
    expect(await classifyTasks(claude(), [], categories)).toEqual({});
    expect(fake().requests).toHaveLength(0);
  });

  it("sends the instruction and one line per task, unrouted and without tools", async () => {
    replyWith("{}");
    await classifyTasks(claude(), tasks, categories);
    const body = lastBody();
    expect(body.model).toBe("claude-haiku-4-5-20251001");
    expect(body.system).toBe(classifierInstruction(categories));
    expect(body.messages).toEqual([
      { role: "user", content: "t-1: plan my week in the garden\nt-2: pay rent\nt-3: call mum" },
    ]);
    expect("tools" in body).toBe(false);
  });

  it.each([
    ["a plain object", '{"t-1": "chores", "t-2": "money"}', { "t-1": "chores", "t-2": "money" }],
    [
      "prose around the object, across lines",
      'Sure!\n{\n "t-1": "Chores",\n "t-3": "people"\n}\nDone.',
      { "t-1": "chores", "t-3": "people" },
    ],
    [
      "a category outside the list and a value that is not text",
      '{"t-1": "hobbies", "t-2": 4, "t-3": "PEOPLE"}',
      { "t-3": "people" },
    ],
    ["no object", "I can't do that.", {}],
    ["text that is not JSON", "{t-1: chores}", {}],
  ])("reads %s", async (_name, reply, expected) => {
    replyWith(reply);
    expect(await classifyTasks(claude(), tasks, categories)).toEqual(expected);
  });

  it("fails with the stream's error", async () => {
    fake().queueMessages({ status: 401, errorBody: { error: { message: "bad key" } } });
    await expect(classifyTasks(claude(), tasks, categories)).rejects.toThrow("bad key");
  });
});

describe("recapConversation", () => {
  it("sends the transcript with speaker names and answers the trimmed reply", async () => {
    replyWith("  Here's where we left off: the garden.  \n");
    const recap = await recapConversation(claude(), [
      { role: "user", content: "Plan the garden" },
      { role: "companion", content: "Let's start with beds." },
    ]);
    expect(recap).toBe("Here's where we left off: the garden.");
    expect(lastBody().system).toBe(recapInstructions);
    expect(lastBody().messages).toEqual([
      {
        role: "user",
        content: "Recap this conversation:\n\nUser: Plan the garden\n\nCompanion: Let's start with beds.",
      },
    ]);
  });

  it("fails on an empty reply", async () => {
    replyWith("   ");
    await expect(recapConversation(claude(), [{ role: "user", content: "x" }])).rejects.toThrow(emptyReplyMessage);
  });
});

describe("generateCharacterSheet", () => {
  it("reads a fenced reply, trimming fields and filling absent ones", async () => {
    replyWith(
      '```JSON  \n{"name": " Pip ", "hook": "A sparrow.", "tags": "bold · kind · quick", "personality": "- chirpy", "voice": "Quick.", "accent": "#FFAA00", "lore": 3}\n```',
    );
    expect(await generateCharacterSheet(claude(), "a sparrow")).toEqual({
      name: "Pip",
      hook: "A sparrow.",
      tags: "bold · kind · quick",
      lore: "3",
      personality: "- chirpy",
      voice: "Quick.",
      primary: "#7A5CFF",
      accent: "#FFAA00",
    });
    expect(lastBody().messages).toEqual([{ role: "user", content: "a sparrow" }]);
  });

  it.each([
    ["an empty reply", "  ", emptyReplyMessage],
    ["a reply that is not JSON", "Here is Pip: a sparrow.", unreadableSheetMessage],
    ["a JSON list", "[1]", unreadableSheetMessage],
  ])("fails on %s", async (_name, reply, message) => {
    replyWith(reply);
    await expect(generateCharacterSheet(claude(), "a sparrow")).rejects.toThrow(message);
  });
});
