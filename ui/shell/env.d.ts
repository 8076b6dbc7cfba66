/// <reference types="vite/client" />

// The build settings that a build may set through the environment (see buildSettings.ts).
interface ImportMetaEnv {
  readonly VITE_SERVICE_API_BASE?: string;
  readonly VITE_ACCOUNT_LINK_PAGE?: string;
  readonly VITE_TELEMETRY_CAPTURE_URL?: string;
  readonly VITE_TELEMETRY_PROJECT_KEY?: string;
  readonly VITE_APP_VERSION?: string;
}
