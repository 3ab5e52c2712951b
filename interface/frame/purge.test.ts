// @vitest-environment jsdom
import { beforeEach, expect, it, vi } from "vitest";
import { purgerUneFois } from "./purge";

beforeEach(() => {
  localStorage.clear();
});

it("deletes the four projects once, then records when", () => {
  const supprimer = vi.fn();
  purgerUneFois(supprimer, () => "2025-01-01T00:00:00.000Z");
  purgerUneFois(supprimer);
  expect(supprimer.mock.calls.map(([id]) => id as string)).toEqual([
    "7d1b3c2e-5a8f-4c1e-9b2d-1f3a4c5e6d70",
    "2a6c8e0f-1b3d-4f5a-8c7e-9d0b1a2c3e41",
    "9f4e2d1c-3b5a-4e7f-8a9c-0d1e2f3a4b52",
    "4c7a9e1b-2d3f-4a5c-9e8b-7f6a5d4c3b63",
  ]);
  expect(localStorage.getItem("korvane.purge.remplissage-1")).toBe("2025-01-01T00:00:00.000Z");
});

it("skips silently when the storage cannot be read", () => {
  const supprimer = vi.fn();
  vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
    throw new DOMException("refusé", "SecurityError");
  });
  purgerUneFois(supprimer);
  expect(supprimer).not.toHaveBeenCalled();
  vi.restoreAllMocks();
});
