// The companion's core: its characters, the system prompt, the model
// providers with their streams, the tools and their web executors, and image
// attachments. Nothing here imports React; the hooks come from ./views.

export * from "./companions/ids";
export * from "./companions/palettes";
export { builtInPersonas, personaBlock, personaPrompts, planningContract, type Persona } from "./companions/personas";
export * from "./companions/custom";
export * from "./companions/resolve";

export { baseIdentity, healthNudges, planningRules, recordOverTimeRule } from "./prompt/instructions";
export { capabilitiesBlock, readAccessBlock, writableFolders, writeAccessBlock } from "./prompt/notebookAccess";
export { todayLine } from "./prompt/todayLine";
export * from "./prompt/systemPrompt";
export * from "./prompt/toolResults";

export * from "./providers/types";
export * from "./providers/models";
export * from "./providers/routing";
export {
  overrideProviderEndpoints,
  providerEndpoints,
  providerRoute,
  type ProviderEndpoints,
  type ProviderRoute,
} from "./providers/endpoints";
export { interruptedReplyMessage, messagesRequestBody, streamAnthropicMessages } from "./providers/messagesClient";
export { chatCompletionsRequestBody, streamChatCompletions } from "./providers/chatCompletionsClient";
export { greetingInstruction, providerFor, sendChatRequest, streamGreeting } from "./providers/send";
export * from "./providers/oneShot";
export {
  findLocalModels,
  listLocalModels,
  localModelSupportsTools,
  localProbeTimeoutMs,
  type LocalModelsFound,
} from "./providers/localServers";

export * from "./tools/definitions";
export { notebookTools } from "./tools/notebookTools";
export { appleTools, githubTools } from "./tools/sourceTools";
export { searchTools, toolsForTurn } from "./tools/toolsForTurn";

export * from "./web/privateHost";
export * from "./web/fetchPage";
export { htmlToText } from "./web/htmlToText";
export * from "./web/search";
export * from "./web/resultBlocks";
export { stripToolMarkup } from "./web/stripToolMarkup";

export * from "./images/attachment";
export { convertToJpeg, jpegQuality } from "./images/convertToJpeg";
export { chatCompletionsContent, messagesContent } from "./images/wireForms";
