// Which tools a request offers. A local model that cannot call tools gets
// none at all; otherwise the reads, the notebook tools while a home is set,
// one kind of web search when available, feedback, and the enabled sources.
import { hasCloudAccess, type Settings } from "../../shell/settings/record";
import { localModelSupportsTools } from "../providers/localServers";
import {
  fetchUrlTool,
  readLocalFileTool,
  sendFeedbackTool,
  serverWebSearchTool,
  webSearchTool,
  type ToolDefinition,
} from "./definitions";
import { notebookTools } from "./notebookTools";
import { appleTools, githubTools } from "./sourceTools";

/** The search tool of the settings: the provider's own with cloud access, else the client one with a key. */
export function searchTools(settings: Settings): ToolDefinition[] {
  if (hasCloudAccess(settings)) return [serverWebSearchTool];
  return settings.tavilyApiKey ? [webSearchTool] : [];
}

/** The tools of one request; undefined when a local model can take none. */
export async function toolsForTurn(settings: Settings): Promise<ToolDefinition[] | undefined> {
  if (settings.mode === "local" && !(await localModelSupportsTools(settings.localEndpoint, settings.model))) {
    return undefined;
  }
  const tools: ToolDefinition[] = [fetchUrlTool, readLocalFileTool];
  if (settings.orvelHome) tools.push(...notebookTools());
  tools.push(...searchTools(settings), sendFeedbackTool, ...appleTools(settings), ...githubTools(settings));
  return tools;
}
