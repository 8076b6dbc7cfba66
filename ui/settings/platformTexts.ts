// The notes for features this platform lacks. The build runs on Linux, where
// there is no such facility either, so the notes name Linux.
export const unavailableOnThisPlatform = {
  speech: "Spoken replies aren't available on Linux yet.",
  appleSources: "Apple Calendar and Reminders aren't available on Linux yet.",
} as const;
