// The companion ids and their display names. A built-in companion is named by
// one of seven fixed ids; a companion the user makes is named by a random UUID.

export const primaryCompanionIds = ["journal", "doll", "ruru"] as const;

/** Alternative voices of the planner: they plan as "journal" does and take its sidebar slot. */
export const plannerVoiceIds = ["zodov", "didev", "rarar", "rirar"] as const;

export const builtInCompanionIds = [...primaryCompanionIds, ...plannerVoiceIds] as const;

export type PrimaryCompanionId = (typeof primaryCompanionIds)[number];
export type PlannerVoiceId = (typeof plannerVoiceIds)[number];
export type BuiltInCompanionId = (typeof builtInCompanionIds)[number];

export const builtInCompanionNames: Readonly<Record<BuiltInCompanionId, string>> = {
  journal: "Orvel",
  doll: "Zaza",
  ruru: "Ruru",
  zodov: "Zodov",
  didev: "Didev",
  rarar: "Rarar",
  rirar: "Rirar",
};

export function isBuiltInCompanion(id: string): id is BuiltInCompanionId {
  return (builtInCompanionIds as readonly string[]).includes(id);
}

export function isPrimaryCompanion(id: string): id is PrimaryCompanionId {
  return (primaryCompanionIds as readonly string[]).includes(id);
}

export function isPlannerVoice(id: string): id is PlannerVoiceId {
  return (plannerVoiceIds as readonly string[]).includes(id);
}
