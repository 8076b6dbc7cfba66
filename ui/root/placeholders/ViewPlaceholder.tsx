// The plain stand-ins for views that other parts of the web UI will deliver:
// each names the view it stands for, so the layout around it is complete and
// the flows that open and close it can be used already.
import { useEffect, type ReactNode } from "react";

interface PlaceholderProps {
  /** The component this stands in for, for tests and the end-to-end driver. */
  view: string;
  title: string;
  className?: string;
  children?: ReactNode;
  /** What the stand-in shows, such as the side panel's view, for tests and the end-to-end driver. */
  detail?: string;
  /** Further inputs made visible as data attributes. */
  data?: Record<`data-${string}`, string>;
}

export function ViewPlaceholder({ view, title, className, children, detail, data }: PlaceholderProps) {
  return (
    <section
      className={`placeholder ${className ?? ""}`}
      data-placeholder={view}
      data-detail={detail}
      aria-label={title}
      {...data}
    >
      <h2 className="placeholder-title">{title}</h2>
      {children}
    </section>
  );
}

interface OverlayPlaceholderProps {
  view: string;
  title: string;
  onClose: () => void;
  children?: ReactNode;
  /** Stacking level above the settings window for dialogs drawn over it. */
  raised?: boolean;
}

/** An overlay stand-in: a scrim with a small card; Escape, the scrim and "Close" close it. */
export function OverlayPlaceholder({ view, title, onClose, children, raised }: OverlayPlaceholderProps) {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      // The press ends here, so that a window below does not close as well.
      event.preventDefault();
      event.stopImmediatePropagation();
      onClose();
    };
    // Capture phase: an overlay opened above another sees the press first.
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [onClose]);

  return (
    <div className={`scrim ${raised ? "scrim-raised" : ""}`} onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="placeholder placeholder-dialog"
        data-placeholder={view}
        onClick={(event) => event.stopPropagation()}
      >
        <h2 className="placeholder-title">{title}</h2>
        {children}
        <button type="button" className="button-quiet" onClick={onClose}>
          Close
        </button>
      </div>
    </div>
  );
}
