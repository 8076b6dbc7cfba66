// The notice about Apple sources that could not be read after a save, fixed
// at the bottom centre of the window until dismissed or replaced.
export function SourceNotice({ text, onDismiss }: { text: string; onDismiss: () => void }) {
  return (
    <div className="source-notice" role="status">
      <p>{text}</p>
      <button type="button" className="source-notice-dismiss" aria-label="Dismiss source notice" onClick={onDismiss}>
        ✕
      </button>
    </div>
  );
}
