// Life categories of tasks ("#cat/<slug>" tags): the user's list or the
// defaults, guesses from the note's project and from keywords, and writing
// tags into task lines. A tag, once written, is never changed.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listMarkdownFiles } from "../folder/listing";
import { joinPath, trimTrailingSlash } from "../folder/paths";
import type { NotebookTask } from "../tasks/extract";
import { doneDateOf, doneTaskLinePattern, editKeepingLineEnd, taskIdOf, taskLinePattern } from "../tasks/taskLine";

export const defaultCategories = [
  "health",
  "fitness",
  "chores",
  "errands",
  "family",
  "work",
  "money",
  "learning",
  "stretch",
];

export const categoriesNotePath = "Profile/categories.md";

export const categoryKeywords: Record<string, string[]> = {
  health: ["doctor", "dentist", "blood work", "bloodwork", "prescription", "pharmacy", "therapy", "checkup", "vaccine"],
  fitness: ["gym", "run", "running", "workout", "lift", "yoga", "swim", "hike", "bike", "exercise"],
  chores: ["laundry", "dishes", "clean", "vacuum", "mow", "trash", "garbage", "tidy", "declutter", "repair"],
  errands: [
    "pick up",
    "pickup",
    "drop off",
    "dropoff",
    "grocery",
    "groceries",
    "store",
    "return",
    "mail",
    "post office",
    "dmv",
    "bank",
  ],
  family: ["kid", "kids", "school", "birthday", "mom", "dad", "family", "son", "daughter"],
  work: ["meeting", "email", "review", "ship", "deploy", "pr", "invoice", "client", "standup", "sprint"],
  money: ["pay", "bill", "budget", "tax", "insurance", "invest", "subscription", "renew"],
  learning: ["read", "book", "course", "learn", "study", "tutorial", "practice"],
};

const keywordPatterns: Record<string, RegExp> = Object.fromEntries(
  Object.entries(categoryKeywords).map(([category, keywords]) => [
    category,
    new RegExp(`\\b(?:${keywords.map((keyword) => keyword.replace(/ /g, "\\s+")).join("|")})\\b`, "i"),
  ]),
);

const categorySlug = /^[a-z0-9][a-z0-9_-]*$/;

/** The "- slug" lines of a categories note, lower-cased, first occurrence kept; the defaults when none. */
export function parseCategoryList(text: string): string[] {
  const found: string[] = [];
  for (const line of text.split("\n")) {
    const match = /^\s*-\s+([A-Za-z0-9][A-Za-z0-9_-]*)\s*$/.exec(line);
    const slug = match?.[1]?.toLowerCase();
    if (slug && !found.includes(slug)) found.push(slug);
  }
  return found.length > 0 ? found : [...defaultCategories];
}

/** The user's categories from "Profile/categories.md", else the defaults; never fails. */
export async function loadCategories(fs: NotebookFs, home: string): Promise<string[]> {
  if (!home.trim()) return [...defaultCategories];
  try {
    return parseCategoryList(await fs.readTextFile(joinPath(home, categoriesNotePath)));
  } catch {
    return [...defaultCategories];
  }
}

/** The note's project when it is a category, else the first category whose keywords the text holds. */
export function guessCategory(
  task: Pick<NotebookTask, "text" | "project">,
  categories: readonly string[],
): string | undefined {
  const project = task.project.toLowerCase();
  if (project && categories.includes(project)) return project;
  return categories.find((category) => keywordPatterns[category]?.test(task.text) ?? false);
}

export interface CategoryAssignment {
  id: string;
  category: string;
}

// The tag goes before the line's end part: the done stamp and the id of a done
// line, else the id alone.
function withCategoryTag(line: string, category: string): string {
  const idStart = /\s+\^[A-Za-z0-9][A-Za-z0-9-]*\s*$/.exec(line)?.index ?? line.length;
  const stamp = doneTaskLinePattern.test(line) && doneDateOf(line) ? /\s✅\s\d{4}-\d{2}-\d{2}/.exec(line) : null;
  const insertAt = stamp && stamp.index < idStart ? stamp.index : idStart;
  return `${line.slice(0, insertAt)} #cat/${category}${line.slice(insertAt)}`;
}

/**
 * Tags the lines whose ids are assigned a category and answers how many it
 * tagged. Lines that already carry a tag keep it. Only well-formed slugs are
 * written, so a category can never break a line apart.
 */
export async function writeTaskCategories(
  fs: NotebookFs,
  home: string,
  assignments: readonly CategoryAssignment[],
): Promise<number> {
  if (!home.trim() || assignments.length === 0) return 0;
  const pending = new Map<string, string>();
  for (const { id, category } of assignments) {
    const slug = category.toLowerCase();
    if (categorySlug.test(slug)) pending.set(id, slug);
  }
  let tagged = 0;
  for (const file of await listMarkdownFiles(fs, trimTrailingSlash(home))) {
    if (pending.size === 0) break;
    try {
      tagged += await fs.editFile(file.path, async (io) => {
        const text = await io.read();
        if (!text.includes("^t-")) return 0;
        const lines = text.split("\n");
        let count = 0;
        lines.forEach((raw, index) => {
          // Only task lines: a daily plan's focus line ends with the same id.
          if (!taskLinePattern.test(raw.replace(/\r$/, ""))) return;
          const id = taskIdOf(raw.replace(/\r$/, ""));
          const category = id === undefined ? undefined : pending.get(id);
          if (id === undefined || category === undefined) return;
          pending.delete(id);
          if (raw.includes("#cat/")) return;
          lines[index] = editKeepingLineEnd(raw, (line) => withCategoryTag(line, category));
          count++;
        });
        if (count > 0) await io.write(lines.join("\n"));
        return count;
      });
    } catch {
      // A note that cannot be read or written is skipped.
    }
  }
  return tagged;
}

/** Places tasks the keyword and project rules leave open; answers task id → category. */
export type TaskClassifier = (
  tasks: { id: string; text: string }[],
  categories: string[],
) => Promise<Map<string, string>>;

export const maxTasksForClassifier = 40;

/**
 * Tags the given tasks that have an id and no category: by guess first, then,
 * when a classifier is given, the rest by it (at most 40). Every failure is
 * swallowed; answers the number of lines tagged.
 */
export async function classifyTaskCategories(
  fs: NotebookFs,
  home: string,
  tasks: readonly NotebookTask[],
  options: { classify?: TaskClassifier; log?: (message: string) => void } = {},
): Promise<number> {
  try {
    const categories = await loadCategories(fs, home);
    const candidates = tasks.filter((task) => task.status !== "done" && task.id && !task.category);
    const assignments: CategoryAssignment[] = [];
    const waiting: { id: string; text: string }[] = [];
    for (const task of candidates) {
      const guess = guessCategory(task, categories);
      if (guess) assignments.push({ id: task.id ?? "", category: guess });
      else waiting.push({ id: task.id ?? "", text: task.text });
    }
    if (options.classify && waiting.length > 0) {
      const answered = await options
        .classify(waiting.slice(0, maxTasksForClassifier), categories)
        .catch(() => new Map<string, string>());
      const asked = new Set(waiting.slice(0, maxTasksForClassifier).map((task) => task.id));
      for (const [id, category] of answered) {
        const slug = category.toLowerCase();
        if (asked.has(id) && categories.includes(slug)) assignments.push({ id, category: slug });
      }
    }
    const tagged = await writeTaskCategories(fs, home, assignments);
    if (tagged > 0) options.log?.(`Classified ${tagged} task${tagged === 1 ? "" : "s"} (#cat tags)`);
    return tagged;
  } catch {
    return 0;
  }
}
