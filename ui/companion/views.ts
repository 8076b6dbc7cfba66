// The companion's React hooks, kept apart from index.ts so that logic
// modules can import the core without pulling in React.
export { useLocalModels, useLocalToolSupport, type LocalModelsState } from "./hooks/useLocalModels";
