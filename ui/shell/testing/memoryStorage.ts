// An in-memory local storage for tests, which can also refuse every access.
export class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  /** When set, every access throws, as a refused local storage does. */
  refuse = false;
  /** How many times each key was written. */
  readonly writeCounts = new Map<string, number>();

  get length(): number {
    return this.items.size;
  }

  clear(): void {
    this.check();
    this.items.clear();
  }

  getItem(key: string): string | null {
    this.check();
    return this.items.get(key) ?? null;
  }

  key(index: number): string | null {
    this.check();
    return [...this.items.keys()][index] ?? null;
  }

  removeItem(key: string): void {
    this.check();
    this.items.delete(key);
  }

  setItem(key: string, value: string): void {
    this.check();
    this.writeCounts.set(key, (this.writeCounts.get(key) ?? 0) + 1);
    this.items.set(key, String(value));
  }

  private check(): void {
    if (this.refuse) throw new Error("The operation is insecure.");
  }
}
