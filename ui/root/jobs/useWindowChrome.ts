// The window's chrome as the page handles it: dragging by the marked regions,
// and the "is-fullscreen" class that the style sheet reads.
import { useEffect } from "react";
import type { RootServices } from "../services";
import { startsWindowDrag } from "../windowDrag";

export function useWindowDrag(services: RootServices): void {
  useEffect(() => {
    const onMouseDown = (event: MouseEvent) => {
      if (!startsWindowDrag(event)) return;
      event.preventDefault();
      services.startDragging().catch(() => {});
    };
    document.addEventListener("mousedown", onMouseDown);
    return () => document.removeEventListener("mousedown", onMouseDown);
  }, [services]);
}

export function useFullscreenClass(services: RootServices): void {
  useEffect(() => {
    if (!services.isDesktopApp()) return;
    const root = document.documentElement;
    let mounted = true;
    let unlisten: (() => void) | undefined;
    const update = () => {
      services
        .isFullscreen()
        .then((fullscreen) => {
          if (mounted) root.classList.toggle("is-fullscreen", fullscreen);
        })
        .catch(() => {});
    };
    update();
    services
      .onResized(update)
      .then((remove) => {
        if (mounted) unlisten = remove;
        else remove();
      })
      .catch(() => {});
    return () => {
      mounted = false;
      unlisten?.();
      root.classList.remove("is-fullscreen");
    };
  }, [services]);
}
