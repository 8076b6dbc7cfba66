// The fixed left column of the main window. It keeps no state of its own:
// everything comes from its inputs, every action goes back to the root view,
// except the collapse switch of the companion list, which it saves itself.
import { ChevronDown, ChevronRight, Search, Sparkles, Sunrise, X } from "lucide-react";
import { searchShortcutLabel, type Settings, type StagedUpdate } from "../../shell";
import type { NavView } from "../layout";
import { CompanionAvatar } from "../views";
import { useRootServices } from "../services";
import { windowDragAttribute } from "../windowDrag";
import { collapseTogglePatch, companionEntries, companionListCollapsed } from "./companionList";
import { navViews } from "./navViews";

export interface SidebarProps {
  settings: Settings;
  companion: string;
  onSelectCompanion: (id: string) => void;
  onOpenSettings: () => void;
  activeNav: NavView;
  surfaceOpen: boolean;
  onNavChange: (view: NavView) => void;
  onSetupDay: () => void;
  onOpenSearch: () => void;
  habitGoal: string;
  habitStreak: number;
  updateNotice: StagedUpdate | null;
  onDismissUpdate: () => void;
  onSettingsPatch: (patch: Partial<Settings>) => void;
}

const drag = { [windowDragAttribute]: "" };
// The key cap shows the first of the two search keys.
const searchKeyCap = searchShortcutLabel.split(" / ")[0];

export function Sidebar(props: SidebarProps) {
  const { settings, companion, activeNav, surfaceOpen, habitGoal, habitStreak, updateNotice } = props;
  const services = useRootServices();
  const collapsed = companionListCollapsed(settings);
  const companions = companionEntries(settings, companion);
  const longTermGoal = typeof settings.longTermGoal === "string" ? settings.longTermGoal : "";

  const toggleCollapse = () => {
    const patch = collapseTogglePatch(settings);
    services.saveSettings(patch);
    props.onSettingsPatch(patch);
  };

  return (
    <aside className="sidebar" {...drag}>
      <div className="sidebar-title" {...drag}>
        <span>Pelmora</span>
      </div>

      <div className="sidebar-actions">
        <button type="button" className="sidebar-setup" onClick={props.onSetupDay}>
          <Sunrise size={15} className="companion-soft-icon" aria-hidden="true" />
          <span>Set up my day</span>
        </button>
        <button
          type="button"
          className="sidebar-search"
          aria-label="Search your notebook"
          title={`Search your notebook (${searchShortcutLabel})`}
          onClick={props.onOpenSearch}
        >
          <Search size={14} aria-hidden="true" />
          <span>Search</span>
          <kbd className="key-cap">{searchKeyCap}</kbd>
        </button>
      </div>

      <nav className="sidebar-nav" aria-label="Notebook views" {...drag}>
        {navViews.map(({ label, view, Icon, tooltip }) => {
          const active = surfaceOpen && activeNav === view;
          return (
            <button
              key={view}
              type="button"
              className={`nav-entry ${active ? "is-active" : ""}`}
              aria-current={active ? "page" : undefined}
              title={tooltip}
              onClick={() => props.onNavChange(view)}
            >
              <Icon size={15} className="nav-icon" aria-hidden="true" />
              <span>{label}</span>
            </button>
          );
        })}
      </nav>

      <div className="sidebar-scroll">
        <button
          type="button"
          className="companion-header"
          aria-label="Toggle companion list"
          aria-expanded={!collapsed}
          onClick={toggleCollapse}
        >
          <span>Companion</span>
          {collapsed ? <ChevronRight size={11} aria-hidden="true" /> : <ChevronDown size={11} aria-hidden="true" />}
        </button>
        <ul className="companion-list">
          {companions.map((entry) => {
            const selected = entry.type === companion;
            const hidden = collapsed && !selected;
            return (
              <li
                key={entry.type}
                className={`companion-row ${hidden ? "is-collapsed" : ""}`}
                aria-hidden={hidden || undefined}
              >
                <div className="companion-row-inner" inert={hidden}>
                  <button
                    type="button"
                    className={`companion-entry ${selected ? "is-selected" : ""}`}
                    title={entry.tooltip}
                    aria-pressed={selected}
                    onClick={() => props.onSelectCompanion(entry.type)}
                  >
                    <CompanionAvatar
                      type={entry.type}
                      state="idle"
                      size={26}
                      custom={settings.customCompanions?.[entry.type] ?? null}
                    />
                    <span className="companion-name">{entry.name}</span>
                    {selected && <span className="companion-dot" aria-hidden="true" />}
                  </button>
                </div>
              </li>
            );
          })}
        </ul>

        {longTermGoal !== "" && (
          <section className="sidebar-card-block" aria-label="North star">
            <h3 className="sidebar-caption">North star</h3>
            <p className="sidebar-card">{longTermGoal}</p>
          </section>
        )}
        {habitGoal !== "" && (
          <section className="sidebar-card-block" aria-label="Working toward">
            <h3 className="sidebar-caption">Working toward</h3>
            <div className="sidebar-card">
              <p>{habitGoal}</p>
              {habitStreak > 0 && (
                <p className="habit-streak">
                  <strong>{habitStreak}</strong> day streak
                </p>
              )}
            </div>
          </section>
        )}
      </div>

      {updateNotice && (
        <div className="update-notice" role="status">
          <p>Update {updateNotice.version} ready — restart to apply</p>
          <button type="button" className="button-small" onClick={() => void updateNotice.apply()}>
            Restart now
          </button>
          <button
            type="button"
            className="update-dismiss"
            aria-label="Dismiss update notice"
            onClick={props.onDismissUpdate}
          >
            <X size={12} aria-hidden="true" />
          </button>
        </div>
      )}

      <button type="button" className="sidebar-companions" onClick={props.onOpenSettings}>
        <Sparkles size={15} aria-hidden="true" />
        <span>Companions</span>
      </button>
    </aside>
  );
}
