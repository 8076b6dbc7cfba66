import { describe, expect, it } from "vitest";
import type { Settings } from "../../shell/settings/record";
import { testSettings, withProvidersFake } from "../testing/providersFake";
import { isServerTool, type ClientToolDefinition, type ToolDefinition } from "./definitions";
import { toolsForTurn } from "./toolsForTurn";

const fake = withProvidersFake();

const names = (tools: ToolDefinition[] | undefined) =>
  tools?.map((tool) => (isServerTool(tool) ? `${tool.name} (server)` : tool.name));

const notebook = [
  "set_focus",
  "create_note",
  "append_to_note",
  "add_task",
  "create_followup",
  "check_followup",
  "read_note",
  "mark_task_done",
  "reopen_task",
];

describe("toolsForTurn", () => {
  it.each<[string, Partial<Settings>, string[]]>([
    [
      "everything on, with a Tavily key",
      {
        mode: "claude",
        orvelHome: "/n",
        tavilyApiKey: "tvly-1",
        appleCalendarEnabled: true,
        appleRemindersEnabled: true,
        githubRepo: "me/app",
      },
      [
        "fetch_url",
        "read_local_file",
        ...notebook,
        "web_search",
        "send_feedback",
        "create_calendar_event",
        "create_reminder",
        "create_github_issue",
      ],
    ],
    ["no notebook home and no search key", { mode: "openai" }, ["fetch_url", "read_local_file", "send_feedback"]],
    [
      "the cloud account with a Tavily key",
      { mode: "pelmora", deviceToken: "tok-1234", tavilyApiKey: "tvly-1" },
      ["fetch_url", "read_local_file", "web_search (server)", "send_feedback"],
    ],
    [
      "mode pelmora without a linked device",
      { mode: "pelmora", tavilyApiKey: "tvly-1" },
      ["fetch_url", "read_local_file", "web_search", "send_feedback"],
    ],
    [
      "a repository of blanks, reminders only",
      { mode: "claude", githubRepo: "   ", appleRemindersEnabled: true },
      ["fetch_url", "read_local_file", "send_feedback", "create_reminder"],
    ],
  ])("%s", async (_name, patch, expected) => {
    expect(names(await toolsForTurn(testSettings(patch)))).toEqual(expected);
  });

  it.each([
    ["a model the server reports without tools", "gemma3:4b", undefined],
    ["the server's default model (empty)", "", undefined],
    ["a model with tools", "qwen3:8b", ["fetch_url", "read_local_file", "send_feedback"]],
  ])("local mode with %s", async (_name, model, expected) => {
    expect(names(await toolsForTurn(testSettings({ mode: "local", localEndpoint: fake().base, model })))).toEqual(
      expected,
    );
  });

  it("names the connected repository, trimmed, in the GitHub tool", async () => {
    const tools = await toolsForTurn(testSettings({ mode: "claude", githubRepo: " me/app " }));
    const github = tools?.find((tool) => tool.name === "create_github_issue") as ClientToolDefinition;
    expect(github.description).toMatch(/^Create a GitHub issue in me\/app \(the repo connected in Settings\)\./);
  });

  it("gives every client tool an object schema whose required properties exist, and set_focus none required", async () => {
    const tools = (await toolsForTurn(
      testSettings({
        mode: "claude",
        orvelHome: "/n",
        tavilyApiKey: "k",
        appleCalendarEnabled: true,
        appleRemindersEnabled: true,
        githubRepo: "a/b",
      }),
    )) as ToolDefinition[];
    for (const tool of tools.filter((entry) => !isServerTool(entry)) as ClientToolDefinition[]) {
      expect(tool.input_schema.type).toBe("object");
      for (const required of tool.input_schema.required ?? [])
        expect(tool.input_schema.properties).toHaveProperty(required);
      if (tool.name === "set_focus") expect(tool.input_schema.required).toBeUndefined();
    }
  });
});
