// The daily plan file "Journal/daily/<date>.md": written by the daily setup,
// read back by the chat and the Today panel.
import { splitFrontmatter, splitKeyLine } from "../folder/frontmatter";
import type { FocusBucket, FocusFlag, FocusItem } from "./focusLine";
import { bucketLabel, focusFields, focusItemFromLine, focusSeparator } from "./focusLine";

export interface DailyPlan {
  day: string;
  dateLabel: string;
  focus: FocusItem[];
  calendar: string[];
  signals: string[];
  summary: string;
}

/** The parts of the day setup's plan that the plan file is made from. */
export interface DailyPlanSource {
  /** The date label, such as "Wednesday, March 4". */
  date: string;
  classify: {
    items: {
      task: { text: string; id?: string };
      bucket: FocusBucket;
      minutes: number;
      project: string;
      flags: FocusFlag[];
    }[];
  };
  calendar: { todayLines: string[] };
  doctor: { signals: { message: string }[] };
  onYourPlate: string;
}

export function dailyPlanPath(date: string): string {
  return `Journal/daily/${date}.md`;
}

/** The plan file text for the logical day `date`; it ends with a line break. */
export function renderDailyPlan(plan: DailyPlanSource, date: string): string {
  const lines = ["---", "type: daily", "status: active", `updated: ${date}`, "---", "", `# Daily Plan — ${plan.date}`];
  const items = plan.classify.items;
  if (items.length > 0) {
    lines.push("", "## Focus", "");
    items.forEach((item, index) => {
      const fields = focusFields({ ...item, ...(item.task.id ? { id: item.task.id } : {}) });
      lines.push(`${index + 1}. ${item.task.text}${focusSeparator}${fields}`);
    });
  }
  if (plan.calendar.todayLines.length > 0) {
    lines.push("", "## Calendar", "", ...plan.calendar.todayLines.map((line) => `- ${line}`));
  }
  if (plan.doctor.signals.length > 0) {
    lines.push("", "## Signals", "", ...plan.doctor.signals.map((signal) => `- ${signal.message}`));
  }
  lines.push("", "## Summary", "", plan.onYourPlate, "");
  return lines.join("\n");
}

/** The plan in a daily plan file, or undefined for any other note. */
export function parseDailyPlan(text: string): DailyPlan | undefined {
  const { blockLines, bodyStart } = splitFrontmatter(text);
  if (!blockLines) return undefined;
  let type = "";
  let day = "";
  for (const line of blockLines) {
    const pair = splitKeyLine(line);
    if (pair?.key === "type") type = pair.value;
    if (pair?.key === "updated") day = pair.value;
  }
  if (type !== "daily") return undefined;

  const label = /^#\s+Daily Plan — (.*)$/m.exec(text.replace(/\r/g, ""));
  const plan: DailyPlan = {
    day,
    dateLabel: (label?.[1] ?? "").trim(),
    focus: [],
    calendar: [],
    signals: [],
    summary: "",
  };
  const summary: string[] = [];
  let section = "";
  for (const raw of text.slice(bodyStart).split("\n")) {
    const line = raw.trimEnd();
    const heading = /^##\s+(.*)$/.exec(line);
    if (heading) {
      section = (heading[1] ?? "").trim().toLowerCase();
      continue;
    }
    if (/^#\s/.test(line)) {
      section = "";
      continue;
    }
    if (line.trim() === "") continue;
    if (section === "focus") {
      const entry = /^\d+\.\s+(.*)$/.exec(line);
      if (entry) plan.focus.push(focusItemFromLine(entry[1] ?? ""));
    } else if (section === "calendar" || section === "signals") {
      const item = /^-\s+(.*)$/.exec(line);
      if (item) plan[section].push((item[1] ?? "").trim());
    } else if (section === "summary") {
      summary.push(line.trim());
    }
  }
  plan.summary = summary.join(" ");
  return plan;
}

/** The chat opening's note of the plan the user committed to; empty without focus items. */
export function committedPlanNote(plan: DailyPlan): string {
  if (plan.focus.length === 0) return "";
  const items = plan.focus.map((item, index) => {
    const flags = item.flags.length > 0 ? `, ${item.flags.join("/")}` : "";
    return `${index + 1}. ${item.text} (${bucketLabel(item.bucket)}, ~${item.minutes}m${flags})`;
  });
  const lines = [
    `The user already ran their daily setup — this is today's committed plan. Focus: ${items.join("; ")}.`,
  ];
  if (plan.signals.length > 0) lines.push(`Noted during setup: ${plan.signals.join("; ")}.`);
  lines.push(
    "Ground anything you say about today's priorities in this committed plan — don't re-derive a different list.",
  );
  return lines.join("\n");
}
