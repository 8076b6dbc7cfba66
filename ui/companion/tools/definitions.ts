// The shape of a tool offered to the model, and the tools that reach outside
// the notebook: page fetch, local files, web search and feedback.

export interface ToolProperty {
  type: string;
  description: string;
  enum?: string[];
  items?: { type: string };
}

/** A tool the app runs itself. */
export interface ClientToolDefinition {
  name: string;
  description: string;
  input_schema: {
    type: "object";
    properties: Record<string, ToolProperty>;
    required?: string[];
  };
}

/** A tool the provider runs itself; it has a type of its own and no schema. */
export interface ServerToolDefinition {
  type: string;
  name: string;
}

export type ToolDefinition = ClientToolDefinition | ServerToolDefinition;

export function isServerTool(tool: ToolDefinition): tool is ServerToolDefinition {
  return typeof (tool as { type?: unknown }).type === "string";
}

export const fetchUrlTool: ClientToolDefinition = {
  name: "fetch_url",
  description:
    "Fetch and read a web page over http or https. Use it when the user shares a link to summarise, explain or reference. It cannot read local files or folders: for a path on the user's Mac (like ~/Documents/notes.txt), use read_local_file instead.",
  input_schema: {
    type: "object",
    properties: { url: { type: "string", description: "The full URL to fetch, including https://" } },
    required: ["url"],
  },
};

export const readLocalFileTool: ClientToolDefinition = {
  name: "read_local_file",
  description:
    "Read a text file or list a folder on the user's Mac when the user points at a local path (like ~/code/project/README.md). Given a folder, it returns the folder's contents so you can then read the file you need. Only visible paths inside the user's home folder work.",
  input_schema: {
    type: "object",
    properties: { path: { type: "string", description: "Absolute path or ~/ path to a file or folder" } },
    required: ["path"],
  },
};

/** The provider's own search, offered when the cloud account is in use. */
export const serverWebSearchTool: ServerToolDefinition = { type: "web_search_20250305", name: "web_search" };

export const webSearchTool: ClientToolDefinition = {
  name: "web_search",
  description:
    "Search the web for current information: news, facts, anything outside the notebook and outside your training data. Use it when the notebook alone cannot answer.",
  input_schema: {
    type: "object",
    properties: {
      query: { type: "string", description: "The search query" },
      max_results: { type: "number", description: "Max results to consider, default 5" },
    },
    required: ["query"],
  },
};

export const sendFeedbackTool: ClientToolDefinition = {
  name: "send_feedback",
  description:
    "Send a message to the app's makers when the user shares feedback, praise, complaints, bug reports or feature requests meant for them, or agrees to pass something along. Quote or summarise faithfully, without embellishing. Call it at most once per turn; repeated calls are not delivered. It is not a substitute for a GitHub issue: when the user asks for an issue and create_github_issue is not offered, say that the GitHub repo is not connected (Settings → Notebook tab → GitHub Issues) instead of sending feedback.",
  input_schema: {
    type: "object",
    properties: {
      message: { type: "string", description: "The user's feedback, in their words or a faithful summary" },
    },
    required: ["message"],
  },
};
