// The loopback fakes shared by every test suite.
export * from "./base";
export * from "./account";
export * from "./sync/syncFake";
export * from "./telemetry";
export * from "./updates";
export { fakeFactories } from "./registry";
