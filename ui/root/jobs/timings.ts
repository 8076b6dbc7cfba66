// The periods of the root view's background jobs.
export const minuteMs = 60_000;
export const launchUpdateCheckDelayMs = 8_000;
export const updateCheckIntervalMs = 60 * minuteMs;
export const heartbeatIntervalMs = 60 * minuteMs;
export const sourceRefreshIntervalMs = 15 * minuteMs;
export const dailySetupReminderIntervalMs = 15 * minuteMs;
