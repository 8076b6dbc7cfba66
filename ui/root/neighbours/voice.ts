// The system voices as the settings window offers them, over the speech
// commands of the host.
import { invoke } from "../../shell";

export interface Voice {
  id: string;
  name: string;
  language: string;
  quality: "default" | "enhanced" | "premium";
}

export function listVoices(): Promise<Voice[]> {
  return invoke<Voice[]>("list_voices");
}

/** Speaks a text; an empty voice id means the system's default voice. */
export async function speakText(text: string, voiceId: string): Promise<void> {
  await invoke<null>("speak_text", { text, voiceId: voiceId === "" ? null : voiceId });
}

export function voiceLabel(voice: Voice): string {
  const quality = voice.quality === "premium" ? " — Premium" : voice.quality === "enhanced" ? " — Enhanced" : "";
  return `${voice.name} (${voice.language})${quality}`;
}

/** Where better voices come from on this system; empty where there is nothing to say. */
export function voiceHint(os: string): string {
  if (os === "macos") {
    return "Enhanced and Premium voices sound far more natural. Download them in System Settings → Accessibility → Spoken Content → System Voice → Manage Voices…";
  }
  if (os === "windows") {
    return "These are the voices Windows has installed — add more in Settings → Time & language → Speech. Narrator's natural voices stay with Narrator; other apps can't use them.";
  }
  return "";
}
