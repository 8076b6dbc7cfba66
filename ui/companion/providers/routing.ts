// Routing: a turn that is about planning (a ritual, a review, a request to
// think something through, or a long message) goes to the larger model when
// the user runs Anthropic's small model on their own key. Nothing else is
// ever routed; the cloud proxy picks its model itself.
import type { Settings } from "../../shell/settings/record";
import { planningMessageLength, planningModel } from "./models";

export type TurnKind = "planning" | "tactical";

/** Context headings that make any message of the turn a planning turn. */
export const planningContextHeadings: readonly string[] = [
  "## Ritual: Morning Brief",
  "## Ritual: Evening Wrap-up",
  "## Ritual: Weekly Review",
  "## Session: Project Recalibration",
];

export const planningPatterns: readonly RegExp[] = [
  /\bplan(?:ning)? (?:out )?(?:my|the|this|next) (?:day|week|month|quarter|year|sprint)\b/i,
  /\b(?:weekly|monthly|quarterly) (?:review|planning)\b/i,
  /\bset up my day\b/i,
  /\bhelp me (?:plan|prioriti[sz]e|figure out|think through|decide|make sense)\b/i,
  /\bwhat should i (?:focus on|work on|do|tackle|prioriti[sz]e)\b/i,
  /\breflect(?:ing)? on\b/i,
  /\blook(?:ing)? back (?:on|at)\b/i,
  /\bthink (?:this|it|that) through\b/i,
  /\bprioriti[sz]e\b/i,
  /\bbig picture\b/i,
  /\bfeeling (?:overwhelmed|stuck|scattered|lost)\b/i,
  /\bwhere (?:am i|are we) (?:at|with)\b/i,
  /\broadmap\b/i,
];

export function classifyTurn(message: string, notebookContext: string): TurnKind {
  const lines = notebookContext.split(/\r?\n/);
  if (planningContextHeadings.some((heading) => lines.includes(heading))) return "planning";
  if (message.trim() === "") return "tactical";
  // Length is counted as the page counts it (UTF-16 units), untrimmed.
  if (message.length >= planningMessageLength) return "planning";
  return planningPatterns.some((pattern) => pattern.test(message)) ? "planning" : "tactical";
}

export function routeModel(
  settings: Pick<Settings, "mode" | "model">,
  message: string,
  notebookContext: string,
): string {
  const routable = settings.mode === "claude" && settings.model.startsWith("claude-haiku-");
  return routable && classifyTurn(message, notebookContext) === "planning" ? planningModel : settings.model;
}

/** The settings unchanged when the model stays, else a copy with the routed model. */
export function routedSettings<S extends Settings>(settings: S, message: string, notebookContext: string): S {
  const model = routeModel(settings, message, notebookContext);
  return model === settings.model ? settings : { ...settings, model };
}
