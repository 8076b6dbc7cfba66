// The sidebar's navigation entries, in order. "journal" opens the notebook
// workspace; the other five are the side panel's views.
import { BookOpen, Brain, CalendarDays, ChartColumn, FolderOpen, LayoutGrid, type LucideIcon } from "lucide-react";
import { todayShortcutLabel } from "../../shell";
import type { NavView } from "../layout";

export interface NavEntry {
  label: string;
  view: NavView;
  Icon: LucideIcon;
  tooltip?: string;
}

export const navViews: readonly NavEntry[] = [
  { label: "Today", view: "today", Icon: CalendarDays, tooltip: `Today (${todayShortcutLabel})` },
  { label: "Week", view: "week", Icon: LayoutGrid },
  { label: "Projects", view: "projects", Icon: FolderOpen },
  { label: "Journal", view: "journal", Icon: BookOpen },
  { label: "Mind", view: "mind", Icon: Brain },
  { label: "Insights", view: "insights", Icon: ChartColumn },
];
