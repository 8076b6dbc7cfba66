// The "About" block: the version, "Check for updates" and the result of the
// last check of this window.
import { useState } from "react";
import type { UpdateCheckResult } from "../../shell";
import { Hint, SectionLabel } from "../controls";
import { useSettingsServices } from "../services";
import { failedCheck, updateResultLine, versionLine } from "./updateLine";

type CheckState = { phase: "idle" } | { phase: "checking" } | { phase: "done"; result: UpdateCheckResult };

export function UpdateCheck() {
  const services = useSettingsServices();
  const [check, setCheck] = useState<CheckState>({ phase: "idle" });
  const checking = check.phase === "checking";

  const run = async () => {
    setCheck({ phase: "checking" });
    let result: UpdateCheckResult;
    try {
      result = await services.checkForUpdate();
    } catch (error) {
      result = failedCheck(error);
    }
    setCheck({ phase: "done", result });
  };

  const result = check.phase === "done" ? check.result : undefined;
  return (
    <div className="settings-block">
      <SectionLabel>About</SectionLabel>
      <div className="about-row">
        <span>{versionLine()}</span>
        <button type="button" className="button-quiet" disabled={checking} onClick={() => void run()}>
          {checking ? "Checking…" : "Check for updates"}
        </button>
      </div>
      <Hint>
        Pelmora checks for new versions when it starts and every hour after, and leaves a note in the sidebar when one
        is ready.
      </Hint>
      {result && (
        <div className="update-result" role="status">
          <Hint tone={result.status === "failed" ? "negative" : undefined}>{updateResultLine(result)}</Hint>
          {result.status === "staged" && (
            <button type="button" className="button-small companion-button" onClick={() => void result.update.apply()}>
              Restart now
            </button>
          )}
        </div>
      )}
    </div>
  );
}
