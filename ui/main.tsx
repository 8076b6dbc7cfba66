import { StrictMode, useEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import { invoke } from "./shell/bridge";

function CapabilitiesProbe() {
  const [answer, setAnswer] = useState<string>("asking the host…");
  useEffect(() => {
    invoke<unknown>("get_capabilities")
      .then((caps) => setAnswer(JSON.stringify(caps)))
      .catch((error: unknown) => setAnswer(`failed: ${String(error)}`));
  }, []);
  return (
    <main>
      <h1>Pelmora</h1>
      <pre id="capabilities">{answer}</pre>
    </main>
  );
}

document.documentElement.dataset.platform = "linux";
const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <CapabilitiesProbe />
    </StrictMode>,
  );
}
