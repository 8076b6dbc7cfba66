// The root view's key listener, installed only while the main layout is shown
// and no overlay or dialog is open.
import { useEffect, type RefObject } from "react";
import { rootKeyAction, type RootKeyAction, type RootKeyContext } from "../keyboard";

export function useRootKeyboard(
  enabled: boolean,
  context: RefObject<RootKeyContext>,
  act: RefObject<(action: RootKeyAction) => void>,
): void {
  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const action = rootKeyAction(event, context.current);
      if (!action) return;
      event.preventDefault();
      act.current(action);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [enabled, context, act]);
}
