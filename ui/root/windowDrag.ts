// Window dragging: regions of the page marked with the shell's drag attribute
// move the window when pressed anywhere but on a control inside them. The
// shell's own page script already handles a press (and a double press) on the
// marked element itself, so that case is left to it.
export const windowDragAttribute = "data-pelmora-drag-region";

export const dragExcludedSelector = 'button, a, input, textarea, select, [role="button"], [contenteditable="true"]';

/** The part of a mouse-down event the rule reads. */
export interface DragPress {
  button: number;
  detail: number;
  target: EventTarget | null;
}

/** Whether a press should start moving the window. */
export function startsWindowDrag(press: DragPress): boolean {
  if (press.button !== 0 || press.detail > 1) return false;
  const target = press.target;
  if (typeof HTMLElement === "undefined" || !(target instanceof HTMLElement)) return false;
  if (target.closest(dragExcludedSelector)) return false;
  if (target.hasAttribute(windowDragAttribute)) return false;
  return target.closest(`[${windowDragAttribute}]`) !== null;
}
