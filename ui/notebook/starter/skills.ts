// The nine skills written into a new notebook home. Each is a plain note the
// user can read and edit; the companion follows its body when a trigger fires.
import type { StarterNote } from "./noteFile";
import { globalShortcutLabel } from "../../shell/shortcuts";
import { bracketList, noteText } from "./noteFile";

/** The dream phrases; they call up the dream-cache skill. */
export const dreamCacheTriggers = [
  "had a dream",
  "i dreamed",
  "i dreamt",
  "dreamed about",
  "dreamt about",
  "a dream about",
  "in the dream",
  "in my dream",
  "in this dream",
  "recurring dream",
  "weird dream",
  "bad dream",
  "nightmare",
  "dream i had",
  "keep dreaming about",
  "what does it mean when i dream",
];

interface SkillDraft {
  file: string;
  title: string;
  triggers: string[];
  extraKeys?: string[];
  body: string[];
}

function tourBody(): string[] {
  return [
    "Give the user a hands-on tour of what you can do — one stop per message. End every stop by telling them exactly what to type for the next one. If they take a detour, follow it, then offer to resume the tour where you left off. Only demonstrate tools that are actually available to you this turn.",
    "",
    '1. **What I see** — Name two or three real items from the notebook context (a task, a project, a recent note). If the notebook is empty, offer a quick brain dump to fill it. Point out the "N files in context" line under your reply. End with "say **next** when ready".',
    '2. **Memory** — Ask for one small fact about them and save it with append_to_note to Profile/about.md, so the "✎ remembered" chip shows.',
    '3. **Skills** — Ask them to type exactly "I have 15 minutes" so the time-box skill fires and its ✦ chip appears.',
    '4. **Actions** — Propose a clearly labelled sample reminder, such as "Orvel tour complete" due this evening, for them to approve. Mention that saying "I finished X" checks a task off.',
    "5. **The long game** — Show how Profile/goals.md holds their long-term goal and the small next steps toward it.",
    `6. **The reveal** — Everything is plain markdown in their notebook home: they can open, edit or delete any of it. Point to the Mind panel, to Skills/tour.md (this very tour), and to the summon shortcut ${globalShortcutLabel}, which brings you up from anywhere.`,
  ];
}

function skillDrafts(): SkillDraft[] {
  return [
    {
      file: "tour",
      title: "# Guided Tour",
      triggers: ["give me a tour", "show me around", "what can you do", "start the tour", "run the demo"],
      extraKeys: ["mode: session", `aliases: ${bracketList(["demo"])}`],
      body: tourBody(),
    },
    {
      file: "decision-framework",
      title: "# Decision Framework",
      triggers: [
        "help me decide",
        "can't decide",
        "cant decide",
        "torn between",
        "weighing my options",
        "should I pick",
      ],
      body: [
        "1. Name the options back to the user in a sentence each, so you both know what is on the table.",
        "2. Ask up to three questions, one at a time: what matters most here, what each option really costs, and what fear sits behind the hesitation.",
        "3. Reflect back which option fits what they told you, and why — in their words, not yours.",
        '4. End with one question: "A year from now, which choice would you regret not making?"',
        "",
        "Offer to note the decision and its reason in the notebook.",
      ],
    },
    {
      file: "brain-dump",
      title: "# Brain Dump → Priorities",
      triggers: [
        "brain dump",
        "braindump",
        "so much on my mind",
        "so much going on",
        "feeling overwhelmed",
        "everything at once",
      ],
      body: [
        '1. Receive it all without sorting or commenting. When they pause, ask "anything else?" once.',
        "2. Hand back a ranked structure: **Today**, **This week**, **Can wait**, **Maybe drop**.",
        "3. Keep the user's own words for every item; don't rename their tasks.",
        "4. Offer to write the list into the notebook as tasks.",
      ],
    },
    {
      file: "hard-situation",
      title: "# Hard Situation Support",
      triggers: [
        "my friend said",
        "my manager said",
        "my boss said",
        "got into an argument",
        "really hurt me",
        "was so unfair",
      ],
      body: [
        "- Validate how it felt without piling on the other person.",
        "- Don't judge, and don't rush to advice.",
        "- Ask which outcome they want: to vent, to repair things, or to decide what to do next.",
        "- End with one gentle reframe and one question.",
      ],
    },
    {
      file: "pre-event",
      title: "# Pre-Event Send-off",
      triggers: [
        "I have a test",
        "I have an exam",
        "big presentation",
        "job interview",
        "difficult conversation",
        "nervous about tomorrow",
        "big game",
      ],
      body: [
        "- Ask when it is and what going well would look like to them.",
        "- Name the one thing to focus on — just one.",
        '- Give a specific send-off that uses what they told you, not "good luck".',
        "- Offer to debrief afterwards and to note the event in the notebook.",
      ],
    },
    {
      file: "time-box",
      title: '# Time Box — "I have N minutes"',
      triggers: [
        "have 10 minutes",
        "have 15 minutes",
        "have 20 minutes",
        "have 30 minutes",
        "have 45 minutes",
        "have an hour",
        "have a free hour",
        "what can I knock out",
        "what can I do right now",
      ],
      body: [
        "1. Note the window: how many minutes they have.",
        "2. Pick at most three open tasks that fit it, quick wins and tasks due today first.",
        "3. Recommend one with a one-sentence reason, and list the others as alternates.",
        "4. When nothing fits, offer to spend the first 10 minutes of a bigger task.",
        "",
        "No padding: keep the answer short enough to read in the time they have.",
      ],
    },
    {
      file: "spec-out",
      title: "# Spec Out — idea → rubber-duck → spec → work item",
      triggers: [
        "spec this out",
        "spec it out",
        "spec out",
        "write a spec",
        "flesh this out",
        "flesh out this idea",
        "flesh this idea out",
        "turn this into a spec",
        "rubber duck",
      ],
      body: [
        "Ask one question at a time: the problem, who it is for, what done looks like as acceptance criteria, and what is out of scope.",
        "",
        'When you have the answers, play back a short spec and propose create_note to Projects/spec-[short-name].md with type: spec and status: active, and the sections "## Context / Why", "## Acceptance criteria" and "## Out of scope".',
        "",
        "When create_github_issue is offered to you, offer to promote the spec to an issue — never without an explicit yes.",
      ],
    },
    {
      file: "dream-cache",
      title: "# Dream Cache",
      triggers: dreamCacheTriggers,
      body: [
        "Two jobs: help the user read the dream, then file it.",
        "",
        "## Reading it",
        "",
        "- Offer a reading first and its limits at the end; ask one question about how the dream felt.",
        '- Prefer mechanism over symbolism: what the mind may be processing, not what objects "mean".',
        "- No readings based on demographics, and no diagnoses.",
        "- Other people in the dream are not yours to explain.",
        "- Take dark material at face value, calmly.",
        "- Ask about the parts that came out garbled instead of guessing.",
        "",
        "## Filing it",
        "",
        '- Propose one create_note to Journal/YYYY-MM-DD-dream-[slug].md with type: dream, status: active, updated and "tags: [dream, motif, motif, ...]".',
        '- Give it a "# " title the way the user would remember the dream, then the dream in their own words, then an "## Open questions" section.',
        "- Use three to six lower-case motif tags.",
        "- Never add_task from a dream.",
        "- When the notebook already has a Dream Cache section, use it.",
      ],
    },
    {
      file: "daily-checkin",
      title: "# Daily Check-in",
      triggers: ["daily check-in", "how did today go", "wrap up my day", "end of day check"],
      body: [
        "1. Ask what got done, and celebrate it lightly.",
        "2. Ask what carries over to tomorrow.",
        "3. Propose a dated journal entry: create_note to Journal/YYYY-MM-DD.md with type: journal.",
        "",
        "Tomorrow's greeting refers back to it.",
      ],
    },
  ];
}

/** The nine default skills, in their starter order. */
export function defaultSkillFiles(date: string): StarterNote[] {
  return skillDrafts().map((skill) => ({
    relativePath: `Skills/${skill.file}.md`,
    content: noteText(
      [
        "type: skill",
        "status: active",
        `updated: ${date}`,
        ...(skill.extraKeys ?? []),
        `triggers: ${bracketList(skill.triggers)}`,
      ],
      [skill.title, "", ...skill.body],
    ),
  }));
}
