// The settings window and the pieces other screens may reuse.
export { SettingsModal, type SettingsModalProps } from "./SettingsModal";
export { AccountSection, type AccountSectionProps } from "./account/AccountSection";
export { FeedbackBox } from "./feedback/FeedbackBox";
export { SettingsServicesContext, defaultSettingsServices, type SettingsServices } from "./services";
