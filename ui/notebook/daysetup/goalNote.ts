// The north-star goal note "Profile/goals.md": its headline, the open next
// small steps and how many dated steps the progress log holds.
import type { GoalSummary } from "./types";

export const goalNotePath = "Profile/goals.md";
const defaultHeadline = "Your north-star goal";

export function parseGoalNote(text: string, fallbackHeadline = ""): GoalSummary {
  let headline = fallbackHeadline.trim();
  const nextSteps: string[] = [];
  let loggedProgress = 0;
  let section: "steps" | "log" | undefined;
  for (const raw of text.split("\n")) {
    const line = raw.replace(/\r$/, "");
    if (!headline) headline = /^#\s+(.+)$/.exec(line)?.[1]?.trim() ?? "";
    if (/^##\s*next small steps/i.test(line)) section = "steps";
    else if (/^##\s*progress log/i.test(line)) section = "log";
    else if (line.startsWith("##")) section = undefined;
    else if (section === "steps") {
      const step = /^\s*-\s+\[([ xX~])\]\s+(.*)$/.exec(line);
      if (step && step[1] !== "x" && step[1] !== "X" && (step[2] ?? "").trim()) nextSteps.push((step[2] ?? "").trim());
    } else if (section === "log" && /^\s*-/.test(line) && /\b\d{4}-\d{2}-\d{2}\b/.test(line)) {
      loggedProgress++;
    }
  }
  return { headline: headline || defaultHeadline, nextSteps: nextSteps.slice(0, 3), loggedProgress };
}
