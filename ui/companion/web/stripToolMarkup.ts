// Some models type tool-call markup into their reply text instead of making
// the call. It would never run, so it is removed before the reply is shown
// or read aloud; an unclosed span runs to the end of the text.

const functionCallsSpan = /<function_calls>[\s\S]*?(?:<\/function_calls>|$)/g;
const invokeSpan = /<invoke\b[\s\S]*?(?:<\/invoke>|$)/g;

export function stripToolMarkup(reply: string): string {
  if (!reply.includes("<function_calls>") && !reply.includes("<invoke")) return reply;
  return reply
    .replace(functionCallsSpan, "")
    .replace(invokeSpan, "")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}
