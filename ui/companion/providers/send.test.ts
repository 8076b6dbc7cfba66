// The chat round's request as a whole: system prompt, tools, routing and the
// mode's fixed model, captured by the fake.
import { describe, expect, it } from "vitest";
import type { SystemBlock } from "../prompt/systemPrompt";
import { personaPrompts } from "../companions/personas";
import { baseIdentity, recordOverTimeRule } from "../prompt/instructions";
import { capabilitiesBlock } from "../prompt/notebookAccess";
import { eventLog, modeSettings, testSettings, withProvidersFake } from "../testing/providersFake";
import { planningModel } from "./models";
import { greetingInstruction, sendChatRequest, streamGreeting } from "./send";
import type { ProviderMessage } from "./types";

const fake = withProvidersFake();

function lastBody(path: string): Record<string, unknown> {
  const bodies = fake().jsonBodies(path);
  return bodies[bodies.length - 1] ?? {};
}

const toolNames = (body: Record<string, unknown>) =>
  ((body.tools as { name?: string; function?: { name: string } }[] | undefined) ?? []).map(
    (tool) => tool.name ?? tool.function?.name,
  );

const user = (content: string): ProviderMessage => ({ role: "user", content });

describe("sendChatRequest", () => {
  it("sends the companion's prompt with one cache marker, the tools, and streams the reply", async () => {
    const settings = testSettings({
      ...modeSettings("claude", fake().base),
      orvelHome: "/notebook",
      companionConfigs: { doll: { customPrompt: "I work nights." } },
    });
    const { events, onEvent } = eventLog();
    await sendChatRequest(
      settings,
      [user("hello")],
      "## about\n\nNotes.",
      onEvent,
      "doll",
      false,
      "## Support\n\nGo gently.",
    );

    expect(events).toEqual([{ type: "delta", text: "Hello from the fake model." }, { type: "done" }]);
    const body = lastBody("/v1/messages");
    const system = body.system as SystemBlock[];
    const marked = system.flatMap((block, index) => (block.cache_control ? [index] : []));
    expect(marked).toHaveLength(1);
    expect(system[marked[0] as number]?.text).toBe(capabilitiesBlock);
    const texts = system.map((block) => block.text);
    expect(texts.findIndex((text) => text.startsWith("## Companion persona — you are Zaza"))).toBeGreaterThan(0);
    expect(texts).toContain("## Support\n\nGo gently.");
    expect(texts).toContain("## Personal context from user\n\nI work nights.");
    expect(texts.slice(-2)[0]).toMatch(/^Today is /);
    expect(texts.slice(-1)[0]).toMatch(/^## Notebook Context\n\n.*\n\n## about\n\nNotes\.$/s);
    expect(toolNames(body)).toEqual([
      "fetch_url",
      "read_local_file",
      "set_focus",
      "create_note",
      "append_to_note",
      "add_task",
      "create_followup",
      "check_followup",
      "read_note",
      "mark_task_done",
      "reopen_task",
      "send_feedback",
    ]);
    expect(body.tool_choice).toEqual({ type: "auto" });
  });

  it("routes on the last user message only", async () => {
    const settings = modeSettings("claude", fake().base);
    await sendChatRequest(settings, [user("help me plan my week")], "", () => {});
    await sendChatRequest(
      settings,
      [user("help me plan my week"), { role: "assistant", content: "Sure." }, user("thanks")],
      "",
      () => {},
    );
    expect(
      fake()
        .jsonBodies("/v1/messages")
        .map((body) => body.model),
    ).toEqual([planningModel, "claude-haiku-4-5-20251001"]);
  });

  it("routes a one-word message when the context carries a ritual heading", async () => {
    await sendChatRequest(
      modeSettings("claude", fake().base),
      [user("ok")],
      "## Ritual: Evening Wrap-up\n\nHow was today?",
      () => {},
    );
    expect(lastBody("/v1/messages").model).toBe(planningModel);
  });

  it("always names the cloud model in mode pelmora and never routes", async () => {
    const settings = testSettings({ ...modeSettings("pelmora", fake().base), model: "claude-sonnet-4-6" });
    await sendChatRequest(settings, [user("help me plan my week")], "", () => {});
    expect(lastBody("/ai/v1/messages").model).toBe("claude-haiku-4-5");
  });

  it("offers no tools in the final round", async () => {
    await sendChatRequest(modeSettings("openai", fake().base), [user("hi")], "", () => {}, undefined, true);
    const body = lastBody("/v1/chat/completions");
    expect("tools" in body).toBe(false);
    expect(Object.keys(body)).toEqual(["model", "stream", "messages"]);
  });

  it("sends a local model that cannot call tools no tools at all", async () => {
    const settings = testSettings({ ...modeSettings("local", fake().base), model: "gemma3:4b" });
    await sendChatRequest(settings, [user("hi")], "", () => {});
    expect("tools" in lastBody("/v1/chat/completions")).toBe(false);
  });
});

describe("streamGreeting", () => {
  it("sends the greeting blocks without tools, the date as the only volatile block", async () => {
    const settings = testSettings({ ...modeSettings("claude", fake().base), model: "claude-haiku-4-5-20251001" });
    const { events, onEvent } = eventLog();
    await streamGreeting(
      settings,
      "Tasks: call the bank. Plan my week.",
      "Orvel",
      onEvent,
      "journal",
      "## Support\n\nKeep it light.",
    );
    expect(events.at(-1)).toEqual({ type: "done" });

    const body = lastBody("/v1/messages");
    expect(body.model).toBe("claude-haiku-4-5-20251001");
    expect("tools" in body).toBe(false);
    const system = body.system as SystemBlock[];
    expect(system.map((block) => block.text)).toEqual([
      baseIdentity,
      recordOverTimeRule,
      personaPrompts.journal,
      greetingInstruction("Orvel"),
      "## Support\n\nKeep it light.",
      expect.stringMatching(/^Today is /),
    ]);
    expect(system.map((block) => Boolean(block.cache_control))).toEqual([false, false, false, false, true, false]);
    expect(body.messages).toEqual([{ role: "user", content: "Tasks: call the bank. Plan my week." }]);
  });
});
