// The provider hosts that a build may set through the environment (see providers/endpoints.ts).
interface ImportMetaEnv {
  readonly VITE_ANTHROPIC_API_BASE?: string;
  readonly VITE_OPENAI_API_BASE?: string;
  readonly VITE_TAVILY_API_BASE?: string;
}
