// The settings fields whose values live in the system keychain, never in the
// stored copies of the record.
export const secretFields = ["apiKey", "openaiApiKey", "tavilyApiKey", "deviceToken"] as const;
export type SecretField = (typeof secretFields)[number];
