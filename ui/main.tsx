// The web UI's entry: mark the platform, load the settings, then render the
// root view whatever the load's outcome.
import "@fontsource/inter/latin-400.css";
import "@fontsource/inter/latin-500.css";
import "@fontsource/inter/latin-600.css";
import "@fontsource/geist-mono/latin-400.css";
import "./assets/tokens.css";
import "./assets/page.css";
import "./assets/sidebar.css";
import "./assets/controls.css";
import "./assets/placeholders.css";
import "./assets/settings.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./root/App";
import { installAutomationHandle } from "./root/automation";
import { applyPlatformAttribute } from "./root/platform";
import { loadSettings } from "./shell";

function render(): void {
  const element = document.getElementById("root");
  if (!element) return;
  createRoot(element).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

applyPlatformAttribute();
installAutomationHandle();
void loadSettings()
  .catch(() => {})
  .then(render);
