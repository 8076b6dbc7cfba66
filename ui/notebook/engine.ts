// The planning and context engine over the notebook model: what the companion
// reads (notebook context, note reads, the relevance index), what needs the
// user's attention (rituals, health signals and their dismissals), the search,
// and the planning of the day. Like the model, every function that touches
// files takes a NotebookFs.

export type { LoadedTasks, TopDocuments } from "./context/loaders";
export { loadTasks, loadTopDocuments, openTasks, taskCount, topNoteCount } from "./context/loaders";
export type { ContextFile, NotebookContext } from "./context/notebookContext";
export {
  buildNotebookContext,
  contextCharsInAll,
  contextCharsPerNote,
  contextSeparator,
  emptyNotebookContext,
} from "./context/notebookContext";
export type { NotePathCheck } from "./context/notePath";
export { validateNotePath } from "./context/notePath";
export type { NoteRead, NoteReadServices } from "./context/readNote";
export { noteReadCharLimit, readNotebookNote, truncationNotice } from "./context/readNote";

export type { HealthSignal, SignalKind, SignalSeverity } from "./rituals/signals";
export { knownSignalKinds, latestWeeklyDoc, notebookHealthSignals } from "./rituals/signals";
export { signalActionLabel, signalChatPrompt, signalOffers, signalRitual, signalTaskText } from "./rituals/signalTexts";
export type { RitualKind } from "./rituals/ritualChoice";
export { isWeeklyWindow, suggestedRitual } from "./rituals/ritualChoice";
export type { RitualBlockOptions } from "./rituals/ritualBlocks";
export {
  dueCheckinsBlock,
  dueCheckinsLines,
  healthNoticeBlock,
  ritualBlock,
  ritualOpener,
  weeklyNotePath,
} from "./rituals/ritualBlocks";
export { carriedOverSection, recalibrationPrompt, weekCompletions } from "./rituals/weeklyReview";
export type { DismissalEventSource } from "./rituals/dismissals";
export {
  currentWeekKey,
  dismissalWeekKey,
  dismissedSignalsKey,
  dismissSignal,
  isSignalDismissed,
  loadDismissals,
  normalizeDismissalKey,
  saveDismissals,
  signalDismissalKey,
  signalDismissalsEvent,
  upcomingWeekKey,
  watchSignalDismissals,
} from "./rituals/dismissals";

export type { ContextBudget, SearchHit } from "./relevance/notebookIndex";
export { NotebookIndex } from "./relevance/notebookIndex";
export type { IndexEntry } from "./relevance/indexEntry";
export { buildEntry } from "./relevance/indexEntry";
export { indexStopWords, indexTokens } from "./relevance/tokens";
export type { FocusSignal } from "./relevance/focusSignal";
export { focusWithPriorities } from "./relevance/focusSignal";
export { parseProjectPriorities, projectPrioritiesNoteName } from "./relevance/projectPriorities";
export type { IndexKeeper } from "./relevance/indexKeeper";
export { createIndexKeeper } from "./relevance/indexKeeper";

export type { SearchDocument, SearchSurface } from "./search/searchDocument";
export { searchDocument, searchDocuments, surfaceLabels } from "./search/searchDocument";
export type { HighlightRange, SearchResult, SearchSnippet } from "./search/searchNotebook";
export {
  highlightRanges,
  lineSnippet,
  matchRank,
  minimumQueryLength,
  searchDebounceMs,
  searchNotebook,
  searchResultLimit,
} from "./search/searchNotebook";
export type { SearchDocumentLoader } from "./search/searchCache";
export { createSearchDocumentCache, loadSearchDocuments } from "./search/searchCache";

export type {
  DaySetupInputs,
  DaySetupPlan,
  DaySetupProvenance,
  DaySetupSource,
  FocusPick,
  GoalSummary,
  SetupStepId,
  SourcesSummary,
} from "./daysetup/types";
export { setupSteps } from "./daysetup/types";
export { setupDateLabel, twelveHourTime } from "./daysetup/dayLabels";
export {
  adminPattern,
  blockedPattern,
  focusBucketFor,
  isPastDated,
  staleTaskDays,
  taskFlags,
} from "./daysetup/taskFlags";
export { goalNotePath, parseGoalNote } from "./daysetup/goalNote";
export {
  buildDaySetupPlan,
  classifyFocus,
  mergeDuplicateTasks,
  onYourPlateLine,
  prioritizeTasks,
  taskDoctor,
} from "./daysetup/buildPlan";
export { closingForDay, dailyOpeningPrompt, openingClosings } from "./daysetup/openingPrompt";
export {
  dismissedTasksKey,
  firstUndismissed,
  isTaskDismissed,
  legacyTaskKey,
  matchFocusTasks,
  taskKey,
} from "./daysetup/taskKeys";
export type { GatherOptions } from "./daysetup/gather";
export {
  emptyDaySetupInputs,
  gatherDaySetupInputs,
  isEmptyDay,
  isNotebookProvenance,
  readTodaysDailyPlan,
  resolveDaySetupSource,
} from "./daysetup/gather";
export { demoDaySetupInputs } from "./daysetup/demoDay";
export type { ReplyBuffer } from "./daysetup/replyBuffer";
export { replyBuffer } from "./daysetup/replyBuffer";
export { planTextKeepingDone, writeDailyPlan } from "./daysetup/planFile";
export type { StepResultOptions } from "./daysetup/stepResults";
export { appleSourcesUnavailableMessage, daySetupStepResults } from "./daysetup/stepResults";
