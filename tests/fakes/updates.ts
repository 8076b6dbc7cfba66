// A fake of the maker's download host: the update manifest "/updater.json"
// and the artefacts it points to under "/download/NAME". The manifest is
// whatever the test sets; releaseManifest builds the usual one. Without a
// manifest the host answers 404, as before the first release.
import { FakeServer } from "./base";

export interface ReleaseArtefact {
  /** The platform the artefact is for, such as "linux-x86_64". */
  platform: string;
  /** A file name served under "/download/". */
  file: string;
  /** The detached signature text of the file, as the updater checks it. */
  signature: string;
}

export interface Release {
  version: string;
  notes?: string;
  /** ISO 8601 publication time. */
  published?: string;
  artefacts: ReleaseArtefact[];
}

/** The manifest of one release, its artefact URLs under the given base URL. */
export function releaseManifest(release: Release, base: string): Record<string, unknown> {
  return {
    version: release.version,
    notes: release.notes ?? "",
    published: release.published ?? "2025-01-01T00:00:00Z",
    artefacts: release.artefacts.map((artefact) => ({
      platform: artefact.platform,
      url: `${base}/download/${encodeURIComponent(artefact.file)}`,
      signature: artefact.signature,
    })),
  };
}

export interface UpdatesFakeConfig {
  /** The manifest as JSON or text; "{base}" in text or string values becomes the fake's base URL. */
  manifest?: unknown;
  /** Artefact bytes by file name, Base64-encoded. */
  artefacts?: Record<string, string>;
}

function substituteBase(value: unknown, base: string): unknown {
  if (typeof value === "string") return value.replaceAll("{base}", base);
  if (Array.isArray(value)) return value.map((item) => substituteBase(item, base));
  if (typeof value === "object" && value !== null) {
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, substituteBase(item, base)]));
  }
  return value;
}

export class UpdatesFake extends FakeServer {
  private manifest: string | undefined;
  private readonly artefacts = new Map<string, Uint8Array>();

  constructor() {
    super("updates");
    this.route("GET", "/updater.json", () =>
      this.manifest === undefined
        ? { status: 404, json: { error: "No release published." } }
        : { headers: { "Content-Type": "application/json" }, body: this.manifest },
    );
    this.route("GET", "/download/:file", (request) => {
      const bytes = this.artefacts.get(request.params.file ?? "");
      return bytes
        ? { headers: { "Content-Type": "application/octet-stream" }, body: bytes }
        : { status: 404, json: { error: "No such file." } };
    });
  }

  /** Serves a manifest: an object as JSON, a text as it is ("{base}" substituted in both). */
  setManifest(manifest: unknown): this {
    const resolved = substituteBase(manifest, this.base);
    this.manifest = typeof resolved === "string" ? resolved : JSON.stringify(resolved);
    return this;
  }

  /** Publishes a release: its artefacts and the manifest that points to them. */
  publish(release: Release, files: Record<string, Uint8Array>): this {
    for (const [file, bytes] of Object.entries(files)) this.setArtefact(file, bytes);
    return this.setManifest(releaseManifest(release, this.base));
  }

  setArtefact(file: string, bytes: Uint8Array): this {
    this.artefacts.set(file, bytes);
    return this;
  }

  /** Withdraws the manifest (404 again). */
  clearManifest(): this {
    this.manifest = undefined;
    return this;
  }

  override configure(options: unknown): void {
    const config = (options ?? {}) as UpdatesFakeConfig;
    for (const [file, base64] of Object.entries(config.artefacts ?? {})) {
      this.setArtefact(file, Buffer.from(base64, "base64"));
    }
    if (config.manifest !== undefined) this.setManifest(config.manifest);
  }

  override reset(): void {
    super.reset();
    this.manifest = undefined;
    this.artefacts.clear();
  }
}
