// The system prompt of a chat request, in two parts: a stable part that only
// changes with the companion, its personal context or the support tuning, and
// a volatile part with the date and this turn's notebook context. Messages-API
// providers cache everything up to the marker on the last stable block.
import { baseIdentity, healthNudges, planningRules, recordOverTimeRule } from "./instructions";
import { capabilitiesBlock, readAccessBlock, writeAccessBlock } from "./notebookAccess";
import { todayLine } from "./todayLine";

export interface SystemBlock {
  type: "text";
  text: string;
  cache_control?: { type: "ephemeral" };
}

export interface SystemPrompt {
  stable: string[];
  volatile: string[];
}

/** A system prompt as it travels: cacheable blocks, or one plain text for calls that need no cache. */
export type SystemInput = SystemBlock[] | string;

export const notebookContextIntro =
  "The following is the user's current notebook content. Use it to inform your responses — don't ask for information that's already here.";

export function notebookContextBlock(context: string): string {
  return `## Notebook Context\n\n${notebookContextIntro}\n\n${context}`;
}

export function personalContextBlock(personalContext: string): string {
  return `## Personal context from user\n\n${personalContext}`;
}

const present = (text: string | undefined): text is string => text !== undefined && text !== "";

export function buildSystemPrompt(
  notebookContext: string,
  personalContext?: string,
  persona?: string,
  extraBlock?: string,
  now: Date = new Date(),
): SystemPrompt {
  const stable = [baseIdentity, recordOverTimeRule, planningRules];
  if (present(persona)) stable.push(persona);
  if (present(extraBlock)) stable.push(extraBlock);
  stable.push(healthNudges);
  if (present(personalContext)) stable.push(personalContextBlock(personalContext));
  stable.push(writeAccessBlock, readAccessBlock, capabilitiesBlock);

  const volatile = [todayLine(now)];
  if (notebookContext !== "") volatile.push(notebookContextBlock(notebookContext));
  return { stable, volatile };
}

/** One text block per text, stable first; only the last stable block carries the cache marker. */
export function systemBlocks(stable: readonly string[], volatile: readonly string[]): SystemBlock[] {
  const blocks: SystemBlock[] = stable.map((text, index) =>
    index === stable.length - 1 ? { type: "text", text, cache_control: { type: "ephemeral" } } : { type: "text", text },
  );
  for (const text of volatile) blocks.push({ type: "text", text });
  return blocks;
}

/** The system prompt as one text, for chat-completions providers. */
export function flattenSystem(system: SystemInput): string {
  return typeof system === "string" ? system : system.map((block) => block.text).join("\n\n");
}
