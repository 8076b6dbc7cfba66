// Twins: lines of a note that already name a task, open or recently done.
import { instantOf, msPerDay } from "../dates/dates";
import { doneDateOf, doneTaskLinePattern, taskLinePattern } from "./taskLine";
import { taskMatchKey } from "./taskText";

export const recentDoneWindowDays = 7;

/** Some open or in-progress task line of the note names the candidate. */
export function hasOpenTwin(noteText: string, candidate: string): boolean {
  const wanted = taskMatchKey(candidate);
  return noteText.split("\n").some((raw) => {
    const match = taskLinePattern.exec(raw.replace(/\r$/, ""));
    return match !== null && !/[xX]/.test(match[2] ?? "") && taskMatchKey(match[3] ?? "") === wanted;
  });
}

/** Some done line names the candidate and was done at most 7 days ago (or carries no stamp). */
export function hasRecentDoneTwin(noteText: string, candidate: string, now: Date = new Date()): boolean {
  const wanted = taskMatchKey(candidate);
  return noteText.split("\n").some((raw) => {
    const line = raw.replace(/\r$/, "");
    const match = doneTaskLinePattern.exec(line);
    if (!match || taskMatchKey(match[2] ?? "") !== wanted) return false;
    const doneOn = doneDateOf(line);
    return doneOn === undefined || now.getTime() - instantOf(doneOn) <= recentDoneWindowDays * msPerDay;
  });
}
