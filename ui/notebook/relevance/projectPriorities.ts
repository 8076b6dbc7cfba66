// The project priorities note "orvel-projects.md": the projects under
// "## Active — High Priority" are favoured, those under "## Deprioritize"
// pushed down. The background and focus sections are for the reader only.

export const projectPrioritiesNoteName = "orvel-projects.md";

export interface ProjectPriorities {
  priority: Set<string>;
  suppressed: Set<string>;
}

type Section = "priority" | "background" | "suppress" | "focus" | undefined;

function sectionOf(line: string): Section | "closed" | "none" {
  if (/^##\s+active.*high priority/i.test(line)) return "priority";
  if (/^##\s+active.*background/i.test(line)) return "background";
  if (/^##\s*deprioritize/i.test(line)) return "suppress";
  if (/^##\s*focus/i.test(line)) return "focus";
  return line.startsWith("##") ? "closed" : "none";
}

/** The lower-cased project names of the priority and the deprioritise sections. */
export function parseProjectPriorities(text: string): ProjectPriorities {
  const priorities: ProjectPriorities = { priority: new Set(), suppressed: new Set() };
  let section: Section;
  for (const raw of text.split("\n")) {
    const line = raw.replace(/\r$/, "");
    const heading = sectionOf(line);
    if (heading === "closed") section = undefined;
    else if (heading !== "none") section = heading;
    else if (section === "priority" || section === "suppress") {
      // A bracketed placeholder such as "- [project-name]" names nothing.
      const name = /^-\s+([A-Za-z0-9_-]+)/.exec(line)?.[1]?.toLowerCase();
      if (name) (section === "priority" ? priorities.priority : priorities.suppressed).add(name);
    }
  }
  return priorities;
}
