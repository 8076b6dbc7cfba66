// The view hook over getCapabilities: a view renders at once with what is
// known and again when the first answer arrives.
import { useEffect, useState } from "react";
import { cachedCapabilities, defaultCapabilities, getCapabilities, type Capabilities } from "./capabilities";

export function useCapabilities(): Capabilities {
  const [capabilities, setCapabilities] = useState<Capabilities>(() => cachedCapabilities() ?? defaultCapabilities);
  useEffect(() => {
    let shown = true;
    void getCapabilities().then((answer) => {
      if (shown) setCapabilities(answer);
    });
    return () => {
      shown = false;
    };
  }, []);
  return capabilities;
}
