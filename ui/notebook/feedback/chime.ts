// The completion chime: two triangle-wave tones on one audio output, each with
// a quick linear attack and an exponential fade.

export interface ChimeTone {
  frequency: number;
  /** Seconds after the chime starts. */
  start: number;
  /** Seconds until the tone has faded. */
  duration: number;
}

export const chimeTones: ChimeTone[] = [
  { frequency: 659.25, start: 0, duration: 0.12 },
  { frequency: 987.77, start: 0.09, duration: 0.17 },
];

const peakGain = 0.15;
const attackSeconds = 0.015;
const fadeFloor = 0.001;
const stopAfterFadeSeconds = 0.05;

/** The part of the Web Audio API the chime uses. */
export interface ChimeAudioContext {
  readonly currentTime: number;
  readonly state: string;
  readonly destination: unknown;
  resume(): Promise<void>;
  createOscillator(): {
    type: string;
    frequency: { value: number };
    connect(node: unknown): unknown;
    start(when: number): void;
    stop(when: number): void;
  };
  createGain(): {
    gain: {
      setValueAtTime(value: number, time: number): unknown;
      linearRampToValueAtTime(value: number, time: number): unknown;
      exponentialRampToValueAtTime(value: number, time: number): unknown;
    };
    connect(node: unknown): unknown;
  };
}

/** Schedules both tones on the context. */
export function playChimeOn(context: ChimeAudioContext): void {
  const now = context.currentTime;
  for (const tone of chimeTones) {
    const begin = now + tone.start;
    const end = begin + tone.duration;
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = "triangle";
    oscillator.frequency.value = tone.frequency;
    gain.gain.setValueAtTime(0, begin);
    gain.gain.linearRampToValueAtTime(peakGain, begin + attackSeconds);
    gain.gain.exponentialRampToValueAtTime(fadeFloor, end);
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start(begin);
    oscillator.stop(end + stopAfterFadeSeconds);
  }
}

/**
 * A chime player over one audio output, made at the first chime and reused,
 * resumed when the page suspended it. Every audio failure is swallowed.
 */
export function createChimePlayer(makeContext: () => ChimeAudioContext): () => void {
  let context: ChimeAudioContext | undefined;
  return () => {
    try {
      context ??= makeContext();
      if (context.state === "suspended") void context.resume().catch(() => undefined);
      playChimeOn(context);
    } catch {
      // Sound is a nicety; the toast still shows.
    }
  };
}
