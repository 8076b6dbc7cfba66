import { describe, expect, it } from "vitest";
import type { ChimeAudioContext } from "./chime";
import { createChimePlayer } from "./chime";
import { completionToastText, createCompletionFeedback } from "./completionFeedback";

// Timers that only run when the test advances the clock.
function manualTimers() {
  let now = 0;
  let pending: { at: number; run: () => void; id: number }[] = [];
  let nextId = 0;
  return {
    set: (run: () => void, ms: number) => {
      const id = nextId++;
      pending.push({ at: now + ms, run, id });
      return id;
    },
    clear: (id: unknown) => {
      pending = pending.filter((timer) => timer.id !== id);
    },
    advance(ms: number) {
      now += ms;
      const due = pending.filter((timer) => timer.at <= now);
      pending = pending.filter((timer) => timer.at > now);
      due.forEach((timer) => timer.run());
    },
  };
}

function setup(soundEnabled = true) {
  const toasts: string[] = [];
  let chimes = 0;
  const timers = manualTimers();
  const celebrate = createCompletionFeedback({
    showToast: (text) => toasts.push(text),
    playChime: () => chimes++,
    soundEnabled: () => soundEnabled,
    timers,
  });
  return { celebrate, toasts, timers, chimes: () => chimes };
}

describe("completion feedback", () => {
  it("counts a burst in the toast and chimes once for it", () => {
    const { celebrate, toasts, timers, chimes } = setup();
    celebrate("Call the bank");
    timers.advance(1_000);
    celebrate("Buy milk");
    timers.advance(1_400);
    celebrate("Pay rent");
    expect(toasts).toEqual(["Call the bank", "2 tasks done", "3 tasks done"]);
    expect(chimes()).toBe(1);

    timers.advance(1_500);
    celebrate("Next burst");
    expect(toasts.at(-1)).toBe("Next burst");
    expect(chimes()).toBe(2);
  });

  it("shows the toast without a sound when the sound is off", () => {
    const { celebrate, toasts, chimes } = setup(false);
    celebrate("Quiet");
    expect(toasts).toEqual(["Quiet"]);
    expect(chimes()).toBe(0);
  });

  it.each([
    ["x".repeat(60), "x".repeat(60)],
    ["x".repeat(61), `${"x".repeat(57)}…`],
    [`${"a".repeat(56)}  ${"b".repeat(10)}`, `${"a".repeat(56)}…`],
    ["   ", "Task done"],
  ])("shows %s as %s", (text, shown) => {
    expect(completionToastText(1, text)).toBe(shown);
  });
});

describe("chime", () => {
  function fakeContext(state = "running") {
    const log: string[] = [];
    const context: ChimeAudioContext = {
      currentTime: 10,
      state,
      destination: "speakers",
      resume: async () => void log.push("resume"),
      createOscillator: () => ({
        type: "",
        frequency: { value: 0 },
        connect: () => undefined,
        start(when) {
          log.push(`start ${this.type} ${this.frequency.value} at ${when}`);
        },
        stop: (when) => void log.push(`stop at ${when.toFixed(2)}`),
      }),
      createGain: () => ({
        gain: {
          setValueAtTime: () => undefined,
          linearRampToValueAtTime: (value, time) => log.push(`ramp to ${value} at ${time.toFixed(3)}`),
          exponentialRampToValueAtTime: (value, time) => log.push(`fade to ${value} at ${time.toFixed(2)}`),
        },
        connect: () => undefined,
      }),
    };
    return { context, log };
  }

  it("plays two triangle tones on one output made once and resumed when suspended", () => {
    const { context, log } = fakeContext("suspended");
    let made = 0;
    const play = createChimePlayer(() => {
      made++;
      return context;
    });
    play();
    expect(log).toEqual([
      "resume",
      "ramp to 0.15 at 10.015",
      "fade to 0.001 at 10.12",
      "start triangle 659.25 at 10",
      "stop at 10.17",
      "ramp to 0.15 at 10.105",
      "fade to 0.001 at 10.26",
      "start triangle 987.77 at 10.09",
      "stop at 10.31",
    ]);
    play();
    expect(made).toBe(1);
  });

  it("swallows audio failures", () => {
    const play = createChimePlayer(() => {
      throw new Error("no audio device");
    });
    expect(() => play()).not.toThrow();
  });
});
