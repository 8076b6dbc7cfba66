// The root view's answer to a key press: Escape for the notebook workspace,
// then the shortcuts that change the layout. The chat view answers "new-chat"
// and "summarize" itself.
import { shortcutForKey, type ShortcutKeyEvent } from "../shell";

export type RootKeyAction =
  | { kind: "leave-workspace" }
  | { kind: "settings" }
  | { kind: "today" }
  | { kind: "cheat-sheet" }
  | { kind: "search" }
  | { kind: "companion"; id: string };

export interface RootKeyContext {
  workspaceOpen: boolean;
  /** The ids of the sidebar's companion list, in order. */
  companionIds: readonly string[];
}

/** What the press asks of the root view; undefined leaves it, default action included, alone. */
export function rootKeyAction(event: ShortcutKeyEvent, context: RootKeyContext): RootKeyAction | undefined {
  if (event.key === "Escape" && context.workspaceOpen) return { kind: "leave-workspace" };
  const shortcut = shortcutForKey(event);
  switch (shortcut?.kind) {
    case "settings":
    case "today":
    case "cheat-sheet":
    case "search":
      return { kind: shortcut.kind };
    case "companion": {
      const id = context.companionIds[shortcut.index ?? -1];
      return id === undefined ? undefined : { kind: "companion", id };
    }
    default:
      return undefined;
  }
}
