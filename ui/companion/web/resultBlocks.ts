// The blocks in which tool results and failures go back to the model. Each
// opens with a second-level heading; the tool loop collects them and sends
// them inside the tool-results fence.

export function fetchedPageBlock(address: string, text: string): string {
  return `## Fetched Page\n\nURL: ${address}\n\n${text}`;
}

export function localFileBlock(path: string, text: string): string {
  return `## Local File\n\nPath: ${path}\n\n${text}`;
}

export function notebookNoteBlock(displayPath: string, content: string): string {
  return `## Notebook Note\n\nPath: ${displayPath}\n\n${content}`;
}

export function feedbackSentBlock(): string {
  return "## Feedback Sent\n\n✓ The feedback was delivered to the app's makers: the send_feedback call succeeded. Confirm this warmly to the user in one short sentence, then continue. Do not send the same feedback again this turn.";
}

export const retryableToolErrorAdvice =
  "If the error suggests a fixable mistake (like a wrong path), you may try the tool once more with a corrected input. Otherwise, don't retry.";
export const finalToolErrorAdvice = "That tool is unavailable for the rest of this turn — do not call it again.";

export function toolErrorBlock(tool: string, argument: string, message: string, retryable = false): string {
  const advice = retryable ? retryableToolErrorAdvice : finalToolErrorAdvice;
  return `## Tool Error\n\nYour ${tool} call for "${argument}" just failed with: ${message}\n\n${advice} Briefly tell the user it didn't work in plain language (no error codes), then continue helping with everything else in their message.`;
}
