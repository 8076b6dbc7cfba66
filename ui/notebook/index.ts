// The notebook model: plain markdown notes in a folder the user owns. Every
// function that touches files takes a NotebookFs; the app gets one from
// `notebookFileAccess`, tests and the CLI from fileAccess/nodeFileAccess.

export type { FileBackend, FileEditIo, NotebookDirEntry, NotebookFs } from "./fileAccess/fileAccess";
export { asError, failureText } from "./fileAccess/fileAccess";
export { serialiseWrites } from "./fileAccess/serialisedFs";
export type { KeyValueStorage, StoredNote } from "./fileAccess/browserNoteStore";
export { browserFilesKey, browserFoldersKey, createBrowserNoteStore } from "./fileAccess/browserNoteStore";
export { hostFileAccess, notebookFileAccess, resolveDefaultNotebookHome } from "./fileAccess/hostFileAccess";

export {
  addDays,
  dayRolloverHour,
  daysBetween,
  isCalendarDate,
  isoWeekNumber,
  isoWeekYear,
  localDate,
  logicalDay,
  parseLocalDate,
  upcomingWeekStart,
  weekStart,
} from "./dates/dates";

export type { FrontmatterMeta } from "./folder/frontmatter";
export { parseFrontmatter, stripFrontmatter } from "./folder/frontmatter";
export type { DocumentKind, JournalEntry, ScoredDocument } from "./folder/documents";
export {
  appNoteNames,
  documentKind,
  documentKindByType,
  documentScore,
  hasProse,
  journalEntries,
  journalEntry,
  noteTitleAndBody,
  sortJournalEntries,
  systemFolders,
} from "./folder/documents";
export type { NoteFile } from "./folder/listing";
export { ignoredFiles, ignoredFolders, listMarkdownFiles, listNotebookFiles, listSubfolders } from "./folder/listing";
export type { NoteText } from "./folder/notes";
export {
  appendToNote,
  createNoteFolder,
  isJournalFolder,
  listJournalFolders,
  loadJournalEntries,
  moveNote,
  readAllNotes,
  saveNote,
  writeNote,
} from "./folder/notes";
export { isSafeRelativePath, joinPath, usableRoots } from "./folder/paths";
export type { StarterFile } from "./folder/scaffold";
export {
  defaultNotebookHome,
  ensureNotebookScaffold,
  scaffoldFolders,
  starterFileContents,
  starterFiles,
  writeMissingStarterFiles,
} from "./folder/scaffold";
export type { ImageData } from "./folder/images";
export { imageExtensions, loadDroppedImage, readImageAsDataUrl } from "./folder/images";
export { pickAvatarImage, pickNotebookFolder } from "./folder/hostPickers";
export type { StarterNote } from "./starter/noteFile";
export { defaultSkillFiles, dreamCacheTriggers } from "./starter/skills";
export { defaultHatFiles } from "./starter/hats";

export type { TaskStatus } from "./tasks/taskLine";
export { completeTaskLine, doneDateOf, newTaskId, reopenTaskLine, taskIdOf } from "./tasks/taskLine";
export { normalizeTaskText, taskDisplayText, truncateAtWord } from "./tasks/taskText";
export type { NotebookTask } from "./tasks/extract";
export { dedupeTasks, extractTasks, headingClass, taskDedupeKey, taskTypeWeights } from "./tasks/extract";
export { parseTaskDate } from "./tasks/taskDate";
export { hasOpenTwin, hasRecentDoneTwin } from "./tasks/twins";
export type { MatchReach } from "./tasks/complete";
export {
  alreadyCheckedOffMessage,
  markTaskDoneAnywhere,
  markTaskDoneAt,
  markTaskDoneInFile,
  markTaskDoneInText,
} from "./tasks/complete";
export { reopenTaskAnywhere, reopenTaskInFile, reopenTaskInText } from "./tasks/reopen";
export type { CaptureResult } from "./tasks/inbox";
export { captureToInbox, fileCompletedInboxTasks, inboxDueLabel, inboxPath, insertUnderHeading } from "./tasks/inbox";
export { backfillTaskIds } from "./tasks/backfill";
export type { AllTasks } from "./tasks/allTasks";
export { extractAllTasks } from "./tasks/allTasks";

export type { FocusBucket, FocusFlag, FocusItem } from "./plan/focusLine";
export { focusBuckets, focusFlags, focusItemFromLine, focusLineText, parseFocusLine } from "./plan/focusLine";
export type { DailyPlan, DailyPlanSource } from "./plan/dailyPlan";
export { committedPlanNote, dailyPlanPath, parseDailyPlan, renderDailyPlan } from "./plan/dailyPlan";

export type { Followup } from "./followups/followups";
export {
  checkInFollowup,
  dueFollowups,
  loadFollowups,
  maxDueFollowups,
  parseCadence,
  parseFollowup,
} from "./followups/followups";
export { habitNotePath, habitStreak } from "./followups/habits";

export type { CalendarEvent, NowContext } from "./planning/schedule";
export {
  clockLabel,
  defaultTaskMinutes,
  nowContext,
  rememberCalendarEvents,
  scheduleNowBlock,
  taskMinutes,
  tasksThatFit,
} from "./planning/schedule";
export type { CategoryAssignment, TaskClassifier } from "./planning/categories";
export {
  categoryKeywords,
  classifyTaskCategories,
  defaultCategories,
  guessCategory,
  loadCategories,
  parseCategoryList,
  writeTaskCategories,
} from "./planning/categories";
export type { CompletionInsights } from "./planning/insights";
export { completionInsights } from "./planning/insights";

export type { CompletionFeedbackDeps } from "./feedback/completionFeedback";
export {
  burstWindowMs,
  completionToastText,
  createCompletionFeedback,
  toastFadeIn,
  toastFadeOut,
  toastLifeMs,
} from "./feedback/completionFeedback";
export type { ChimeAudioContext } from "./feedback/chime";
export { chimeTones, createChimePlayer, playChimeOn } from "./feedback/chime";
