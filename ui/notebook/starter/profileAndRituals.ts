// The profile and ritual notes of a new notebook home.
import type { StarterNote } from "./noteFile";
import { noteText } from "./noteFile";

function aboutNote(date: string): StarterNote {
  const section = (heading: string, text: string) => [heading, "", text];
  return {
    relativePath: "Profile/about.md",
    content: noteText(
      ["type: reference", "status: active", `updated: ${date}`, "project: personal"],
      [
        "# About Me",
        "",
        "*Orvel will build this profile through our conversations.*",
        "",
        ...section("## What's on my mind", "Not shared yet."),
        "",
        ...section("## How I work", "Not shared yet."),
        "",
        ...section("## Keep in mind", "Nothing noted."),
        "",
        ...section("## Goals and habits", "Not shared yet."),
      ],
    ),
  };
}

function ritualNote(relativePath: string, date: string, title: string, lines: string[]): StarterNote {
  return { relativePath, content: noteText(["type: reference", `updated: ${date}`], [title, "", ...lines]) };
}

/** About, then the morning, evening and weekly rituals. */
export function profileAndRitualFiles(date: string): StarterNote[] {
  return [
    aboutNote(date),
    ritualNote("Rituals/morning.md", date, "# Morning Ritual", [
      "Start with the most important thing on the agenda today.",
      "Check in on anything in progress.",
      "Keep it to 2-3 minutes.",
    ]),
    ritualNote("Rituals/evening.md", date, "# Evening Wrap-up", [
      "Capture what got done.",
      "What's carrying over.",
      "One thing that would make tomorrow easier.",
    ]),
    ritualNote("Rituals/weekly.md", date, "# Weekly Review", [
      "Close last week. Set up this week.",
      "Top 2-3 priorities.",
      "Any decisions that need to be made.",
    ]),
  ];
}
