// The instruction texts the chat puts into the system prompt for rituals,
// health notices and due check-ins. They speak to the model; each answers the
// empty text when there is nothing to say.
import { isoWeekNumber, isoWeekYear, localDate, upcomingWeekStart } from "../dates/dates";
import type { Followup } from "../followups/followups";
import type { RitualKind } from "./ritualChoice";
import type { HealthSignal } from "./signals";
import { signalOffers } from "./signalTexts";

const paragraphs = (parts: string[]) => parts.filter((part) => part !== "").join("\n\n");

/** The notice about the first signal, or "" without signals. */
export function healthNoticeBlock(signals: readonly HealthSignal[]): string {
  const first = signals[0];
  if (!first) return "";
  return [
    "## Notice: Notebook Health",
    `You've noticed this about the notebook: ${first.message}`,
    `Check the conversation so far — if you haven't already mentioned this, work in one gentle, natural mention and offer ${signalOffers[first.kind]}. Don't nag and don't force it; bring it up at most once this session, and if they decline the offer, let it go.`,
  ].join("\n");
}

/** The prompt block of due check-ins, or "" without any. */
export function dueCheckinsBlock(followups: readonly Followup[]): string {
  if (followups.length === 0) return "";
  return [
    "## Due check-ins",
    "These recurring check-ins are due. Work at most one or two into the conversation naturally — a light question, not a task list:",
    ...followups.map(
      (followup) =>
        `- "${followup.title}" — every ${followup.cadence}, last checked ${followup.lastChecked} (relativePath: ${followup.relativePath})`,
    ),
    "When the user confirms they did one of these, call check_followup with its relativePath in that same response — it runs at once without approval and re-anchors the cadence to today. Never call it for a check-in that hasn't happened, and don't ask permission first.",
  ].join("\n");
}

/** The short list of due check-ins used inside openers, or "" without any. */
export function dueCheckinsLines(followups: readonly Followup[]): string {
  if (followups.length === 0) return "";
  return [
    "Recurring check-ins that are due:",
    ...followups.map(
      (followup) => `- ${followup.title} — last checked ${followup.lastChecked}, every ${followup.cadence}`,
    ),
  ].join("\n");
}

function healthLines(signals: readonly HealthSignal[]): string {
  return signals.map((signal) => `- ${signal.message}`).join("\n");
}

/** The chat's first instruction when it opens for a ritual, or for no ritual. */
export function ritualOpener(
  kind: RitualKind | undefined,
  signals: readonly HealthSignal[],
  now: Date,
  followups: readonly Followup[],
): string {
  const health = signals.length > 0 ? `Notebook health notes:\n${healthLines(signals)}` : "";
  const checkins = dueCheckinsLines(followups);
  switch (kind) {
    case "morning":
      return paragraphs([
        "It's morning. The user is starting their day.",
        health,
        checkins,
        "Open with a warm, short, specific morning brief — what matters most today, grounded in the notebook.",
      ]);
    case "evening":
      return paragraphs([
        "It's the end of the workday.",
        health,
        checkins,
        "Open with a gentle evening check-in, and offer to log a quick end-of-day note.",
      ]);
    case "weekly": {
      const sunday = now.getDay() === 0;
      return paragraphs([
        sunday ? "It's Sunday — the coming week starts tomorrow." : "It's Monday morning — start of a new week.",
        health,
        checkins,
        `Acknowledge the new week and offer a quick weekly review: ${
          sunday ? "close out this week and set up the week ahead" : "close out last week and set up this week"
        }. Keep it energising, not heavy.`,
      ]);
    }
    case undefined:
      if (signals.length === 0) return checkins;
      return paragraphs([
        `Notebook health context:\n${healthLines(signals)}`,
        checkins,
        "Mention the most relevant signal naturally in your opening.",
      ]);
  }
}

/** "Weekly/<year>-W<NN>.md" of the week being set up (the coming one on a Sunday). */
export function weeklyNotePath(now: Date): string {
  const week = upcomingWeekStart(now);
  return `Weekly/${isoWeekYear(week)}-W${String(isoWeekNumber(week)).padStart(2, "0")}.md`;
}

export interface RitualBlockOptions {
  now?: Date;
  /** The due check-ins; their block follows the ritual's. */
  followups?: readonly Followup[];
  /** The carry-over section of last week's unfinished tasks. */
  carryover?: string;
  /** The list of this week's completions. */
  doneRollup?: string;
}

function weeklyReviewBlock(askFeedback: boolean, options: RitualBlockOptions, now: Date, today: string): string {
  const sunday = now.getDay() === 0;
  const steps = [
    `Recap last week concretely from the notebook context — name real items${
      options.doneRollup ? " (draw on the completions list above)" : ""
    }, then ask how the week felt.`,
    "Ask for the top 2-3 priorities of this week.",
  ];
  if (options.carryover) {
    steps.push(
      `Carry over last week's unfinished items under the heading "## Carried over" exactly as listed here, dropping any the user calls done or irrelevant and never duplicating this week's priorities:\n${options.carryover}`,
    );
  }
  steps.push(
    `Offer to create ${
      sunday ? "the coming week's doc (the week starting tomorrow)" : "this week's doc"
    } with create_note at ${weeklyNotePath(now)}, with frontmatter "type: weekly" and "updated: ${today}".`,
  );
  if (askFeedback) {
    steps.push(
      "At the very end of the review, at most once and in an optional tone, ask whether they have any feedback for the people who make Pelmora. If they share some, pass it on with the send_feedback tool; if they decline, drop it without comment.",
    );
  }
  return [
    "## Ritual: Weekly Review",
    ...(options.doneRollup ? [options.doneRollup, ""] : []),
    "Guide a brief weekly review (under 10 minutes). Steps:",
    ...steps.map((step, index) => `${index + 1}. ${step}`),
    "Keep it energising — this should feel like setting up for a good week, not an audit.",
  ].join("\n");
}

/** The system-prompt block of a ritual, followed by the due check-ins. */
export function ritualBlock(kind: string | undefined, askFeedback = false, options: RitualBlockOptions = {}): string {
  const now = options.now ?? new Date();
  const today = localDate(now);
  let block = "";
  if (kind === "morning") {
    block = [
      "## Ritual: Morning Brief",
      "Run a quick start-of-day check-in from the notebook context already loaded: the most important things today and any blockers. Keep it to 2-3 minutes, and offer to note anything useful.",
    ].join("\n");
  } else if (kind === "evening") {
    block = [
      "## Ritual: Evening Wrap-up",
      "Guide a brief end-of-day capture. Steps:",
      "1. Ask what got done today — one or two things is plenty.",
      "2. Ask what is carrying over to tomorrow.",
      `3. When there is enough, propose a brief journal entry with create_note at Journal/${today}.md, with frontmatter "type: journal" and "updated: ${today}".`,
      "Aim for under 5 minutes. Don't over-complicate it.",
    ].join("\n");
  } else if (kind === "weekly") {
    block = weeklyReviewBlock(askFeedback, options, now, today);
  }
  return paragraphs([block, dueCheckinsBlock(options.followups ?? [])]);
}
