// The fake of the model providers, the search service and web pages.
export * from "./replies";
export * from "./providersFake";
