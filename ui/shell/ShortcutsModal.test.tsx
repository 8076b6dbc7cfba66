// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { ShortcutsModal } from "./ShortcutsModal";
import { shortcutCheatSheet } from "./shortcuts";

afterEach(cleanup);

it("lists the rows and closes on Escape and on the scrim, not inside the sheet", () => {
  const onClose = vi.fn();
  render(<ShortcutsModal onClose={onClose} />);
  expect(screen.getByRole("heading").textContent).toBe("Keyboard shortcuts");
  for (const row of shortcutCheatSheet) expect(screen.getByText(row.label)).toBeTruthy();
  expect(screen.getByText("Esc or click anywhere to close.")).toBeTruthy();

  fireEvent.click(screen.getByRole("dialog"));
  expect(onClose).not.toHaveBeenCalled();
  fireEvent.keyDown(window, { key: "Escape" });
  expect(onClose).toHaveBeenCalledTimes(1);
  fireEvent.click(screen.getByTestId("shortcuts-scrim"));
  expect(onClose).toHaveBeenCalledTimes(2);
});
