// Single requests built on the chat clients, whose whole reply is collected
// before it is used: the task classifier, the conversation recap and the
// character sheet of a new companion. They are not routed and offer no tools.
import type { Settings } from "../../shell/settings/record";
import type { CharacterSheet } from "../companions/custom";
import { defaultCustomAccent, defaultCustomPrimary } from "../companions/palettes";
import { providerFor } from "./send";
import type { ProviderMessage } from "./types";

export const emptyReplyMessage = "Empty response from model";
export const unreadableSheetMessage = "The model's reply wasn't a readable character sheet — please try again.";

/** The reply's whole text; fails with the stream's error message. */
async function collectReply(settings: Settings, system: string, content: string): Promise<string> {
  let text = "";
  let failure: string | undefined;
  const messages: ProviderMessage[] = [{ role: "user", content }];
  await providerFor(settings)(messages, system, undefined, (event) => {
    if (event.type === "delta") text += event.text;
    else if (event.type === "error") failure ??= event.message;
  });
  if (failure !== undefined) throw new Error(failure);
  return text;
}

export function classifierInstruction(categories: readonly string[]): string {
  return (
    "Classify personal tasks into exactly one category each. Categories: " +
    categories.join(", ") +
    '. Reply with ONLY a JSON object mapping task id to category, e.g. {"t-abc123": "chores"}. Use only the listed categories; omit a task rather than guessing wildly.'
  );
}

/** The category of each task the model could place; tasks it left out or misfiled are absent. */
export async function classifyTasks(
  settings: Settings,
  tasks: readonly { id: string; text: string }[],
  categories: readonly string[],
): Promise<Record<string, string>> {
  if (tasks.length === 0) return {};
  const reply = await collectReply(
    settings,
    classifierInstruction(categories),
    tasks.map((task) => `${task.id}: ${task.text}`).join("\n"),
  );
  const start = reply.indexOf("{");
  const end = reply.lastIndexOf("}");
  if (start < 0 || end < start) return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(reply.slice(start, end + 1));
  } catch {
    return {};
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return {};
  const known = new Set(categories.map((category) => category.toLowerCase()));
  const result: Record<string, string> = {};
  for (const [id, value] of Object.entries(parsed)) {
    if (typeof value !== "string") continue;
    const category = value.toLowerCase();
    if (known.has(category)) result[id] = category;
  }
  return result;
}

export const recapInstructions =
  "Compact the conversation below into a short recap addressed to the user, in the companion's warm second-person voice, the way you would open with \"Here's where we left off\". Cover what they are working on, the decisions, commitments and next steps, and what is still open. Keep it under 200 words, in plain prose or a few short bullets, with no headings, no preamble and no talk about summarising. Include only what was actually said. End by inviting them to pick it back up.";

export async function recapConversation(
  settings: Settings,
  messages: readonly { role: string; content: string }[],
): Promise<string> {
  const transcript = messages
    .map((message) => `${message.role === "user" ? "User" : "Companion"}: ${message.content}`)
    .join("\n\n");
  const reply = (await collectReply(settings, recapInstructions, `Recap this conversation:\n\n${transcript}`)).trim();
  if (reply === "") throw new Error(emptyReplyMessage);
  return reply;
}

export const characterSheetInstructions = [
  "Design a character sheet for an AI companion in a personal journaling app called Orvel, from the user's short description.",
  "Reply with ONLY one JSON object (no markdown fences, no commentary) with exactly these string fields:",
  "- name",
  "- hook: one punchy sentence, under 90 characters",
  '- tags: three short traits, written "word · word · word"',
  "- lore: 2–3 sentences of backstory",
  '- personality: 3–5 short lines, each on its own line starting "- "',
  "- voice: 1–2 sentences on how the companion speaks",
  '- primary: a hex colour such as "#3B82F6"',
  "- accent: a lighter or complementary hex colour",
  "Make it specific to the description, warm, and usable as it stands.",
].join("\n");

function sheetText(value: unknown): string {
  return value === undefined || value === null ? "" : String(value).trim();
}

export async function generateCharacterSheet(settings: Settings, description: string): Promise<CharacterSheet> {
  const reply = (await collectReply(settings, characterSheetInstructions, description)).trim();
  if (reply === "") throw new Error(emptyReplyMessage);
  const json = reply.replace(/^```(?:json)?[ \t]*/i, "").replace(/```$/, "");
  let parsed: unknown;
  try {
    parsed = JSON.parse(json);
  } catch {
    throw new Error(unreadableSheetMessage);
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) throw new Error(unreadableSheetMessage);
  const fields = parsed as Record<string, unknown>;
  const colour = (key: "primary" | "accent", fallback: string) =>
    fields[key] === undefined || fields[key] === null ? fallback : sheetText(fields[key]);
  const sheet: CharacterSheet = {
    name: sheetText(fields.name),
    hook: sheetText(fields.hook),
    tags: sheetText(fields.tags),
    lore: sheetText(fields.lore),
    personality: sheetText(fields.personality),
    voice: sheetText(fields.voice),
    primary: colour("primary", defaultCustomPrimary),
    accent: colour("accent", defaultCustomAccent),
  };
  return sheet;
}
