// The requests of the chat: the provider of each mode, the one request of a
// chat round with its system prompt, tools and routing, and the opening
// greeting.
import type { Settings } from "../../shell/settings/record";
import { companionPersonaBlock, companionPersonalContext } from "../companions/resolve";
import { baseIdentity, recordOverTimeRule } from "../prompt/instructions";
import { buildSystemPrompt, systemBlocks } from "../prompt/systemPrompt";
import { todayLine } from "../prompt/todayLine";
import { toolsForTurn } from "../tools/toolsForTurn";
import { streamChatCompletions } from "./chatCompletionsClient";
import { providerRoute } from "./endpoints";
import { streamAnthropicMessages } from "./messagesClient";
import { routedSettings } from "./routing";
import type { EventReceiver, ProviderMessage, SendOperation } from "./types";

/** The send operation of the settings' mode, bound to its address, headers and model. */
export function providerFor(settings: Settings): SendOperation {
  const route = providerRoute(settings);
  const stream = route.client === "messages" ? streamAnthropicMessages : streamChatCompletions;
  return (messages, system, tools, onEvent, signal) => stream(route, messages, system, tools, onEvent, signal);
}

function lastUserContent(messages: readonly ProviderMessage[]): string {
  for (let i = messages.length - 1; i >= 0; i--) {
    const message = messages[i] as ProviderMessage;
    if (message.role === "user") return message.content;
  }
  return "";
}

/** One request of a chat round; the final round offers no tools. */
export async function sendChatRequest(
  settings: Settings,
  messages: readonly ProviderMessage[],
  notebookContext: string,
  onEvent: EventReceiver,
  companionId?: string,
  finalRound = false,
  extraBlock?: string,
): Promise<void> {
  const personalContext = companionPersonalContext(settings, companionId);
  const persona = companionPersonaBlock(settings, companionId);
  const { stable, volatile } = buildSystemPrompt(notebookContext, personalContext, persona, extraBlock);
  const tools = finalRound ? undefined : await toolsForTurn(settings);
  const requestSettings = routedSettings(settings, lastUserContent(messages), notebookContext);
  await providerFor(requestSettings)(messages, systemBlocks(stable, volatile), tools, onEvent);
}

export function greetingInstruction(companionName: string): string {
  return `You are ${companionName}. The user just opened the app. Write a warm, brief opening greeting of 1 to 2 sentences and at most 40 words, based on the notebook context the user provides, fully in your persona's voice. Do not start with "Hi", "Hello", or "Hey". Name an actual task or event from that context, and end with one question or a gentle offer.`;
}

/** The streamed opening greeting: no tools, no routing, and only the blocks a greeting needs. */
export async function streamGreeting(
  settings: Settings,
  userContent: string,
  companionName: string,
  onEvent: EventReceiver,
  companionId?: string,
  extraBlock?: string,
  signal?: AbortSignal,
): Promise<void> {
  const stable = [baseIdentity, recordOverTimeRule];
  const persona = companionPersonaBlock(settings, companionId);
  if (persona) stable.push(persona);
  stable.push(greetingInstruction(companionName));
  if (extraBlock) stable.push(extraBlock);
  const messages: ProviderMessage[] = [{ role: "user", content: userContent }];
  await providerFor(settings)(messages, systemBlocks(stable, [todayLine()]), undefined, onEvent, signal);
}
