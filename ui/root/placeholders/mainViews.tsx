// Stand-ins for the chat view, the notebook workspace and side panel, and the
// onboarding. They take the inputs of the views they stand for, so the root
// view wires them as it will wire the real ones.
import type { NotebookTask } from "../../notebook";
import type { Settings } from "../../shell";
import type { FocusSignal, NotebookIndexLike, WorkspaceMode } from "../neighbours";
import type { DailyReply, NavView } from "../layout";
import { useRootServices } from "../services";
import { ViewPlaceholder } from "./ViewPlaceholder";

export interface ChatViewProps {
  settings: Settings;
  notebookVersion: number;
  companion: string;
  pendingChatTask: NotebookTask | null;
  pendingDailyReply: DailyReply | null;
  pendingRecalibration: boolean;
  notebookIndex: NotebookIndexLike | null;
  focusSignal: FocusSignal | null;
  dailySetupStale: boolean;
  onOpenSettings: () => void;
  onNotebookWrite: () => void;
  onImportPaste: (markdown: string) => void;
  onPendingChatTaskConsumed: () => void;
  onDailyReplyConsumed: () => void;
  onRecalibrationConsumed: () => void;
  onFocusChange: (signal: FocusSignal | null) => void;
  onRunDailySetup: () => void;
  onDismissStale: () => void;
}

export function ChatView(props: ChatViewProps) {
  return (
    <ViewPlaceholder
      view="ChatView"
      title="Chat"
      className="placeholder-main"
      detail={props.companion}
      data={{ "data-daily-setup-stale": String(props.dailySetupStale) }}
    >
      <p className="placeholder-note">The conversation with your companion appears here.</p>
    </ViewPlaceholder>
  );
}

export interface NotebookWorkspaceProps {
  settings: Settings;
  notebookVersion: number;
  mode: WorkspaceMode;
  onModeChange: (mode: WorkspaceMode) => void;
  onLeave: () => void;
  onNotebookWrite: () => void;
}

export function NotebookWorkspace({ mode, onLeave }: NotebookWorkspaceProps) {
  return (
    <ViewPlaceholder view="NotebookWorkspace" title="Notebook" className="placeholder-workspace" detail={mode.kind}>
      <p className="placeholder-note">{mode.kind === "compose" ? "New note" : "Browsing the notebook"}</p>
      <button type="button" className="button-quiet" onClick={onLeave}>
        Back to chat
      </button>
    </ViewPlaceholder>
  );
}

const panelTitles: Record<string, string> = {
  today: "Today",
  week: "Week",
  projects: "Projects",
  mind: "Mind",
  insights: "Insights",
};

export interface NotebookPanelProps {
  settings: Settings;
  notebookVersion: number;
  activeNav: NavView;
  focusSignal: FocusSignal | null;
  revealTask: NotebookTask | null;
  onStartChat: (task: NotebookTask) => void;
  onSignalChat: (opening: string, reply: string, ritual: string) => void;
  onClose: () => void;
  onRevealConsumed: () => void;
}

export function NotebookPanel({ activeNav, onClose }: NotebookPanelProps) {
  return (
    <ViewPlaceholder
      view="NotebookPanel"
      title={`${panelTitles[activeNav] ?? activeNav} panel`}
      className="placeholder-panel"
      detail={activeNav}
    >
      <button type="button" className="button-quiet" onClick={onClose}>
        Close panel
      </button>
    </ViewPlaceholder>
  );
}

export interface OnboardingProps {
  settings: Settings;
  onComplete: (settings: Settings, companion: string) => void;
}

/** Finishing saves what the real flow saves last, so the main layout can be reached. */
export function Onboarding({ onComplete }: OnboardingProps) {
  const services = useRootServices();
  const finish = () => {
    services.saveSettings({ onboardingComplete: true });
    onComplete(services.getSettings(), "journal");
  };
  return (
    <ViewPlaceholder view="Onboarding" title="Welcome to Pelmora" className="placeholder-onboarding">
      <p className="placeholder-note">The first-run conversation appears here.</p>
      <button type="button" className="button-filled" onClick={finish}>
        Finish onboarding
      </button>
    </ViewPlaceholder>
  );
}
