// The views of other parts of the web UI that the root view and the settings
// window mount. Views that are not delivered yet are plain placeholders; each
// line here is where the real view takes over.
export { ChatView, NotebookPanel, NotebookWorkspace, Onboarding } from "./placeholders/mainViews";
export { CompanionsDialog, DailySetupOverlay, SearchOverlay, StartFreshDialog } from "./placeholders/overlays";
export { AudioSettings, CompanionAvatar, SyncPanel } from "./placeholders/sections";
