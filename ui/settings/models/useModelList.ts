// A provider's model list for the pending mode and key. Every change starts a
// new request; an answer that comes after a newer change or after the window
// closed is dropped (the request itself runs on). While the source is not
// active the list is empty.
import { useEffect, useState } from "react";
import type { ModelOption } from "./modelLists";

export function useModelList(
  active: boolean,
  key: string,
  load: (key: string) => Promise<ModelOption[]>,
): ModelOption[] {
  const [answer, setAnswer] = useState<ModelOption[]>([]);
  useEffect(() => {
    if (!active) return;
    let current = true;
    void load(key).then((list) => {
      if (current) setAnswer(list);
    });
    return () => {
      current = false;
    };
    // The loader is fixed for the window's life; only the mode and the key start a request.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [active, key]);
  return active ? answer : [];
}
