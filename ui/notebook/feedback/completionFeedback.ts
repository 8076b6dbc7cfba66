// The acknowledgement every completed task gets, wherever it was ticked: a toast
// with the task (or the count of a burst) and, for the first completion of a
// burst, a two-tone chime. The toast's element is drawn by the view; this is
// the timing and the text.

export const burstWindowMs = 1_500;
export const toastLifeMs = 2_800;
/** Shares of the toast's life spent fading in and out. */
export const toastFadeIn = 0.08;
export const toastFadeOut = 0.18;

const maxToastText = 60;
const cutToastText = 57;

/** "<n> tasks done" for a burst; else the task text (cut past 60 characters), or "Task done". */
export function completionToastText(burstCount: number, taskText: string): string {
  if (burstCount > 1) return `${burstCount} tasks done`;
  const text = taskText.trim();
  if (!text) return "Task done";
  const characters = Array.from(text);
  if (characters.length <= maxToastText) return text;
  return `${characters.slice(0, cutToastText).join("").trimEnd()}…`;
}

export interface Timers {
  set(callback: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

export interface CompletionFeedbackDeps {
  /** Shows the toast text, replacing a toast that is still up and restarting its life. */
  showToast(text: string): void;
  playChime(): void;
  /** False only when the user switched the completion sound off. */
  soundEnabled(): boolean;
  timers?: Timers;
}

const realTimers: Timers = {
  set: (callback, ms) => setTimeout(callback, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** The page's `celebrateCompletion`; it never throws. */
export function createCompletionFeedback(deps: CompletionFeedbackDeps): (taskText: string) => void {
  const timers = deps.timers ?? realTimers;
  let burst = 0;
  let burstTimer: unknown;
  return (taskText) => {
    burst++;
    if (burstTimer !== undefined) timers.clear(burstTimer);
    burstTimer = timers.set(() => {
      burst = 0;
      burstTimer = undefined;
    }, burstWindowMs);
    try {
      deps.showToast(completionToastText(burst, taskText));
    } catch {
      // A toast that cannot be drawn must not fail the completion.
    }
    if (burst === 1 && deps.soundEnabled()) {
      try {
        deps.playChime();
      } catch {
        // Sound is a nicety; any audio failure is ignored.
      }
    }
  };
}
