// Stand-ins for the daily setup, the search, the Companions dialog and the
// "Start fresh" dialog, with the inputs of the views they stand for.
import type { NotebookTask } from "../../notebook";
import type { Settings } from "../../shell";
import type { SearchResult } from "../neighbours";
import { OverlayPlaceholder } from "./ViewPlaceholder";

export interface DailySetupOverlayProps {
  settings: Settings;
  companion: string;
  onClose: () => void;
  onStartChat: (task: NotebookTask) => void;
  onReply: (opening: string, reply: string, ritual: string) => void;
  onNotebookWrite: () => void;
}

export function DailySetupOverlay({ onClose }: DailySetupOverlayProps) {
  return <OverlayPlaceholder view="DailySetupOverlay" title="Set up my day" onClose={onClose} />;
}

export interface SearchOverlayProps {
  settings: Settings;
  notebookVersion: number;
  onClose: () => void;
  onOpenResult: (result: SearchResult) => void;
}

export function SearchOverlay({ onClose }: SearchOverlayProps) {
  return <OverlayPlaceholder view="SearchOverlay" title="Search your notebook" onClose={onClose} />;
}

export interface CompanionsDialogProps {
  settings: Settings;
  companion: string;
  onSelectCompanion: (id: string) => void;
  onSave: (settings: Settings) => void;
  onClose: () => void;
  onOpenTechnicalSettings: () => void;
}

export function CompanionsDialog({ onClose }: CompanionsDialogProps) {
  return <OverlayPlaceholder view="CompanionsDialog" title="Companions" onClose={onClose} />;
}

export interface StartFreshDialogProps {
  orvelHome: string;
  onClose: () => void;
  onDone: () => void;
}

export function StartFreshDialog({ onClose }: StartFreshDialogProps) {
  return <OverlayPlaceholder view="StartFreshDialog" title="Start fresh" onClose={onClose} raised />;
}
