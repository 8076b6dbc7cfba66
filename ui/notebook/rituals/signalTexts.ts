// What the views and the companion say about each kind of health signal: the
// offer in the health notice, the action button, the chat request the action
// sends, and the task it can become in the inbox.
import type { HealthSignal, SignalKind } from "./signals";

export const signalOffers: Record<SignalKind, string> = {
  "no-weekly": "a brain dump — ask what's on their plate and help sort it into priorities",
  "stale-weekly": "a brain dump to refresh what actually matters this week",
  "idle-project": "a quick check-in on whether that project is still active or worth archiving",
  "growing-backlog": "a time-box — ask how much time they've got and pick what fits",
  "past-dated": "a quick sweep of the past-dated tasks — mark each one done or retire it",
};

const actionLabels: Record<SignalKind, string> = {
  "no-weekly": "Set it up now",
  "stale-weekly": "Refresh it now",
  "idle-project": "Check in",
  "growing-backlog": "Sort it out",
  "past-dated": "Sweep them now",
};

export function signalActionLabel(signal: Pick<HealthSignal, "kind">): string {
  return actionLabels[signal.kind];
}

/** The chat message an action sends; "no-weekly" speaks of the coming week on a Sunday. */
export function signalChatPrompt(signal: HealthSignal, now: Date = new Date()): string {
  switch (signal.kind) {
    case "no-weekly":
      return now.getDay() === 0
        ? "The coming week hasn't been set up yet — let's set up the weekly doc for the week starting tomorrow."
        : "This week hasn't been set up yet — let's set up the weekly doc now.";
    case "stale-weekly":
      return "My weekly doc has gone stale — let's refresh what actually matters this week.";
    case "idle-project":
      return `${signal.message} Is it still moving, or should we archive it?`;
    case "growing-backlog":
      return "My backlog is drifting — help me pick what actually fits this week.";
    case "past-dated":
      return "Some of my tasks are dated in the past — help me mark each one done or retire it.";
  }
}

/** The inbox task a signal becomes when the user adds it to the tasks. */
export function signalTaskText(signal: HealthSignal): string {
  switch (signal.kind) {
    case "no-weekly":
      return "Set up this week's doc";
    case "stale-weekly":
      return "Refresh the weekly doc";
    case "idle-project": {
      const cut = signal.message.indexOf(" hasn't");
      return `Check in on ${signal.subject ?? (cut < 0 ? signal.message : signal.message.slice(0, cut))}`;
    }
    case "growing-backlog":
      return "Triage the backlog — pick what's actually in progress";
    case "past-dated":
      return "Sweep past-dated tasks — mark done or retire";
  }
}

/** The ritual an action starts: the weekly review for the weekly-note signals. */
export function signalRitual(signal: Pick<HealthSignal, "kind">): "weekly" | undefined {
  return signal.kind === "no-weekly" || signal.kind === "stale-weekly" ? "weekly" : undefined;
}
