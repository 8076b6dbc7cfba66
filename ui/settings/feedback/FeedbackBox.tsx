// Free-text feedback to the people who make the app, sent with the saved
// device token when this device is linked.
import { useId, useState } from "react";
import { SectionLabel } from "../controls";
import { useSettingsServices } from "../services";

export const feedbackMaxLength = 4000;
export const feedbackSentText = "Sent — thank you!";
export const feedbackFailedText = "Couldn't send right now — try again in a bit.";

type FeedbackState = "idle" | "sending" | "sent" | "error";

export function FeedbackBox({ deviceToken }: { deviceToken: string | undefined }) {
  const services = useSettingsServices();
  const [text, setText] = useState("");
  const [state, setState] = useState<FeedbackState>("idle");
  const fieldId = useId();
  const message = text.trim();
  const sending = state === "sending";

  const send = async () => {
    if (message === "" || sending) return;
    setState("sending");
    try {
      await services.sendFeedback(message, "settings", deviceToken || undefined);
      setText("");
      setState("sent");
    } catch {
      setState("error");
    }
  };

  return (
    <div className="settings-block">
      <label htmlFor={fieldId}>
        <SectionLabel>Feedback</SectionLabel>
      </label>
      <textarea
        id={fieldId}
        className="text-area"
        rows={3}
        maxLength={feedbackMaxLength}
        placeholder="Anything delighting you or bugging you? It goes straight to the people who make Pelmora."
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          if (state === "sent" || state === "error") setState("idle");
        }}
      />
      <div className="feedback-footer">
        <span className={`feedback-status ${state === "error" ? "is-attention" : ""}`} role="status">
          {state === "sent" ? feedbackSentText : state === "error" ? feedbackFailedText : ""}
        </span>
        <button type="button" className="button-quiet" disabled={message === "" || sending} onClick={() => void send()}>
          {sending ? "Sending…" : "Send to the creators"}
        </button>
      </div>
    </div>
  );
}
