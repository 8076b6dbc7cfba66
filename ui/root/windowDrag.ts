// Window dragging: regions of the page marked with the drag attribute move the
// window when pressed anywhere but on a control inside them. The Linux shell
// has no handling of its own for marked elements, so a press on the marked
// element itself starts the drag here as well.
export const windowDragAttribute = "data-window-drag-region";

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
  return target.closest(`[${windowDragAttribute}]`) !== null;
}
