// The shell's React pieces: the capabilities hook and the shortcut sheet.
export { useCapabilities } from "./useCapabilities";
export { ShortcutsModal } from "./ShortcutsModal";
