// The settings window's and the onboarding's view of a local model server:
// its model list (moving the endpoint to a default server that has models
// when the given one has none) and whether the chosen model can call tools.
// Each answer is kept with the inputs it was asked for, so an answer that
// arrives after the inputs changed is never shown.
import { useEffect, useRef, useState } from "react";
import { findLocalModels, localModelSupportsTools } from "../providers/localServers";

export interface LocalModelsState {
  models: string[];
  checking: boolean;
}

interface ModelsAnswer {
  /** The endpoints the answer holds for: the one asked, and the one switched to. */
  endpoints: string[];
  models: string[];
}

export function useLocalModels(
  active: boolean,
  endpoint: string,
  setEndpoint: (endpoint: string) => void,
): LocalModelsState {
  const [answer, setAnswer] = useState<ModelsAnswer | undefined>(undefined);
  // The caller may hand a new setter on every render; that must not restart the search.
  const setter = useRef(setEndpoint);
  useEffect(() => {
    setter.current = setEndpoint;
  });
  const asked = active ? endpoint : "";

  useEffect(() => {
    if (asked === "") return;
    let current = true;
    void findLocalModels(asked).then((found) => {
      if (!current) return;
      const endpoints = found.switchTo === undefined ? [asked] : [asked, found.switchTo];
      setAnswer({ endpoints, models: found.models });
      if (found.switchTo !== undefined) setter.current(found.switchTo);
    });
    return () => {
      current = false;
    };
  }, [asked]);

  if (asked === "") return { models: [], checking: false };
  if (!answer?.endpoints.includes(asked)) return { models: [], checking: true };
  return { models: answer.models, checking: false };
}

/** Whether the local model can call tools; undefined while unknown (inactive, unset or probing). */
export function useLocalToolSupport(active: boolean, endpoint: string, model: string): boolean | undefined {
  const [answer, setAnswer] = useState<{ key: string; supported: boolean } | undefined>(undefined);
  const key = active && endpoint !== "" && model !== "" ? `${endpoint}|${model}` : "";

  useEffect(() => {
    if (key === "") return;
    let current = true;
    void localModelSupportsTools(endpoint, model).then((supported) => {
      if (current) setAnswer({ key, supported });
    });
    return () => {
      current = false;
    };
  }, [key, endpoint, model]);

  return key !== "" && answer?.key === key ? answer.supported : undefined;
}
