// The account section at the top of the "AI Source" tab: a link code field
// while not linked, the account's address and "Disconnect" while linked.
import { useState } from "react";
import { displayAddress, type Settings } from "../../shell";
import { formatLinkCode } from "../../root/neighbours";
import { useSettingsServices } from "../services";
import { isLinked, linkDevice, unlinkDevice } from "./linkDevice";

export interface AccountSectionProps {
  settings: Settings;
  onSave: (settings: Settings) => void;
}

export function AccountSection({ settings, onSave }: AccountSectionProps) {
  const services = useSettingsServices();
  const { os } = services.useCapabilities();
  const [code, setCode] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const linkPage = services.accountLinkPage();

  const connect = async () => {
    if (busy) return;
    if (code.trim() !== "") {
      setBusy(true);
      setError("");
    }
    const outcome = await linkDevice(services, settings, code, os);
    setBusy(false);
    if (outcome.ok) {
      setCode("");
      onSave(outcome.settings);
    } else {
      setError(outcome.error);
    }
  };

  return (
    <section className="settings-block account-section" aria-label="Pelmora Account">
      <div className="account-heading">
        <span className="account-title">Pelmora Account</span>
        <span className="account-optional">optional</span>
      </div>
      {isLinked(settings) ? (
        <div className="account-linked">
          <span className="account-email" title={settings.accountEmail}>
            {settings.accountEmail}
          </span>
          <button type="button" className="button-quiet" onClick={() => onSave(unlinkDevice(services, settings))}>
            Disconnect
          </button>
        </div>
      ) : (
        <>
          <div className="account-connect">
            <input
              type="text"
              className="text-input mono link-code"
              aria-label="Link code"
              placeholder="XXX-XXX"
              maxLength={7}
              autoCapitalize="characters"
              autoCorrect="off"
              spellCheck={false}
              value={code}
              onChange={(event) => setCode(formatLinkCode(event.target.value))}
              onKeyDown={(event) => {
                if (event.key === "Enter") void connect();
              }}
            />
            <button type="button" className="button-filled" disabled={busy} onClick={() => void connect()}>
              {busy ? "Connecting…" : "Connect"}
            </button>
          </div>
          {error !== "" && <p className="account-error">{error}</p>}
          <p className="hint">
            Get a code at{" "}
            <a
              href={linkPage}
              onClick={(event) => {
                event.preventDefault();
                services.openUrl(linkPage).catch(() => {});
              }}
            >
              {displayAddress(linkPage)}
            </a>
          </p>
        </>
      )}
    </section>
  );
}
