// The platform mark on the document, which the style sheet reads: inside the
// desktop shell it follows the user agent; a plain browser page counts as
// "macos".
import { isDesktopApp } from "../shell";

export type PlatformMark = "windows" | "macos" | "linux";

export function detectPlatform(userAgent: string, desktop: boolean): PlatformMark {
  if (!desktop) return "macos";
  if (/windows/i.test(userAgent)) return "windows";
  if (/mac/i.test(userAgent)) return "macos";
  return "linux";
}

export function applyPlatformAttribute(doc: Document = document): PlatformMark {
  const platform = detectPlatform(typeof navigator === "undefined" ? "" : navigator.userAgent, isDesktopApp());
  doc.documentElement.setAttribute("data-platform", platform);
  return platform;
}
